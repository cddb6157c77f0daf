#include "ui/lists/anagram_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anagrams/anagram.h"
#include "engine/words/subword.h"

namespace quorlax {
namespace {

Subword Word(const char* text, std::uint32_t attributes = 0) {
    Subword word;
    word.text = text;
    word.attributes = attributes;
    return word;
}

std::string Marked(std::string_view text, const std::vector<bool>& marks) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        out += marks[i] ? text[i] : '_';
    return out;
}

TEST(AnagramTextTest, CompulsoryWordsMarkWholeWordsLongestFirst) {
    Subword in = Word("IN"), inThe = Word("IN THE"), bar = Word("BAR");
    std::string text = "Bar in the inn, in bars!";
    // "in the" claims its place before "in" can match inside it; "in" then
    // takes the next whole word "in", never the start of "inn".
    auto marks = CompulsoryMarks(text, {&in, &inThe});
    EXPECT_EQ(Marked(text, marks), "____in the______in______");
    // Punctuation counts as a space; "bar" does not match inside "bars".
    EXPECT_EQ(Marked(text, CompulsoryMarks(text, {&bar})), "Bar" + std::string(21, '_'));
    EXPECT_EQ(Marked(text, CompulsoryMarks(text, {})), std::string(text.size(), '_'));
}

TEST(AnagramTextTest, EachCompulsoryWordMarksOneOccurrence) {
    Subword a = Word("TO"), b = Word("TO");
    std::string text = "to be or to do";
    EXPECT_EQ(Marked(text, CompulsoryMarks(text, {&a})), "to" + std::string(12, '_'));
    EXPECT_EQ(Marked(text, CompulsoryMarks(text, {&a, &b})), "to_______to___");
}

TEST(AnagramTextTest, WordAtGivesTheWholeSubwordUnderThePointer) {
    Subword inThe = Word("IN THE"), bar = Word("BAR"), joe = Word("JOE", attr::kCapitalised);
    Anagram anagram;
    anagram.words = {&joe, &inThe, &bar};
    anagram.displayText = "Joe, in the bar!";
    struct {
        std::size_t index;
        const char* word;
    } cases[] = {
        {0, "Joe"},    {2, "Joe"},  {5, "in the"}, {7, "in the"},  // the space inside the phrase
        {9, "in the"}, {12, "bar"}, {15, "bar"},  // "!" is not a letter: the word before it
        {3, "Joe"},                               // "," likewise
        {99, "bar"},                              // beyond the end: the last character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(WordAt(anagram, c.index), c.word);
    }
}

TEST(AnagramTextTest, WordAtOnAnArchiveAnagramTakesTheLetterRun) {
    Anagram archived;  // from the archive: no subwords
    archived.displayText = "Old West action-man's tale";
    EXPECT_EQ(WordAt(archived, 1), "Old");
    EXPECT_EQ(WordAt(archived, 3), "Old");         // a space gives the word before it
    EXPECT_EQ(WordAt(archived, 9), "action-man");  // hyphens both ways, apostrophe leftwards
    EXPECT_EQ(WordAt(archived, 20), "action-man's");
    EXPECT_EQ(WordAt(archived, 0), "Old");

    Anagram spaced;
    spaced.displayText = " Go";
    EXPECT_EQ(WordAt(spaced, 0), "Go");  // at the start: the character after
    Anagram empty;
    EXPECT_EQ(WordAt(empty, 0), "");
}

}  // namespace
}  // namespace quorlax
