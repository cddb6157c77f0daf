#include "ui/dialogs/submission_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/anagrams/anagram.h"
#include "engine/anagrams/weeded_list.h"
#include "reports/web_query.h"
#include "settings/settings_keys.h"
#include "ui/lists/weed_list.h"
#include "ui/message_box.h"
#include "ui/static_link.h"
#include "ui/web_addresses.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

wxString Trimmed(const wxString& text) {
    wxString out = text;
    out.Trim(true).Trim(false);
    return out;
}

// A sentence made of plain text and links, wrapped as one line of the dialog.
wxSizer* TextWithLink(wxWindow* parent, const wxString& before, CStaticLink* link,
                      const wxString& after = wxString()) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (!before.empty())
        row->Add(new wxStaticText(parent, wxID_ANY, before), 0, wxALIGN_CENTRE_VERTICAL);
    row->Add(link, 0, wxALIGN_CENTRE_VERTICAL);
    if (!after.empty())
        row->Add(new wxStaticText(parent, wxID_ANY, after), 0, wxALIGN_CENTRE_VERTICAL);
    return row;
}

}  // namespace

std::optional<SubmissionProblem> CheckSubmission(const SubmissionFields& fields) {
    if (fields.anagram.empty())
        return SubmissionProblem{SubmissionField::Anagram, "Please enter an anagram."};
    if (fields.subject.empty())
        return SubmissionProblem{SubmissionField::Subject, "Please enter a subject."};
    if (fields.name.empty()) {
        return SubmissionProblem{
            SubmissionField::Name,
            fields.anonymous ? "Please supply your name. With the current setting we will not "
                               "publish it next to the anagram but do need it for our purposes."
                             : "Please enter your name as you would like to be credited."};
    }
    if (fields.email.empty()) {
        return SubmissionProblem{SubmissionField::Email,
                                 "Please enter your email address. It will not be shared with "
                                 "any third party or published on our website."};
    }
    if (fields.email.find('@') == std::string::npos) {
        return SubmissionProblem{
            SubmissionField::Email,
            "Your email address doesn't look right. Please correct it and try again."};
    }
    return std::nullopt;
}

SubmissionDialog::SubmissionDialog(wxWindow* parent, const SubmissionFields& initial,
                                   const std::string& site)
    // Asked from a list, it still belongs to (and is centred on) the window
    // the list is in: centred on the list it would open near the screen's top.
    : wxDialog(parent ? wxGetTopLevelParent(parent) : nullptr, wxID_ANY, kCaption),
      fields_(initial) {
    const int gap = FromDIP(6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto link = [this, &site](int id, const char* text, const char* page) {
        return new CStaticLink(this, id, text, site + page);
    };

    top->Add(TextWithLink(this, "Propose an outstanding anagram for ",
                          link(IDC_SUBMIT_ARCHIVE_LINK, "the Quorlax archive", "archive/"), "."),
             0, wxLEFT | wxRIGHT | wxTOP, 2 * gap);
    auto paragraph = [this, top, gap](const char* text, int sides) {
        auto* note = new wxStaticText(this, wxID_ANY, text);
        note->Wrap(FromDIP(460));
        top->Add(note, 0, sides, 2 * gap);
    };
    paragraph(
        "Anagrams must meet the archive's criteria: the subject must be famous and "
        "naturally phrased, and the anagram of high quality. Submissions that break the "
        "rules may bar further submissions. For details,",
        wxLEFT | wxRIGHT | wxTOP);
    top->Add(
        link(IDC_SUBMIT_CRITERIA_LINK, "go to the criteria page on our website.", "criteria.html"),
        0, wxLEFT | wxRIGHT, 2 * gap);

    auto* grid = new wxFlexGridSizer(2, gap, 2 * gap);
    grid->AddGrowableCol(1);
    auto field = [this, grid](int id, const char* label, const std::string& value) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        auto* box =
            new wxTextCtrl(this, id, ToWx(value), wxDefaultPosition, wxSize(FromDIP(320), -1));
        grid->Add(box, 1, wxEXPAND);
        return box;
    };
    subject_ = field(IDC_SUBMIT_SUBJECT, "Sub&ject:", initial.subject);
    anagram_ = field(IDC_SUBMIT_ANAGRAM, "Ana&gram:", initial.anagram);
    name_ = field(IDC_SUBMIT_NAME, "Your na&me:", initial.name);
    email_ = field(IDC_SUBMIT_EMAIL, "Your &email:", initial.email);
    top->Add(grid, 0, wxEXPAND | wxALL, 2 * gap);

    byName_ = new wxRadioButton(this, IDC_SUBMIT_BY_NAME, "Please credit me by &name",
                                wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    anonymous_ = new wxRadioButton(this, IDC_SUBMIT_ANONYMOUS, "Please credit me &anonymously");
    (initial.anonymous ? anonymous_ : byName_)->SetValue(true);
    saveDefaults_ =
        new wxCheckBox(this, IDC_SUBMIT_SAVE_DEFAULTS, "Save these as the &default for next time");
    saveDefaults_->SetValue(initial.saveDefaults);
    for (wxWindow* choice : {static_cast<wxWindow*>(byName_), static_cast<wxWindow*>(anonymous_),
                             static_cast<wxWindow*>(saveDefaults_)}) {
        top->Add(choice, 0, wxLEFT | wxRIGHT | wxBOTTOM, 2 * gap);
    }

    paragraph(
        "Pressing the button confirms that you accept the terms and conditions. An "
        "internet connection is needed: your web browser opens to confirm the submission "
        "and may ask about a new subject.",
        wxLEFT | wxRIGHT);
    auto* links = new wxBoxSizer(wxHORIZONTAL);
    links->Add(link(IDC_SUBMIT_TERMS_LINK, "Terms and Conditions", "qxatandcs.html"));
    links->AddSpacer(4 * gap);
    links->Add(link(IDC_SUBMIT_MANUAL_LINK, "Submit the anagram manually", "qxasubmit.php"));
    top->Add(links, 0, wxALL, 2 * gap);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* submit = new wxButton(this, wxID_OK, "&Submit the anagram");
    submit->SetDefault();
    buttons->Add(submit);
    buttons->AddSpacer(gap);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 2 * gap);

    SetSizerAndFit(top);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &SubmissionDialog::OnSubmit, this, wxID_OK);
}

wxTextCtrl* SubmissionDialog::FieldControl(SubmissionField field) const {
    switch (field) {
        case SubmissionField::Subject:
            return subject_;
        case SubmissionField::Anagram:
            return anagram_;
        case SubmissionField::Name:
            return name_;
        case SubmissionField::Email:
            return email_;
    }
    return subject_;
}

SubmissionFields SubmissionDialog::ReadTrimmed() {
    SubmissionFields fields;
    fields.subject = FromWx(Trimmed(subject_->GetValue()));
    fields.anagram = FromWx(Trimmed(anagram_->GetValue()));
    fields.name = FromWx(Trimmed(name_->GetValue()));
    fields.email = FromWx(Trimmed(email_->GetValue()));
    fields.anonymous = anonymous_->GetValue();
    fields.saveDefaults = saveDefaults_->GetValue();
    return fields;
}

void SubmissionDialog::OnSubmit(wxCommandEvent&) {
    SubmissionFields fields = ReadTrimmed();
    if (std::optional<SubmissionProblem> problem = CheckSubmission(fields)) {
        ShowMessage(problem->message, wxString(), wxOK, this);
        FieldControl(problem->field)->SetFocus();
        return;
    }
    fields_ = std::move(fields);
    EndModal(wxID_OK);
}

bool SubmitToArchive(wxWindow* parent, SettingsStore& settings, const std::string& subject,
                     const std::string& anagram) {
    SubmissionFields initial;
    initial.subject = subject;
    initial.anagram = anagram;
    initial.name = setting::kArchiveName.Read(settings);
    initial.email = setting::kArchiveEmail.Read(settings);
    initial.anonymous = setting::kArchiveCredit.Read(settings) == 1;
    const std::string site = ProductSiteAddress(settings);

    SubmissionDialog dialog(parent, initial, site);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const SubmissionFields& fields = dialog.Fields();
    if (fields.saveDefaults) {
        setting::kArchiveCredit.Write(settings, fields.anonymous ? 1 : 0);
        setting::kArchiveEmail.Write(settings, fields.email);
        setting::kArchiveName.Write(settings, fields.name);
    }

    ArchiveSubmission submission{fields.subject, fields.anagram,   fields.name,
                                 fields.email,   fields.anonymous, CurrentUtcYear()};
    if (!PlausibleSubmissionYear(submission.year)) {
        ShowMessage(
            "There appears to be something wrong with your system clock. The year is "
            "wrong.");
        submission.year = kFirstSubmissionYear;
    }
    const std::string url = ArchiveSubmissionUrl(site, submission);
    if (!url.empty())
        OpenInBrowser(ToWx(url), parent);
    return true;
}

void SubmitSelected(WeedList& window, const WeededList& list, SettingsStore& settings,
                    const std::string& subject) {
    if (window.SelectedCount() != 1) {
        ShowMessage("Only one weeded anagram can be submitted to the archive at a time.");
        return;
    }
    const int row = static_cast<int>(window.SelectedRows().front());
    if (row >= list.Count()) {
        window.ClearSelection();
        return;
    }
    const WeededEntry& entry = list.Entry(row);
    if (entry.anagram && entry.anagram->HasMark(anagram_mark::kArchive)) {
        ShowMessage("This anagram is already in the archive (that is where it came from).");
        window.ClearSelection();
        return;
    }
    SubmitToArchive(&window, settings, subject, std::string(entry.text));
    window.ClearSelection();
}

}  // namespace quorlax
