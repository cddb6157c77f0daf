/*
 * Pins down ScanScore, where a lower result means a better word, and the functions that turn
 * scores into ratings, names and categories and records into display text. The scan tests are
 * tables of ScoreCase rows: ExpectScores starts each row from Neutral, lets the row adjust the
 * settings, fills a ScoreInput and compares the result. The expected numbers build on one another,
 * as the emphasis and shuffle rows mostly start from the 67 or similar plain score fixed by the
 * first table.
 */
#include "engine/words/scoring.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quorlax {
namespace {

// Every setting off, emphasis Neutral, an inanimate subject.
RunSettings Neutral() {
    RunSettings s;
    // Each flag is assigned outright, so the expected scores do not depend on the defaults of
    // RunSettings.
    s.genderMale = s.genderFemale = false;
    s.genderInanimate = true;
    s.plural = s.includeWeeded = s.useSubwordChanges = s.includeArchive = false;
    s.offensiveSecondTier = s.interjections = s.vulgar = s.droppedH = s.shuffle = false;
    s.customOnly = s.timeLimit = s.minQuality = s.maxWords = false;
    s.emphasisMix = s.emphasisSatire = s.emphasisFlattery = false;
    s.emphasisNeutral = true;
    s.american = s.british = false;
    return s;
}

// Rows are filled by position, so the order of the fields matters. An empty adjust leaves the
// neutral settings alone, and name appears in the trace of a failing row.
struct ScoreCase {
    const char* name;
    int rarity;
    const char* word;
    std::uint32_t attributes;
    std::uint8_t state;
    std::uint32_t partsOfSpeech;
    bool droppedH;
    std::function<void(RunSettings&)> adjust;
    const char* subject;
    int expect;
};

// N is deduced from the table, so rows can be added without keeping a count.
template <std::size_t N>
void ExpectScores(const ScoreCase (&cases)[N]) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are built anew for each row, so no adjustment leaks into the next one.
        RunSettings settings = Neutral();
        if (c.adjust)
            c.adjust(settings);
        ScoreInput input;
        input.rarity = c.rarity;
        input.word = c.word;
        input.attributes = c.attributes;
        input.state = c.state;
        input.partsOfSpeech = c.partsOfSpeech;
        input.droppedH = c.droppedH;
        EXPECT_EQ(ScanScore(input, settings, c.subject), c.expect);
    }
}

constexpr std::uint8_t kCustom = subword_state::kFromCustomDictionary;

// The base is 10 * (rarity + 1), and the length term E adds base / (2 * length), rounded down:
// rarity 5 with 4 letters gives 60 + 60 / 8 = 67. Longer words lose thirds of the base, so 8
// letters give 60 + 3 - 20 = 43. A custom dictionary divides the result by 3. The last steps are
// the floor of 5 and the clamp: rarity 0 with 15 letters falls below 5, is lifted to 5 and ends at
// 10.
TEST(ScanScoreTest, LengthRarityAndSourceWithEverythingOff) {
    const ScoreCase cases[] = {
        {"rarity 5, 4 letters", 5, "TREE", 0, 0, 0, false, {}, "", 67},
        {"rarity 5, 8 letters: E = 3 - 20", 5, "ELEPHANT", 0, 0, 0, false, {}, "", 43},
        {"rarity 5, 11 letters: E = 2 - 20 - 20", 5, "ABCDEFGHIJK", 0, 0, 0, false, {}, "", 22},
        {"rarity 5, 15 letters: E = 2 - 20 - 20 - 10",
         5,
         "ABCDEFGHIJKLMNO",
         0,
         0,
         0,
         false,
         {},
         "",
         12},
        {"rarity 9, 2 letters", 9, "OX", 0, 0, 0, false, {}, "", 125},
        {"rarity 0, 3 letters", 0, "CAT", 0, 0, 0, false, {}, "", 11},
        {"rarity 4, 8 letters: 50 / 16 - 50 / 3", 4, "ELEPHANT", 0, 0, 0, false, {}, "", 37},
        {"spaces count in the length", 5, "AT LAST", 0, 0, 0, false, {}, "", 64},
        {"custom dictionary: 67 / 3", 5, "TREE", 0, kCustom, 0, false, {}, "", 22},
        {"dropped H of a 5-letter word: E = 6 + 35", 5, "'ARRY", 0, 0, 0, true, {}, "", 101},
        {"floor 5 then the clamp to 10", 0, "ABCDEFGHIJKLMNO", 0, 0, 0, false, {}, "", 10},
        {"custom dictionary below 10 is clamped", 0, "CAT", 0, kCustom, 0, false, {}, "", 10},
    };
    ExpectScores(cases);
}

TEST(ScanScoreTest, EmphasisGenderAndAttributeRules) {
    // Emphasis and gender are separate flags, so each of these adjusters clears the one Neutral
    // sets before setting its own. Otherwise two would be on at once.
    auto mix = [](RunSettings& s) {
        s.emphasisNeutral = false;
        s.emphasisMix = true;
    };
    auto flattery = [](RunSettings& s) {
        s.emphasisNeutral = false;
        s.emphasisFlattery = true;
    };
    auto satire = [](RunSettings& s) {
        s.emphasisNeutral = false;
        s.emphasisSatire = true;
    };
    auto male = [](RunSettings& s) {
        s.genderInanimate = false;
        s.genderMale = true;
    };
    auto female = [](RunSettings& s) {
        s.genderInanimate = false;
        s.genderFemale = true;
    };
    // Runs f and then g on the same settings. The parameters are auto because every lambda has its
    // own type, and they are captured by value because the returned function outlives this call.
    // Calls can be nested to join three adjustments.
    auto both = [](auto f, auto g) {
        return [f, g](RunSettings& s) {
            f(s);
            g(s);
        };
    };
    // Strong satire on a word marked female. It counts only when the subject is female: under the
    // mix the score is 17 then, but stays at the plain 67 for an inanimate subject.
    const std::uint32_t kZ = attr::kFemale | attr::kStrongSatire;
    // TREE at rarity 5 scores 67 with no rule applied, so the rows read as changes to that:
    // spelling from the other side of the Atlantic adds 30 for 97, mild satire under flattery adds
    // 15 for 82, and a singular noun for a plural subject is halved to 33. LOVELY starts from 65,
    // as 60 / 12 adds only 5.
    const ScoreCase cases[] = {
        {"flattery, flattering 6 letters", 5, "LOVELY", attr::kFlattering, 0, 0, false, flattery,
         "", 15},
        {"neutral ignores flattering", 5, "LOVELY", attr::kFlattering, 0, 0, false, {}, "", 65},
        {"mix: mild satire overrides flattering", 5, "TREE", attr::kFlattering | attr::kMildSatire,
         0, 0, false, mix, "", 27},
        {"flattery: mild satire costs 15", 5, "TREE", attr::kMildSatire, 0, 0, false, flattery, "",
         82},
        {"flattery: strong satire costs 5", 5, "TREE", attr::kStrongSatire, 0, 0, false, flattery,
         "", 72},
        {"satire: strong satire", 5, "TREE", attr::kStrongSatire, 0, 0, false, satire, "", 17},
        {"male subject, male word", 5, "TREE", attr::kMale, 0, 0, false, male, "", 22},
        {"inanimate subject, male word", 5, "TREE", attr::kMale, 0, 0, false, {}, "", 67},
        {"female subject, female word", 5, "TREE", attr::kFemale, 0, 0, false, female, "", 22},
        {"female word under flattery with mild satire", 5, "TREE",
         attr::kFemale | attr::kMildSatire, 0, 0, false, both(female, flattery), "", 82},
        {"woman-only satire on an inanimate subject", 5, "TREE", kZ, 0, 0, false, mix, "", 67},
        {"woman-only satire on a female subject", 5, "TREE", kZ, 0, 0, false, both(female, mix), "",
         17},
        {"interjections on", 5, "TREE", attr::kExclamatory, 0, 0, false,
         [](RunSettings& s) { s.interjections = true; }, "", 27},
        {"female satire caps an interjection at 15", 5, "TREE", kZ | attr::kExclamatory, 0, 0,
         false, both(both(female, mix), [](RunSettings& s) { s.interjections = true; }), "", 22},
        {"vulgar mix offensive", 5, "TREE", attr::kOffensive, 0, 0, false,
         both(mix, [](RunSettings& s) { s.vulgar = true; }), "", 19},
        {"vulgar off leaves offensive alone", 5, "TREE", attr::kOffensive, 0, 0, false, mix, "",
         67},
        {"American run, British word", 5, "TREE", attr::kBritishOnly, 0, 0, false,
         [](RunSettings& s) { s.american = true; }, "", 97},
        {"British run, American word", 5, "TREE", attr::kAmericanOnly, 0, 0, false,
         [](RunSettings& s) { s.british = true; }, "", 97},
        {"American run, American word", 5, "TREE", attr::kAmericanOnly, 0, 0, false,
         [](RunSettings& s) { s.american = true; }, "", 67},
        {"plural subject halves singular nouns", 5, "TREE", 0, 0, pos::kNoun, false,
         [](RunSettings& s) { s.plural = true; }, "", 33},
        {"plural subject leaves plurals", 5, "TREE", 0, 0, pos::kPluralNoun, false,
         [](RunSettings& s) { s.plural = true; }, "", 67},
        {"dropped H has a floor of 35", 9, "'BCDEFGHIJKLMNO", attr::kFlattering, 0, 0, true,
         flattery, "", 35},
        {"without the variant the floor is 5", 9, "ABCDEFGHIJKLMNO", attr::kFlattering, 0, 0, false,
         flattery, "", 10},
    };
    ExpectScores(cases);
}

TEST(ScanScoreTest, ShuffleBonus) {
    auto shuffle = [](RunSettings& s) { s.shuffle = true; };
    // Triples are runs of three letters that the word shares with the subject, and each match
    // raises the score. MOON starts at 67 and has MOO and OON in the subject, giving 84; being
    // wholly inside a longer subject then doubles it to 168. MOOR shares only MOO and stops at 75.
    // A subject equal to the word earns the triples but no doubling, and results end at 255 at
    // most.
    const ScoreCase cases[] = {
        {"two triples, then the word starts the subject", 5, "MOON", 0, 0, 0, false, shuffle,
         "moonstarer", 168},
        {"subject compared without regard to case", 5, "MOON", 0, 0, 0, false, shuffle,
         "MoonStarer", 168},
        {"a word that ends the subject is found too", 5, "STAR", 0, 0, 0, false, shuffle,
         "moonstar", 168},
        {"triples only: the word is not inside", 5, "MOOR", 0, 0, 0, false, shuffle, "moonstarer",
         75},
        {"shuffle off", 5, "MOON", 0, 0, 0, false, {}, "moonstarer", 67},
        {"words under 3 characters are left alone", 9, "OX", 0, 0, 0, false, shuffle, "oxen", 125},
        {"a word inside is raised to 10 before doubling", 0, "CATS", 0, kCustom, 0, false, shuffle,
         "catsup", 20},
        {"every matching pair counts, 3 letters not doubled", 5, "AAA", 0, 0, 0, false, shuffle,
         "aaaaa", 98},
        {"a long word inside triples its score", 5, "STARER", 0, 0, 0, false, shuffle, "moonstarer",
         255},
        {"not inside a subject no longer than the word", 5, "MOON", 0, 0, 0, false, shuffle, "moon",
         84},
        {"a huge run of matches saturates", 5,
         "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", 0,
         0, 0, false, shuffle,
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
         "aaaaaa"
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
         "aa",
         255},
    };
    ExpectScores(cases);
}

TEST(ScanScoreTest, SubwordOverloadReadsTheRecord) {
    Subword subword;
    subword.text = "TREE";
    subword.rarity = 5;
    subword.state = kCustom;
    EXPECT_EQ(ScanScore(subword, false, Neutral(), ""), 22);
    // The second argument is the dropped H, whose 35 is added before the custom dictionary divides
    // by 3: 102 / 3 = 34.
    EXPECT_EQ(ScanScore(subword, true, Neutral(), ""), (60 + 7 + 35) / 3);
}

TEST(RatingTest, RatingOfBandEdges) {
    // Both ends of each band are listed, so a boundary moved by one point fails here.
    struct Case {
        int score;
        Rating expect;
    } cases[] = {
        {1, Rating::Superb},     {8, Rating::Superb},     {9, Rating::Ideal}, {17, Rating::Ideal},
        {18, Rating::Excellent}, {29, Rating::Excellent}, {30, Rating::Good}, {49, Rating::Good},
        {50, Rating::Average},   {79, Rating::Average},   {80, Rating::Poor}, {99, Rating::Poor},
        {100, Rating::Terrible}, {255, Rating::Terrible},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RatingOf(c.score), c.expect) << c.score;
    }
}

TEST(RatingTest, ReRateScoresLieInTheirOwnBands) {
    // One score from inside each band, in the order of the Rating values. The loop casts its index
    // to Rating, so the enumerators must run from 0 without gaps, and this list needs kRatingCount
    // entries.
    const int expected[] = {1, 13, 26, 40, 70, 90, 140};
    for (int i = 0; i < kRatingCount; ++i) {
        const Rating rating = static_cast<Rating>(i);
        EXPECT_EQ(ReRateScore(rating), expected[i]);
        // Guards the round trip: a word given a new rating must be counted under that same rating
        // afterwards.
        EXPECT_EQ(RatingOf(ReRateScore(rating)), rating);
        EXPECT_EQ(RatingIndex(rating), i);
    }
}

TEST(RatingTest, RatingNameHasItsOwnTopThreshold) {
    // The name "Superb" takes both a user rating and a score below 8; the same score of 1 without
    // the rating is named "Ideal". From 18 up the names follow the bands of RatingOf.
    struct Case {
        int score;
        bool userRated;
        const char* expect;
    } cases[] = {
        {1, true, "Superb"},      {7, true, "Superb"},      {8, true, "Ideal"},
        {1, false, "Ideal"},      {17, false, "Ideal"},     {18, false, "Excellent"},
        {29, false, "Excellent"}, {30, false, "Good"},      {49, false, "Good"},
        {50, false, "Average"},   {79, false, "Average"},   {80, false, "Poor"},
        {99, false, "Poor"},      {100, false, "Terrible"}, {255, true, "Terrible"},
        {40, true, "Good"},  // re-rated Good
    };
    for (const auto& c : cases) {
        Subword subword;
        subword.score = static_cast<std::uint8_t>(c.score);
        if (c.userRated)
            subword.state = subword_state::kUserRated;
        EXPECT_EQ(RatingName(subword), c.expect) << c.score << (c.userRated ? " rated" : "");
    }
    // A score of 8 only comes from a saved change: counted Superb, named Ideal.
    EXPECT_EQ(RatingOf(8), Rating::Superb);
}

TEST(RatingTest, ScanScoreCategoryEdges) {
    // Scan scores are never below 10, so the categories start at 2. Each is one more than the
    // index of the rating for that score: 18 is Excellent, index 2, category 3.
    struct Case {
        int score;
        int expect;
    } cases[] = {{10, 2}, {17, 2}, {18, 3}, {29, 3}, {30, 4},  {49, 4},
                 {50, 5}, {79, 5}, {80, 6}, {99, 6}, {100, 7}, {255, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(ScanScoreCategory(c.score), c.expect) << c.score;
    }
}

TEST(DisplayFormTest, Capitalisation) {
    struct Case {
        const char* text;
        std::uint32_t attributes;
        const char* expect;
    } cases[] = {
        {"LONDON", attr::kCapitalised, "London"},
        {"CIA", attr::kUppercase, "CIA"},
        {"AT LAST", 0, "at last"},
        {"O'BRIEN", attr::kCapitalised, "O'brien"},
        {"WOW", attr::kExclamatory, "Wow"},
        {"'ARRY", attr::kCapitalised, "'arry"},
        {"NEW YORK", attr::kCapitalised | attr::kUppercase, "NEW YORK"},
        {"X-RAY", 0, "x-ray"},
        {"", attr::kCapitalised, ""},
    };
    for (const auto& c : cases) {
        Subword subword;
        subword.text = c.text;
        subword.attributes = c.attributes;
        EXPECT_EQ(DisplayForm(subword), c.expect) << c.text;
    }
}

}  // namespace
}  // namespace quorlax
