// How hard the search looks: the estimate of how much of it is done, the
// score threshold that the walk prunes with (tightened by pressure while the
// kept list is full, loosened with a restart when too little is found), the
// pressure a time limit adjusts, and the outcome when the search ends with
// nothing kept. Pure rules over plain values; the engine applies them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/run_settings.h"
#include "engine/stage.h"

namespace quorlax {

inline constexpr char kSearchCompletedText[] = "Anagram search completed!";
inline constexpr char kSearchAbortedText[] = "Anagram search aborted.";
// Before this many first words the pressure step waits.
inline constexpr std::int32_t kPressureFirstWords = 8;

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

// The loosened threshold, or none when it cannot be loosened further (already
// at 0% or at the minimum quality).
std::optional<std::int32_t> LoosenedThreshold(std::int32_t threshold, double fill,
                                              double fractionDone, const RunSettings& settings);

// One time-limit check: moves the next check on and the pressure up or down
// so that the search ends near the limit.
void TimeLimitCheck(SearchControl& control, std::int32_t searchTime, const RunSettings& settings);

// The message and the stage to go back to when the search ended with nothing
// kept.
struct NothingFound {
    std::string message;
    Stage targetStage = Stage::Input;
};
NothingFound NothingFoundOutcome(const RunSettings& settings, int compulsoryCount);

}  // namespace quorlax
