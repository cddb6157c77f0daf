#include "ui/dialogs/prepare_dialog.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "engine/anagrams/anagram.h"
#include "ui/dialogs/anagram_refusal.h"
#include "ui/dialogs/word_order.h"
#include "ui/ids.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

constexpr int kMaxTypedText = 230;
constexpr char kChangeOrder[] = "C&hange word order";
constexpr char kRedoOrder[] = "Redo word order";

int FontHeight(const wxFont& font) {
    int height = font.GetPixelSize().y;
    return height > 0 ? height : 16;
}

}  // namespace

PrepareDialog::PrepareDialog(wxWindow* parent, Anagram& anagram, WeededList& list,
                             const LetterCounts& subjectCounts, const wxFont& anagramFont)
    : wxDialog(parent, wxID_ANY, "Prepare anagram for weeded list"),
      anagram_(anagram),
      list_(list),
      subjectCounts_(subjectCounts),
      anagramFont_(anagramFont.IsOk() ? anagramFont : GetFont()),
      words_(SplitIntoWords(WordUnits(anagram))) {
    text_ = new wxTextCtrl(this, IDC_PREPARE_TEXT, ToWx(anagram.displayText));
    text_->SetFont(anagramFont_);
    text_->SetMaxLength(kMaxTypedText);
    send_ = new wxButton(this, IDC_PREPARE_SEND, "Send to &weeded list");
    send_->SetDefault();
    order_ = new wxButton(this, IDC_PREPARE_ORDER, kChangeOrder);
    cancel_ = new wxButton(this, wxID_CANCEL, "&Cancel");
    group_ = new wxStaticBox(this, IDC_PREPARE_GROUP, "Click words in desired order");
    group_->Hide();
    // The word storage has room for kMaxOrderWords: a longer anagram is
    // tidied by typing only.
    order_->Enable(!words_.empty() && words_.size() <= kMaxOrderWords);

    send_->Bind(wxEVT_BUTTON, &PrepareDialog::OnSend, this);
    order_->Bind(wxEVT_BUTTON, &PrepareDialog::OnOrder, this);
    LayOut();
    text_->SetFocus();
    // After the toolkit's own focus handling, which may select the text.
    CallAfter([this] {
        text_->SetInsertionPointEnd();
        text_->SelectNone();
    });
}

void PrepareDialog::LayOut() {
    const int margin = FromDIP(10);
    int textWidth = FromDIP(520);
    {
        wxClientDC dc(this);
        dc.SetFont(anagramFont_);
        textWidth = std::max(textWidth, dc.GetTextExtent(text_->GetValue()).x + FromDIP(30));
    }
    textWidth = std::min(textWidth, FromDIP(900));
    const int textHeight = text_->GetBestSize().y;
    text_->SetSize(margin, margin, textWidth, textHeight);

    const int buttonsY = margin + textHeight + margin;
    int x = margin;
    int buttonHeight = 0;
    for (wxButton* button : {send_, order_, cancel_}) {
        wxSize size = button->GetBestSize();
        size.x = std::max(size.x, FromDIP(110));
        button->SetSize(x, buttonsY, size.x, size.y);
        x += size.x + margin;
        buttonHeight = std::max(buttonHeight, size.y);
    }
    clientHeight_ = buttonsY + buttonHeight + margin;
    SetClientSize(std::max(textWidth, x - margin) + 2 * margin, clientHeight_);
    windowHeight_ = GetSize().y;
}

wxFont PrepareDialog::ButtonFont(int height) const {
    wxFont font(wxFontInfo(wxSize(0, height)).FaceName("Arial").Family(wxFONTFAMILY_SWISS));
    // Weight 590 to the nearest weight the toolkit's style sheets accept.
    font.SetNumericWeight(600);
    return font;
}

void PrepareDialog::DestroyWordButtons() {
    for (wxButton* button : wordButtons_)
        button->Destroy();
    wordButtons_.clear();
}

void PrepareDialog::StartWordOrder() {
    const int c = clientHeight_;
    const wxRect edit = text_->GetRect();
    SetSize(GetSize().x, windowHeight_ + c);
    group_->SetSize(edit.x, c, edit.width, c - 5);
    group_->Show();

    const wxPoint origin(edit.x + 4, c + 15);
    const int width = edit.width - 8;
    const int bottom = 2 * c - 9;

    DestroyWordButtons();
    for (std::size_t i = 0; i < words_.size(); ++i) {
        auto* button = new wxButton(this, wxID_ANY, ToWx(words_[i]), wxDefaultPosition,
                                    wxDefaultSize, wxBU_EXACTFIT);
        button->Hide();
        button->Bind(wxEVT_BUTTON, [this, button, i](wxCommandEvent&) { OnWordButton(button, i); });
        wordButtons_.push_back(button);
    }
    // Each button is its label's extent plus the room the toolkit's buttons
    // take around a label, so that no label is clipped.
    wxSize padding(8, 8);
    if (!wordButtons_.empty()) {
        wxClientDC dc(wordButtons_.front());
        dc.SetFont(wordButtons_.front()->GetFont());
        padding = wordButtons_.front()->GetBestSize() -
                  dc.GetTextExtent(wordButtons_.front()->GetLabel());
        padding.IncTo(wxSize(8, 8));
    }
    auto sizesAt = [this, padding](int height) {
        wxClientDC dc(this);
        dc.SetFont(ButtonFont(height));
        std::vector<wxSize> sizes;
        for (const std::string& word : words_)
            sizes.push_back(dc.GetTextExtent(ToWx(word)) + padding);
        return sizes;
    };
    const int h = FontHeight(anagramFont_);
    buttonFontHeight_ = FitButtonFont(sizesAt, 2 * h, std::max(1, h / 2), width, bottom - origin.y);
    const std::vector<wxSize> sizes = sizesAt(buttonFontHeight_);
    int buttonHeight = 0;
    for (const wxSize& size : sizes)
        buttonHeight = std::max(buttonHeight, size.y);
    const ButtonFlow flow = FlowButtons(sizes, origin, width, buttonHeight + 2);
    const wxFont font = ButtonFont(buttonFontHeight_);
    for (std::size_t i = 0; i < wordButtons_.size(); ++i) {
        wordButtons_[i]->SetFont(font);
        wordButtons_[i]->SetSize(wxRect(flow.positions[i], sizes[i]));
        wordButtons_[i]->Show();
    }

    text_->Clear();
    clicked_ = 0;
    order_->SetLabel(kRedoOrder);
}

void PrepareDialog::LeaveWordOrder() {
    DestroyWordButtons();
    group_->Hide();
    SetSize(GetSize().x, windowHeight_);
    text_->SetFocus();
    text_->SetInsertionPointEnd();
    clicked_ = 0;
    order_->SetLabel(kChangeOrder);
}

void PrepareDialog::OnWordButton(wxButton* button, std::size_t index) {
    if (button->GetLabel().empty())
        return;  // already placed
    const std::size_t count = wordButtons_.size();
    ++clicked_;
    const std::string text =
        AppendClickedWord(FromWx(text_->GetValue()), words_[index], clicked_ == count);
    text_->ChangeValue(ToWx(text));
    text_->SetInsertionPointEnd();
    button->SetLabel(wxString());
    if (clicked_ == count) {
        // Buttons are not destroyed inside their own click handler.
        CallAfter([this] { LeaveWordOrder(); });
        return;
    }
    if (count >= 2 && clicked_ == count - 1) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!wordButtons_[i]->GetLabel().empty()) {
                OnWordButton(wordButtons_[i], i);
                break;
            }
        }
    }
}

void PrepareDialog::OnOrder(wxCommandEvent&) {
    StartWordOrder();
}

void PrepareDialog::OnSend(wxCommandEvent&) {
    const std::string text = FromWx(text_->GetValue());
    if (!AcceptAnagram(this, text, subjectCounts_))
        return;
    const std::string previous = anagram_.displayText;
    list_.SendPrepared(anagram_, text);
    unchanged_ = text == previous;
    EndModal(wxID_OK);
}

}  // namespace quorlax
