#include "ui/panels/input_panel.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "engine/base/trace.h"
#include "engine/lexicon/custom_dictionary.h"
#include "ui/classic_scroll_bars.h"
#include "ui/ids.h"
#include "ui/label_mnemonic.h"
#include "ui/lists/dictionary_check_list.h"
#include "ui/message_box.h"
#include "ui/web_addresses.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

// Selects a number field's whole text when it gets the focus, after the
// toolkit has placed its caret (which would undo an earlier selection).
void SelectAllOnFocus(wxTextCtrl* field) {
    field->Bind(wxEVT_SET_FOCUS, [field](wxFocusEvent& event) {
        field->CallAfter([field] { field->SelectAll(); });
        event.Skip();
    });
}

wxTextCtrl* NumberField(wxWindow* parent, wxWindowID id, int widthChars) {
    auto* field =
        new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    field->SetInitialSize(field->GetSizeFromTextSize(
        field->GetTextExtent(wxString('0', static_cast<size_t>(widthChars)))));
    SelectAllOnFocus(field);
    return field;
}

}  // namespace

void InputPanel::SetArchiveAddress(std::function<wxString()> address) {
    archiveAddress_ = std::move(address);
    if (archiveAddress_ && archiveLink_)
        archiveLink_->SetURL(archiveAddress_());
}

InputPanel::InputPanel(wxWindow* parent, const InputValues& initial, DictionaryList& dictionaries)
    : wxScrolled<wxPanel>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxBORDER_THEME),
      values_(initial),
      dictionaries_(dictionaries) {
    QUORLAX_TRACE("OnInitDialog() start");
    BuildControls();
    QUORLAX_TRACE("OnInitDialog()");
    RefreshControls();
    Bind(wxEVT_CHAR_HOOK, &InputPanel::OnCharHook, this);
    QUORLAX_TRACE("OnInitDialog() end");
}

void InputPanel::BuildControls() {
    const wxSizerFlags item = wxSizerFlags().Border(wxALL, FromDIP(2));
    const wxSizerFlags group = wxSizerFlags().Expand().Border(wxALL, FromDIP(4));
    auto groupBox = [this](const wxString& title) {
        return new wxStaticBoxSizer(wxVERTICAL, this, title);
    };

    // Text to anagram
    auto* textGroup = groupBox("Text to anagram");
    subject_ = new wxTextCtrl(textGroup->GetStaticBox(), IDC_SUBJECT);
    subject_->SetMaxLength(kMaxSubjectLength);
    wxFont subjectFont(
        wxFontInfo(wxSize(0, FromDIP(26))).FaceName("Times New Roman").Family(wxFONTFAMILY_ROMAN));
    if (subjectFont.IsOk()) {
        // Weight 530 to the nearest weight the toolkit's style sheets accept.
        subjectFont.SetNumericWeight(500);
        subject_->SetFont(subjectFont);
        // The toolkit sizes the box for its theme font; accents and tall
        // capitals of this larger one need the full line and some padding.
        const int line = subject_->GetTextExtent(wxString::FromUTF8("\u00c1\u00c9gy")).y;
        subject_->SetMinSize(wxSize(-1, line + FromDIP(12)));
    } else {
        ShowMessage("Could not create font.", wxString(), wxOK, this);
    }
    textGroup->Add(subject_, wxSizerFlags().Expand().Border(wxALL, FromDIP(3)));

    // Gender
    auto* genderGroup = groupBox("Gender");
    wxWindow* box = genderGroup->GetStaticBox();
    gender_[0] = new wxRadioButton(box, IDC_GENDER_MALE, "&Male", wxDefaultPosition, wxDefaultSize,
                                   wxRB_GROUP);
    gender_[1] = new wxRadioButton(box, IDC_GENDER_FEMALE, "F&emale");
    gender_[2] = new wxRadioButton(box, IDC_GENDER_INANIMATE, "&Inanimate");
    for (auto* button : gender_)
        genderGroup->Add(button, item);
    plural_ = new wxCheckBox(box, IDC_PLURAL, "Pl&ural");
    genderGroup->Add(plural_, wxSizerFlags(item).Border(wxTOP, FromDIP(6)));

    // Emphasis
    auto* emphasisGroup = groupBox("Emphasis");
    box = emphasisGroup->GetStaticBox();
    emphasis_[0] = new wxRadioButton(box, IDC_EMPHASIS_MIX, "Mi&x", wxDefaultPosition,
                                     wxDefaultSize, wxRB_GROUP);
    // The menu bar and this panel use up every letter of these labels: Satire
    // is reached from Mi&x with the arrow keys, like any radio of a group.
    emphasis_[1] = new wxRadioButton(box, IDC_EMPHASIS_SATIRE, "Satire");
    emphasis_[2] = new wxRadioButton(box, IDC_EMPHASIS_FLATTERY, "F&lattery");
    emphasis_[3] = new wxRadioButton(box, IDC_EMPHASIS_NEUTRAL, "&Neutral");
    for (auto* button : emphasis_)
        emphasisGroup->Add(button, item);

    // Type of English
    auto* englishGroup = groupBox("Type of English");
    box = englishGroup->GetStaticBox();
    english_[0] = new wxRadioButton(box, IDC_ENGLISH_AMERICAN, "&American English",
                                    wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    english_[1] = new wxRadioButton(box, IDC_ENGLISH_BRITISH, "British En&glish");
    english_[2] = new wxRadioButton(box, IDC_ENGLISH_BOTH, "B&oth");
    for (auto* button : english_)
        englishGroup->Add(button, item);

    // Previous results for this subject
    auto* previousGroup = groupBox("Previous results for this subject");
    box = previousGroup->GetStaticBox();
    auto* archiveRow = new wxBoxSizer(wxHORIZONTAL);
    includeArchive_ = new wxCheckBox(box, IDC_INCLUDE_ARCHIVE, "Include results from");
    archiveRow->Add(includeArchive_, wxSizerFlags().CenterVertical());
    auto* link = new wxHyperlinkCtrl(box, IDC_ARCHIVE_LINK, "archive", SitePage("archive/"));
    archiveLink_ = link;
    link->Bind(wxEVT_HYPERLINK, [this, link](wxHyperlinkEvent&) {
        if (archiveAddress_)
            link->SetURL(archiveAddress_());
        OpenInBrowser(link->GetURL(), this);
    });
    archiveRow->Add(link, wxSizerFlags().CenterVertical().Border(wxLEFT, FromDIP(4)));
    previousGroup->Add(archiveRow, item);
    useSubwordChanges_ = new wxCheckBox(box, IDC_SUBWORD_CHANGES, "Use your subword changes");
    includeWeeded_ = new wxCheckBox(box, IDC_INCLUDE_WEEDED, "Include your weeded anagrams");
    previousGroup->Add(useSubwordChanges_, item);
    previousGroup->Add(includeWeeded_, item);

    // Dictionary options
    auto* dictionaryGroup = groupBox("Dictionary options");
    box = dictionaryGroup->GetStaticBox();
    droppedH_ = new wxCheckBox(box, IDC_DROPPED_H, "Dropped 'H' &words");
    vulgar_ = new wxCheckBox(box, IDC_VULGAR, "Vulgar wor&ds");
    interjections_ = new wxCheckBox(box, IDC_INTERJECTIONS, "Inter&jections");
    shuffle_ = new wxCheckBox(box, IDC_SHUFFLE, "Shuffle &bonus");
    for (auto* check : {droppedH_, vulgar_, interjections_, shuffle_}) {
        dictionaryGroup->Add(check, item);
    }
    // Two of the word filters join the dictionary options, on one row; every
    // Alt letter is taken, so they go without one.
    noNames_ = new wxCheckBox(box, IDC_NO_NAMES, "Leave out names");
    auto* neverUse = new wxButton(box, IDC_NEVER_USE, "Never use...", wxDefaultPosition,
                                  wxDefaultSize, wxBU_EXACTFIT);
    neverUse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (onNeverUse_)
            onNeverUse_();
    });
    auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
    filterRow->Add(noNames_, wxSizerFlags().CenterVertical());
    filterRow->Add(neverUse, wxSizerFlags().CenterVertical().Border(wxLEFT, FromDIP(6)));
    dictionaryGroup->Add(filterRow, item);

    // Search
    auto* searchGroup = groupBox("Search");
    box = searchGroup->GetStaticBox();
    auto* searchGrid = new wxFlexGridSizer(2, FromDIP(wxSize(4, 4)));
    keepCount_ = NumberField(box, IDC_KEEP_COUNT, 8);
    auto* keepLabel = new wxStaticText(box, wxID_ANY, "Anagrams to &keep:");
    SetMnemonicTarget(keepLabel, keepCount_);
    searchGrid->Add(keepLabel, wxSizerFlags().CenterVertical());
    searchGrid->Add(keepCount_);
    wxArrayString pressures;
    for (int level = kPressureRange.lowest; level <= kPressureRange.highest; ++level)
        pressures.Add(wxString::Format("%d", level));
    pressure_ = new wxChoice(box, IDC_PRESSURE, wxDefaultPosition, wxDefaultSize, pressures);
    auto* pressureLabel = new wxStaticText(box, wxID_ANY, "Sear&ch pressure:");
    SetMnemonicTarget(pressureLabel, pressure_);
    searchGrid->Add(pressureLabel, wxSizerFlags().CenterVertical());
    searchGrid->Add(pressure_);
    searchGroup->Add(searchGrid, item);
    searchGroup->Add(new wxStaticText(box, wxID_ANY, "(0=Off,1=Low,10=High)"),
                     wxSizerFlags(item).Right());

    // Custom dictionaries
    auto* customGroup = groupBox("Custom dictionaries");
    box = customGroup->GetStaticBox();
    dictionaryList_ = new DictionaryCheckList(box, IDC_DICTIONARY_LIST, dictionaries_);
    dictionaryList_->SetInitialSize(FromDIP(wxSize(180, 72)));
    customGroup->Add(dictionaryList_, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(2)));
    auto* refresh = new wxButton(box, IDC_REFRESH_DICTIONARIES, "Refresh list");
    customOnly_ = new wxCheckBox(box, IDC_CUSTOM_ONLY, "Use custom dictionaries only");
    customGroup->Add(refresh, item);
    customGroup->Add(customOnly_, item);
    refresh->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (onRefresh_)
            onRefresh_();
    });

    // Search Schedule
    auto* scheduleGroup = groupBox("Search Schedule");
    box = scheduleGroup->GetStaticBox();
    auto* scheduleRow = new wxBoxSizer(wxHORIZONTAL);
    timeLimit_ = new wxCheckBox(box, IDC_TIME_LIMIT, "Tr&y to end within");
    timeLimitMinutes_ = NumberField(box, IDC_TIME_LIMIT_MINUTES, 6);
    scheduleRow->Add(timeLimit_, wxSizerFlags().CenterVertical());
    scheduleRow->Add(timeLimitMinutes_, wxSizerFlags().CenterVertical().Border(wxLEFT, FromDIP(4)));
    scheduleRow->Add(new wxStaticText(box, wxID_ANY, "minutes"),
                     wxSizerFlags().CenterVertical().Border(wxLEFT, FromDIP(4)));
    scheduleGroup->Add(scheduleRow, item);

    // Limit generated anagrams
    auto* limitGroup = groupBox("Limit generated anagrams");
    box = limitGroup->GetStaticBox();
    auto* limitGrid = new wxFlexGridSizer(3, FromDIP(wxSize(4, 4)));
    maxWords_ = new wxCheckBox(box, IDC_MAX_WORDS, "No mo&re than:");
    maxWordsCount_ = NumberField(box, IDC_MAX_WORDS_COUNT, 3);
    limitGrid->Add(maxWords_, wxSizerFlags().CenterVertical());
    limitGrid->Add(maxWordsCount_, wxSizerFlags().CenterVertical());
    limitGrid->Add(new wxStaticText(box, wxID_ANY, "words"), wxSizerFlags().CenterVertical());
    minQuality_ = new wxCheckBox(box, IDC_MIN_QUALITY, "Min &quality:");
    minQualityPercent_ = NumberField(box, IDC_MIN_QUALITY_PERCENT, 3);
    limitGrid->Add(minQuality_, wxSizerFlags().CenterVertical());
    limitGrid->Add(minQualityPercent_, wxSizerFlags().CenterVertical());
    limitGrid->Add(new wxStaticText(box, wxID_ANY, "%"), wxSizerFlags().CenterVertical());
    // The third word filter, a limit on the subwords (no Alt letter is left).
    minWordLength_ = new wxCheckBox(box, IDC_MIN_WORD_LENGTH, "Min word length:");
    minWordLengthCount_ = NumberField(box, IDC_MIN_WORD_LENGTH_COUNT, 3);
    limitGrid->Add(minWordLength_, wxSizerFlags().CenterVertical());
    limitGrid->Add(minWordLengthCount_, wxSizerFlags().CenterVertical());
    limitGrid->Add(new wxStaticText(box, wxID_ANY, "letters"), wxSizerFlags().CenterVertical());
    limitGroup->Add(limitGrid, item);

    // Checking one of the four limits moves the focus into its number.
    auto bindLimit = [this](wxCheckBox* check, wxTextCtrl* field) {
        check->Bind(wxEVT_CHECKBOX, [this, check, field](wxCommandEvent&) {
            RefreshDependentFields();
            if (check->GetValue())
                field->SetFocus();
        });
    };
    bindLimit(timeLimit_, timeLimitMinutes_);
    bindLimit(maxWords_, maxWordsCount_);
    bindLimit(minQuality_, minQualityPercent_);
    bindLimit(minWordLength_, minWordLengthCount_);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(genderGroup, group);
    left->Add(emphasisGroup, group);
    left->Add(englishGroup, group);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->Add(previousGroup, group);
    middle->Add(dictionaryGroup, group);
    middle->Add(searchGroup, group);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(customGroup, wxSizerFlags(group).Proportion(1));
    right->Add(scheduleGroup, group);
    right->Add(limitGroup, group);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, wxSizerFlags().Expand());
    columns->Add(middle, wxSizerFlags().Expand());
    columns->Add(right, wxSizerFlags(1).Expand());

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(textGroup, group);
    top->Add(columns, wxSizerFlags(1).Expand());
    // No minimum size: the view may give less room, and the rest scrolls.
    SetSizer(top);
    FitInside();
    SetSize(DoGetBestSize());
    SetScrollRate(FromDIP(8), FromDIP(8));
    UseClassicScrollBars(this);
}

wxSize InputPanel::DoGetBestSize() const {
    if (!GetSizer())
        return wxScrolled<wxPanel>::DoGetBestSize();
    return ClientToWindowSize(GetSizer()->GetMinSize());
}

void InputPanel::RefreshControls() {
    subject_->ChangeValue(ToWx(values_.subject));
    gender_[std::clamp(values_.gender, 0, 2)]->SetValue(true);
    plural_->SetValue(values_.plural);
    emphasis_[std::clamp(values_.emphasis, 0, 3)]->SetValue(true);
    includeArchive_->SetValue(values_.includeArchive);
    useSubwordChanges_->SetValue(values_.useSubwordChanges);
    includeWeeded_->SetValue(values_.includeWeeded);
    droppedH_->SetValue(values_.droppedH);
    vulgar_->SetValue(values_.vulgar);
    interjections_->SetValue(values_.interjections);
    shuffle_->SetValue(values_.shuffle);
    english_[std::clamp(values_.english, 0, 2)]->SetValue(true);
    customOnly_->SetValue(values_.customOnly);
    keepCount_->ChangeValue(wxString::Format("%d", values_.keepCount));
    if (kPressureRange.Contains(values_.pressure)) {
        pressure_->SetSelection(values_.pressure);
    } else {
        pressure_->SetSelection(wxNOT_FOUND);
    }
    timeLimit_->SetValue(values_.timeLimit);
    timeLimitMinutes_->ChangeValue(wxString::Format("%d", values_.timeLimitMinutes));
    maxWords_->SetValue(values_.maxWords);
    maxWordsCount_->ChangeValue(wxString::Format("%d", values_.maxWordsCount));
    minQuality_->SetValue(values_.minQuality);
    minQualityPercent_->ChangeValue(wxString::Format("%d", values_.minQualityPercent));
    minWordLength_->SetValue(values_.minWordLength);
    minWordLengthCount_->ChangeValue(wxString::Format("%d", values_.minWordLengthCount));
    noNames_->SetValue(values_.noNames);
    RefreshDependentFields();
}

void InputPanel::RefreshDependentFields() {
    timeLimitMinutes_->Enable(timeLimit_->GetValue());
    maxWordsCount_->Enable(maxWords_->GetValue());
    minQualityPercent_->Enable(minQuality_->GetValue());
    minWordLengthCount_->Enable(minWordLength_->GetValue());
}

void InputPanel::ReadChoices() {
    for (int i = 0; i < 3; ++i) {
        if (gender_[i]->GetValue())
            values_.gender = i;
        if (english_[i]->GetValue())
            values_.english = i;
    }
    for (int i = 0; i < 4; ++i) {
        if (emphasis_[i]->GetValue())
            values_.emphasis = i;
    }
    values_.plural = plural_->GetValue();
    values_.includeArchive = includeArchive_->GetValue();
    values_.useSubwordChanges = useSubwordChanges_->GetValue();
    values_.includeWeeded = includeWeeded_->GetValue();
    values_.droppedH = droppedH_->GetValue();
    values_.vulgar = vulgar_->GetValue();
    values_.interjections = interjections_->GetValue();
    values_.shuffle = shuffle_->GetValue();
    values_.customOnly = customOnly_->GetValue();
    values_.timeLimit = timeLimit_->GetValue();
    values_.maxWords = maxWords_->GetValue();
    values_.minQuality = minQuality_->GetValue();
    values_.minWordLength = minWordLength_->GetValue();
    values_.noNames = noNames_->GetValue();
    int pressure = pressure_->GetSelection();
    if (pressure != wxNOT_FOUND)
        values_.pressure = pressure;
}

bool InputPanel::ReadNumber(wxTextCtrl* field, IntegerRange range, std::int32_t& value) {
    auto problem = ReadIntegerField(FromWx(field->GetValue()), range, value);
    if (!problem)
        return true;
    ShowMessage(ToWx(*problem), wxString(), wxOK | wxICON_EXCLAMATION, this);
    field->SetFocus();
    field->SelectAll();
    return false;
}

bool InputPanel::ApplyToEngine(RunSettings& settings) {
    ReadChoices();
    // Fields are checked in this order; the first failure stops the reading,
    // so the fields after it keep their previous values.
    bool valid = ReadNumber(keepCount_, kKeepCountRange, values_.keepCount) &&
                 ReadNumber(minQualityPercent_, kMinQualityRange, values_.minQualityPercent);
    if (valid) {
        std::string subject = FromWx(subject_->GetValue());
        if (auto problem = CheckSubjectLength(subject)) {
            ShowMessage(ToWx(*problem), wxString(), wxOK | wxICON_EXCLAMATION, this);
            subject_->SetFocus();
            valid = false;
        } else {
            values_.subject = subject;
        }
    }
    valid = valid &&
            ReadNumber(timeLimitMinutes_, kTimeLimitMinutesRange, values_.timeLimitMinutes) &&
            ReadNumber(maxWordsCount_, kMaxWordsRange, values_.maxWordsCount) &&
            ReadNumber(minWordLengthCount_, kMinWordLengthRange, values_.minWordLengthCount);
    ApplyInputValues(values_, settings);
    return valid;
}

std::string InputPanel::SubjectText() const {
    return FromWx(subject_->GetValue());
}

void InputPanel::FocusSubject() {
    subject_->SetFocus();
    // Selected last: showing a position moves the caret and so clears the
    // selection. The caret of the selection is at the end, which keeps the
    // end of a long subject in view.
    subject_->ShowPosition(subject_->GetLastPosition());
    subject_->SelectAll();
}

void InputPanel::OnCharHook(wxKeyEvent& event) {
    int key = event.GetKeyCode();
    bool onButton = wxDynamicCast(FindFocus(), wxButton) != nullptr;
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !onButton && onReturn_) {
        onReturn_();
        return;
    }
    event.Skip();
}

}  // namespace quorlax
