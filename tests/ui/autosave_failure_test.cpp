// The 30-second autosave of the per-subject lists when the save fails: the
// user hears of it once, the list stays unsaved, and a later tick saves it.
#include <filesystem>

#include "engine/anagram_engine.h"
#include "engine/words/scoring.h"
#include "tests/ui/modal_script.h"
#include "tests/ui/program_fixture.h"
#include "ui/message_box.h"
#include "ui/panels/stage_button.h"

namespace quorlax::test {
namespace {

namespace fs = std::filesystem;
using AutosaveFailureTest = ProgramTest;

TEST_F(AutosaveFailureTest, FailedSaveIsToldOnceKeptUnsavedAndTriedAgain) {
    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan()) << "status: " << Frame().GetStatusLine();
    ASSERT_TRUE(Controller().SubwordChangeAutosaveRunning());

    const std::string key = Engine().CurrentSubjectKey();
    const fs::path changes = folder_.Path() + "data/" + key + "_swchange";
    const fs::path weeds = folder_.Path() + "data/" + key + "_weed";
    // Folders where the files should go: no save can succeed.
    fs::create_directories(changes);
    fs::create_directories(weeds);
    Subword* first = Engine().SubwordAt(1);
    ASSERT_NE(first, nullptr);
    Engine().ReRate(*first, Rating::Terrible);
    Engine().weededList.AddEntry("Old West Action");

    for (int tick = 0; tick < 3; ++tick) {
        Controller().SubwordChangeAutosaveTick();
        Controller().WeedAutosaveTick();
    }
    ASSERT_EQ(messages_.Messages().size(), 2u);
    EXPECT_EQ(messages_.Messages()[0].text,
              "Couldn't open file " + changes.string() + " for saving subword change list.");
    EXPECT_EQ(messages_.Messages()[1].text,
              "Couldn't open file " + weeds.string() + " for saving weed list.");
    EXPECT_FALSE(Engine().subwordChanges.Clean());
    EXPECT_FALSE(Engine().WeededListClean());
    EXPECT_TRUE(Controller().SubwordChangeAutosaveRunning());

    // Room again: the next tick saves, without a word.
    fs::remove(changes);
    fs::remove(weeds);
    Controller().SubwordChangeAutosaveTick();
    Controller().WeedAutosaveTick();
    EXPECT_EQ(messages_.Messages().size(), 2u);
    EXPECT_TRUE(Engine().subwordChanges.Clean());
    EXPECT_TRUE(Engine().WeededListClean());
    EXPECT_TRUE(fs::is_regular_file(changes));
    EXPECT_TRUE(fs::is_regular_file(weeds));

    // A new failure after a success is told again.
    fs::remove(changes);
    fs::create_directories(changes);
    Engine().ReRate(*first, Rating::Superb);
    Controller().SubwordChangeAutosaveTick();
    Controller().SubwordChangeAutosaveTick();
    EXPECT_EQ(messages_.Messages().size(), 3u);
}

// Closing the window with a list that cannot be saved asks first; keeping
// the window keeps the changes, so they can still be saved once there is room.
TEST_F(AutosaveFailureTest, ClosingWithAnUnsavableListAsksAndCanKeepTheWindow) {
    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan()) << "status: " << Frame().GetStatusLine();
    const fs::path weeds = folder_.Path() + "data/" + Engine().CurrentSubjectKey() + "_weed";
    fs::create_directories(weeds);
    Engine().weededList.AddEntry("Old West Action");
    const std::string failure = "Couldn't open file " + weeds.string() + " for saving weed list.";

    messages_.SetAnswer(wxNO);
    Frame().Close();
    RunFor(std::chrono::milliseconds(300));
    ASSERT_TRUE(frame_) << "No keeps the window";
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].caption, "Error");
    EXPECT_EQ(messages_.Messages()[0].text.ToStdString(wxConvUTF8).rfind(failure + "\n\n", 0), 0u);
    EXPECT_TRUE(messages_.Messages()[0].style & wxYES_NO);
    EXPECT_FALSE(Engine().WeededListClean());

    // The real question, looked at and answered No.
    {
        SetMessageBoxHandler({});
        ModalScript script;
        bool asked = false;
        script.WhenShown<wxDialog>([&](wxDialog& box) {
            asked = true;
            Screenshot("close-save-failed", false);
            box.EndModal(wxID_NO);
        });
        Frame().Close();
        messages_.Install();
        RunFor(std::chrono::milliseconds(300));
        EXPECT_TRUE(asked);
        ASSERT_TRUE(frame_);
    }

    // With room again, closing saves without a word.
    fs::remove(weeds);
    messages_.Clear();
    Frame().Close();
    ASSERT_TRUE(RunUntil([this] { return !frame_; }));
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_TRUE(fs::is_regular_file(weeds));
}

TEST_F(AutosaveFailureTest, AClosingThatCannotBeRefusedStillTellsWhatWasLost) {
    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan()) << "status: " << Frame().GetStatusLine();
    const std::string key = Engine().CurrentSubjectKey();
    const fs::path changes = folder_.Path() + "data/" + key + "_swchange";
    fs::create_directories(changes);
    Subword* first = Engine().SubwordAt(1);
    ASSERT_NE(first, nullptr);
    Engine().ReRate(*first, Rating::Terrible);

    messages_.SetAnswer(wxNO);
    Frame().Close(true);
    ASSERT_TRUE(RunUntil([this] { return !frame_; }));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text,
              "Couldn't open file " + changes.string() + " for saving subword change list.");
    EXPECT_FALSE(messages_.Messages()[0].style & wxYES_NO);
}

}  // namespace
}  // namespace quorlax::test
