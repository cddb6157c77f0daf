/*
 * Checks how placed subwords become the printed text of an anagram, and how an anagram is built
 * from an arrangement. The text cases set each word's class by hand, so capitals, separators and
 * the length limit are tested without the arranging step. The building case runs ArrangeWords
 * first, because its order and cost feed MakeAnagram.
 */
#include "engine/anagrams/anagram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorlax {
namespace {

// The noun default matters where ArrangeWords runs, since the expected order and cost there rest
// on CAT being a noun.
Subword Word(std::string text, std::uint32_t attributes = 0,
             std::uint32_t partsOfSpeech = pos::kNoun) {
    Subword word;
    word.text = std::move(text);
    word.attributes = attributes;
    word.partsOfSpeech = partsOfSpeech;
    return word;
}

struct Placed {
    Subword word;
    std::int8_t wordClass;
};

// Splits the pairs into the two parallel arrays DisplayText takes, with index i describing one
// word in both. The pointers refer into placed, so it must outlive the call.
std::string Display(const std::vector<Placed>& placed) {
    std::vector<const Subword*> words;
    std::vector<std::int8_t> classes;
    for (const auto& p : placed) {
        words.push_back(&p.word);
        classes.push_back(p.wordClass);
    }
    return DisplayText(words.data(), classes.data(), static_cast<int>(words.size()));
}

TEST(DisplayTextTest, CapitalsAndSeparators) {
    // The separator depends on the classes on both sides: 1 then 1 gives a space, 1 then 25 a
    // comma, 1 then 4 a full stop. A classless word between 1 and 4 turns that stop into spaces.
    struct {
        const char* name;
        std::vector<Placed> words;
        std::string text;
    } cases[] = {
        {"one word", {{Word("CAT"), kClassless}}, "Cat."},
        {"space between nouns", {{Word("CAT"), 1}, {Word("DOG"), 1}}, "Cat dog."},
        {"noun then sentence: comma, lower case",
         {{Word("CAT"), 1}, {Word("THE END IS NIGH"), 25}},
         "Cat, the end is nigh."},
        {"full stop capitalises the next word", {{Word("CAT"), 1}, {Word("RUN"), 4}}, "Cat. Run."},
        {"uppercase word stays in capitals first",
         {{Word("NASA", attr::kUppercase), 1}, {Word("CAT"), 1}},
         "NASA cat."},
        {"uppercase word after a full stop",
         {{Word("CAT"), 1}, {Word("NASA", attr::kUppercase), 4}},
         "Cat. NASA."},
        {"capitalised word anywhere",
         {{Word("CAT"), 1}, {Word("PARIS", attr::kCapitalised), 1}},
         "Cat Paris."},
        {"interjection not last: title case and exclamation",
         {{Word("OH MY GOODNESS"), 24}, {Word("CAT"), 1}},
         "Oh My Goodness! Cat."},
        {"interjection last",
         {{Word("CAT"), 1}, {Word("OH MY GOODNESS"), 24}},
         "Cat, Oh My Goodness."},
        {"classless word is joined by spaces",
         {{Word("CAT"), 1}, {Word("ZZZ", 0, 0), kClassless}, {Word("RUN"), 4}},
         "Cat zzz run."},
        {"first letter after an apostrophe", {{Word("'TIS"), 25}, {Word("CAT"), 1}}, "'Tis. Cat."},
        {"hyphen and apostrophe kept",
         {{Word("ROCK-AND-ROLL"), 1}, {Word("NUN'S"), 3}},
         "Rock-and-roll nun's."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Display(c.words), c.text);
    }
}

TEST(DisplayTextTest, LongTextsEndInAnEllipsis) {
    // 22 words of ten letters and their spaces make 241 characters; the 23rd
    // word is cut once the text passes 246, and no full stop follows.
    std::vector<Placed> words(30, Placed{Word("ABCDEFGHIJ"), 1});
    std::string expected = "Abcdefghij";
    for (int i = 1; i < 22; ++i)
        expected += " abcdefghij";
    // 241 characters, a space and five letters make 247, and the three dots bring it to 250.
    expected += " abcde...";
    const std::string text = Display(words);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.size(), 250u);

    // 246 letters all stay but still end in dots, 249 characters in total, while 245 letters leave
    // room for a normal full stop.
    EXPECT_EQ(Display({{Word(std::string(246, 'A')), 1}}), "A" + std::string(245, 'a') + "...");
    EXPECT_EQ(Display({{Word(std::string(245, 'A')), 1}}), "A" + std::string(244, 'a') + ".");
    const std::string huge = Display({{Word(std::string(400, 'A')), 1}, {Word("CAT"), 1}});
    EXPECT_EQ(huge.size(), 250u);
    EXPECT_LE(huge.size(), kMaxDisplayText);
}

TEST(MakeAnagramTest, PlacesTheWordsInTheChosenOrder) {
    const Subword an = Word("AN", 0, pos::kIndefiniteArticle);
    const Subword cat = Word("CAT");
    const Subword* found[] = {&an, &cat};
    Arrangement arrangement;
    ArrangeWords(found, 2, arrangement);
    // The arrangement must be filled before this call, which reads both its order and its cost.
    const auto anagram = MakeAnagram(found, arrangement, 30 + 3 * arrangement.cost);
    ASSERT_EQ(anagram->words.size(), 2u);
    // Comparing addresses shows that the anagram points at the caller's subwords, so they must
    // outlive it.
    EXPECT_EQ(anagram->words[0], &cat);
    EXPECT_EQ(anagram->words[1], &an);
    EXPECT_EQ(anagram->wordCount, 2);
    // This also pins the arrangement cost at 16, giving 30 + 48 = 78.
    EXPECT_EQ(anagram->score, 30 + 3 * 16);
    EXPECT_EQ(anagram->displayText, "Cat. An.");  // noun then article: a full stop
    EXPECT_EQ(anagram->marks, 0);
    EXPECT_EQ(anagram->textHash, 0u);

    // A lone word needs no arrangement, so its score of 12 carries no added cost.
    const auto single = MakeAnagram(&cat, 12);
    EXPECT_EQ(single->displayText, "Cat.");
    EXPECT_EQ(single->wordCount, 1);
    EXPECT_EQ(single->score, 12);
}

}  // namespace
}  // namespace quorlax
