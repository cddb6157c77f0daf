#include "engine/base/letter_counts.h"

#include <gtest/gtest.h>

namespace quorlax {
namespace {

TEST(LetterCountsTest, FoldsCaseAndIgnoresOtherCharacters) {
    auto counts = LetterCounts::Of("Clint Eastwood!\xc3\x97\x01 1984");
    EXPECT_EQ(counts.Total(), 13);
    EXPECT_EQ(counts.count['o' - 'a'], 2);
    EXPECT_EQ(counts.count['t' - 'a'], 2);
    EXPECT_EQ(counts.count['c' - 'a'], 1);
    EXPECT_EQ(counts.Distinct(), 11);
}

TEST(LetterCountsTest, CoversIsMultisetInclusion) {
    auto subject = LetterCounts::Of("Old West Action");
    EXPECT_TRUE(subject.Covers(LetterCounts::Of("cowl")));
    EXPECT_TRUE(subject.Covers(LetterCounts::Of("clint eastwood")));
    EXPECT_FALSE(subject.Covers(LetterCounts::Of("tattoo")));  // three t's
    EXPECT_TRUE(subject.Covers(LetterCounts::Of("")));
}

}  // namespace
}  // namespace quorlax
