#include "ui/dialogs/edit_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "ui/dialogs/anagram_refusal.h"
#include "ui/ids.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

constexpr int kMaxTypedText = 230;

}  // namespace

EditDialog::EditDialog(wxWindow* parent, const std::string& text, const LetterCounts& subjectCounts,
                       const wxFont& anagramFont, bool canSubmit)
    : wxDialog(parent, wxID_ANY, "Edit or Delete Weeded Anagram"),
      original_(text),
      subjectCounts_(subjectCounts) {
    text_ = new wxTextCtrl(this, IDC_EDIT_TEXT, ToWx(text), wxDefaultPosition,
                           wxSize(FromDIP(520), -1));
    if (anagramFont.IsOk())
        text_->SetFont(anagramFont);
    text_->SetMaxLength(kMaxTypedText);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    auto* cancel = new wxButton(this, wxID_CANCEL, "&Cancel");
    auto* erase = new wxButton(this, IDC_EDIT_DELETE, "&Delete");
    submit_ = new wxButton(this, IDC_EDIT_SUBMIT, "&Submit to QX archive...");
    submit_->Enable(canSubmit);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {ok, cancel, erase, submit_})
        buttons->Add(button, wxSizerFlags().Border(wxRIGHT));
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(text_, wxSizerFlags().Expand().Border());
    content->Add(buttons, wxSizerFlags().Border());
    SetSizerAndFit(content);

    ok->Bind(wxEVT_BUTTON, &EditDialog::OnOk, this);
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(Outcome::Cancelled); });
    erase->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(Outcome::Delete); });
    submit_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(Outcome::Submit); });
    text_->SetFocus();
}

EditDialog::Outcome EditDialog::Run() {
    outcome_ = Outcome::Cancelled;
    ShowModal();
    return outcome_;
}

void EditDialog::Close(Outcome outcome) {
    outcome_ = outcome;
    EndModal(outcome == Outcome::Cancelled || outcome == Outcome::Submit ? wxID_CANCEL : wxID_OK);
}

void EditDialog::OnOk(wxCommandEvent&) {
    const std::string text = FromWx(text_->GetValue());
    if (text == original_) {
        Close(Outcome::Cancelled);
        return;
    }
    if (!AcceptAnagram(this, text, subjectCounts_))
        return;
    edited_ = text;
    Close(Outcome::Edited);
}

}  // namespace quorlax
