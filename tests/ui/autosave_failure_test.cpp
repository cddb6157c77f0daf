// The 30-second autosave of the per-subject lists when the save fails: the
// user hears of it once, the list stays unsaved, and a later tick saves it.
#include <filesystem>

#include "engine/anagram_engine.h"
#include "engine/words/scoring.h"
#include "tests/ui/program_fixture.h"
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

}  // namespace
}  // namespace quorlax::test
