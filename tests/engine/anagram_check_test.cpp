#include "engine/anagrams/anagram_check.h"

#include <gtest/gtest.h>

#include <string>

namespace quorlax {
namespace {

TEST(AnagramCheckTest, ReasonsWordForWord) {
    const LetterCounts subject = LetterCounts::Of("Clint Eastwood");
    struct Case {
        const char* name;
        std::string text;
        bool passes;
        const char* reason;
    } cases[] = {
        {"same letters, other case and punctuation", "Old West action!", true, ""},
        {"spaces and digits ignored", "  OLD west 4 action  ", true, ""},
        {"one E too many", "Old West actione", false,
         "the number of 'E's vary from the input text."},
        {"one E too few", "Old Wst action", false, "the number of 'E's vary from the input text."},
        {"A swapped for an O names A and adds more", "Old West oction", false,
         "the number of 'A's vary from the input text. There are also other differences."},
        {"three letters differ: still only one addition", "Old Wxst qction", false,
         "the number of 'A's vary from the input text. There are also other differences."},
        {"punctuation only", "!?, -.", false, "there are no letters in this string at all."},
        {"empty", "", false, "there are no letters in this string at all."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason = "left over";
        EXPECT_EQ(AnagramCheck(c.text, subject, &reason), c.passes);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(AnagramCheck(c.text, subject), c.passes);  // no reason buffer
    }
}

TEST(AnagramCheckTest, LongTextsDoNotWrapTheCounts) {
    // 256 extra A's would wrap an 8-bit count back to the subject's.
    const LetterCounts subject = LetterCounts::Of("abc");
    std::string reason;
    EXPECT_FALSE(AnagramCheck("abc" + std::string(256, 'a'), subject, &reason));
    EXPECT_EQ(reason, "the number of 'A's vary from the input text.");
    EXPECT_FALSE(SameLetters("abc", "abc" + std::string(256, 'a')));
    EXPECT_TRUE(SameLetters("Night Sky", "sky, night!"));
    EXPECT_FALSE(SameLetters("Night Sky", "Night Skye"));
}

}  // namespace
}  // namespace quorlax
