#include "ui/dialogs/related_subject_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/message_box.h"
#include "ui/panels/input_values.h"
#include "ui/wx_text.h"

namespace quorlax {

RelatedSubjectDialog::RelatedSubjectDialog(wxWindow* parent, const wxFont& subjectFont,
                                           std::function<bool(const std::string&)> accept)
    : wxDialog(parent, wxID_ANY, "Apply subword changes from related subject"),
      accept_(std::move(accept)) {
    auto* text = new wxStaticText(
        this, wxID_ANY,
        "If you have previously edited the subwords from a closely related subject enter the "
        "earlier subject below to apply these changes to the current subwords:");
    text->Wrap(FromDIP(380));
    subject_ = new wxTextCtrl(this, wxID_ANY);
    subject_->SetMaxLength(kMaxSubjectLength);
    if (subjectFont.IsOk())
        subject_->SetFont(subjectFont);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text, wxSizerFlags().Expand().Border(wxALL, FromDIP(10)));
    sizer->Add(subject_, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, FromDIP(10)));
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL),
               wxSizerFlags().Expand().Border(wxALL, FromDIP(10)));
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &RelatedSubjectDialog::OnOk, this, wxID_OK);
    subject_->SetFocus();
}

std::string RelatedSubjectDialog::Subject() const {
    return FromWx(subject_->GetValue());
}

void RelatedSubjectDialog::OnOk(wxCommandEvent&) {
    const std::string subject = Subject();
    if (subject.empty()) {
        ShowMessage("Please enter your previous subject.", wxString(), wxOK, this);
        subject_->SetFocus();
        return;
    }
    if (accept_ && !accept_(subject)) {
        subject_->SetFocus();
        return;
    }
    EndModal(wxID_OK);
}

}  // namespace quorlax
