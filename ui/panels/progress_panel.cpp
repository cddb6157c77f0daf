#include "ui/panels/progress_panel.h"

#include <wx/dcbuffer.h>
#include <wx/gauge.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>

namespace quorlax {
namespace {

// Below this the partial anagram is cut at the edge rather than shrunk.
constexpr int kSmallestPartialHeight = 8;

wxString LetterGroups(int letters) {
    wxString sample;
    for (int i = 0; i < letters; ++i) {
        if (i > 0 && i % 5 == 0)
            sample += ' ';
        sample += 'o';
    }
    return sample + "...";
}

}  // namespace

ProgressPanel::ProgressPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxBORDER_THEME | wxFULL_REPAINT_ON_RESIZE) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    bar_ = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize,
                       wxGA_HORIZONTAL | wxGA_SMOOTH);
    percent_ = new wxStaticText(this, wxID_ANY, "0%", wxDefaultPosition, wxDefaultSize,
                                wxST_NO_AUTORESIZE | wxALIGN_RIGHT);
    Bind(wxEVT_PAINT, &ProgressPanel::OnPaint, this);
    Bind(wxEVT_SIZE, &ProgressPanel::OnSize, this);
    SetMinSize(FromDIP(wxSize(200, 60)));
}

bool ProgressPanel::SetPercentText(const wxString& text) {
    if (percent_->GetLabelText().CmpNoCase(text) == 0)
        return false;
    percent_->SetLabelText(text);
    return true;
}

bool ProgressPanel::SetPartialText(const wxString& text) {
    if (partial_.CmpNoCase(text) == 0)
        return false;
    partial_ = text;
    Refresh();
    Update();  // the partial anagram is the liveliest part of the screen
    return true;
}

void ProgressPanel::SetRemainingLetters(int letters) {
    remainingLetters_ = std::max(1, letters);
    ChoosePartialFont();
    Refresh();
}

void ProgressPanel::SetMinimumTextHeight(int height) {
    minimumTextHeight_ = std::max(1, height);
    ChoosePartialFont();
    Refresh();
}

void ProgressPanel::RefreshControls() {
    Arrange();
    Refresh();
}

void ProgressPanel::Arrange() {
    wxSize client = GetClientSize();
    int margin = FromDIP(6);
    int percentWidth = percent_->GetTextExtent("100.00%").x + FromDIP(2);
    int barHeight = std::max(FromDIP(18), percent_->GetBestSize().y);
    percent_->SetSize(client.x - margin - percentWidth, margin, percentWidth, barHeight);
    bar_->SetSize(margin, margin, std::max(10, client.x - 3 * margin - percentWidth), barHeight);
    ChoosePartialFont();
}

void ProgressPanel::ChoosePartialFont() {
    wxSize client = GetClientSize();
    int width = client.x - FromDIP(12);
    int largest = (client.y * 50 - 600) / 100;
    wxString sample = LetterGroups(remainingLetters_);
    int height = std::max(largest, minimumTextHeight_);
    for (; height > minimumTextHeight_; --height) {
        wxFont font(wxFontInfo(wxSize(0, height)).FaceName("Arial").Family(wxFONTFAMILY_SWISS));
        wxCoord w = 0, h = 0;
        GetTextExtent(sample, &w, &h, nullptr, nullptr, &font);
        if (w <= width)
            break;
    }
    partialFont_ =
        wxFont(wxFontInfo(wxSize(0, height)).FaceName("Arial").Family(wxFONTFAMILY_SWISS));
}

wxFont ProgressPanel::PartialFont() const {
    // The chosen font suits a sample of round letters; capitals and long
    // words of the real text can be wider, and then it shrinks to fit.
    const int width = GetClientSize().x - FromDIP(12);
    wxFont font = partialFont_;
    int height = font.GetPixelSize().y;
    for (int tries = 0; tries < 8 && height > kSmallestPartialHeight; ++tries) {
        wxCoord wide = 0, high = 0;
        GetTextExtent(partial_, &wide, &high, nullptr, nullptr, &font);
        if (wide <= width)
            break;
        height = std::max(kSmallestPartialHeight, std::min(height - 1, height * width / wide));
        font = wxFont(wxFontInfo(wxSize(0, height)).FaceName("Arial").Family(wxFONTFAMILY_SWISS));
    }
    return font;
}

void ProgressPanel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (partial_.empty())
        return;
    wxSize client = GetClientSize();
    dc.SetFont(PartialFont());
    // Navy, or a pale blue where the theme's ground is dark.
    bool dark = wxSystemSettings::GetAppearance().IsDark();
    dc.SetTextForeground(dark ? wxColour(160, 190, 255) : wxColour(0, 0, 128));
    wxSize extent = dc.GetTextExtent(partial_);
    wxDCClipper clip(dc, wxRect(client));
    dc.DrawText(partial_, FromDIP(6), client.y - extent.y - FromDIP(4));
}

void ProgressPanel::OnSize(wxSizeEvent& event) {
    Arrange();
    Refresh();
    event.Skip();
}

}  // namespace quorlax
