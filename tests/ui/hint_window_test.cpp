// The hint window: which hint each screen shows, where the window stands
// beside the stage's list, turning a hint off with its check box and
// bringing it back with "Reset hint windows", and the two countdowns.
#include "ui/dialogs/hint_window.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

#include "settings/settings_keys.h"
#include "tests/ui/program_fixture.h"
#include "ui/ids.h"
#include "ui/lists/subword_list.h"
#include "ui/panels/input_panel.h"
#include "ui/panels/stage_button.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;
using HintProgramTest = ProgramTest;

class HintWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        frame_ = new wxFrame(nullptr, wxID_ANY, "hints", wxPoint(40, 40), wxSize(600, 500));
        hints_ = new HintWindow(frame_, settings_);
        hints_->SetOnShowingChanged([this] { ++layouts_; });
        frame_->Show();
        RunFor(milliseconds(100));
    }
    void TearDown() override {
        wxWeakRef<wxFrame> frame = frame_;
        frame_->Destroy();
        RunUntil([&] { return !frame; });
    }

    MemorySettingsStore settings_;
    wxFrame* frame_ = nullptr;
    HintWindow* hints_ = nullptr;
    int layouts_ = 0;
};

TEST_F(HintWindowTest, EveryHintHasItsText) {
    const struct {
        const char* name;
        const char* opening;
    } cases[] = {
        {"inputstage", "This is the Input Stage where you enter"},
        {"wordstage", "This is the Word Stage where subwords are found and scored."},
        {"searchstage", "This is the Search Stage where anagrams are searched for!"},
        {"weedstage", "This is the Weed Stage where you select the best anagrams"},
        {"doubleclickword", "Hint: Instead of double clicking to produce this menu"},
        {"rightdoubleclickanagrams", "Hint: If you are happy with the punctuation"},
    };
    ASSERT_EQ(std::size(cases), setting::kAllHints.size());
    for (const auto& hint : cases) {
        SCOPED_TRACE(hint.name);
        hints_->ShowHint(hint.name);
        EXPECT_EQ(hints_->HintName(), hint.name);
        EXPECT_TRUE(hints_->Text()->ToText().Strip(wxString::both).StartsWith(hint.opening))
            << hints_->Text()->ToText();
    }
    // Replacing the text of a shown window needs no new layout.
    EXPECT_EQ(layouts_, 1);
    // A name without a text leaves the window as it was.
    hints_->ShowHint("nosuchhint");
    EXPECT_EQ(hints_->HintName(), "rightdoubleclickanagrams");
}

TEST_F(HintWindowTest, TheCheckBoxDecidesWhetherHidingTurnsTheHintOff) {
    hints_->ShowHint("wordstage");
    hints_->HideHint();
    EXPECT_FALSE(hints_->IsShowing());
    EXPECT_EQ(setting::kHintWordStage.Read(settings_), 1);

    hints_->ShowHint("wordstage");
    hints_->DoNotShowAgain()->SetValue(true);
    hints_->HideHint();
    EXPECT_EQ(setting::kHintWordStage.Read(settings_), 0);
    EXPECT_EQ(hints_->HintName(), "");
    hints_->ShowHint("wordstage");
    EXPECT_FALSE(hints_->IsShowing());

    // A new hint starts with the box clear.
    hints_->ShowHint("weedstage");
    EXPECT_FALSE(hints_->DoNotShowAgain()->GetValue());
    hints_->ResetHints();
    for (const IntSetting& hint : setting::kAllHints)
        EXPECT_EQ(hint.Read(settings_), 1) << hint.key;
}

TEST_F(HintWindowTest, CountdownsShowTheirHintsWhenTheyRunOut) {
    // The menu hint comes on the second slow use, then ten uses later.
    hints_->CountDown(CountedHint::DoubleClickWord);
    EXPECT_FALSE(hints_->IsShowing());
    hints_->CountDown(CountedHint::DoubleClickWord);
    EXPECT_EQ(hints_->HintName(), "doubleclickword");
    EXPECT_EQ(hints_->Countdown(CountedHint::DoubleClickWord).Value(), 10);
    // While a hint is on show the menu countdown stands still.
    hints_->CountDown(CountedHint::DoubleClickWord);
    EXPECT_EQ(hints_->Countdown(CountedHint::DoubleClickWord).Value(), 10);
    hints_->HideHint();

    // A quick use puts the weeding hint ten slow uses further off.
    hints_->PutOff(CountedHint::RightDoubleClickAnagrams);
    for (int use = 0; use < 12; ++use)
        hints_->CountDown(CountedHint::RightDoubleClickAnagrams);
    EXPECT_FALSE(hints_->IsShowing());
    hints_->CountDown(CountedHint::RightDoubleClickAnagrams);
    EXPECT_EQ(hints_->HintName(), "rightdoubleclickanagrams");
    hints_->HideHint();

    // Turned off, the weeding hint is not even counted.
    setting::kHintRightDoubleClickAnagrams.Write(settings_, 0);
    for (int use = 0; use < 30; ++use)
        hints_->CountDown(CountedHint::RightDoubleClickAnagrams);
    EXPECT_EQ(hints_->Countdown(CountedHint::RightDoubleClickAnagrams).Value(), 10);
    EXPECT_FALSE(hints_->IsShowing());
}

TEST_F(HintProgramTest, EachScreenShowsItsHintBesideItsList) {
    HintWindow* hints = View().Hints();
    ASSERT_TRUE(hints->IsShowing());
    EXPECT_EQ(hints->HintName(), "inputstage");
    // The default window is too narrow for both: the hint keeps to the view.
    wxRect input = View().Input()->GetRect(), hint = hints->GetRect();
    EXPECT_EQ(hint.x, std::min(input.GetRight() + 1, View().GetClientSize().x - hint.width));
    EXPECT_EQ(hint.y, input.y);
    Screenshot("hint-input-stage");

    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan());
    EXPECT_EQ(hints->HintName(), "wordstage");
    wxRect list = View().Subwords()->GetRect();
    hint = hints->GetRect();
    EXPECT_EQ(hint.x, list.GetRight() + 1);
    EXPECT_EQ(hint.GetRight() + 1, View().GetClientSize().x);
    EXPECT_EQ(hint.y, list.y);
    EXPECT_EQ(hint.height, list.height);
    RunFor(milliseconds(300));
    Screenshot("hint-word-stage");

    // Close gives the list the whole width again.
    Click(hints->CloseButton());
    EXPECT_FALSE(hints->IsShown());
    EXPECT_EQ(View().Subwords()->GetRect().GetRight() + 1, View().GetClientSize().x);
    EXPECT_EQ(setting::kHintWordStage.Read(settings_), 1);
}

TEST_F(HintProgramTest, ATickedHintStaysAwayAfterARestartUntilReset) {
    HintWindow* hints = View().Hints();
    ASSERT_EQ(hints->HintName(), "inputstage");
    Click(hints->DoNotShowAgain());
    ASSERT_TRUE(hints->DoNotShowAgain()->GetValue());
    Click(hints->CloseButton());
    EXPECT_FALSE(hints->IsShowing());
    EXPECT_EQ(setting::kHintInputStage.Read(settings_), 0);

    // Moving to another screen with the box ticked turns the hint off too.
    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(RunUntil([&] { return hints->HintName() == "wordstage"; }));
    Click(hints->DoNotShowAgain());
    Click(View().Button(Stage::Input));
    EXPECT_EQ(Controller().ShownStage(), Stage::Input);
    EXPECT_EQ(setting::kHintWordStage.Read(settings_), 0);
    EXPECT_FALSE(hints->IsShowing());

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_FALSE(View().Hints()->IsShowing());

    Command(ID_RESET_HINTS);
    EXPECT_EQ(setting::kHintInputStage.Read(settings_), 1);
    EXPECT_EQ(setting::kHintWordStage.Read(settings_), 1);
    TypeSubject("Clint Eastwood");
    Command(ID_STAGE_WORD);
    ASSERT_TRUE(RunUntil([&] { return View().Hints()->HintName() == "wordstage"; }));
    Command(ID_STAGE_INPUT);
    EXPECT_EQ(View().Hints()->HintName(), "inputstage");
}

}  // namespace
}  // namespace quorlax::test
