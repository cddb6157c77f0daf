#include <gtest/gtest.h>

#include <numeric>

#include "engine/anagram_engine.h"
#include "engine_fixture.h"

namespace quorlax {
namespace {

using testing::MakeLexicon;
using testing::PlainSettings;
using testing::RunSteps;
using testing::Stored;

class CompulsoryTest : public ::testing::Test {
  protected:
    void Scan(const std::string& subject, const std::vector<std::string>& lexicon) {
        engine.settings = PlainSettings();
        engine.UseLexiconImage(MakeLexicon(lexicon));
        ASSERT_TRUE(engine.SetSubject(subject));
        engine.targetStage = Stage::Word;
        ASSERT_EQ(RunSteps(engine), StepResult::Done);
    }
    int CountedTotal() const {
        return std::accumulate(engine.CategoryCounts.begin(), engine.CategoryCounts.end(), 0);
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> texts;
        for (int i = 1; i <= engine.SubwordCount(); ++i)
            texts.push_back(engine.SubwordAt(i)->text);
        return texts;
    }
    AnagramEngine engine;
};

const std::vector<std::string> kCatLexicon = {"AT LAST5#s", "CAT5#N", "LAST5#N",
                                              "SALT0#N",    "TA5#!",  "TACS5#N"};

TEST_F(CompulsoryTest, RecomputeFiltersAndRecounts) {
    Scan("a cat last", kCatLexicon);
    ASSERT_EQ(engine.subwordTotal, 6);
    ASSERT_TRUE(engine.AddCompulsory(*Stored(engine, "CAT")));
    EXPECT_EQ(engine.compulsoryScoreSum, 70);
    EXPECT_EQ(engine.compulsoryCounts['c' - 'a'], 1);
    EXPECT_EQ(engine.compulsoryCounts['a' - 'a'], 1);
    EXPECT_EQ(engine.compulsoryLetters, LetterCounts::Of("cat"));
    EXPECT_EQ(engine.distinctLetters, 4);  // a, t, l, s remain
    EXPECT_TRUE(engine.compulsoryChanged);
    // Left: a a t l s. LAST, SALT and TA fit; CAT, TACS and AT LAST do not.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"SALT", "LAST", "TA"}));
    EXPECT_EQ(engine.subwordTotal, 3);
    EXPECT_EQ(CountedTotal(), 3);
    EXPECT_TRUE(Stored(engine, "CAT")->Has(subword_state::kExcluded));
    EXPECT_FALSE(Stored(engine, "LAST")->Has(subword_state::kExcluded));

    engine.SetOrder(1);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"LAST", "SALT", "TA"}));

    engine.ReleaseCompulsory(0);
    EXPECT_EQ(engine.subwordTotal, 6);
    EXPECT_EQ(CountedTotal(), 6);
    EXPECT_EQ(engine.SubwordCount(), 6);
    EXPECT_EQ(engine.distinctLetters, 5);
    EXPECT_FALSE(Stored(engine, "CAT")->Has(subword_state::kExcluded));
    EXPECT_EQ(engine.SubwordAt(1)->text, "AT LAST");  // alphabetical again, from the store
}

TEST_F(CompulsoryTest, ReRateMovesCountersAndRecordsTheChange) {
    Scan("a cat last", kCatLexicon);
    Subword& cat = *Stored(engine, "CAT");
    const auto before = engine.CategoryCounts;
    const int position = engine.FindSubword("CAT", true);

    engine.ReRate(cat, Rating::Good);
    EXPECT_EQ(cat.score, 40);
    EXPECT_EQ(cat.groupScore, 40);
    EXPECT_EQ(cat.scanScore, 70);
    EXPECT_TRUE(cat.Has(subword_state::kUserRated));
    EXPECT_EQ(RatingName(cat), "Good");
    EXPECT_EQ(engine.CategoryCounts[RatingIndex(Rating::Average)],
              before[RatingIndex(Rating::Average)] - 1);
    EXPECT_EQ(engine.CategoryCounts[RatingIndex(Rating::Good)],
              before[RatingIndex(Rating::Good)] + 1);
    EXPECT_EQ(engine.FindSubword("CAT", true), position) << "the store order follows scanScore";
    EXPECT_EQ(CountedTotal(), engine.subwordTotal);

    engine.ReRate(cat, Rating::Superb);
    EXPECT_EQ(RatingName(cat), "Superb");
    ASSERT_EQ(engine.subwordChanges.Entries().size(), 1u);
    EXPECT_EQ(engine.subwordChanges.Entries()[0].text, "CAT");
    EXPECT_EQ(engine.subwordChanges.Entries()[0].value, 1);
    EXPECT_FALSE(engine.subwordChanges.Clean());

    // Once the search index exists, a re-rating asks for a new search instead.
    engine.indexBuilt = true;
    engine.rescanDone = false;
    Subword& salt = *Stored(engine, "SALT");
    engine.ReRate(salt, Rating::Poor);
    EXPECT_EQ(salt.score, 90);
    EXPECT_EQ(salt.groupScore, 11);
    EXPECT_TRUE(engine.rescanDone);
    EXPECT_EQ(CountedTotal(), engine.subwordTotal);
}

TEST_F(CompulsoryTest, CanMakeCompulsoryMessages) {
    const std::vector<std::string> lexicon = {"A5#I",    "AT LAST5#s", "CAT5#N", "LAST5#N",
                                              "SALT5#N", "TA5#!",      "TACS5#N"};
    struct Case {
        const char* name;
        const char* subject;
        std::vector<const char*> compulsory;
        std::vector<const char*> selected;
        int repeatSelected;  // the first selected subword this many times
        int wordLimit;       // 0 off
        const char* message;
    } cases[] = {
        {"nothing selected",
         "a cat last",
         {},
         {},
         0,
         0,
         "There are no subwords to be made compulsory. Select one (or more) and try again."},
        {"more than the subject's length",
         "a cat last",
         {},
         {"A"},
         11,
         0,
         "There are 11 selected subwords. It should be clear that they cannot all appear in a "
         "single anagram of this length. It is usual to select compulsory words one at a time. "
         "Please try again."},
        {"more letters",
         "a cat last",
         {},
         {"AT LAST", "TACS"},
         0,
         0,
         "There are more letters in the selected subwords than in the subject text. They cannot "
         "all be made compulsory."},
        {"more letters than remain",
         "a cat last",
         {"CAT"},
         {"AT LAST"},
         0,
         0,
         "The number of letters in the selected subwords exceeds the number of letters "
         "remaining. They cannot all be made compulsory."},
        {"two need the only C",
         "a cat last",
         {},
         {"CAT", "TACS"},
         0,
         0,
         "There are two subwords selected and they cannot both be made compulsory because the "
         "number of C's exceed the number in the subject text. Please try again."},
        {"one needs the C taken",
         "a cat last",
         {"CAT"},
         {"TACS"},
         0,
         0,
         "There are one subwords selected and they cannot all be made compulsory because the "
         "number of C's exceed the number remaining in the subject text. Please try again."},
        {"two different letters",
         "a cat last",
         {},
         {"SALT", "LAST"},
         0,
         0,
         "There are two subwords selected and they cannot both be made compulsory. For example, "
         "the number of L's exceed the number in the subject text. Please try again."},
        {"twelve",
         "at last a cat salt aaaaaa",
         {},
         {"A"},
         12,
         0,
         "There are 12 subwords selected and they cannot all be made compulsory because the "
         "number of A's exceed the number in the subject text. Please try again."},
        {"reaching the word limit",
         "at last a cat salt aaaaaa",
         {"A", "A"},
         {"TA"},
         0,
         3,
         "Adding this will result in you reaching the word limit you set at the Input Stage "
         "even before any searching has been done. If you want to proceed, please first go "
         "back and switch off or raise the word limit."},
        {"exceeding with a phrase",
         "at last a cat salt aaaaaa",
         {"A", "A"},
         {"AT LAST"},
         0,
         3,
         "Adding this will result in you exceeding the word limit you set at the Input Stage "
         "even before any searching has been done. If you want to proceed, please first go "
         "back and switch off or raise the word limit."},
        {"reaching with two",
         "at last a cat salt aaaaaa",
         {"A"},
         {"TA", "SALT"},
         0,
         3,
         "Adding these will result in you reaching the word limit you set at the Input Stage "
         "even before any searching has been done. If you want to proceed, please first go "
         "back and switch off or raise the word limit."},
        {"below the word limit", "at last a cat salt aaaaaa", {"A"}, {"TA"}, 0, 3, ""},
        {"word limit off", "at last a cat salt aaaaaa", {"A", "A"}, {"AT LAST"}, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.compulsoryWords.clear();
        Scan(c.subject, lexicon);
        engine.settings.maxWords = c.wordLimit > 0;
        engine.settings.maxWordsCount = c.wordLimit;
        for (const char* text : c.compulsory)
            engine.compulsoryWords.push_back(Stored(engine, text));
        std::vector<Subword*> selection;
        for (const char* text : c.selected)
            selection.push_back(Stored(engine, text));
        for (int i = 1; i < c.repeatSelected; ++i)
            selection.push_back(selection.front());
        std::string message;
        EXPECT_EQ(engine.CanMakeCompulsory(selection, &message), *c.message == 0);
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(CompulsoryTest, CompulsoryListLimits) {
    Scan("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", {"A5#I"});
    Subword* a = Stored(engine, "A");
    std::vector<Subword*> two = {a, a};
    for (int i = 0; i < 24; ++i)
        ASSERT_TRUE(engine.AddCompulsory(*a));
    std::string message;
    EXPECT_FALSE(engine.CanMakeCompulsory(two, &message));
    EXPECT_EQ(message,
              "Making these compulsory would result in the maximum number of compulsory words "
              "being exceeded.");
    ASSERT_TRUE(engine.AddCompulsory(*a));
    EXPECT_FALSE(engine.CanMakeCompulsory(std::span(two).first(1), &message));
    EXPECT_EQ(message, "The maximum number of compulsory words has been reached.");
    EXPECT_FALSE(engine.AddCompulsory(*a, &message));
    EXPECT_EQ(message,
              "The limit for compulsory words has been reached. Please release some before adding "
              "more.");
    EXPECT_EQ(engine.compulsoryWords.size(), 25u);
}

TEST_F(CompulsoryTest, RefusedWhileTheScanRuns) {
    ManualClock clock(20);
    AnagramEngine scanning(clock);
    std::vector<std::string> lexicon;
    for (char c = 'A'; c <= 'Z'; ++c) {
        for (char d = 'A'; d <= 'Z'; ++d)
            lexicon.push_back(std::string{'A', c, d} + "5#N");
    }
    scanning.UseLexiconImage(MakeLexicon(lexicon));
    ASSERT_TRUE(scanning.SetSubject("abcdefghijklmnopqrstuvwxyz a"));
    scanning.targetStage = Stage::Word;
    ASSERT_EQ(scanning.Step(), StepResult::StageChanged);
    ASSERT_EQ(scanning.Step(), StepResult::MoreWork);
    ASSERT_FALSE(scanning.ScanComplete());
    Subword* first = scanning.SubwordAt(1);
    ASSERT_NE(first, nullptr);
    std::string message;
    EXPECT_FALSE(scanning.CanMakeCompulsory(std::span(&first, 1), &message));
    EXPECT_EQ(message,
              "This can only be done after the lexicon scan is complete. Please wait until "
              "finished and try again.");
    // Re-rating works during the scan.
    scanning.ReRate(*first, Rating::Poor);
    EXPECT_EQ(first->score, 90);
}

}  // namespace
}  // namespace quorlax
