/*
 * Lets the user edit a list of words as lines of text and hands the result to a callback before
 * closing. The constructor joins the words into one text box, Words splits that text again, and
 * OnOk checks the pieces and passes them to accept_, which has the last say.
 */
#include "ui/dialogs/never_use_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "settings/run_settings_defaults.h"
#include "ui/message_box.h"
#include "ui/wx_text.h"

namespace quorlax {

NeverUseDialog::NeverUseDialog(wxWindow* parent, const std::vector<std::string>& words,
                               std::function<bool(const std::vector<std::string>&)> accept)
    : wxDialog(parent, wxID_ANY, "Words never to use", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      accept_(std::move(accept)) {
    auto* text = new wxStaticText(
        this, wxID_ANY,
        "Quorlax leaves these words out of every run, until you take them off this list. "
        "Type one word (or phrase) a line:");
    text->Wrap(FromDIP(340));
    wxString lines;
    // Every word ends its own line, the last included, so a word typed at the end starts on a
    // fresh line.
    for (const std::string& word : words)
        lines += ToWx(word) + "\n";
    words_ = new wxTextCtrl(this, wxID_ANY, lines, wxDefaultPosition, FromDIP(wxSize(340, 200)),
                            wxTE_MULTILINE);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text, wxSizerFlags().Expand().Border(wxALL, FromDIP(10)));
    sizer->Add(words_, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, FromDIP(10)));
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL),
               wxSizerFlags().Expand().Border(wxALL, FromDIP(10)));
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &NeverUseDialog::OnOk, this, wxID_OK);
    words_->SetFocus();
}

std::vector<std::string> NeverUseDialog::Words() const {
    return SplitWordList(FromWx(words_->GetValue()), '\n');
}

void NeverUseDialog::OnOk(wxCommandEvent&) {
    const std::vector<std::string> words = Words();
    for (const std::string& word : words) {
        // The first word containing the separator stops OK before accept_ sees the list.
        if (word.find(kNeverUseSeparator) != std::string::npos) {
            ShowMessage("A word never to use cannot contain a comma: \"" + ToWx(word) + "\".",
                        wxString(), wxOK, this);
            words_->SetFocus();
            return;
        }
    }
    // A false answer keeps the dialog open with the text intact; without a callback the list is
    // accepted as it stands.
    if (accept_ && !accept_(words)) {
        words_->SetFocus();
        return;
    }
    EndModal(wxID_OK);
}

}  // namespace quorlax
