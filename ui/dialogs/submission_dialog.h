// "Submit anagram to the Quorlax archive": the subject, the anagram and the
// submitter's details, checked before the browser is asked to open the
// archive's submission page with them. The program itself sends nothing.
#pragma once

#include <wx/dialog.h>

#include <optional>
#include <string>

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

namespace quorlax {

class SettingsStore;
class WeedList;
class WeededList;

struct SubmissionFields {
    std::string subject;
    std::string anagram;
    std::string name;
    std::string email;
    bool anonymous = false;
    bool saveDefaults = true;
};

enum class SubmissionField { Subject, Anagram, Name, Email };

struct SubmissionProblem {
    SubmissionField field;
    const char* message;
};

// The first problem of fields already trimmed, in the order the dialog checks.
std::optional<SubmissionProblem> CheckSubmission(const SubmissionFields& fields);

// Control ids, for tests.
enum SubmissionControl : int {
    IDC_SUBMIT_SUBJECT = 3001,
    IDC_SUBMIT_ANAGRAM,
    IDC_SUBMIT_NAME,
    IDC_SUBMIT_EMAIL,
    IDC_SUBMIT_BY_NAME,
    IDC_SUBMIT_ANONYMOUS,
    IDC_SUBMIT_SAVE_DEFAULTS,
    IDC_SUBMIT_ARCHIVE_LINK,
    IDC_SUBMIT_CRITERIA_LINK,
    IDC_SUBMIT_MANUAL_LINK,
    IDC_SUBMIT_TERMS_LINK,
};

class SubmissionDialog : public wxDialog {
  public:
    static constexpr const char* kCaption = "Submit anagram to the Quorlax archive";

    // `site`: the product site's base address, ending in "/".
    SubmissionDialog(wxWindow* parent, const SubmissionFields& initial, const std::string& site);

    // The fields as confirmed (trimmed); meaningful after wxID_OK.
    const SubmissionFields& Fields() const { return fields_; }

  private:
    void OnSubmit(wxCommandEvent& event);
    SubmissionFields ReadTrimmed();
    wxTextCtrl* FieldControl(SubmissionField field) const;

    SubmissionFields fields_;
    wxTextCtrl* subject_ = nullptr;
    wxTextCtrl* anagram_ = nullptr;
    wxTextCtrl* name_ = nullptr;
    wxTextCtrl* email_ = nullptr;
    wxRadioButton* byName_ = nullptr;
    wxRadioButton* anonymous_ = nullptr;
    wxCheckBox* saveDefaults_ = nullptr;
};

// The whole submission of one anagram: the dialog with the stored defaults,
// the defaults saved when asked, the year checked, the address opened.
// False when the user cancelled.
bool SubmitToArchive(wxWindow* parent, SettingsStore& settings, const std::string& subject,
                     const std::string& anagram);

// The weeded list window's command: exactly one selected entry that did not
// come from the archive goes to SubmitToArchive; the selection is cleared
// afterwards (and when the entry came from the archive).
void SubmitSelected(WeedList& window, const WeededList& list, SettingsStore& settings,
                    const std::string& subject);

}  // namespace quorlax
