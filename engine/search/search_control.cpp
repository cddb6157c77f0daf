/*
 * Works out how strict a word search is and how long it may run, as small functions that keep no
 * state between calls; only TimeLimitCheck writes, to the SearchControl it is given. Scores and
 * percentages are converted through PercentToScore and ScoreToPercent, so the loosening steps work
 * in percent and hand back a score. Times are in milliseconds, while limits arrive in seconds and
 * are scaled up in 64 bits. The last function picks the message and the stage to return to when a
 * search yields nothing.
 */
#include "engine/search/search_control.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/words/score_percent.h"

namespace quorlax {

// The expected percentage rises with the letters left to place; from 16 letters on, the supply of
// good words decides it. For example, 20 letters give 70, or 80 with 301 such words and 87 with
// 701.
std::int32_t StartingThreshold(int lettersToPlace, int superbAndIdeal,
                               std::int32_t compulsoryScores, const RunSettings& settings) {
    int expected = 70;
    if (lettersToPlace < 10)
        expected = 10;
    else if (lettersToPlace < 16)
        expected = 40;
    else if (superbAndIdeal > 700)
        expected = 87;
    else if (superbAndIdeal > 300)
        expected = 80;
    std::int32_t threshold = PercentToScore(expected) + compulsoryScores;
    if (settings.minQuality)
        threshold = std::min(threshold, PercentToScore(settings.minQualityPercent));
    return threshold;
}

// Counts finished first words, plus a share of the current one guessed from its second words. The
// share climbs to half a first word at 100 second words and to 95% at 1000, so progress keeps
// moving during a long first word.
double FractionDone(std::int32_t firstWordsTotal, std::int32_t firstWordsTried,
                    std::int32_t secondWordsTried) {
    // Nothing to try counts as finished, which also avoids dividing by zero.
    if (firstWordsTotal <= 0)
        return 1.0;
    const double u = 1.0 / firstWordsTotal;
    const std::int32_t q = secondWordsTried;
    double share = 0.0;
    if (q <= 100)
        share = q * u * 0.005;
    else if (q <= 1000)
        share = ((q - 100) * 0.0005 + 0.5) * u;
    else
        share = u - 0.00001;
    const double fraction = static_cast<double>(firstWordsTried) / firstWordsTotal + share;
    return fraction > 1.0 ? 1.0 : fraction;
}

// Maps progress to a 1-based place in the kept list, then shifts it by pressure: 5 leaves it
// alone, 0 moves it to the end, 15 or more to the front. With half done and 100 kept, g is 51;
// pressure 3 gives 70 and pressure 10 gives 26.
int PressurePosition(double fraction, int keptCount, std::int32_t pressure) {
    const int n = keptCount;
    const int g = static_cast<int>(fraction * n + 1.0);
    std::int64_t r = 0;
    if (pressure <= 5)
        r = g + (static_cast<std::int64_t>(n - g) * (5 - pressure) * 2) / 10;
    else if (pressure <= 15)
        r = g - (static_cast<std::int64_t>(pressure - 5) * g) / 10;
    if (r > n)
        r = n;
    // Applied after the upper bound, so an empty list still yields 1.
    if (r < 1)
        r = 1;
    return static_cast<int>(r);
}

// One below the given score; each step of pressure beyond 15 takes off 8 more, but not below 1. A
// score of 100 at pressure 17 gives 99 - 16 = 83.
std::int32_t PressureThreshold(std::int32_t scoreAtPosition, std::int32_t pressure) {
    std::int64_t threshold = static_cast<std::int64_t>(scoreAtPosition) - 1;
    if (pressure > 15) {
        threshold += (15 - static_cast<std::int64_t>(pressure)) * 8;
        if (threshold < 1)
            threshold = 1;
    }
    return static_cast<std::int32_t>(threshold);
}

bool ShouldLoosen(double fractionDone, double fill) {
    return (fractionDone > 0.05 && fill < 0.15) || (fractionDone > 0.1 && fill < 0.45) ||
           (fractionDone > 0.2 && fill < 1.0);
}

// Takes whichever is further on, the search or the clock: 30 s used of a 60 s limit counts as at
// least 0.5.
double LooseningProgress(double fractionDone, bool limitOn, std::int32_t searchTime,
                         std::int32_t limitSeconds) {
    if (!limitOn || limitSeconds <= 0)
        return fractionDone;
    const double used = static_cast<double>(searchTime) / (1000.0 * limitSeconds);
    return std::max(fractionDone, std::min(used, 1.0));
}

// Returns nothing when the threshold is already at zero or at the minimum quality, as there is no
// room to go lower.
std::optional<std::int32_t> LoosenedThreshold(std::int32_t threshold, double fill,
                                              double fractionDone, const RunSettings& settings) {
    int s = ScoreToPercent(threshold);
    const int m = settings.minQuality ? settings.minQualityPercent : 0;
    if (s <= 0 || s <= m)
        return std::nullopt;
    // Projects how full the list will be at the end, so fractionDone must be above zero. A fill of
    // 0.2 at 0.25 done projects 0.8, and a threshold of 60% drops by 7 to 53%. The lower the
    // projection, the bigger the cut; low thresholds fall through to the halving so that they
    // aren't overshot.
    const double q = fill / fractionDone;
    if (q > 1.0 && s > 10)
        s -= 4;
    else if (q > 0.7 && s > 20)
        s -= 7;
    else if (q > 0.5 && s > 20)
        s -= 9;
    else if (q > 0.3 && s > 35)
        s -= 14;
    else if (q > 0.1 && s > 35)
        s -= 17;
    else if (s > 40)
        s -= 20;
    else
        s = s / 2 - 1;
    // Halving can reach -1 (from 1%), so this also keeps the percentage from going negative, m
    // being 0 without a minimum.
    if (s < m)
        s = m;
    return PercentToScore(s);
}

void TimeLimitCheck(SearchControl& control, std::int32_t searchTime, const RunSettings& settings) {
    const std::int64_t limit = settings.timeLimitSeconds;
    // The next check comes after 3% of the limit, or 2% once the limit has passed: 1800 ms or 1200
    // ms for a 60 s limit.
    const std::int64_t next = searchTime + (searchTime > limit * 1000 ? limit * 20 : limit * 30);
    control.nextPressureCheck = static_cast<std::int32_t>(std::min<std::int64_t>(next, INT32_MAX));
    const std::int64_t total = static_cast<std::int64_t>(control.estimatedRemaining) + searchTime;
    const std::int32_t cap = std::max(settings.pressure, kTimePressureCap);
    // Pressure moves one step per check. A projected total between 80% and 100% of the limit
    // changes nothing, which stops it swinging back and forth.
    if (total > limit * 1000) {
        if (control.currentPressure < cap) {
            ++control.currentPressure;
            control.pressureChanged = true;
        }
    } else if (total < limit * 800) {
        --control.currentPressure;
        control.pressureChanged = true;
    }
    // Easing off never goes below the pressure set for the run.
    if (control.currentPressure < settings.pressure)
        control.currentPressure = settings.pressure;
}

// The tests run from the latest state to the earliest, since a search past its grace period would
// also satisfy those that follow.
TimeStanding StandingAgainstLimit(bool limitOn, std::int32_t searchTime,
                                  std::int32_t estimatedRemaining, std::int32_t limitSeconds) {
    if (!limitOn)
        return TimeStanding::NoLimit;
    const std::int64_t limitMs = static_cast<std::int64_t>(limitSeconds) * 1000;
    if (searchTime > limitMs + TimeLimitGraceMs(limitSeconds))
        return TimeStanding::Over;
    if (searchTime > limitMs)
        return TimeStanding::WindingDown;
    if (static_cast<std::int64_t>(estimatedRemaining) + searchTime > limitMs)
        return TimeStanding::Behind;
    return TimeStanding::OnTime;
}

// A per-mille share of the limit: seconds times 1000 ms, divided by 1000, leaves a plain product.
std::int64_t TimeLimitGraceMs(std::int32_t limitSeconds) {
    return std::max(kMinimumGraceMs, static_cast<std::int64_t>(limitSeconds) * kGracePerMille);
}

// Lowers the threshold by a quarter, at least 1, so repeated calls always reach zero: 100 becomes
// 75, and 3 becomes 2.
std::int32_t WindDownThreshold(std::int32_t threshold) {
    if (threshold <= 0)
        return threshold;
    return threshold - std::max<std::int32_t>(1, threshold / 4);
}

std::int64_t ExpectedSearchMs(int lettersToPlace, bool limitOn, std::int32_t limitSeconds) {
    // Expected time doubles with every three letters: 3 s at 40, 6 s at 43. The cap at 100 letters
    // keeps the result within 64 bits.
    const double letters = std::min(lettersToPlace, 100);
    const auto expected = static_cast<std::int64_t>(3000.0 * std::exp2((letters - 40.0) / 3.0));
    if (limitOn && limitSeconds > 0)
        return std::min(expected, static_cast<std::int64_t>(limitSeconds) * 1000);
    return expected;
}

// Due at 2% of the limit; -1 stands for no check when there is no limit.
std::int32_t FirstPressureCheck(bool limitOn, std::int32_t limitSeconds) {
    return limitOn ? static_cast<std::int32_t>(static_cast<std::int64_t>(limitSeconds) * 20) : -1;
}

// The minimum quality is blamed first, then the word limit, then the lexicon. With compulsory
// words the user goes back to the word stage, where they can be changed; otherwise to input.
NothingFound NothingFoundOutcome(const RunSettings& settings, int compulsoryCount) {
    if (settings.minQuality && settings.minQualityPercent > 0) {
        char text[300];
        if (compulsoryCount == 0) {
            std::snprintf(text, sizeof text,
                          "No anagrams exist which score %d%% or higher. You may wish to try again "
                          "with a lower limit.",
                          settings.minQualityPercent);
            return {text, Stage::Input};
        }
        std::snprintf(text, sizeof text,
                      "No anagrams found which score %d%% or higher. You may wish to change the "
                      "compulsory words or go back to input stage and lower the limit.",
                      settings.minQualityPercent);
        return {text, Stage::Word};
    }
    if (compulsoryCount == 0) {
        if (settings.maxWords) {
            return {
                "No anagrams found. You may want to try again with a larger number of "
                "permitted words.",
                Stage::Input};
        }
        if (settings.customOnly) {
            return {
                "No anagrams found. This may be because you are not using the main lexicon. "
                "Please try again.",
                Stage::Input};
        }
        return {
            "This text is so short or has such obscure letters that no anagrams have been "
            "found at all. Please try again with something else.",
            Stage::Input};
    }
    if (compulsoryCount == 1) {
        return {"No anagrams found. You may wish to release the compulsory word and try again.",
                Stage::Word};
    }
    return {
        "No anagrams found. You may wish to release one or more compulsory words and try "
        "again.",
        Stage::Word};
}

}  // namespace quorlax
