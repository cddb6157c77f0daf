// The texts of the Search stage panel and the progress panel, kept ready as
// plain strings and rewritten only when what they show has changed, so that
// the Search screen repaints few fields per step. No user-interface code.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/base/bounded_text.h"
#include "engine/words/subword.h"

namespace quorlax {

inline constexpr std::size_t kPanelTextCapacity = 256;
using PanelText = BoundedText<kPanelTextCapacity>;

// The largest estimate of the time still to go, before twice the elapsed
// time last shown is taken off it.
inline constexpr std::int32_t kEstimateCap = 2147483637;

// "hh:mm:ss" of a duration in milliseconds; "???" below 0, ">100 hrs" from
// 100 hours on.
std::string FormatDuration(std::int64_t milliseconds);

// Milliseconds of search still to go, judged from the fraction done.
// `lastShownElapsed` is the search time the Time text last showed.
std::int32_t EstimatedRemaining(std::int32_t searchTime, double fractionDone,
                                std::int32_t lastShownElapsed);

// What the panel compares against: noted just before each search slice.
struct PanelSnapshot {
    std::int32_t keptCount = 0;
    std::int32_t lowestScore = 0;
    std::int32_t highestScore = 0;
    std::int64_t anagramsFound = 0;
    std::int32_t firstWordsTried = 0;
    std::int32_t secondWordsTried = 0;
    std::int32_t averageScore = 0;  // meaningful only with anagrams kept
};

// The kept list as the panel sees it.
struct KeptFigures {
    std::int32_t count = 0;
    std::int32_t lowestScore = 0;   // meaningful only with anagrams kept
    std::int32_t highestScore = 0;  // likewise
    std::int64_t scoreSum = 0;

    std::int32_t Average() const {
        return count > 0 ? static_cast<std::int32_t>(scoreSum / count) : 0;
    }
};

// Everything one update reads besides the panel's own memory.
struct PanelInput {
    KeptFigures kept;
    std::int32_t searchTime = 0;
    std::int32_t firstWordsTried = 0;
    std::int32_t firstWordsTotal = 0;
    std::int32_t secondWordsTried = 0;
    std::int64_t anagramsFound = 0;
    std::span<Subword* const> groupPath;  // the chains placed, in order
    double fractionDone = 0.0;
    double bestFraction = -1.0;
    std::int32_t currentPressure = 0;
    bool abortRequested = false;
    std::int32_t lowestThreshold = 0;
    std::int32_t keepCount = 0;
    bool timeLimit = false;
    std::int32_t timeLimitSeconds = 0;
};

PanelSnapshot SnapshotOf(const KeptFigures& kept, std::int64_t anagramsFound,
                         std::int32_t firstWordsTried, std::int32_t secondWordsTried);

// The ten texts and the memory of what they last showed. "Target:" is the
// front end's alone. Single-threaded, like the engine that owns it.
class SearchPanel {
  public:
    SearchPanel() { Reset(); }

    PanelText timeText;
    PanelText endText;
    PanelText storedText;
    PanelText foundText;
    PanelText bestText;
    PanelText worstText;
    PanelText averageText;
    PanelText scheduleText;
    PanelText percentText;
    PanelText partialText;

    bool panelForce = true;
    std::int32_t lastShownElapsed = -1000;
    std::int32_t lastShownEnd = 0;
    std::int32_t percentGateTime = -1000;
    std::string lastPercentShown;
    std::int32_t behindShown = 2;
    // The kept list was full and the lowest threshold below its worst score
    // when the indicator was last written.
    bool thresholdBelowWorst = false;
    std::int32_t starsShown = 0;
    bool catchingUpShown = false;

    // The empty forms, and every text rewritten at the next update. Clears
    // `pressureChanged`, which the control owns.
    void Reset(bool* pressureChanged = nullptr);

    // A search starts or restarts: the time, percentage and indicator are
    // written afresh at the next update.
    void SearchStarted();

    // One update after a search slice; returns the estimate of the time
    // still to go it computed on the way. Clears *pressureChanged when it
    // rewrites the indicator.
    std::int32_t Update(const PanelInput& input, const PanelSnapshot& before,
                        bool& pressureChanged);

    // The kept-list texts after the kept list was trimmed without a search.
    void RefreshKeptTexts(const KeptFigures& kept);

  private:
    void UpdateSchedule(const PanelInput& input, std::int32_t estimate, bool& pressureChanged);
};

}  // namespace quorlax
