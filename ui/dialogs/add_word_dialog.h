// "Add new word or phrase": the term, its parts of speech, its other
// properties, a rarity digit and the custom dictionary to keep it in. OK
// checks the term against the subject and asks about improbable choices;
// the dialog then hands over an AddWordResult.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/lexicon/added_word.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxRadioButton;
class wxTextCtrl;

namespace quorlax {

class AddWordDialog : public wxDialog {
  public:
    // `subject`: the subject as typed. `dictionaries`: the names to offer.
    // `onHelp`: opens the help page on parts of speech (the button is
    // disabled without it).
    AddWordDialog(wxWindow* parent, const wxString& initialTerm, const std::string& subject,
                  std::vector<std::string> dictionaries, const wxFont& termFont,
                  std::function<void()> onHelp = {});

    // The dictionaries folder (with its separator), so that a name whose
    // file's path would be too long is refused here, while it can be changed.
    void SetDictionaryFolder(std::string folder) { dictionaryFolder_ = std::move(folder); }

    // Valid after the dialog ended with wxID_OK.
    const AddWordResult& Result() const { return result_; }
    // The checks and questions of OK; true when the dialog may close, with
    // Result() filled in. OK calls it; so can tests.
    bool Confirm();

    // The controls' values, and setting them (as the user would).
    AddWordChoices Choices() const;
    void SetChoices(const AddWordChoices& choices);
    wxTextCtrl* TermBox() const { return term_; }
    wxComboBox* DictionaryBox() const { return dictionary_; }

  private:
    void EnableTransitivity();
    wxCheckBox* Check(wxWindow* parent, const char* label);

    std::string subject_;
    AddWordResult result_;
    wxTextCtrl* term_ = nullptr;
    wxCheckBox *singular_, *plural_, *possessive_;
    wxCheckBox *baseForm_, *sForm_, *ingForm_, *past_;
    wxRadioButton* transitivity_[3];
    wxCheckBox *adjective_, *comparative_, *superlative_;
    wxCheckBox *sentence_, *interjection_, *conjunction_, *adverb_;
    wxRadioButton* case_[3];
    wxRadioButton* gender_[3];
    wxRadioButton* vulgarity_[3];
    wxCheckBox *strongSatire_, *mildSatire_, *womenSatire_, *menSatire_, *flattering_, *poetic_;
    wxRadioButton* locality_[3];
    wxChoice* rarity_ = nullptr;
    wxComboBox* dictionary_ = nullptr;
    std::string dictionaryFolder_;
};

}  // namespace quorlax
