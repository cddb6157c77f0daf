// The one start-up of every front end: folders placed as asked, the folders
// for the user's files made, the custom dictionaries read, and a folder that
// cannot be made told without stopping the start.
#include "engine/engine_start.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/engine_fixture.h"

namespace quorlax {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// Takes the start in its two halves. PlaceEngine only copies the choices onto the engine, and
// OpenEngineFolders then works from the paths placed there, so it has to come second.
TEST(EngineStartTest, MakesTheFoldersAndReadsTheDictionaries) {
    ScratchFolder program;
    // Given without a closing slash, as the data folder is; both come back from PlaceEngine with
    // one added.
    const std::string elsewhere = program.Path() + "elsewhere/words";
    EngineStart start;
    start.programDirectory = program.Path();
    start.dataDirectory = program.Path() + "fresh/data";
    start.dictionaryDirectory = elsewhere;
    start.recordedSizes.lexicon = 1234;
    AnagramEngine engine;
    PlaceEngine(engine, start);
    EXPECT_EQ(engine.programDirectory, program.Path());
    EXPECT_EQ(engine.dataDirectory, program.Path() + "fresh/data/");
    EXPECT_EQ(engine.dictionaryDirectory, elsewhere + "/");
    EXPECT_EQ(engine.recordedSizes.lexicon, 1234u);
    EXPECT_FALSE(fs::exists(engine.dataDirectory)) << "placing touches no file";

    // Write does not make parent folders, so the dictionary folder must exist before the file goes
    // in. The data folder is left for OpenEngineFolders to make.
    fs::create_directories(elsewhere);
    program.Write("elsewhere/words/mine.txt", "WORD1#N\n");
    EXPECT_TRUE(OpenEngineFolders(engine).empty());
    EXPECT_TRUE(fs::is_directory(engine.dataDirectory));
    ASSERT_EQ(engine.dictionaries.entries.size(), 1u);
    EXPECT_EQ(engine.dictionaries.entries[0].name, "mine");
}

// A plain file holds the name of the data folder, so no directory can be made there. StartEngine
// returns one message for it, naming the path with its closing slash.
TEST(EngineStartTest, AFolderThatCannotBeMadeIsToldAndTheStartGoesOn) {
    ScratchFolder program;
    program.Write("blocked", "a file where the data folder should be");
    EngineStart start;
    start.programDirectory = program.Path();
    start.dataDirectory = program.Path() + "blocked";
    AnagramEngine engine;
    const std::vector<std::string> failures = StartEngine(engine, start);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(program.Path() + "blocked/"), std::string::npos) << failures[0];
    EXPECT_TRUE(fs::is_directory(engine.dictionaryDirectory));
}

// With programDirectory left unset, the folder part of programFile is used, closing slash
// included. The file itself is not created here, so the path alone decides.
TEST(EngineStartTest, WithoutAFolderTheProgramFileChoosesIt) {
    ScratchFolder program;
    EngineStart start;
    start.programFile = program.Path() + "quorlax-cli";
    AnagramEngine engine;
    PlaceEngine(engine, start);
    EXPECT_EQ(engine.programDirectory, program.Path());
}

}  // namespace
}  // namespace quorlax
