#include "ui/options/subword_search_page.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>

#include "engine/base/run_settings.h"

namespace quorlax {

Clexicon_search_options_dialog::Clexicon_search_options_dialog(wxWindow* parent,
                                                               OptionsValues& values)
    : OptionsPage(parent, values) {
    secondTier_ = AddExplainedCheck(
        "Definition of \"Vulgar\"", IDC_OPT_SECOND_TIER,
        "Vulgar includes \"second-tier\" offensive words.", values.offensiveSecondTier,
        "(Switch off to limit definition to just strong profanity and racially offensive "
        "terms.)");

    wxStaticBoxSizer* defaults = AddGroup("Input stage search defaults");
    wxWindow* box = defaults->GetStaticBox();
    droppedH_ =
        AddCheck(box, defaults, IDC_OPT_DROPPED_H, "Generate dropped H words.", values.droppedH);
    vulgar_ = AddCheck(box, defaults, IDC_OPT_VULGAR, "Include Vulgar words.", values.vulgar);
    interjections_ = AddCheck(box, defaults, IDC_OPT_INTERJECTIONS, "Higher use of interjections.",
                              values.interjections);
    shuffle_ =
        AddCheck(box, defaults, IDC_OPT_SHUFFLE, "Shuffle bonus by default.", values.shuffle);
    noNames_ =
        AddCheck(box, defaults, IDC_OPT_NO_NAMES, "Leave out names by default.", values.noNames);
    auto* lengthRow = new wxBoxSizer(wxHORIZONTAL);
    lengthRow->Add(new wxStaticText(box, wxID_ANY, "Default minimum word length:"), 0,
                   wxALIGN_CENTRE_VERTICAL | wxRIGHT, FromDIP(4));
    minWordLength_ = new wxChoice(box, IDC_OPT_MIN_WORD_LENGTH);
    minWordLength_->Append("Off");
    for (int letters = kMinWordLengthRange.lowest; letters <= kMinWordLengthRange.highest;
         ++letters) {
        minWordLength_->Append(std::to_string(letters));
    }
    minWordLength_->SetSelection(values.minWordLength);
    lengthRow->Add(minWordLength_, 0, wxALIGN_CENTRE_VERTICAL);
    lengthRow->Add(new wxStaticText(box, wxID_ANY, "letters"), 0, wxALIGN_CENTRE_VERTICAL | wxLEFT,
                   FromDIP(4));
    defaults->Add(lengthRow, 0, wxALL, FromDIP(3));
    auto* english = new wxBoxSizer(wxHORIZONTAL);
    english_ = std::make_unique<RadioGroup>(
        box, english, IDC_OPT_ENGLISH,
        std::initializer_list<const char*>{"&American English", "British En&glish", "B&oth"},
        values.english);
    defaults->Add(english);
    AddNote(box, defaults,
            "N.B. This permanently changes the default values only. To change these values for "
            "the current run, use the choices in the Input stage.");
    Finish();
}

bool Clexicon_search_options_dialog::TransferFromControls() {
    values_.offensiveSecondTier = secondTier_->GetValue();
    values_.droppedH = droppedH_->GetValue();
    values_.vulgar = vulgar_->GetValue();
    values_.interjections = interjections_->GetValue();
    values_.shuffle = shuffle_->GetValue();
    values_.noNames = noNames_->GetValue();
    values_.minWordLength = std::max(0, minWordLength_->GetSelection());
    values_.english = english_->Selection();
    return true;
}

}  // namespace quorlax
