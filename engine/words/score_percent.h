// The fixed piecewise-linear conversion between anagram scores (lower is
// better) and the percentages shown to the user. Display only: the engine
// itself always compares scores.
#pragma once

#include <cstdint>
#include <string>

namespace quorlax {

// Score 10 or less is 100%, 1000 or more is 0%.
int ScoreToPercent(std::int32_t score);

// The inverse used for thresholds; exact at 10%, 90% and 100% (220, 60, 10).
std::int32_t PercentToScore(int percent);

// ScoreToPercent(score) as written by "%d%%", e.g. "87%".
std::string PercentText(std::int32_t score);

}  // namespace quorlax
