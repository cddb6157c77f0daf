#include "engine/words/score_percent.h"

namespace quorlax {

int ScoreToPercent(std::int32_t score) {
    if (score < 10)
        return 100;
    if (score < 60)
        return 100 - (score - 10) / 5;
    if (score < 220)
        return 90 - (score - 60) / 2;
    if (score < 1000)
        return 10 - (score - 220) / 78;
    return 0;
}

std::int32_t PercentToScore(int percent) {
    if (percent <= 10)
        return 1000 - 78 * percent;
    if (percent <= 90)
        return (120 - percent) * 2;
    if (percent >= 100)
        return 10;
    return 510 - 5 * percent;
}

std::string PercentText(std::int32_t score) {
    return std::to_string(ScoreToPercent(score)) + "%";
}

}  // namespace quorlax
