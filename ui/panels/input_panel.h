// The screen of the Input stage: the subject and every setting of the coming
// run, with the custom dictionary check list. Created once with the view, so
// the user's choices last until the program ends; it never writes the
// settings store.
#pragma once

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <functional>
#include <string>

#include "engine/base/run_settings.h"
#include "ui/panels/input_values.h"

class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;

class wxHyperlinkCtrl;

namespace quorlax {

class DictionaryCheckList;
struct DictionaryList;

// It scrolls where the room it is given is smaller than its controls need.
class InputPanel : public wxScrolled<wxPanel> {
  public:
    // `dictionaries` is the engine's list, which the check list shows and
    // whose selected flags it toggles; it must outlive the panel.
    InputPanel(wxWindow* parent, const InputValues& initial, DictionaryList& dictionaries);

    // Return anywhere on the panel (other than on a push button).
    void SetOnReturn(std::function<void()> onReturn) { onReturn_ = std::move(onReturn); }
    // The "archive" link's address, asked for when the link is shown or used,
    // since the product site is a setting that the options may change.
    void SetArchiveAddress(std::function<wxString()> address);
    // "Refresh list": the owner re-reads the dictionaries folder.
    void SetOnRefreshDictionaries(std::function<void()> onRefresh) {
        onRefresh_ = std::move(onRefresh);
    }
    // "Never use...": the owner edits the words never to use.
    void SetOnNeverUse(std::function<void()> onNeverUse) { onNeverUse_ = std::move(onNeverUse); }

    // Puts the stored values back into the controls (when the Input screen
    // is entered).
    void RefreshControls();
    // Enables the minutes, word-count, percentage and word-length fields only
    // while their check boxes are checked.
    void RefreshDependentFields();

    // Reads and validates the controls, shows the first failure's message
    // and puts the focus on its field, then writes RunSettings whatever the
    // outcome. Returns whether every field was valid.
    bool ApplyToEngine(RunSettings& settings);

    std::string SubjectText() const;
    const InputValues& Values() const { return values_; }
    wxTextCtrl* SubjectBox() const { return subject_; }
    DictionaryCheckList* DictionaryListWindow() const { return dictionaryList_; }
    // Selects the whole subject, shows the caret and gives the box the focus.
    void FocusSubject();

  protected:
    // All of the controls, whatever room it has now.
    wxSize DoGetBestSize() const override;

  private:
    void BuildControls();
    void ReadChoices();
    bool ReadNumber(wxTextCtrl* field, IntegerRange range, std::int32_t& value);
    void OnCharHook(wxKeyEvent& event);

    InputValues values_;
    DictionaryList& dictionaries_;
    std::function<void()> onReturn_;
    std::function<wxString()> archiveAddress_;
    wxHyperlinkCtrl* archiveLink_ = nullptr;
    std::function<void()> onRefresh_;
    std::function<void()> onNeverUse_;

    wxTextCtrl* subject_ = nullptr;
    wxRadioButton* gender_[3] = {};
    wxCheckBox* plural_ = nullptr;
    wxRadioButton* emphasis_[4] = {};
    wxCheckBox* includeArchive_ = nullptr;
    wxCheckBox* useSubwordChanges_ = nullptr;
    wxCheckBox* includeWeeded_ = nullptr;
    wxCheckBox* droppedH_ = nullptr;
    wxCheckBox* vulgar_ = nullptr;
    wxCheckBox* interjections_ = nullptr;
    wxCheckBox* shuffle_ = nullptr;
    wxRadioButton* english_[3] = {};
    DictionaryCheckList* dictionaryList_ = nullptr;
    wxCheckBox* customOnly_ = nullptr;
    wxTextCtrl* keepCount_ = nullptr;
    wxChoice* pressure_ = nullptr;
    wxCheckBox* timeLimit_ = nullptr;
    wxTextCtrl* timeLimitMinutes_ = nullptr;
    wxCheckBox* maxWords_ = nullptr;
    wxTextCtrl* maxWordsCount_ = nullptr;
    wxCheckBox* minQuality_ = nullptr;
    wxTextCtrl* minQualityPercent_ = nullptr;
    wxCheckBox* minWordLength_ = nullptr;
    wxTextCtrl* minWordLengthCount_ = nullptr;
    wxCheckBox* noNames_ = nullptr;
};

}  // namespace quorlax
