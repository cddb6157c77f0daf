/*
 * Checks how a list of words is quoted and joined into one closing sentence.
 */
#include "reports/certificate_text.h"

#include <gtest/gtest.h>

namespace quorlax {
namespace {

TEST(LongestWordsSentence, JoinsTheWordsAsASentence) {
    const std::string prefix = "These are the longest words/phrases that use some of the letters: ";
    struct Case {
        std::vector<LongestWord> words;
        std::string tail;
    };
    // An empty list still ends in a full stop, no comma precedes "and", and the apostrophe in
    // O'NEIL is not escaped.
    const Case cases[] = {
        {{}, "."},
        {{{"ONE", 3}}, "'ONE'."},
        {{{"ONE", 3}, {"TWO", 3}}, "'ONE' and 'TWO'."},
        {{{"ONE", 3}, {"TWO", 3}, {"O'NEIL", 5}}, "'ONE', 'TWO' and 'O'NEIL'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        EXPECT_EQ(LongestWordsSentence(c.words), prefix + c.tail);
    }
}

}  // namespace
}  // namespace quorlax
