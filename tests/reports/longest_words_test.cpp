#include "reports/longest_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_fixtures.h"

namespace quorlax {
namespace {

using testing::SubwordBank;

std::vector<std::string> Forms(const std::vector<LongestWord>& words) {
    std::vector<std::string> forms;
    for (const LongestWord& word : words)
        forms.push_back(word.displayForm);
    return forms;
}

// A distinct word of `letters` capitals, told apart by its first letters.
std::string WordOf(int letters, int index) {
    std::string word(static_cast<std::size_t>(letters), 'Q');
    word[0] = static_cast<char>('A' + index / 26);
    word[1] = static_cast<char>('A' + index % 26);
    return word;
}

TEST(LongestWordsTest, LongestFirstEqualCountsInStoreOrderInDisplayForm) {
    SubwordBank bank;
    const std::vector<const Subword*> byRating = {
        bank.Add("PLUS"),
        bank.Add("TWELVE"),
        bank.Add("LEON", attr::kCapitalised),
        bank.Add("WE'VE"),  // the apostrophe is no letter: 4
        bank.Add("ONE"),
        bank.Add("NEW-SET"),  // 6 letters, after TWELVE
        bank.Add("UN", attr::kUppercase),
    };
    const std::vector<LongestWord> words = LongestWords(byRating);
    EXPECT_EQ(Forms(words), (std::vector<std::string>{"twelve", "new-set", "plus", "Leon", "we've",
                                                      "one", "UN"}));
    ASSERT_EQ(words.size(), 7u);
    EXPECT_EQ(words[1].letterCount, 6);
    EXPECT_EQ(words[4].letterCount, 4);
}

TEST(LongestWordsTest, OneLetterAndUnfamiliarWordsNeverListed) {
    SubwordBank bank;
    const std::vector<const Subword*> byRating = {
        bank.Add("A"),
        bank.Add("OBSCURITIES", attr::kUnfamiliar),
        bank.Add("I", attr::kCapitalised),
        bank.Add("TO"),
        bank.Add("'N'"),  // one letter among other characters
        bank.Add("...."),
    };
    EXPECT_EQ(Forms(LongestWords(byRating)), (std::vector<std::string>{"to"}));

    const std::vector<const Subword*> onlyShort = {bank.Add("A"), bank.Add("O")};
    EXPECT_TRUE(LongestWords(onlyShort).empty());
    EXPECT_TRUE(LongestWords({}).empty());
}

TEST(LongestWordsTest, ThirtyFiveEqualWordsKeepTheFirstThirty) {
    SubwordBank bank;
    std::vector<const Subword*> byRating;
    std::vector<std::string> expect;
    for (int i = 0; i < 35; ++i) {
        byRating.push_back(bank.Add(WordOf(12, i)));
        if (i < 30) {
            std::string shown = WordOf(12, i);
            for (char& c : shown)
                c = static_cast<char>(c - 'A' + 'a');
            expect.push_back(shown);
        }
    }
    EXPECT_EQ(Forms(LongestWords(byRating)), expect);
}

TEST(LongestWordsTest, FullListTakesOnlyLongerWordsAndDropsItsLast) {
    SubwordBank bank;
    std::vector<const Subword*> byRating;
    for (int i = 0; i < 30; ++i)
        byRating.push_back(bank.Add(WordOf(i < 28 ? 8 : 5, i)));
    byRating.push_back(bank.Add(WordOf(5, 40)));   // ties the 30th: stays out
    byRating.push_back(bank.Add(WordOf(8, 41)));   // goes after the other 8s; one 5 falls off
    byRating.push_back(bank.Add(WordOf(13, 42)));  // goes first; the other 5 falls off
    const std::vector<LongestWord> words = LongestWords(byRating);
    ASSERT_EQ(words.size(), 30u);
    EXPECT_EQ(words.front().displayForm, "bqqqqqqqqqqqq");
    EXPECT_EQ(words.front().letterCount, 13);
    EXPECT_EQ(words.back().displayForm, "bpqqqqqq");  // WordOf(8, 41)
    for (const LongestWord& word : words)
        EXPECT_TRUE(word.letterCount == 13 || word.letterCount == 8) << word.displayForm;
}

TEST(LongestWordsTest, CollectorMatchesTheListFunctionAndSkipsNothingElse) {
    SubwordBank bank;
    const std::vector<const Subword*> byRating = {bank.Add("STONE"), bank.Add("ONSET"),
                                                  bank.Add("NOTES")};
    LongestWordsCollector collector;
    for (const Subword* subword : byRating)
        collector.Offer(*subword);
    EXPECT_EQ(Forms(collector.Result()), Forms(LongestWords(byRating)));
    EXPECT_EQ(Forms(collector.Result()), (std::vector<std::string>{"stone", "onset", "notes"}));
}

TEST(LongestWordsTest, OverlongDisplayFormIsCut) {
    SubwordBank bank;
    const std::vector<const Subword*> byRating = {bank.Add(std::string(300, 'X'))};
    const std::vector<LongestWord> words = LongestWords(byRating);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].displayForm, std::string(kLongestWordMaxLength, 'x'));
    EXPECT_EQ(words[0].letterCount, 300);
}

}  // namespace
}  // namespace quorlax
