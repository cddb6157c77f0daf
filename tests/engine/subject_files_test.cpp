// The per-subject files as the engine reads and writes them: at the Input
// pass, after the scan, and when the engine is destroyed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/anagram_engine.h"
#include "engine_fixture.h"

namespace quorlax {
namespace {

namespace fs = std::filesystem;
using testing::MakeLexicon;
using testing::PlainSettings;
using testing::RunSteps;
using testing::ScratchFolder;
using testing::Stored;

// A file that cannot be opened reads as an empty string, so comparing with expected text also
// fails when the file is missing. Binary mode compares the exact bytes, line ends included.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> WeededTexts(const AnagramEngine& engine) {
    std::vector<std::string> texts;
    for (const auto& entry : engine.weededList.Entries())
        texts.push_back(entry.text);
    return texts;
}

// Every counter equals the number of counted subwords whose score falls in it.
void ExpectCountsMatchScores(const AnagramEngine& engine) {
    // The braces start every counter at zero, so a rating that no word has must be zero in the
    // engine too. Each word's rating is worked out afresh from its score, which catches a
    // re-rating that changed the score but left the old counter as it was.
    std::array<std::int32_t, kRatingCount> counts{};
    for (auto* entry = engine.ByRating().First(); entry; entry = SubwordStore::Next(entry)) {
        ++counts[RatingIndex(RatingOf(entry->Payload()->score))];
    }
    EXPECT_EQ(engine.CategoryCounts, counts);
}

// The folder belongs to the fixture and the engines are locals of the test bodies, so an engine's
// last saves, made in its destructor, still find the folder there.
class SubjectFilesTest : public ::testing::Test {
  protected:
    std::unique_ptr<AnagramEngine> MakeEngine() {
        // ZEBRA and QUIZ are left out of this lexicon on purpose of the tests below: they can
        // enter the store through a change file alone.
        return testing::SubjectFilesEngine(
            folder, {"EVIL5#A", "LIVE5#V", "VEIL5#N", "CLINT5#N", "WEST5#N", "NIGHT5#N", "SKY5#N"});
    }

    // Stopping at Word leaves the scan done and the saved changes applied, so tests can look at
    // the stored words. The stage is not put back here; a test that reruns an unchanged subject
    // has to call SetStage(Stage::Input) itself.
    StepResult RunToWord(AnagramEngine& engine, const std::string& subject) {
        EXPECT_TRUE(engine.SetSubject(subject));
        engine.targetStage = Stage::Word;
        return RunSteps(engine);
    }

    std::string Data(const std::string& name) const { return folder.Path() + "data/" + name; }

    ScratchFolder folder;
};

TEST_F(SubjectFilesTest, SavedChangesAreAppliedAfterTheScan) {
    // The name is the subject's words in lower case, sorted and joined by an underscore, so "Zebra
    // evil" reads evil_zebra. The lines mix good and bad ones: LIVE#12abc counts as 12, a line
    // without a word is passed over, and the $N$ form adds a word as a noun.
    folder.Write("data/evil_zebra_swchange",
                 "EVIL#1\nVEIL#300\nVEIL#\n#13\nLIVE#12abc\nZEBRA$N$#26\nQUIZ$N$#5\n");
    auto engine = MakeEngine();
    ASSERT_EQ(RunToWord(*engine, "Zebra evil"), StepResult::Done);

    const Subword* evil = Stored(*engine, "EVIL");
    ASSERT_TRUE(evil);
    EXPECT_EQ(evil->score, 1);
    EXPECT_TRUE(evil->Has(subword_state::kUserRated));
    EXPECT_EQ(RatingName(*evil), "Superb");
    EXPECT_EQ(Stored(*engine, "LIVE")->score, 12);
    // Neither of VEIL's lines is taken: 300 is above the 255 that an 8-bit rating can hold, and
    // the other has no number. The flag shows that no cut-down value such as 44 was applied
    // instead.
    EXPECT_FALSE(Stored(*engine, "VEIL")->Has(subword_state::kUserRated));

    const Subword* zebra = Stored(*engine, "ZEBRA");
    ASSERT_TRUE(zebra);
    EXPECT_EQ(zebra->score, 26);
    EXPECT_EQ(zebra->partsOfSpeech, pos::kNoun);
    // Store order counts from 1, so the word added last has the total as its number. QUIZ comes
    // later in the file but needs a Q and a U that the subject lacks, so ZEBRA stays last.
    EXPECT_EQ(zebra->storeOrder, engine->subwordTotal);
    EXPECT_EQ(Stored(*engine, "QUIZ"), nullptr);
    EXPECT_EQ(engine->subwordTotal, engine->ByRating().Count());
    ExpectCountsMatchScores(*engine);
    EXPECT_TRUE(engine->subwordChanges.Clean());  // loading is not a change
}

TEST_F(SubjectFilesTest, ChangesAreNotAppliedWhenSwitchedOff) {
    folder.Write("data/evil_zebra_swchange", "EVIL#1\nZEBRA$N$#26\n");
    auto engine = MakeEngine();
    engine->settings.useSubwordChanges = false;
    ASSERT_EQ(RunToWord(*engine, "Zebra evil"), StepResult::Done);
    EXPECT_FALSE(Stored(*engine, "EVIL")->Has(subword_state::kUserRated));
    EXPECT_EQ(Stored(*engine, "ZEBRA"), nullptr);
    EXPECT_TRUE(engine->subwordChanges.Empty());
}

TEST_F(SubjectFilesTest, SubjectChangeSavesTheOldListsAndLoadsTheNew) {
    // The second line does not have the subject's letters, so loading leaves it out of the list,
    // and the save further down writes the weed file without it.
    folder.Write("data/clint_eastwood_weed", "Old West action.\nNot an anagram\n");
    folder.Write("data/night_sky_weed", "Thy kings!\n");
    auto engine = MakeEngine();
    ASSERT_EQ(RunToWord(*engine, "Clint Eastwood"), StepResult::Done);
    EXPECT_EQ(WeededTexts(*engine), std::vector<std::string>{"Old West action."});

    engine->weededList.AddEntry("Wild octet, Sona");
    engine->ReRate(const_cast<Subword&>(*Stored(*engine, "WEST")), Rating::Superb);
    // Both lists must hold unsaved changes here, or the change of subject would have nothing to
    // write and the file checks below would prove nothing.
    ASSERT_FALSE(engine->weededList.Clean());
    ASSERT_FALSE(engine->subwordChanges.Clean());

    // Case, comma and word order differ from "Night Sky", yet the key is the same night_sky. The
    // old lists have to be written under the old key before the new ones replace them.
    ASSERT_EQ(RunToWord(*engine, "sky, NIGHT"), StepResult::Done);
    EXPECT_EQ(ReadAll(Data("clint_eastwood_weed")), "Old West action.\nWild octet, Sona\n");
    EXPECT_EQ(ReadAll(Data("clint_eastwood_swchange")), "WEST#1\n");
    EXPECT_EQ(engine->CurrentSubjectKey(), "night_sky");
    EXPECT_EQ(WeededTexts(*engine), std::vector<std::string>{"Thy kings!"});
    // The new subject has no change file, so an entry here would be WEST's rating carried over
    // from the old subject.
    EXPECT_TRUE(engine->subwordChanges.Empty());

    // Back to the first subject: its re-rating comes back with the scan.
    ASSERT_EQ(RunToWord(*engine, "Clint Eastwood"), StepResult::Done);
    EXPECT_EQ(Stored(*engine, "WEST")->score, 1);
    EXPECT_EQ(WeededTexts(*engine),
              (std::vector<std::string>{"Old West action.", "Wild octet, Sona"}));
}

TEST_F(SubjectFilesTest, DestructionWritesOnlyChangedLists) {
    folder.Write("data/night_sky_swchange", "SKY#13\n");
    {
        // The inner block ends the engine's life, and its destructor does the saving that the
        // checks after the block read.
        auto engine = MakeEngine();
        ASSERT_EQ(RunToWord(*engine, "Night Sky"), StepResult::Done);
        engine->weededList.AddEntry("Thy kings!");
    }
    EXPECT_EQ(ReadAll(Data("night_sky_weed")), "Thy kings!\n");
    EXPECT_EQ(ReadAll(Data("night_sky_swchange")), "SKY#13\n");

    // Erasing every entry deletes the file at the next save.
    {
        auto engine = MakeEngine();
        ASSERT_EQ(RunToWord(*engine, "Night Sky"), StepResult::Done);
        const int first[] = {0};
        engine->weededList.EraseEntries(first);
    }
    EXPECT_FALSE(fs::exists(Data("night_sky_weed")));
}

TEST_F(SubjectFilesTest, WeededOffEmptiesTheListButNotTheFile) {
    folder.Write("data/night_sky_weed", "Thy kings!\n");
    auto engine = MakeEngine();
    ASSERT_EQ(RunToWord(*engine, "Night Sky"), StepResult::Done);
    ASSERT_EQ(engine->weededList.Count(), 1);

    engine->settings.includeWeeded = false;
    engine->targetStage = Stage::Word;
    // The subject stays the same, so the stage is put back by hand to make the Input pass run
    // again and see the changed setting.
    engine->SetStage(Stage::Input);
    ASSERT_EQ(RunSteps(*engine), StepResult::Done);
    EXPECT_TRUE(engine->weededList.Empty());
    // The emptied list must count as saved. If it counted as changed, the next save would take it
    // for a list whose entries were all erased and delete the file.
    EXPECT_TRUE(engine->weededList.Clean());

    // Nor does a later change of subject or the engine's end touch it.
    ASSERT_EQ(RunToWord(*engine, "Clint Eastwood"), StepResult::Done);
    engine.reset();
    EXPECT_EQ(ReadAll(Data("night_sky_weed")), "Thy kings!\n");
}

TEST_F(SubjectFilesTest, WeededOffStillSavesUnsavedEntriesFirst) {
    folder.Write("data/night_sky_weed", "Thy kings!\n");
    auto engine = MakeEngine();
    ASSERT_EQ(RunToWord(*engine, "Night Sky"), StepResult::Done);
    // Unlike the test above, the list now has an entry that is not on disk, so the Input pass must
    // save before it empties the list.
    engine->weededList.AddEntry("Kings, thy!");

    engine->settings.includeWeeded = false;
    engine->targetStage = Stage::Word;
    engine->SetStage(Stage::Input);
    ASSERT_EQ(RunSteps(*engine), StepResult::Done);
    EXPECT_TRUE(engine->weededList.Empty());
    EXPECT_EQ(ReadAll(Data("night_sky_weed")), "Thy kings!\nKings, thy!\n");
}

TEST_F(SubjectFilesTest, ImportedChangesBelongToTheCurrentSubject) {
    folder.Write("data/other_swchange", "SKY#90\n");
    auto engine = MakeEngine();
    ASSERT_EQ(RunToWord(*engine, "Night Sky"), StepResult::Done);
    const std::string other = "other";
    ASSERT_TRUE(engine->LoadSubwordChanges(&other));
    // An ordinary load leaves the list clean, but entries read from another subject's file are new
    // to this one. They count as unsaved, so the destructor writes them to night_sky_swchange and
    // leaves other_swchange as it was.
    EXPECT_FALSE(engine->subwordChanges.Clean());
    engine.reset();
    EXPECT_EQ(ReadAll(Data("night_sky_swchange")), "SKY#90\n");
    EXPECT_EQ(ReadAll(Data("other_swchange")), "SKY#90\n");
}

TEST_F(SubjectFilesTest, FailedSavesReportAndKeepTheUnsavedState) {
    auto engine = MakeEngine();
    ASSERT_EQ(RunToWord(*engine, "Night Sky"), StepResult::Done);
    engine->weededList.AddEntry("Thy kings!");
    // Record goes straight to the change list without re-rating the stored word, which is enough
    // to give the save something to write.
    engine->subwordChanges.Record("SKY", 1);

    // A file where the data folder should be: nothing can be written there.
    fs::remove_all(folder.Path() + "data");
    folder.Write("data", "not a folder");
    EXPECT_FALSE(engine->SaveWeeded());
    EXPECT_EQ(engine->messageText,
              "Couldn't open file " + Data("night_sky_weed") + " for saving weed list.");
    // A failed save must leave the list marked as changed; otherwise the retry below would skip it
    // and the entry would be lost.
    EXPECT_FALSE(engine->weededList.Clean());
    EXPECT_FALSE(engine->SaveSubwordChanges());
    EXPECT_EQ(engine->messageText, "Couldn't open file " + Data("night_sky_swchange") +
                                       " for saving subword change list.");
    EXPECT_FALSE(engine->subwordChanges.Clean());

    // Once the folder can be made the same lists are saved.
    fs::remove(folder.Path() + "data");
    // With the plain file gone there is no data folder at all, so this save has to make it first.
    EXPECT_TRUE(engine->SaveWeeded());
    EXPECT_TRUE(engine->SaveSubwordChanges());
    EXPECT_EQ(ReadAll(Data("night_sky_weed")), "Thy kings!\n");
    EXPECT_EQ(ReadAll(Data("night_sky_swchange")), "SKY#1\n");
}

TEST_F(SubjectFilesTest, FreshMachineGetsItsFolders) {
    fs::remove_all(folder.Path() + "data");
    fs::remove_all(folder.Path() + "dictionaries");
    {
        auto engine = MakeEngine();
        ASSERT_EQ(RunToWord(*engine, "Night Sky"), StepResult::Done);
        engine->weededList.AddEntry("Thy kings!");
    }
    EXPECT_EQ(ReadAll(Data("night_sky_weed")), "Thy kings!\n");

    // A second engine is used because the first was destroyed to force its save. The dictionaries
    // folder is asked for explicitly, while the data folder had to come into being for the weed
    // file above.
    auto engine = MakeEngine();
    ASSERT_TRUE(engine->CreateMissingFolders());
    EXPECT_TRUE(fs::is_directory(folder.Path() + "dictionaries"));
}

TEST_F(SubjectFilesTest, NoSaveLeavesTheFilesAlone) {
    folder.Write("data/night_sky_weed", "Thy kings!\n");
    {
        auto engine = MakeEngine();
        // This is set before the first run because the Input pass can itself write to the data
        // folder, not just the later saves.
        engine->saveSubjectFiles = false;
        ASSERT_EQ(RunToWord(*engine, "Night Sky"), StepResult::Done);
        engine->weededList.AddEntry("Night sky.");  // not even an anagram check here
        engine->subwordChanges.Record("SKY", 1);
        // Changing the subject with unsaved lists tries one saving point, and the end of the block
        // tries the other with a fresh entry.
        ASSERT_EQ(RunToWord(*engine, "Clint Eastwood"), StepResult::Done);
        engine->weededList.AddEntry("Old West action.");
    }
    EXPECT_EQ(ReadAll(Data("night_sky_weed")), "Thy kings!\n");
    EXPECT_FALSE(fs::exists(Data("night_sky_swchange")));
    EXPECT_FALSE(fs::exists(Data("clint_eastwood_weed")));
}

// A line the list cannot take goes aside; when the aside file cannot be
// written it stays in the weed file, and the user is told.
TEST_F(SubjectFilesTest, DamagedLineStaysWhenItCannotGoAside) {
    const std::string weed = folder.Write("data/cat_vile_weed",
                                          "Evil cat.\nNot an anagram at all\nVile, act!\n");
    // A folder under the aside file's name makes writing it fail whatever rights the user running
    // the test has.
    fs::create_directory(Data("cat_vile_weed.damaged"));
    auto engine = MakeEngine();
    ASSERT_EQ(RunToWord(*engine, "Cat vile"), StepResult::Done);
    EXPECT_EQ(WeededTexts(*engine), (std::vector<std::string>{"Evil cat.", "Vile, act!"}));
    ASSERT_EQ(engine->notices.size(), 1u);
    EXPECT_EQ(engine->notices[0], "The lines of " + weed +
                                      " that are not anagrams of the subject could not be kept "
                                      "aside (cannot write " + weed +
                                      ".damaged: it is a folder); they stay in the weed file.");
    ASSERT_TRUE(engine->weededList.AddEntry("Live act."));
    ASSERT_TRUE(engine->SaveWeeded());
    // The line that could not go aside is written after the list's entries, not back in its old
    // place between the first two.
    EXPECT_EQ(ReadAll(weed), "Evil cat.\nVile, act!\nLive act.\nNot an anagram at all\n");

    // Erasing every entry keeps the file for the line that is still there.
    engine->weededList.EraseEntries(std::vector<int>{0, 1, 2});
    ASSERT_TRUE(engine->SaveWeeded());
    EXPECT_EQ(ReadAll(weed), "Not an anagram at all\n");
}

// With saving off the data folder is only read: no aside file, and the
// temporary files of another run's save are left to it.
TEST_F(SubjectFilesTest, NoSaveWritesNothingInTheDataFolder) {
    folder.Write("data/cat_vile_weed", "Evil cat.\nNot an anagram at all\n");
    folder.Write("data/cat_vile_weed.tmp123", "Evil cat.\n");
    auto engine = MakeEngine();
    engine->saveSubjectFiles = false;
    ASSERT_EQ(RunToWord(*engine, "Cat vile"), StepResult::Done);
    // The bad line is still kept out of the list; turning saving off changes what is written, not
    // what is accepted.
    EXPECT_EQ(WeededTexts(*engine), std::vector<std::string>{"Evil cat."});
    EXPECT_FALSE(fs::exists(Data("cat_vile_weed.damaged")));
    EXPECT_TRUE(fs::exists(Data("cat_vile_weed.tmp123")));
}

TEST_F(SubjectFilesTest, AnagramCheckUsesTheSubjectLetters) {
    auto engine = MakeEngine();
    ASSERT_EQ(RunToWord(*engine, "Night Sky"), StepResult::Done);
    std::string reason;
    EXPECT_TRUE(engine->AnagramCheck("Thy kings!", &reason));
    EXPECT_EQ(reason, "");
    // Without its S the text has seven of the subject's eight letters, so the reason names S.
    // Case, spaces and punctuation do not count, as the accepted text above shows.
    EXPECT_FALSE(engine->AnagramCheck("Thy king!", &reason));
    EXPECT_EQ(reason, "the number of 'S's vary from the input text.");
}

}  // namespace
}  // namespace quorlax
