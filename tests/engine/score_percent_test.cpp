/*
 * Checks the conversion between scores, where low is good, and percentages, where high is good, at
 * the edges of its bands and as text.
 */
#include "engine/words/score_percent.h"

#include <gtest/gtest.h>

#include <string>

namespace quorlax {
namespace {

TEST(ScorePercentTest, ScoreToPercentAtEveryBandEdge) {
    // One percent spans 5 points up to 60, 2 up to 220 and 78 beyond, rounded down: 62 gives 90 -
    // 2 / 2 = 89.
    struct {
        int score, percent;
    } cases[] = {
        {-5, 100}, {0, 100}, {9, 100}, {10, 100}, {14, 100}, {15, 99},
        {59, 91},  {60, 90}, {61, 90}, {62, 89},  {219, 11}, {220, 10},
        {297, 10}, {298, 9}, {999, 1}, {1000, 0}, {5000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(ScoreToPercent(c.score), c.percent);
    }
}

TEST(ScorePercentTest, PercentToScoreAtEveryBandEdge) {
    struct {
        int percent, score;
    } cases[] = {
        {0, 1000}, {1, 922}, {10, 220}, {11, 218}, {70, 100}, {87, 66},
        {90, 60},  {91, 55}, {95, 35},  {99, 15},  {100, 10}, {120, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(PercentToScore(c.percent), c.score);
    }
}

// Only this direction is exact: 61 shows as 90%, which converts back to 60.
TEST(ScorePercentTest, ConversionsAgreeBothWays) {
    // A threshold set from a percentage shows that percentage again.
    for (int p = 0; p <= 100; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(ScoreToPercent(PercentToScore(p)), p);
    }
}

TEST(ScorePercentTest, PercentText) {
    EXPECT_EQ(PercentText(66), "87%");
    EXPECT_EQ(PercentText(10), "100%");
    EXPECT_EQ(PercentText(1000), "0%");
}

}  // namespace
}  // namespace quorlax
