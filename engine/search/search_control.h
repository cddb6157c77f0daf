// How hard the search looks: the estimate of how much of it is done, the
// score threshold that the walk prunes with (tightened by pressure while the
// kept list is full, loosened with a restart when too little is found), the
// pressure a time limit adjusts, and the outcome when the search ends with
// nothing kept. Pure rules over plain values; the engine applies them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/run_settings.h"
#include "engine/base/stage.h"

namespace quorlax {

inline constexpr char kSearchCompletedText[] = "Anagram search completed!";
inline constexpr char kSearchAbortedText[] = "Anagram search aborted.";
inline constexpr char kSearchRestartedText[] =
    "Anagram search restarted after the abort (the anagrams found so far are kept)...";
// Before this many first words the pressure step waits, unless the search
// is behind its time limit.
inline constexpr std::int32_t kPressureFirstWords = 8;
// The time-limit checks raise the pressure no further than this (or the
// setting, when that is higher): at 15 a new anagram must beat the best kept
// one, and beyond the limit the wind-down takes over.
inline constexpr std::int32_t kTimePressureCap = 15;
// Past the limit the search winds down for this share of it (at least
// kMinimumGraceMs), and then ends.
inline constexpr std::int64_t kGracePerMille = 50;
inline constexpr std::int64_t kMinimumGraceMs = 250;

// The control's own values, besides those of the walk.
struct SearchControl {
    double fractionDone = 0.0;
    double bestFraction = -1.0;  // highest fraction reached before a restart
    std::int32_t currentPressure = 0;
    bool pressureChanged = false;         // since the schedule indicator was last written
    std::int32_t nextPressureCheck = -1;  // searchTime of the next time-limit check
    std::int32_t lowestThreshold = INT32_MAX;
    std::int32_t estimatedRemaining = 0;
};

// The threshold a new search starts with. `lettersToPlace` is the subject's
// letters minus the compulsory words'; `superbAndIdeal` the subwords rated
// Superb or Ideal.
std::int32_t StartingThreshold(int lettersToPlace, int superbAndIdeal,
                               std::int32_t compulsoryScores, const RunSettings& settings);

// Estimated fraction of the search done: the first words tried out of all,
// plus a share of the current one by the second words tried under it.
double FractionDone(std::int32_t firstWordsTotal, std::int32_t firstWordsTried,
                    std::int32_t secondWordsTried);

// The position in the kept list (1..keptCount) whose score, less one, becomes
// the threshold under pressure.
int PressurePosition(double fraction, int keptCount, std::int32_t pressure);

// The threshold under pressure from the score of the kept anagram at
// PressurePosition.
std::int32_t PressureThreshold(std::int32_t scoreAtPosition, std::int32_t pressure);

// Whether the ground covered has found too little (fill = kept / keepCount).
bool ShouldLoosen(double fractionDone, double fill);

// The ground covered as the loosening step sees it: with a time limit, the
// share of the limit used counts too, so that a long subject, which covers
// little of its first words within the limit, still loosens in time to fill
// its list.
double LooseningProgress(double fractionDone, bool limitOn, std::int32_t searchTime,
                         std::int32_t limitSeconds);

// The loosened threshold, or none when it cannot be loosened further (already
// at 0% or at the minimum quality).
std::optional<std::int32_t> LoosenedThreshold(std::int32_t threshold, double fill,
                                              double fractionDone, const RunSettings& settings);

// One time-limit check: moves the next check on and the pressure up or down
// so that the search ends near the limit. The pressure rises at most to
// kTimePressureCap (or the setting) and never falls below the setting.
void TimeLimitCheck(SearchControl& control, std::int32_t searchTime, const RunSettings& settings);

// Where a search stands against its time limit. Behind: the estimate says it
// will overrun, so pressure applies early. WindingDown: the limit has passed,
// and the threshold tightens every step whatever the kept list holds. Over:
// the grace has passed too, and the walk ends.
enum class TimeStanding { NoLimit, OnTime, Behind, WindingDown, Over };
TimeStanding StandingAgainstLimit(bool limitOn, std::int32_t searchTime,
                                  std::int32_t estimatedRemaining, std::int32_t limitSeconds);

// The milliseconds past the limit that the wind-down may take.
std::int64_t TimeLimitGraceMs(std::int32_t limitSeconds);

// One wind-down step: a quarter of the way to 0 (at least 1), never below 0,
// so that any threshold reaches 0 within a few dozen steps.
std::int32_t WindDownThreshold(std::int32_t threshold);

// About how long a search at default settings takes, for what is worth
// preparing for it: it grows about twofold with every three letters to
// place, from 3 seconds at 40; a time limit caps it.
std::int64_t ExpectedSearchMs(int lettersToPlace, bool limitOn, std::int32_t limitSeconds);

// The first time-limit check of a search, 2 percent into the limit; -1
// without a limit.
std::int32_t FirstPressureCheck(bool limitOn, std::int32_t limitSeconds);

// The message and the stage to go back to when the search ended with nothing
// kept.
struct NothingFound {
    std::string message;
    Stage targetStage = Stage::Input;
};
NothingFound NothingFoundOutcome(const RunSettings& settings, int compulsoryCount);

}  // namespace quorlax
