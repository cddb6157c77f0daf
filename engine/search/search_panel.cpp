#include "engine/search/search_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/words/score_percent.h"
#include "engine/words/scoring.h"

namespace quorlax {

namespace {

constexpr char kNotAvailable[] = "N/A";
constexpr std::size_t kPercentMemory = 6;

std::string TwoDigits(std::int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, value > 9 ? "%lld" : "0%lld", static_cast<long long>(value));
    return text;
}

std::string CountText(std::int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return text;
}

std::string PercentOrNone(bool any, std::int32_t score) {
    return any ? PercentText(score) : std::string(kNotAvailable);
}

std::string_view Stars(int points) {
    if (points >= 6)
        return "***";
    if (points >= 4)
        return "**";
    if (points >= 1)
        return "*";
    return "";
}

}  // namespace

std::string FormatDuration(std::int64_t milliseconds) {
    if (milliseconds < 0)
        return "???";
    const std::int64_t seconds = milliseconds / 1000;
    const std::int64_t hours = seconds / 3600;
    if (hours > 99)
        return ">100 hrs";
    return TwoDigits(hours) + ":" + TwoDigits((seconds % 3600) / 60) + ":" +
           TwoDigits(seconds % 60);
}

std::int32_t EstimatedRemaining(std::int32_t searchTime, double fractionDone,
                                std::int32_t lastShownElapsed) {
    const double cap = static_cast<double>(kEstimateCap) - 2.0 * lastShownElapsed;
    if (fractionDone <= 0.0)
        return static_cast<std::int32_t>(cap);
    const double estimate = searchTime / fractionDone - searchTime;
    return static_cast<std::int32_t>(estimate > cap ? cap : estimate);
}

PanelSnapshot SnapshotOf(const KeptFigures& kept, std::int64_t anagramsFound,
                         std::int32_t firstWordsTried, std::int32_t secondWordsTried) {
    PanelSnapshot snapshot;
    snapshot.keptCount = kept.count;
    snapshot.lowestScore = kept.lowestScore;
    snapshot.highestScore = kept.highestScore;
    snapshot.anagramsFound = anagramsFound;
    snapshot.firstWordsTried = firstWordsTried;
    snapshot.secondWordsTried = secondWordsTried;
    snapshot.averageScore = kept.Average();
    return snapshot;
}

void SearchPanel::Reset(bool* pressureChanged) {
    timeText.Clear();
    endText.Clear();
    scheduleText.Clear();
    partialText.Clear();
    storedText = "0";
    foundText = "0";
    percentText = "0%";
    bestText = kNotAvailable;
    worstText = kNotAvailable;
    averageText = kNotAvailable;
    if (pressureChanged)
        *pressureChanged = false;
    lastShownElapsed = -1000;
    lastShownEnd = 0;
    lastPercentShown.clear();
    panelForce = true;
}

void SearchPanel::SearchStarted() {
    lastShownElapsed = -100;
    percentGateTime = -1000;
    behindShown = 2;
}

std::int32_t SearchPanel::Update(const PanelInput& in, const PanelSnapshot& before,
                                 bool& pressureChanged) {
    const bool force = panelForce;
    const bool anyKept = in.kept.count > 0;

    bool gateOpen = false;
    if (in.searchTime > percentGateTime + 20 || in.searchTime < percentGateTime ||
        in.firstWordsTried >= in.firstWordsTotal) {
        gateOpen = true;
        percentGateTime = in.searchTime;
    }

    if (in.searchTime > lastShownElapsed + 50) {
        lastShownElapsed = in.searchTime;
        timeText = FormatDuration(in.searchTime);
    }

    const std::int32_t estimate =
        EstimatedRemaining(in.searchTime, in.fractionDone, lastShownElapsed);

    const std::int64_t end = static_cast<std::int64_t>(estimate) + lastShownElapsed;
    if (std::llabs(end - lastShownEnd) > estimate / 10 || lastShownElapsed > lastShownEnd ||
        force) {
        lastShownEnd = static_cast<std::int32_t>(end);
        endText = FormatDuration(end);
    }

    if (in.kept.count != before.keptCount || force)
        storedText = CountText(in.kept.count);

    if (anyKept && (before.keptCount == 0 || in.kept.Average() != before.averageScore || force))
        averageText = PercentText(in.kept.Average());

    if ((in.firstWordsTried != before.firstWordsTried ||
         in.secondWordsTried != before.secondWordsTried || force) &&
        gateOpen) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f%%", in.fractionDone * 100.0);
        const std::string shown(text, std::min<std::size_t>(kPercentMemory, std::strlen(text)));
        if (shown != lastPercentShown || force) {
            percentText = text;
            lastPercentShown = shown;
        }
    }

    if (in.anagramsFound != before.anagramsFound || force)
        foundText = CountText(in.anagramsFound);
    if (in.kept.lowestScore != before.lowestScore || force)
        bestText = PercentOrNone(anyKept, in.kept.lowestScore);
    if (in.kept.highestScore != before.highestScore || force)
        worstText = PercentOrNone(anyKept, in.kept.highestScore);

    UpdateSchedule(in, estimate, pressureChanged);

    if (!in.groupPath.empty() || in.firstWordsTried < in.firstWordsTotal || force) {
        std::string partial;
        for (const Subword* chain : in.groupPath) {
            partial += DisplayForm(*chain);
            partial.push_back(' ');
        }
        if (!partial.empty() && partial[0] >= 'a' && partial[0] <= 'z')
            partial[0] = static_cast<char>(partial[0] - 'a' + 'A');
        partial += "...";
        partialText = partial;
    }

    panelForce = false;
    return estimate;
}

void SearchPanel::UpdateSchedule(const PanelInput& in, std::int32_t estimate,
                                 bool& pressureChanged) {
    const bool behind = in.timeLimit && static_cast<std::int64_t>(estimate) + in.searchTime >
                                            static_cast<std::int64_t>(in.timeLimitSeconds) * 1000;
    const bool belowWorst =
        in.kept.count >= in.keepCount && in.lowestThreshold < in.kept.highestScore;
    const bool catchingUp = in.fractionDone < in.bestFraction;
    int points = 0;
    if (belowWorst && static_cast<std::int64_t>(in.kept.highestScore) - in.lowestThreshold > 1) {
        points = ScoreToPercent(in.lowestThreshold) - ScoreToPercent(in.kept.highestScore);
    }

    if (static_cast<int>(behind) == behindShown && belowWorst == thresholdBelowWorst &&
        points == starsShown && catchingUp == catchingUpShown && !pressureChanged) {
        return;
    }
    std::string letters = in.abortRequested ? "A" : (behind ? "B" : "A");
    if (catchingUp)
        letters += "R";
    char text[64];
    std::snprintf(text, sizeof text, "%s%d%s", letters.c_str(), in.currentPressure,
                  std::string(Stars(points)).c_str());
    scheduleText = text;
    behindShown = behind ? 1 : 0;
    thresholdBelowWorst = belowWorst;
    starsShown = points;
    catchingUpShown = catchingUp;
    pressureChanged = false;
}

void SearchPanel::RefreshKeptTexts(const KeptFigures& kept) {
    const bool any = kept.count > 0;
    worstText = PercentOrNone(any, kept.highestScore);
    averageText = PercentOrNone(any, kept.Average());
    storedText = CountText(kept.count);
}

}  // namespace quorlax
