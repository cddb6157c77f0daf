// Adding a word of the user's own: the dialog's rules for the term and its
// codes, the compulsory words a phrase is made of, the dictionary name
// check, and the added subword in the engine's stores.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/anagram_engine.h"
#include "engine/lexicon/added_word.h"
#include "engine/words/scoring.h"
#include "engine_fixture.h"

namespace quorlax {
namespace {

TEST(AddedWordTerm, NormalisedAndTestedAgainstTheSubject) {
    struct Case {
        const char* term;
        const char* text;
        bool hasLetter;
        bool isSubword;
    } cases[] = {
        {"slow", "slow", true, true},
        {"Slow Cat", "slow cat", true, true},
        {"O'Neil-2!", "o'neil-", true, true},  // digits and marks dropped, capitals folded
        {"wood", "wood", true, true},
        {"wooded", "wooded", true, false},  // the subject has one D
        {"Slow 42!", "slow", true, true},  // no space left at the end
        {"  ", "", false, true},
        {"42", "", false, true},
    };
    for (const Case& c : cases) {
        const NormalisedTerm term = NormaliseAddedTerm(c.term, "Clint Eastwood");
        EXPECT_EQ(term.text, c.text) << c.term;
        EXPECT_EQ(term.hasLetter, c.hasLetter) << c.term;
        EXPECT_EQ(term.isSubword, c.isSubword) << c.term;
    }
}

TEST(AddedWordCodes, LettersInTheirOrder) {
    AddWordChoices choices;
    choices.baseForm = true;
    choices.past = true;
    choices.transitivity = 1;
    EXPECT_EQ(PosCodesOf(choices), "bj");

    AddWordChoices all;
    all.singular = all.plural = all.possessive = true;
    all.baseForm = all.sForm = all.past = all.ingForm = true;
    all.transitivity = 2;
    all.adjective = all.comparative = all.superlative = true;
    all.adverb = all.conjunction = all.interjection = all.sentence = true;
    EXPECT_EQ(PosCodesOf(all), "NpSVTZQAa^vC!s");
    all.transitivity = 0;
    EXPECT_EQ(PosCodesOf(all), "NpSBEJGAa^vC!s");

    AddWordChoices plain;
    EXPECT_EQ(AttrCodesOf(plain, false), "");
    EXPECT_EQ(AttrCodesOf(plain, true), "N");  // a phrase for this run only
    AddWordChoices marked;
    marked.vulgarity = 1;
    marked.letterCase = 1;
    marked.gender = 0;
    marked.strongSatire = marked.mildSatire = marked.womenSatire = marked.menSatire = true;
    marked.flattering = marked.poetic = true;
    marked.locality = 0;
    EXPECT_EQ(AttrCodesOf(marked, false), "KDLGSZTAWY");
    marked.vulgarity = 0;
    marked.letterCase = 0;
    marked.gender = 1;
    marked.locality = 1;
    EXPECT_EQ(AttrCodesOf(marked, true), "VEFGSZTAWUN");
}

TEST(AddedWordCodes, WarningsAndSanityQuestions) {
    AddWordChoices none;
    EXPECT_TRUE(LacksPartOfSpeech(none));
    EXPECT_TRUE(SanityQuestions(none).empty());

    AddWordChoices comparative;
    comparative.comparative = true;
    EXPECT_FALSE(LacksPartOfSpeech(comparative));
    comparative.superlative = true;
    ASSERT_EQ(SanityQuestions(comparative).size(), 1u);
    EXPECT_EQ(SanityQuestions(comparative)[0],
              "It is difficult to believe that a term can be both comparative and superlative. "
              "Are you sure?");

    AddWordChoices verb;
    verb.ingForm = verb.past = verb.sForm = verb.baseForm = true;
    const auto questions = SanityQuestions(verb);
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[0],
              "It is difficult to believe that a verb can be both a present participle and past. "
              "Are you sure?");
    EXPECT_EQ(questions[1],
              "It is difficult to believe that a verb can be both a present participle and "
              "third-person singular. Are you sure?");
    EXPECT_EQ(questions[2],
              "It is difficult to believe that a verb can be both a present participle and in "
              "base form. Are you sure?");
}

TEST(AddedWordCompulsory, BoundaryFormsAndTheWordsAPhraseIsMadeOf) {
    EXPECT_EQ(BoundaryForm("Big deal"), ".big..deal.");
    EXPECT_EQ(BoundaryForm("big-deal!"), ".big..deal.");
    EXPECT_EQ(BoundaryForm("O'NEIL"), ".o'neil.");

    struct Case {
        const char* word;
        std::vector<std::string_view> compulsory;
        std::vector<int> parts;
    } cases[] = {
        {"BIG DEAL", {"BIG", "DEAL"}, {0, 1}},
        {"A DOG", {"A", "DOG", "CAT"}, {0, 1}},
        {"A DOG", {"CAT", "DOG", "A"}, {1, 2}},
        {"BIG DEAL", {"BIG", "CAT"}, {}},     // DEAL is left over
        {"BIGDEAL", {"BIG", "DEAL"}, {}},     // words are found only whole
        {"DOG DOG", {"DOG", "DOG"}, {0, 1}},  // each compulsory word once
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompulsoryPartsOf(c.word, c.compulsory), c.parts) << c.word;
}

TEST(AddedWordDictionary, HostileNamesAreRefused) {
    for (const char* good : {"mine", "my words", "names and places", "x.y", "UPPER"})
        EXPECT_TRUE(CheckDictionaryName(good)) << good;
    const std::string nul("a\0b", 3);
    const std::string longName(252, 'a');
    for (const std::string& bad :
         {std::string("../x"), std::string("/etc/passwd"), std::string("a/b"), std::string("a\\b"),
          std::string(".hidden"), std::string(".."), std::string("a..b"), nul, std::string("a\nb"),
          std::string("tab\there"), std::string(""), longName, std::string("names, places")}) {
        std::string reason;
        EXPECT_FALSE(CheckDictionaryName(bad, &reason)) << bad;
        EXPECT_FALSE(reason.empty()) << bad;
    }
}

// The reasons name the real cause: a comma would split the log's fields, and
// a name that fits alone can still make the file's path too long.
TEST(AddedWordDictionary, RefusalsSayWhy) {
    const std::string folder = "/home/ann/quorlax/dictionaries/";  // 31 bytes
    struct Case {
        std::string name;
        std::string folder;
        std::string reason;
    } cases[] = {
        {"my,dict", "",
         "The dictionary name must not hold a comma: the log of added words separates its "
         "fields with commas."},
        {std::string(252, 'a'), "", "The dictionary name is too long: it may have at most 251 bytes."},
        {std::string(250, 'a'), folder,
         "The dictionary name is too long: in the dictionaries folder it may have at most 220 "
         "bytes, for its file's path to fit in 255."},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(CheckDictionaryName(c.name, &reason, c.folder)) << c.name;
        EXPECT_EQ(reason, c.reason);
    }
    EXPECT_TRUE(CheckDictionaryName(std::string(220, 'a'), nullptr, folder));
}

class AddUserWordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.settings = testing::PlainSettings();
        engine.UseLexiconImage(testing::MakeLexicon({"CAT5#N", "LAST5#N", "SALT5#N", "TA5#!"}));
        ASSERT_TRUE(engine.SetSubject("a cat last"));
        engine.targetStage = Stage::Word;
        ASSERT_EQ(testing::RunSteps(engine), StepResult::Done);
    }
    static AddWordResult Result(const char* term, bool isSubword, const char* pos = "N") {
        AddWordResult result;
        result.term = term;
        result.isSubword = isSubword;
        result.posCodes = pos;
        return result;
    }
    int Counted() const {
        return std::accumulate(engine.CategoryCounts.begin(), engine.CategoryCounts.end(), 0);
    }
    AnagramEngine engine;
};

TEST_F(AddUserWordTest, ANewSubwordIsStoredSuperb) {
    Subword* word = engine.AddUserWord(Result("at last", true, "s"));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->text, "AT LAST");
    EXPECT_EQ(word->score, 1);
    EXPECT_EQ(word->rarity, 1);
    EXPECT_TRUE(word->Has(subword_state::kUserRated));
    EXPECT_TRUE(word->Has(subword_state::kFromCustomDictionary));
    EXPECT_TRUE(word->partsOfSpeech & pos::kSentence);
    EXPECT_EQ(testing::Stored(engine, "AT LAST"), word);
    engine.RecomputeCompulsory();
    EXPECT_EQ(engine.subwordTotal, 5);
    EXPECT_EQ(Counted(), 5);
    EXPECT_EQ(engine.CategoryCounts[RatingIndex(Rating::Superb)], 1);
    EXPECT_EQ(engine.SubwordAt(1), word) << "Superb comes first";
}

TEST_F(AddUserWordTest, AnExistingSubwordTakesTheNewCodesWithoutASecondCopy) {
    Subword* cat = testing::Stored(engine, "CAT");
    Subword* word = engine.AddUserWord(Result("cat", true, "A"));
    EXPECT_EQ(word, cat);
    EXPECT_EQ(cat->score, 1);
    EXPECT_EQ(cat->partsOfSpeech, pos::kAdjective);
    engine.RecomputeCompulsory();
    EXPECT_EQ(engine.subwordTotal, 4);
    EXPECT_EQ(Counted(), 4);
}

TEST_F(AddUserWordTest, ATermNotSpeltFromTheSubjectStaysOutOfTheRun) {
    EXPECT_EQ(engine.AddUserWord(Result("zebra", false)), nullptr);
    EXPECT_EQ(testing::Stored(engine, "ZEBRA"), nullptr);
    EXPECT_EQ(engine.ByRating().Count(), 4);
}

}  // namespace
}  // namespace quorlax
