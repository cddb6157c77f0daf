// The archive step: archived anagrams of the subject join the kept list with
// score 0 before the search proper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anagram_engine.h"
#include "engine/anagrams/anagram.h"
#include "engine/lexicon/archive_format.h"
#include "engine/words/score_percent.h"
#include "engine_fixture.h"

namespace quorlax {
namespace {

using testing::PlainSettings;
using testing::ScratchFolder;

// Each test writes an archive file, calls Start and then ArchiveStep directly, so the archive pass
// runs on its own without the rest of the search. The engine and folder are new for each test, but
// within one test the engine carries its settings and loaded archive image from one pass to the
// next.
class ArchiveStepTest : public ::testing::Test {
  protected:
    // keepCount is well above the number of texts any test writes, so the kept list fills up only
    // where a test lowers it.
    void SetUp() override {
        engine.SetProgramDirectory(folder.Path());
        engine.settings = PlainSettings();
        engine.settings.includeArchive = true;
        engine.settings.keepCount = 100;
    }

    // Writes one of the archive files and records its size.
    void WriteArchive(bool vulgar, const std::vector<std::string>& texts) {
        // A failed ASSERT leaves only this helper, not the calling test, so after an encoding
        // failure the file is not written and the test carries on.
        std::string image, message;
        ASSERT_TRUE(EncodeArchive(texts, image, message)) << message;
        // The step compares the bytes it reads with the recorded size, so the file and its
        // recorded size have to be set together.
        folder.Write(std::string(ArchiveFileName(vulgar)), image);
        (vulgar ? engine.recordedSizes.bigArchive : engine.recordedSizes.smallArchive) =
            image.size();
    }

    // Sets the stage straight to Search, passing over the stages before it. The reset comes last
    // and clears the kept list and the found count, which is why a test may call Start again for a
    // second pass.
    void Start(const std::string& subject) {
        ASSERT_TRUE(engine.SetSubject(subject));
        engine.targetStage = Stage::Search;
        engine.SetStage(Stage::Search);
        engine.ResetSearchResults();
    }

    std::vector<std::string> KeptTexts() const {
        std::vector<std::string> texts;
        // Kept anagrams are numbered from 1 to Count() inclusive, in kept order.
        for (int i = 1; i <= engine.keptAnagrams.Count(); ++i) {
            texts.push_back(engine.keptAnagrams.At(i)->displayText);
        }
        return texts;
    }

    ScratchFolder folder;
    AnagramEngine engine;
};

TEST_F(ArchiveStepTest, KeepsExactAnagramsWithTheFullStopRule) {
    // The subject has 13 letters. "Old West actions" has an s too many and "Old West actio" lacks
    // the n, so both fail the exact letter match. A full stop is added to a kept text unless it
    // already ends in a mark such as "!".
    WriteArchive(false,
                 {"Old West action", "Wild octet, Sona!", "Old West actions", "Old West actio",
                  "Night sky", "OLD WEST ACTION", "Downcast, toile", "Eastwood, Clint"});
    Start("Clint Eastwood");
    EXPECT_EQ(engine.ArchiveStep(), StepResult::MoreWork);
    EXPECT_TRUE(engine.archiveDone);

    // OLD WEST ACTION has the same words as the first and is discarded; the
    // subject's own words are no anagram of it.
    EXPECT_EQ(KeptTexts(), (std::vector<std::string>{"Old West action.", "Wild octet, Sona!",
                                                     "Downcast, toile."}));
    // The discarded repeat is not counted: four texts pass the letter match and differ from the
    // subject, but only three count as found.
    EXPECT_EQ(engine.anagramsFound, 3);
    for (int i = 1; i <= engine.keptAnagrams.Count(); ++i) {
        const Anagram& anagram = *engine.keptAnagrams.At(i);
        EXPECT_EQ(anagram.score, 0);
        EXPECT_TRUE(anagram.HasMark(anagram_mark::kArchive));
        // An archived anagram is held as text alone, with no subwords behind it. Its score of 0
        // converts to 100 percent.
        EXPECT_TRUE(anagram.words.empty());
        EXPECT_EQ(ScoreToPercent(anagram.score), 100);
    }
}

TEST_F(ArchiveStepTest, WordFiltersLeaveOutArchivedAnagramsWithTheirWords) {
    WriteArchive(false, {"Old West action", "Downcast, toile", "Wild octet, Sona!"});
    Start("Clint Eastwood");
    // The filter ignores case: "west" rules out the text containing "West".
    engine.neverUse = {"west"};
    engine.ApplyWordFilters();
    EXPECT_EQ(engine.ArchiveStep(), StepResult::MoreWork);
    EXPECT_EQ(KeptTexts(), (std::vector<std::string>{"Downcast, toile.", "Wild octet, Sona!"}));

    Start("Clint Eastwood");
    engine.neverUse.clear();
    engine.settings.minWordLength = true;
    // The minimum is inclusive and applies to every word of a text: "toile" has exactly 5 letters
    // and passes, while the 3 letters of "Old" drop its whole text.
    engine.settings.minWordLengthCount = 5;
    engine.ApplyWordFilters();
    EXPECT_EQ(engine.ArchiveStep(), StepResult::MoreWork);
    EXPECT_EQ(KeptTexts(), (std::vector<std::string>{"Downcast, toile."})) << "Old, Wild, Sona";
}

TEST_F(ArchiveStepTest, VulgarChoosesTheOtherFileAndReplacesTheImage) {
    WriteArchive(false, {"Old West action"});
    WriteArchive(true, {"Old West action", "Wild octet, Sona"});
    Start("Clint Eastwood");
    ASSERT_EQ(engine.ArchiveStep(), StepResult::MoreWork);
    EXPECT_EQ(engine.ArchiveImageName(), "yuk.dat");
    EXPECT_EQ(engine.keptAnagrams.Count(), 1);

    // The two files hold one and two matching texts, so the kept count shows which was read. A
    // reset is enough after the setting changes; the subject need not be set again.
    engine.settings.vulgar = true;
    engine.ResetSearchResults();
    ASSERT_EQ(engine.ArchiveStep(), StepResult::MoreWork);
    EXPECT_EQ(engine.ArchiveImageName(), "big.dat");
    EXPECT_EQ(engine.keptAnagrams.Count(), 2);

    // The image is kept between searches: a vanished file is not read again.
    std::filesystem::remove(folder.Path() + "big.dat");
    // Reading the file again would now fail, so MoreWork with the same two anagrams shows that the
    // loaded image was used.
    engine.ResetSearchResults();
    EXPECT_EQ(engine.ArchiveStep(), StepResult::MoreWork);
    EXPECT_EQ(engine.keptAnagrams.Count(), 2);
}

TEST_F(ArchiveStepTest, CompulsoryWordsMustBeWholeWords) {
    // All five texts use exactly the subject's letters, so only the compulsory word decides
    // between them.
    WriteArchive(false, {"Cats tag", "A cat, gst", "Cat's gta", "Gast, act", "'Cat, gast"});
    Start("a cat's gt");
    Subword cat;
    cat.text = "CAT";
    // The list holds pointers. This subword is local while the engine belongs to the fixture and
    // outlives it, so the list is emptied before the test returns.
    engine.compulsoryWords.push_back(&cat);
    ASSERT_EQ(engine.ArchiveStep(), StepResult::MoreWork);
    engine.compulsoryWords.clear();
    // "Cat's" holds CAT as a word before its apostrophe; CATS and ACT do not.
    EXPECT_EQ(KeptTexts(), (std::vector<std::string>{"A cat, gst.", "Cat's gta.", "'Cat, gast."}));
}

TEST_F(ArchiveStepTest, ApostropheLedCompulsoryWordIsFound) {
    WriteArchive(false, {"Hi 'Arry o", "Oh i Arry", "Ha, Rriyo"});
    Start("Harry Io");
    Subword arry;
    // The leading apostrophe is not required in the text: "Oh i Arry" matches as well, while "Ha,
    // Rriyo" has the letters but not the word.
    arry.text = "'ARRY";
    engine.compulsoryWords.push_back(&arry);
    ASSERT_EQ(engine.ArchiveStep(), StepResult::MoreWork);
    engine.compulsoryWords.clear();
    EXPECT_EQ(KeptTexts(), (std::vector<std::string>{"Hi 'Arry o.", "Oh i Arry."}));
}

TEST_F(ArchiveStepTest, WordLimitAndKeepCount) {
    std::vector<std::string> texts;
    for (const char* text : {"Old West action", "Wild octet, Sona", "Downcast, toile",
                             "Cold taste, I won", "Cat, stew, Lido, no", "Dolts cite, now... a",
                             "Cod owes in, LTTA", "Cold twin, as, to, e"}) {
        texts.push_back(text);
    }
    WriteArchive(false, texts);

    Start("Clint Eastwood");
    engine.settings.maxWords = true;
    // The limit is inclusive: the first two texts have three words and the third has two, while
    // the remaining five have four or more.
    engine.settings.maxWordsCount = 3;
    ASSERT_EQ(engine.ArchiveStep(), StepResult::MoreWork);
    EXPECT_EQ(KeptTexts(), (std::vector<std::string>{"Old West action.", "Wild octet, Sona.",
                                                     "Downcast, toile."}));

    // Eight match; with room for five the walk stops once five are kept.
    engine.settings.maxWords = false;
    engine.settings.keepCount = 5;
    engine.ResetSearchResults();
    ASSERT_EQ(engine.ArchiveStep(), StepResult::MoreWork);
    EXPECT_EQ(engine.keptAnagrams.Count(), 5);
    EXPECT_EQ(engine.anagramsFound, 5);
    // Stopping early at a full list also counts as finishing the archive, although three matching
    // texts were not taken.
    EXPECT_TRUE(engine.archiveDone);
}

TEST_F(ArchiveStepTest, WeededEntriesTakeOverMatchingArchiveAnagrams) {
    WriteArchive(false, {"Old West action"});
    Start("Clint Eastwood");
    // The entry has the same three words as the archived text but in another order, case and
    // punctuation, so the match is made on the words alone.
    engine.weededList.AddEntry("Action: old west!");
    engine.ResetSearchResults();  // indexes the weeded entries
    ASSERT_EQ(engine.ArchiveStep(), StepResult::MoreWork);
    ASSERT_EQ(engine.keptAnagrams.Count(), 1);
    const Anagram& anagram = *engine.keptAnagrams.At(1);
    EXPECT_EQ(anagram.displayText, "Action: old west!");
    EXPECT_TRUE(anagram.HasMark(anagram_mark::kWeeded));
    // The link runs both ways: the kept anagram takes the entry's text and mark, and the entry
    // points to the kept anagram. Entries count from 0, kept anagrams from 1.
    EXPECT_EQ(engine.weededList.Entry(0).anagram, &anagram);
}

TEST_F(ArchiveStepTest, UnreadableArchivesSendTheRunBackToInput) {
    struct Case {
        const char* name;
        std::string bytes;  // written as yuk.dat, unless null
        bool write;
        std::string message;
    } cases[] = {
        {"missing", "", false, "Couldn't open " + folder.Path() + "yuk.dat"},
        {"truncated", std::string(10, 'x'), true,
         "Read of archive was size 10, recorded size is 20"},
        {"too long", std::string(25, 'x'), true,
         "Read of archive was size 25, recorded size is 20"},
        {"empty", "", true, "Read of archive was size 0, recorded size is 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case wrote, so that the "missing" case finds no file whatever
        // the order of the cases.
        std::filesystem::remove(folder.Path() + "yuk.dat");
        if (c.write)
            folder.Write("yuk.dat", c.bytes);
        // A new engine for each case ensures that no loaded image or earlier stage carries over.
        AnagramEngine fresh;
        fresh.SetProgramDirectory(folder.Path());
        // The size must match exactly: 10 and 25 bytes are both refused against 20. An empty file
        // is reported as size 0, unlike a missing one, which cannot be opened.
        fresh.recordedSizes.smallArchive = 20;
        ASSERT_TRUE(fresh.SetSubject("Clint Eastwood"));
        fresh.targetStage = Stage::Search;
        fresh.SetStage(Stage::Search);
        fresh.ResetSearchResults();
        EXPECT_EQ(fresh.ArchiveStep(), StepResult::Failed);
        EXPECT_EQ(fresh.messageText, c.message);
        EXPECT_EQ(fresh.stage, Stage::Input);
        // The target goes back to Input along with the stage, so the run no longer aims for
        // Search.
        EXPECT_EQ(fresh.targetStage, Stage::Input);
        EXPECT_FALSE(fresh.archiveDone);
        // A failed read leaves no image name behind, so the refused bytes are not taken for a
        // loaded archive.
        EXPECT_EQ(fresh.ArchiveImageName(), "");
        EXPECT_EQ(fresh.keptAnagrams.Count(), 0);
    }
}

}  // namespace
}  // namespace quorlax
