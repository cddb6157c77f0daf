// The Input stage panel on its own: its controls and their starting values,
// the dependent number fields, validation and what reaches RunSettings.
#include "ui/panels/input_panel.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "engine/lexicon/custom_dictionary.h"
#include "settings/memory_settings_store.h"
#include "settings/run_settings_defaults.h"
#include "tests/ui/ui_test_support.h"
#include "ui/ids.h"
#include "ui/lists/dictionary_check_list.h"

namespace quorlax {
namespace {

using std::chrono::milliseconds;
using test::RunFor;

// Puts the panel in a real window, since several tests drive it with simulated mouse and keyboard
// input. Messages the panel raises are collected in messages_, where a test can read them.
class InputPanelTest : public testing::Test {
  protected:
    void SetUp() override {
        frame_ = new wxFrame(nullptr, wxID_ANY, "input", wxPoint(40, 40), wxSize(900, 600));
        // An empty store makes the panel start from the built-in defaults, whatever is saved on
        // the machine.
        MemorySettingsStore empty;
        panel_ = new InputPanel(frame_, InputValuesFrom(InputStageDefaults(empty)), dictionaries_);
        frame_->Show();
        // Simulated clicks go to whatever window lies under the pointer, so the frame must be on
        // top and laid out before a test begins.
        frame_->Raise();
        RunFor(milliseconds(200));
    }
    void TearDown() override {
        // wxWidgets deletes a destroyed frame later, from the event loop, and the weak reference
        // turns null at that moment. Waiting for it makes sure the panel is gone before the
        // dictionaries_ it shows.
        wxWeakRef<wxFrame> frame = frame_;
        frame_->Destroy();
        test::RunUntil([&] { return !frame; });
    }

    template <typename Control>
    Control* Find(int id) {
        // The cast gives null both for an unknown id and for a control of another class. The check
        // is an EXPECT because ASSERT cannot be used in a function that returns a value.
        auto* control = wxDynamicCast(panel_->FindWindow(id), Control);
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    void Click(wxWindow* window) {
        wxUIActionSimulator input;
        wxSize size = window->GetSize();
        // The simulator takes screen coordinates. The pointer goes to the middle of the control,
        // and the event loop runs between move and press so that the control has seen the pointer
        // arrive.
        input.MouseMove(window->GetScreenPosition() + wxPoint(size.x / 2, size.y / 2));
        RunFor(milliseconds(30));
        input.MouseClick();
        RunFor(milliseconds(100));
    }

    DictionaryList dictionaries_;
    wxFrame* frame_ = nullptr;
    InputPanel* panel_ = nullptr;
    test::MessageRecorder messages_;
};

// Checks the defaults twice: as the controls show them, and as ApplyToEngine hands them on from
// the untouched panel.
TEST_F(InputPanelTest, StartsFromTheStoredDefaults) {
    EXPECT_TRUE(Find<wxRadioButton>(IDC_GENDER_INANIMATE)->GetValue());
    EXPECT_TRUE(Find<wxRadioButton>(IDC_EMPHASIS_MIX)->GetValue());
    EXPECT_TRUE(Find<wxRadioButton>(IDC_ENGLISH_BOTH)->GetValue());
    EXPECT_FALSE(Find<wxCheckBox>(IDC_PLURAL)->GetValue());
    EXPECT_TRUE(Find<wxCheckBox>(IDC_INCLUDE_ARCHIVE)->GetValue());
    EXPECT_TRUE(Find<wxCheckBox>(IDC_SUBWORD_CHANGES)->GetValue());
    EXPECT_TRUE(Find<wxCheckBox>(IDC_INCLUDE_WEEDED)->GetValue());
    EXPECT_FALSE(Find<wxCheckBox>(IDC_DROPPED_H)->GetValue());
    EXPECT_FALSE(Find<wxCheckBox>(IDC_VULGAR)->GetValue());
    EXPECT_TRUE(Find<wxCheckBox>(IDC_INTERJECTIONS)->GetValue());
    EXPECT_TRUE(Find<wxCheckBox>(IDC_SHUFFLE)->GetValue());
    EXPECT_FALSE(Find<wxCheckBox>(IDC_CUSTOM_ONLY)->GetValue());
    EXPECT_EQ(Find<wxTextCtrl>(IDC_KEEP_COUNT)->GetValue(), "1000");
    EXPECT_EQ(Find<wxChoice>(IDC_PRESSURE)->GetStringSelection(), "4");
    EXPECT_EQ(Find<wxChoice>(IDC_PRESSURE)->GetCount(), 11u);
    EXPECT_EQ(Find<wxTextCtrl>(IDC_TIME_LIMIT_MINUTES)->GetValue(), "6");
    EXPECT_EQ(Find<wxTextCtrl>(IDC_MAX_WORDS_COUNT)->GetValue(), "4");
    EXPECT_EQ(Find<wxTextCtrl>(IDC_MIN_QUALITY_PERCENT)->GetValue(), "40");
    // The number fields of unchecked limits are disabled.
    EXPECT_FALSE(Find<wxTextCtrl>(IDC_TIME_LIMIT_MINUTES)->IsEnabled());
    EXPECT_FALSE(Find<wxTextCtrl>(IDC_MAX_WORDS_COUNT)->IsEnabled());
    EXPECT_FALSE(Find<wxTextCtrl>(IDC_MIN_QUALITY_PERCENT)->IsEnabled());
    EXPECT_EQ(Find<wxRadioButton>(IDC_GENDER_MALE)->GetLabel(), "&Male");
    EXPECT_EQ(Find<wxCheckBox>(IDC_TIME_LIMIT)->GetLabel(), "Tr&y to end within");

    RunSettings settings;
    EXPECT_TRUE(panel_->ApplyToEngine(settings));
    EXPECT_TRUE(settings.genderInanimate);
    EXPECT_TRUE(settings.emphasisMix);
    // The choice "both" has no flag of its own: it is expressed by american and british both being
    // false.
    EXPECT_FALSE(settings.american);
    EXPECT_FALSE(settings.british);
    EXPECT_EQ(settings.keepCount, 1000);
    EXPECT_EQ(settings.pressure, 4);
    EXPECT_FALSE(settings.timeLimit);
    // The field holds minutes and the engine takes seconds, so 6 becomes 360. The number is passed
    // on even though the limit itself is off.
    EXPECT_EQ(settings.timeLimitSeconds, 360);
    EXPECT_TRUE(messages_.Messages().empty());
}

// Follows one limit through being checked, typed over and unchecked again, using real input
// because focus and selection are what is tested.
TEST_F(InputPanelTest, CheckingALimitEnablesItsFieldAndMovesTheFocusThere) {
    auto* check = Find<wxCheckBox>(IDC_MIN_QUALITY);
    auto* percent = Find<wxTextCtrl>(IDC_MIN_QUALITY_PERCENT);
    Click(check);
    EXPECT_TRUE(check->GetValue());
    EXPECT_TRUE(percent->IsEnabled());
    EXPECT_TRUE(percent->HasFocus());
    // Its whole text is selected, ready to be typed over.
    long from = 0, to = 0;
    percent->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, percent->GetLastPosition());
    // With the old text selected, the typed digits replace "40". Without the selection they would
    // be added to it.
    wxUIActionSimulator().Text("65");
    RunFor(milliseconds(100));
    EXPECT_EQ(percent->GetValue(), "65");

    Click(check);
    EXPECT_FALSE(percent->IsEnabled());
    EXPECT_EQ(percent->GetValue(), "65") << "unchecking keeps the value";
    RunSettings settings;
    EXPECT_TRUE(panel_->ApplyToEngine(settings));
    EXPECT_FALSE(settings.minQuality);
    // A disabled field is still read, so its 65 reaches the settings while minQuality stays false.
    EXPECT_EQ(settings.minQualityPercent, 65);
}

// Gives the controls values that differ from the defaults, so that a control which is not read
// would show up.
TEST_F(InputPanelTest, ChoicesReachTheRunSettings) {
    Find<wxChoice>(IDC_PRESSURE)->SetStringSelection("10");
    Find<wxRadioButton>(IDC_GENDER_FEMALE)->SetValue(true);
    Find<wxRadioButton>(IDC_EMPHASIS_NEUTRAL)->SetValue(true);
    Find<wxRadioButton>(IDC_ENGLISH_AMERICAN)->SetValue(true);
    Find<wxCheckBox>(IDC_TIME_LIMIT)->SetValue(true);
    // ChangeValue sets the text without sending a text event, which SetValue would do.
    Find<wxTextCtrl>(IDC_TIME_LIMIT_MINUTES)->ChangeValue("2");
    Find<wxCheckBox>(IDC_VULGAR)->SetValue(true);
    Find<wxCheckBox>(IDC_SHUFFLE)->SetValue(false);
    // The blanks around the number must be ignored: the result is 250.
    Find<wxTextCtrl>(IDC_KEEP_COUNT)->ChangeValue(" 250 ");
    RunSettings settings;
    // Set beforehand so that the test notices if ApplyToEngine resets a setting the panel does not
    // show.
    settings.ignoreApostrophes = true;
    ASSERT_TRUE(panel_->ApplyToEngine(settings));
    EXPECT_EQ(settings.pressure, 10);
    EXPECT_TRUE(settings.genderFemale);
    EXPECT_FALSE(settings.genderInanimate);
    EXPECT_TRUE(settings.emphasisNeutral);
    EXPECT_TRUE(settings.american);
    EXPECT_TRUE(settings.timeLimit);
    EXPECT_EQ(settings.timeLimitSeconds, 120);
    EXPECT_TRUE(settings.vulgar);
    EXPECT_FALSE(settings.shuffle);
    EXPECT_EQ(settings.keepCount, 250);
    EXPECT_TRUE(settings.ignoreApostrophes) << "not the panel's to change";
}

// Applies the panel three times to the same settings, mending one field after each refusal, to
// show that a single message comes up per attempt and that reading stops at the field it names.
TEST_F(InputPanelTest, TheFirstInvalidFieldIsReportedAndTheRestKeepTheirValues) {
    RunSettings settings;
    // 101 is one above the highest percentage allowed. The 7 in the next line is valid but belongs
    // to a field that is read later.
    Find<wxTextCtrl>(IDC_MIN_QUALITY_PERCENT)->ChangeValue("101");
    Find<wxTextCtrl>(IDC_MAX_WORDS_COUNT)->ChangeValue("7");
    EXPECT_FALSE(panel_->ApplyToEngine(settings));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "Please enter an integer between 0 and 100.");
    EXPECT_TRUE(Find<wxTextCtrl>(IDC_MIN_QUALITY_PERCENT)->HasFocus());
    // Fields after the failing one are not read; everything is still written.
    EXPECT_EQ(settings.minQualityPercent, 40);
    // The 7 was not read, because the quality field failed first. The panel's earlier value of 4
    // is written instead.
    EXPECT_EQ(settings.maxWordsCount, 4);

    messages_.Clear();
    // 0 is the lowest percentage allowed, so this field now passes and the refusal moves on to the
    // keep count.
    Find<wxTextCtrl>(IDC_MIN_QUALITY_PERCENT)->ChangeValue("0");
    Find<wxTextCtrl>(IDC_KEEP_COUNT)->ChangeValue("lots");
    EXPECT_FALSE(panel_->ApplyToEngine(settings));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "Please enter an integer.");
    EXPECT_EQ(messages_.Messages()[0].caption, "Quorlax v9");

    messages_.Clear();
    // With the last bad field mended, the whole panel is read, and the 7 entered at the start
    // arrives at last.
    Find<wxTextCtrl>(IDC_KEEP_COUNT)->ChangeValue("10");
    EXPECT_TRUE(panel_->ApplyToEngine(settings));
    EXPECT_EQ(settings.minQualityPercent, 0);
    EXPECT_EQ(settings.maxWordsCount, 7);
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(InputPanelTest, SubjectBoxTakesAtMost200Characters) {
    wxTextCtrl* subject = panel_->SubjectBox();
    Click(subject);
    // Sends five characters more than the box takes. They must be dropped while typing, so that
    // the box and SubjectText both end with exactly 200.
    wxUIActionSimulator().Text(std::string(205, 'a').c_str());
    RunFor(milliseconds(300));
    EXPECT_EQ(subject->GetValue().length(), 200u);
    EXPECT_EQ(panel_->SubjectText(), std::string(200, 'a'));
}

// Return must reach the callback from different controls, once for each press.
TEST_F(InputPanelTest, ReturnAsksToMoveOn) {
    int returns = 0;
    panel_->SetOnReturn([&] { ++returns; });
    Click(panel_->SubjectBox());
    wxUIActionSimulator().Char(WXK_RETURN);
    RunFor(milliseconds(100));
    EXPECT_EQ(returns, 1);
    // The click moves the focus to a check box, which shows that Return is not handled by the
    // subject box alone.
    Click(Find<wxCheckBox>(IDC_PLURAL));
    wxUIActionSimulator().Char(WXK_RETURN);
    RunFor(milliseconds(100));
    EXPECT_EQ(returns, 2);
}

TEST_F(InputPanelTest, RefreshListAsksTheOwnerAndShowsTheNewList) {
    int refreshes = 0;
    // The test plays the owner here: it changes the shared list first and then asks the list
    // window to show it. In the other order the window would still show the old list.
    panel_->SetOnRefreshDictionaries([&] {
        ++refreshes;
        dictionaries_.entries.push_back({"/d/new.txt", "new", 3, false});
        panel_->DictionaryListWindow()->DictionaryListSync();
    });
    Click(Find<wxButton>(IDC_REFRESH_DICTIONARIES));
    EXPECT_EQ(refreshes, 1);
    // The list began empty, so the single row is the entry added by the callback.
    EXPECT_EQ(panel_->DictionaryListWindow()->GetRowCount(), 1u);
}

}  // namespace
}  // namespace quorlax
