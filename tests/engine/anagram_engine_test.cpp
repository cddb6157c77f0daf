#include "engine/anagram_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine_fixture.h"

namespace quorlax {
namespace {

using testing::MakeLexicon;
using testing::PlainSettings;
using testing::RunSteps;

constexpr char kNoSubject[] =
    "No subject text. The subject text is the subject from which the anagrams will be "
    "generated. Please enter it and try again.";
constexpr char kNoLetters[] =
    "Subject text doesn't contain any letters so anagram generation is impossible. Please try "
    "again.";
constexpr char kOneLetter[] =
    "Subject text only contains one letter. How can I rearrange a single letter? Please try "
    "again with something longer.";
constexpr char kTooShort[] =
    "Subject text is too short to make meaningful anagrams. Please try again with something "
    "longer.";
constexpr char kTooFewLetters[] =
    "Subject text contains too few letters to make meaningful anagrams. Please try again with "
    "something containing more letters.";

TEST(SetSubjectTest, MessagesInTheirOrder) {
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
        const char* message;
    } cases[] = {
        {"empty", "", false, kNoSubject},
        {"digits only", "1984", false, kNoLetters},
        {"one letter and two marks", "a!!", false, kOneLetter},
        {"one letter alone", "x", false, kOneLetter},
        {"two letters", "ab", false, kTooShort},
        {"two letters with a space", "a b", false, kTooFewLetters},
        {"two letters with digits", "a1b2", false, kTooFewLetters},
        {"three letters", "abc", true, ""},
        {"name", "Clint Eastwood", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnagramEngine engine;
        ASSERT_TRUE(engine.SetSubject("Old subject"));
        std::string message;
        EXPECT_EQ(engine.SetSubject(c.text, &message), c.accepted);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(engine.subject, c.accepted ? c.text : std::string("Old subject"));
    }
}

TEST(SetSubjectTest, SameBytesKeepTheStageOtherCaseResetsIt) {
    AnagramEngine engine;
    ASSERT_TRUE(engine.SetSubject("Clint Eastwood"));
    engine.SetStage(Stage::Search);
    EXPECT_TRUE(engine.SetSubject("Clint Eastwood"));
    EXPECT_EQ(engine.stage, Stage::Search);

    EXPECT_TRUE(engine.SetSubject("clint eastwood"));
    EXPECT_EQ(engine.stage, Stage::Input);
    EXPECT_EQ(engine.subject, "clint eastwood");

    // A refused text sends the stage back too, and keeps the old subject.
    engine.SetStage(Stage::Word);
    EXPECT_FALSE(engine.SetSubject("1"));
    EXPECT_EQ(engine.stage, Stage::Input);
    EXPECT_EQ(engine.subject, "clint eastwood");
}

TEST(SetSubjectTest, LongTextIsCutToCapacity) {
    AnagramEngine engine;
    std::string text(400, 'q');
    ASSERT_TRUE(engine.SetSubject(text));
    EXPECT_EQ(engine.subject.Size(), kSubjectCapacity);
    // The cut text is the subject, so offering the long text again changes nothing.
    engine.SetStage(Stage::Word);
    EXPECT_TRUE(engine.SetSubject(text));
    EXPECT_EQ(engine.stage, Stage::Word);
}

TEST(EngineTest, ConstructionDefaults) {
    AnagramEngine engine;
    EXPECT_EQ(engine.stage, Stage::Input);
    EXPECT_EQ(engine.targetStage, Stage::Input);
    EXPECT_EQ(engine.timeSlice, 20);
    const RunSettings& s = engine.settings;
    EXPECT_TRUE(s.genderInanimate && !s.genderMale && !s.genderFemale);
    EXPECT_TRUE(s.emphasisMix && s.includeArchive && s.interjections && s.droppedH && s.shuffle);
    EXPECT_TRUE(s.timeLimit);
    EXPECT_EQ(s.timeLimitSeconds, 20);
    EXPECT_EQ(s.keepCount, 150);
    EXPECT_FALSE(s.minQuality);
    EXPECT_EQ(s.minQualityPercent, 20);
    EXPECT_FALSE(s.maxWords);
    EXPECT_EQ(s.maxWordsCount, 3);
    EXPECT_EQ(s.pressure, 4);
    EXPECT_FALSE(s.vulgar || s.customOnly || s.plural || s.american || s.british);
    EXPECT_EQ(engine.Snapshot().settings, ClearedRunSettings());
    EXPECT_FALSE(ClearedRunSettings().genderInanimate);
    EXPECT_EQ(ClearedRunSettings().keepCount, 0);
    EXPECT_EQ(engine.recordedSizes.lexicon, kLexiconSize);
    // Nothing to do while the user stays at the Input stage.
    EXPECT_EQ(engine.Step(), StepResult::Done);
}

TEST(EngineTest, TextsAreCutToTheirCapacity) {
    AnagramEngine engine;
    engine.messageText = std::string(1000, 'm');
    engine.statusText = std::string(1000, 's');
    EXPECT_EQ(engine.messageText.Size(), 263u);
    EXPECT_EQ(engine.statusText.Size(), 259u);
}

TEST(EngineTest, SetStageClearsPause) {
    AnagramEngine engine;
    engine.paused = true;
    engine.SetStage(Stage::Word);
    EXPECT_EQ(engine.stage, Stage::Word);
    EXPECT_FALSE(engine.paused);
}

TEST(EngineTest, ProgramFolderOf) {
    struct Case {
        const char* programFile;
        const char* folder;
    } cases[] = {
        {"/opt/quorlax/bin/quorlax", "/opt/quorlax/bin/"},
        {"/opt/quorlax/Debug/quorlax", "/opt/quorlax/"},
        {"/opt/quorlax/RELEASE/quorlax", "/opt/quorlax/"},
        {"/opt/quorlax/releases/quorlax", "/opt/quorlax/releases/"},
        {"quorlax", "./"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programFile);
        EXPECT_EQ(ProgramFolderOf(c.programFile), c.folder);
    }
}

// A build tree keeps everything beside the program; an installed tree reads
// its data from PREFIX/share/quorlax and keeps the user's files in the
// per-user data folder, wherever the tree was moved to.
TEST(EngineTest, FoldersOfABuildTreeAndOfAnInstalledOne) {
    namespace fs = std::filesystem;
    testing::ScratchFolder scratch;
    const std::string root = scratch.Path();
    fs::create_directories(root + "build/bin");
    fs::create_directories(root + "moved/prefix/bin");
    fs::create_directories(root + "moved/prefix/share/quorlax");
    scratch.Write("build/bin/yak.dat", "x");
    scratch.Write("moved/prefix/share/quorlax/yak.dat", "x");
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string savedValue = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", (root + "xdg").c_str(), 1);

    AnagramEngine built;
    built.SetFoldersFromProgramFile(root + "build/bin/quorlax-cli");
    EXPECT_EQ(built.programDirectory, root + "build/bin/");
    EXPECT_EQ(built.dataDirectory, root + "build/bin/data/");
    EXPECT_EQ(built.dictionaryDirectory, root + "build/bin/dictionaries/");

    AnagramEngine installed;
    installed.SetFoldersFromProgramFile(root + "moved/prefix/bin/quorlax-cli");
    EXPECT_EQ(installed.programDirectory, root + "moved/prefix/share/quorlax/");
    EXPECT_EQ(installed.dataDirectory, root + "xdg/quorlax/data/");
    EXPECT_EQ(installed.dictionaryDirectory, root + "xdg/quorlax/dictionaries/");

    // Without XDG_DATA_HOME (or with a relative one) the home folder's.
    ::setenv("XDG_DATA_HOME", "relative/path", 1);
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    installed.SetProgramDirectory(root + "moved/prefix/share/quorlax");
    if (!home.empty() && home[0] == '/') {
        EXPECT_EQ(installed.dataDirectory.rfind(home, 0), 0u) << installed.dataDirectory;
        EXPECT_TRUE(installed.dataDirectory.ends_with("/.local/share/quorlax/data/"))
            << installed.dataDirectory;
    }
    if (saved) {
        ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }

    AnagramEngine elsewhere;
    elsewhere.SetProgramDirectory("/tmp/q");
    EXPECT_EQ(elsewhere.programDirectory, "/tmp/q/");
}

TEST(EngineTest, NormalisedSubject) {
    EXPECT_EQ(NormalisedSubject("  Nun's trollopy,  outdated massacre. "),
              "NUN S TROLLOPY OUTDATED MASSACRE");
    EXPECT_EQ(NormalisedSubject("a-b"), "A B");
    EXPECT_EQ(NormalisedSubject("123"), "");
}

TEST(EngineTest, SubjectKeyDropsApostrophes) {
    EXPECT_EQ(AnagramEngine::SubjectKey("Nun's trollopy, outdated massacre."),
              "massacre_nuns_outdated_trollopy");
    EXPECT_EQ(AnagramEngine::SubjectKey("Night Sky"), AnagramEngine::SubjectKey("sky, night"));
    EXPECT_LE(AnagramEngine::SubjectKey(std::string(400, 'a')).size(), kSubjectKeyCapacity);
}

class SubwordListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.settings = PlainSettings();
        engine.UseLexiconImage(
            MakeLexicon({"AT LAST5#s", "CAT5#N", "LAST9#A", "SALT0#N", "TA5#!"}));
        ASSERT_TRUE(engine.SetSubject("a cat last"));
        engine.targetStage = Stage::Word;
        ASSERT_EQ(RunSteps(engine), StepResult::Done);
    }
    AnagramEngine engine;
};

TEST_F(SubwordListTest, OrdersAndPositions) {
    // By rating: SALT (11, Ideal) first; LAST (rarity 9) last.
    std::vector<std::string> byRating;
    for (int i = 1; i <= engine.SubwordCount(); ++i)
        byRating.push_back(engine.SubwordAt(i)->text);
    EXPECT_EQ(byRating, (std::vector<std::string>{"SALT", "AT LAST", "CAT", "TA", "LAST"}));
    EXPECT_EQ(engine.SubwordAt(0), nullptr);
    EXPECT_EQ(engine.SubwordAt(6), nullptr);

    engine.SetOrder(1);
    std::vector<std::string> alphabetical;
    for (int i = 1; i <= engine.SubwordCount(); ++i) {
        alphabetical.push_back(engine.SubwordAt(i)->text);
    }
    EXPECT_EQ(alphabetical, (std::vector<std::string>{"AT LAST", "CAT", "LAST", "SALT", "TA"}));
}

TEST_F(SubwordListTest, FindSubword) {
    EXPECT_EQ(engine.FindSubword("cat", true), 2);
    EXPECT_EQ(engine.FindSubword("  salt ", true), 0);
    EXPECT_EQ(engine.FindSubword("sal", true), -1);
    // A prefix search in by-rating order always fails.
    EXPECT_EQ(engine.FindSubword("sa", false), -1);
    engine.SetOrder(1);
    EXPECT_EQ(engine.FindSubword("sa", false), 3);
    EXPECT_EQ(engine.FindSubword("at", false), 0);
    EXPECT_EQ(engine.FindSubword("z", false), -1);
    EXPECT_EQ(engine.FindSubword("", false), 0);

    // With a compulsory word the filtered list is searched instead.
    ASSERT_TRUE(engine.AddCompulsory(*engine.SubwordAt(2)));  // CAT
    ASSERT_EQ(engine.SubwordCount(), 3);  // LAST, SALT, TA: AT LAST needs the second T
    EXPECT_EQ(engine.SubwordAt(1)->text, "LAST");
    EXPECT_EQ(engine.FindSubword("at last", true), -1);
    EXPECT_EQ(engine.FindSubword("ta", true), 2);
    EXPECT_EQ(engine.FindSubword("sa", false), 1);
}

}  // namespace
}  // namespace quorlax
