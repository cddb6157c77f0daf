#include "ui/options/anagram_search_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <string>

#include "engine/base/run_settings.h"
#include "ui/message_box.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

constexpr char kDefaultsNote[] =
    "N.B. This permanently changes the default values only. To change these values for the "
    "current run, use the choices in the Input stage.";

wxString ApostropheNote(const ApostropheExample& example) {
    return wxString::Format(
        "For example, with the subject \"%s\" the anagrams \"%s\" and \"%s\" differ only by "
        "an apostrophe and the order of their words. Switch this option ON to list both "
        "anagrams, OFF to only generate one.",
        ToWx(example.subject), ToWx(example.possessive), ToWx(example.plain));
}

}  // namespace

Canagram_search_options_dialog::Canagram_search_options_dialog(wxWindow* parent,
                                                               OptionsValues& values)
    : OptionsPage(parent, values) {
    wxStaticBoxSizer* defaults = AddGroup("Search defaults");
    wxWindow* box = defaults->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, FromDIP(4), FromDIP(8));
    grid->Add(new wxStaticText(box, wxID_ANY, "Default anagrams to keep:"), 0,
              wxALIGN_CENTRE_VERTICAL);
    keepCount_ =
        new wxTextCtrl(box, IDC_OPT_KEEP_COUNT, std::to_string(values.keepCount), wxDefaultPosition,
                       wxDefaultSize, 0, wxTextValidator(wxFILTER_DIGITS));
    grid->Add(keepCount_, 0, wxEXPAND);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(box, wxID_ANY, "Default search pressure:"), 0,
              wxALIGN_CENTRE_VERTICAL);
    pressure_ = new wxChoice(box, IDC_OPT_PRESSURE);
    for (int level = kPressureRange.lowest; level <= kPressureRange.highest; ++level)
        pressure_->Append(std::to_string(level));
    pressure_->SetSelection(values.pressure);
    grid->Add(pressure_, 0, wxEXPAND);
    grid->Add(new wxStaticText(box, wxID_ANY, "(0=Off, 1=Low, 10=High)"), 0,
              wxALIGN_CENTRE_VERTICAL);
    defaults->Add(grid, 0, wxALL, FromDIP(3));
    includeArchive_ = AddCheck(box, defaults, IDC_OPT_INCLUDE_ARCHIVE,
                               "Include archive anagrams by default", values.includeArchive);
    AddNote(box, defaults, kDefaultsNote);

    apostrophes_ =
        AddExplainedCheck("Apostrophes", IDC_OPT_APOSTROPHES,
                          "Apostrophes always matter for distinguishing anagrams.",
                          values.apostrophesMatter, ApostropheNote(values.apostropheExample));
    senseScoring_ = AddExplainedCheck(
        "Sense scoring", IDC_OPT_SENSE_SCORING,
        "Sense scoring: favour fewer words that read as a phrase.", values.senseScoring,
        "Anagrams pay for every word after the first, for a word used twice, for opening on a "
        "verb and for two verbs in a row. Takes effect from the next search.");
    Finish();
}

bool Canagram_search_options_dialog::TransferFromControls() {
    const wxString text = keepCount_->GetValue();
    long keep = 0;
    if (text.empty() || !text.ToLong(&keep)) {
        ShowMessage("Please enter an integer.", wxString(), wxOK, this);
        keepCount_->SetFocus();
        return false;
    }
    if (keep < kLowestDefaultKeepCount || keep > kKeepCountRange.highest) {
        ShowMessage(wxString::Format("Please enter an integer between %d and %d.",
                                     kLowestDefaultKeepCount, kKeepCountRange.highest),
                    wxString(), wxOK, this);
        keepCount_->SetFocus();
        return false;
    }
    values_.keepCount = static_cast<int>(keep);
    values_.pressure = std::max(0, pressure_->GetSelection());
    values_.includeArchive = includeArchive_->GetValue();
    values_.apostrophesMatter = apostrophes_->GetValue();
    values_.senseScoring = senseScoring_->GetValue();
    return true;
}

}  // namespace quorlax
