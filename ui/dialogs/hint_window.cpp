#include "ui/dialogs/hint_window.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/html/htmlwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "engine/base/trace.h"
#include "settings/settings_keys.h"
#include "ui/dialogs/hint_texts.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

constexpr int kWidth = 210;
constexpr int kHeight = 330;
constexpr int kGap = 6;

std::string_view NameOf(CountedHint hint) {
    return hint == CountedHint::DoubleClickWord ? setting::kHintDoubleClickWord.key
                                                : setting::kHintRightDoubleClickAnagrams.key;
}

}  // namespace

HintWindow::HintWindow(wxWindow* parent, SettingsStore& settings)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxBORDER_RAISED | wxTAB_TRAVERSAL),
      settings_(settings) {
    // Solid, so that the window reads cleanly where it stands over the
    // view's tiles or over a panel.
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    text_ = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxHW_SCROLLBAR_AUTO | wxBORDER_SUNKEN);
    text_->SetFonts("Arial", wxEmptyString);
    text_->SetBorders(FromDIP(4));
    doNotShow_ = new wxCheckBox(this, wxID_ANY, "Do not show this message again");
    close_ = new wxButton(this, wxID_CLOSE, "Close");

    // The text takes every change of height; the check box and the button
    // keep their distance from the bottom edge.
    auto* column = new wxBoxSizer(wxVERTICAL);
    int gap = FromDIP(kGap);
    column->Add(text_, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxTOP, gap));
    column->Add(doNotShow_, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, gap));
    column->Add(close_, wxSizerFlags().Center().Border(wxALL, gap));
    SetSizer(column);
    SetSize(NaturalSize());
    Hide();

    close_->Bind(wxEVT_BUTTON, &HintWindow::OnClose, this);
    Bind(wxEVT_SIZE, &HintWindow::OnSize, this);
}

void HintWindow::OnSize(wxSizeEvent& event) {
    // Beside a short list (a small screen, a large scale) the text would get
    // less height than its scroll bar needs, and the toolkit complains on the
    // terminal at every layout: below three lines the text gives way to the
    // check box and the button, which stay whole.
    constexpr int kLeastLines = 3;
    const int controls = doNotShow_->GetBestSize().y + close_->GetBestSize().y + 4 * FromDIP(kGap);
    const bool room = event.GetSize().y - controls >= kLeastLines * text_->GetCharHeight();
    if (text_->IsShown() != room)
        text_->Show(room);
    Layout();
    event.Skip();
}

wxSize HintWindow::NaturalSize() const {
    wxSize size = FromDIP(wxSize(kWidth, kHeight));
    size.x = std::max(size.x, doNotShow_->GetBestSize().x + 2 * FromDIP(kGap) + 4);
    return size;
}

int HintWindow::LeastHeight() const {
    constexpr int kLines = 5;
    const int gaps = 4 * FromDIP(kGap);
    return doNotShow_->GetBestSize().y + close_->GetBestSize().y + gaps +
           kLines * GetCharHeight() * 3 / 2;
}

void HintWindow::ShowHint(std::string_view name) {
    if (setting::Hint(name).Read(settings_) == 0)
        return;
    std::string_view body = HintText(name);
    if (body.empty()) {
        QUORLAX_TRACE("no hint text for " + std::string(name));
        return;
    }
    text_->SetPage("<html><body>" + ToWx(body) + "</body></html>");
    name_ = name;
    doNotShow_->SetValue(false);
    text_->Scroll(0, 0);
    text_->Refresh();
    if (!showing_) {
        showing_ = true;
        Show();
        if (onChange_)
            onChange_();
    }
}

void HintWindow::TurnOffIfTicked() {
    if (!name_.empty() && doNotShow_->GetValue())
        setting::Hint(name_).Write(settings_, 0);
}

void HintWindow::HideHint() {
    if (showing_)
        TurnOffIfTicked();
    name_.clear();
    showing_ = false;
    Hide();
}

void HintWindow::OnClose(wxCommandEvent&) {
    TurnOffIfTicked();
    name_.clear();
    showing_ = false;
    Hide();
    if (onChange_)
        onChange_();
}

void HintWindow::ResetHints() {
    for (const IntSetting& hint : setting::kAllHints)
        hint.Write(settings_, 1);
}

const HintCountdown& HintWindow::Countdown(CountedHint hint) const {
    return countdowns_[static_cast<std::size_t>(hint)];
}

void HintWindow::CountDown(CountedHint hint) {
    std::string_view name = NameOf(hint);
    // The menu hint waits while another hint is on show; the weeding hint is
    // not counted at all once the user has turned it off.
    if (hint == CountedHint::DoubleClickWord && showing_)
        return;
    if (hint == CountedHint::RightDoubleClickAnagrams && setting::Hint(name).Read(settings_) == 0)
        return;
    if (countdowns_[static_cast<std::size_t>(hint)].CountDown())
        ShowHint(name);
}

void HintWindow::PutOff(CountedHint hint) {
    countdowns_[static_cast<std::size_t>(hint)].PutOff();
}

}  // namespace quorlax
