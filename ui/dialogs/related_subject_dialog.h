// "Apply subword changes from related subject": asks for an earlier subject
// whose saved subword changes are to be brought over. OK is refused, with
// the dialog left open, until `accept` agrees to the text.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>

class wxTextCtrl;

namespace quorlax {

class RelatedSubjectDialog : public wxDialog {
  public:
    // `accept` gets the entered subject; false keeps the dialog open (it has
    // said why).
    RelatedSubjectDialog(wxWindow* parent, const wxFont& subjectFont,
                         std::function<bool(const std::string& subject)> accept);

    std::string Subject() const;
    wxTextCtrl* SubjectBox() const { return subject_; }

  private:
    void OnOk(wxCommandEvent& event);

    wxTextCtrl* subject_ = nullptr;
    std::function<bool(const std::string&)> accept_;
};

}  // namespace quorlax
