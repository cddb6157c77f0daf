// When the hint about double clicks is due.
#include <gtest/gtest.h>

#include "app/hint_countdown.h"

namespace quorlax {
namespace {

// The count starts at 2, stands still while a hint is showing and returns to 10 when it runs out.
// A right press adds 10.
TEST(DoubleClickHintCountdown, RightPressesPostponeDoubleClicksBringNearer) {
    DoubleClickHintCountdown countdown;
    EXPECT_FALSE(countdown.AfterDoubleClickMenu(false));  // 2 -> 1
    EXPECT_FALSE(countdown.AfterDoubleClickMenu(true)) << "not while a hint is showing";
    EXPECT_TRUE(countdown.AfterDoubleClickMenu(false));  // 1 -> 0: due, back to 10
    EXPECT_EQ(countdown.Value(), DoubleClickHintCountdown::kAfterHint);
    countdown.AfterRightPressMenu();
    EXPECT_EQ(countdown.Value(), 20);
    // From 20, nineteen uses leave the count at 1 and the twentieth brings it to 0.
    for (int i = 0; i < 19; ++i)
        EXPECT_FALSE(countdown.AfterDoubleClickMenu(false));
    EXPECT_TRUE(countdown.AfterDoubleClickMenu(false));
}

}  // namespace
}  // namespace quorlax
