// "Edit or Delete Weeded Anagram": one weeded entry's text, to be edited
// (still an anagram of the subject), deleted, or submitted to the archive.
// The dialog only decides; the caller changes the list.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>

#include "engine/base/letter_counts.h"

class wxButton;
class wxTextCtrl;

namespace quorlax {

class EditDialog : public wxDialog {
  public:
    enum class Outcome {
        Cancelled,  // also OK without a change
        Edited,     // EditedText() holds the new text, an anagram of the subject
        Delete,
        Submit,
    };

    // `subjectCounts` must outlive the dialog. `canSubmit` false greys the
    // submit button.
    EditDialog(wxWindow* parent, const std::string& text, const LetterCounts& subjectCounts,
               const wxFont& anagramFont, bool canSubmit);

    // Shows the dialog and returns what the user chose.
    Outcome Run();
    const std::string& EditedText() const { return edited_; }

    wxTextCtrl* TextBox() const { return text_; }
    wxButton* SubmitButton() const { return submit_; }

  private:
    void OnOk(wxCommandEvent& event);
    void Close(Outcome outcome);

    std::string original_;
    const LetterCounts& subjectCounts_;
    std::string edited_;
    Outcome outcome_ = Outcome::Cancelled;
    wxTextCtrl* text_ = nullptr;
    wxButton* submit_ = nullptr;
};

}  // namespace quorlax
