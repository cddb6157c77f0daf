#include "ui/dialogs/word_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anagrams/anagram.h"
#include "engine/words/subword.h"

namespace quorlax {
namespace {

using Words = std::vector<std::string>;

Subword Word(const char* text, std::uint32_t attributes = 0) {
    Subword word;
    word.text = text;
    word.attributes = attributes;
    return word;
}

TEST(WordOrderTest, WordsOfAnAnagram) {
    Subword paris = Word("PARIS", attr::kCapitalised), in = Word("IN"), love = Word("LOVE");
    Subword a = Word("A"), usa = Word("USA", attr::kUppercase), inThe = Word("IN THE");
    Subword rockNRoll = Word("ROCK-'N'-ROLL");
    struct Case {
        const char* name;
        std::vector<const Subword*> words;
        std::string displayText;
        Words expect;
    } cases[] = {
        {"subwords in record order",
         {&love, &in, &paris},
         "Love in Paris.",
         {"love", "in", "paris"}},
        {"a lone capital A", {&a, &love}, "A love.", {"a", "love"}},
        {"all capitals stay", {&usa, &love}, "USA love.", {"USA", "love"}},
        {"a phrase gives its words", {&inThe, &love}, "In the love.", {"in", "the", "love"}},
        {"hyphens and apostrophes inside a word",
         {&rockNRoll},
         "Rock-'n'-roll.",
         {"rock-'n'-roll"}},
        // Without subwords the display text is cut: a capital after '.' or
        // ':' starts a sentence and is lowered, one after ',' is kept.
        {"archive text",
         {},
         "Cow toils. Dante: Ebb, Tom.",
         {"cow", "toils", "dante", "ebb", "Tom"}},
        {"archive one letter capitals", {}, "I am A. OK", {"I", "am", "a", "OK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Anagram anagram;
        anagram.words = c.words;
        anagram.displayText = c.displayText;
        EXPECT_EQ(SplitIntoWords(WordUnits(anagram)), c.expect);
    }
}

TEST(WordOrderTest, ClickedWordsBuildASentence) {
    // love, in, paris clicked as paris, in, then love by itself.
    std::string text = AppendClickedWord("", "paris", false);
    text = AppendClickedWord(text, "in", false);
    text = AppendClickedWord(text, "love", true);
    EXPECT_EQ(text, "Paris in love.");
    // Typing during the mode is kept; an exclamation mark needs no full stop.
    EXPECT_EQ(AppendClickedWord("Wow", "you!", true), "Wow you!");
    EXPECT_EQ(AppendClickedWord("", "USA", true), "USA.");
    EXPECT_EQ(AppendClickedWord("", "'tis", false), "'tis");
}

TEST(WordOrderTest, ButtonsFlowIntoRows) {
    const std::vector<wxSize> sizes = {{40, 20}, {50, 20}, {30, 20}, {120, 20}, {10, 20}};
    ButtonFlow flow = FlowButtons(sizes, wxPoint(5, 100), 100, 22);
    EXPECT_EQ(flow.positions,
              (std::vector<wxPoint>{{5, 100}, {47, 100}, {5, 122}, {5, 144}, {5, 166}}));
    EXPECT_TRUE(flow.tooWide);  // the 120 button has a row of its own
    EXPECT_EQ(flow.height, 88);
    flow = FlowButtons({{40, 20}, {58, 20}}, wxPoint(0, 0), 100, 22);
    EXPECT_EQ(flow.positions, (std::vector<wxPoint>{{0, 0}, {42, 0}}));  // exactly full
    EXPECT_FALSE(flow.tooWide);
    EXPECT_EQ(flow.height, 22);
}

TEST(WordOrderTest, FontShrinksUntilTheButtonsFit) {
    // Buttons as wide as eight times and as high as the font height, plus 8.
    auto sizesAt = [](int font) { return std::vector<wxSize>(6, wxSize(8 * font + 8, font + 8)); };
    // 200 wide: at font 16 one button (136) a row, 6 rows of 26 = 156, not
    // below 100; at 11, two a row (96 + 2 + 96), 3 rows of 21 = 63.
    EXPECT_EQ(FitButtonFont(sizesAt, 32, 8, 200, 100), 11);
    // With room below, the widest font whose button (8 * 24 + 8) fills a row.
    EXPECT_EQ(FitButtonFont(sizesAt, 32, 8, 200, 1000), 24);
    // Nothing fits: the smallest font is kept.
    EXPECT_EQ(FitButtonFont(sizesAt, 32, 8, 200, 10), 8);
}

}  // namespace
}  // namespace quorlax
