// The Search stage operations of the engine: they hand the engine's data to
// the letter index, the walk, the control and the panel, and keep the
// engine's flags in step with them.
#include <algorithm>

#include "engine/anagram_engine.h"

namespace quorlax {

// Lower scores are better here: the key of the store's first item becomes lowestScore and the
// worst score becomes highestScore. On an empty list lowestScore stays 0, so readers must test
// count before trusting it.
KeptFigures AnagramEngine::KeptNow() const {
    KeptFigures figures;
    figures.count = keptAnagrams.Count();
    if (const auto* first = keptAnagrams.Store().First())
        figures.lowestScore = first->Key();
    figures.highestScore = keptAnagrams.WorstScore();
    figures.scoreSum = keptAnagrams.ScoreSum();
    return figures;
}

// Runs one time slice of the ordering. The out parameters are written only when there is a
// diagnosis, while orderDone is copied from the index before that test, so the engine's flag
// agrees with the index on both ways out.
bool AnagramEngine::ComputeLetterOrder(std::string& message, Stage& returnStage) {
    const LetterOrderInput input{byRating_, static_cast<int>(compulsoryWords.size()),
                                 static_cast<int>(filteredList_.size()), subjectCounts,
                                 compulsoryCounts};
    const auto diagnosis = index_.ComputeLetterOrder(input, clock_, timeSlice);
    orderDone = index_.orderDone;
    if (diagnosis) {
        message = diagnosis->message;
        returnStage = diagnosis->returnStage;
        return false;
    }
    return true;
}

// The status text goes out as a std::string and is copied back whatever the result, so what
// BuildSlice wrote to it is kept on failure too.
bool AnagramEngine::BuildIndexSlice(std::string& message) {
    std::string status = statusText.Str();
    const bool ok = index_.BuildSlice(byRating_, *clock_, timeSlice, message, status);
    statusText = status;
    orderDone = index_.orderDone;
    indexBuilt = index_.indexBuilt;
    return ok;
}

void AnagramEngine::DiscardIndex() {
    index_.Discard();
    // The walk refers to nodes that are gone; it waits for the next start.
    search_.state.finished = true;
    search_.state.judging = false;
    orderDone = false;
    indexBuilt = false;
}

void AnagramEngine::RefreshIndexScores() {
    index_.RefreshScores();
}

// Shared by the first start and by the restart after loosening. It leaves the threshold,
// bestFraction and the next time check alone, because a restart carries on with them;
// lowestThreshold does start over, or the minimum from before the restart would stick.
void AnagramEngine::StartSearch() {
    search_.Start(index_, subjectCounts, compulsoryCounts);
    control.currentPressure = exhaustive ? 0 : settings.pressure;
    control.lowestThreshold = INT32_MAX;
    control.fractionDone = 0.0;
    panel.SearchStarted();
}

void AnagramEngine::FirstSearchStart() {
    StartSearch();
    // Seconds times 20 is 2 percent of the limit in milliseconds: a limit of 60 seconds puts the
    // first check at 1200.
    control.nextPressureCheck =
        settings.timeLimit && !exhaustive ? settings.timeLimitSeconds * 20 : -1;
    search_.searchTime = 0;
    statusText = kSearchingText;
}

// Clears what a restart would keep: the kept list, the counts, the search time and bestFraction.
// The starting threshold is worked out last, from the subject and the compulsory words as they now
// stand.
void AnagramEngine::ResetSearchResults() {
    keptAnagrams.Reset(std::max(1, settings.keepCount));
    keptAnagrams.SetSubject(subject.View());
    panel.Reset(&control.pressureChanged);
    panel.thresholdBelowWorst = false;
    thresholdBelowWorst = false;
    control.bestFraction = -1.0;
    archiveDone = false;
    search_.searchTime = 0;
    search_.anagramsFound = 0;
    anagramsFound = 0;

    int lettersToPlace = 0;
    // Counted letter by letter and held at 0, so that a letter the compulsory words use beyond the
    // subject's count cannot cancel out another letter that is still to be placed.
    for (int i = 0; i < 26; ++i)
        lettersToPlace += std::max(0, subjectCounts.count[i] - compulsoryCounts[i]);
    const int superbAndIdeal =
        CategoryCounts[RatingIndex(Rating::Superb)] + CategoryCounts[RatingIndex(Rating::Ideal)];
    // A larger threshold admits more, so an exhaustive search gets the largest value there is.
    scoreThreshold = exhaustive ? INT32_MAX
                                : StartingThreshold(lettersToPlace, superbAndIdeal,
                                                    compulsoryScoreSum, settings);
}

// The context is put together anew for each slice, so the walk starts from the threshold that the
// previous step left behind.
SliceOutcome AnagramEngine::SearchSlice() {
    SearchContext context{
        index_,         keptAnagrams, settings, compulsoryWords, compulsoryScoreSum,
        scoreThreshold, paused,       *clock_,  timeSlice};
    return search_.Slice(context);
}

// One step: walk a slice, tighten the threshold, update the panel, then perhaps loosen and
// restart, check the time limit, or end. The panel comes before the loosening because a restart
// sets fractionDone back to 0.
StepResult AnagramEngine::SearchStep() {
    if (search_.Finished(index_)) {
        if (targetStage == Stage::Weed)
            SetStage(Stage::Weed);
        return StepResult::Done;
    }

    search_.bestScoreSeen = INT32_MAX;
    // Taken before the slice, and also before the engine's count is copied in below, so that
    // anagrams added by the archive step show up as a change and Found is rewritten.
    const PanelSnapshot before = SnapshotOf(KeptNow(), search_.anagramsFound,
                                            search_.firstWordsTried, search_.secondWordsTried);
    // The archive step counts its anagrams in the engine's figure.
    search_.anagramsFound = static_cast<std::int32_t>(anagramsFound);
    const SliceOutcome slice = SearchSlice();
    anagramsFound = search_.anagramsFound;
    if (slice == SliceOutcome::OutOfMemory) {
        messageText = kSearchOutOfMemory;
        return StepResult::Failed;
    }

    control.fractionDone =
        FractionDone(index_.firstWordsTotal, search_.firstWordsTried, search_.secondWordsTried);
    const int keepCount = std::max(1, settings.keepCount);
    if (abortRequested) {
        // The walk ends with this slice, the kept anagrams stay: waiting for
        // a falling threshold to starve it can take many seconds.
        search_.state.finished = true;
        search_.state.judging = false;
    } else if (!exhaustive && control.currentPressure > 0 && keptAnagrams.Count() >= keepCount &&
               search_.firstWordsTried > kPressureFirstWords) {
        // After a restart fractionDone climbs from 0 again. Taking the larger value keeps the
        // pressure at the progress already reached: with 0.4 before the restart and 0.1 now, the
        // position is worked out for 0.4.
        const double fraction = std::max(control.bestFraction, control.fractionDone);
        const int position =
            PressurePosition(fraction, keptAnagrams.Count(), control.currentPressure);
        // With no anagram returned for the position, the threshold stays as it was.
        if (const Anagram* reached = keptAnagrams.ApproximateAt(position))
            scoreThreshold = PressureThreshold(reached->score, control.currentPressure);
    }

    control.lowestThreshold = std::min(control.lowestThreshold, scoreThreshold);
    PanelInput input;
    input.kept = KeptNow();
    input.searchTime = search_.searchTime;
    input.firstWordsTried = search_.firstWordsTried;
    input.firstWordsTotal = index_.firstWordsTotal;
    input.secondWordsTried = search_.secondWordsTried;
    input.anagramsFound = search_.anagramsFound;
    input.groupPath = search_.GroupPath();
    input.fractionDone = control.fractionDone;
    input.bestFraction = control.bestFraction;
    input.currentPressure = control.currentPressure;
    input.abortRequested = abortRequested;
    input.lowestThreshold = control.lowestThreshold;
    input.keepCount = keepCount;
    input.timeLimit = settings.timeLimit && !exhaustive;
    input.timeLimitSeconds = settings.timeLimitSeconds;
    control.estimatedRemaining = panel.Update(input, before, control.pressureChanged);
    thresholdBelowWorst = panel.thresholdBelowWorst;

    if (!abortRequested && !exhaustive) {
        // keepCount is at least 1 here, so the division is sound even for a setting of 0.
        const double fill = static_cast<double>(keptAnagrams.Count()) / keepCount;
        if (ShouldLoosen(control.fractionDone, fill)) {
            if (const auto loosened =
                    LoosenedThreshold(scoreThreshold, fill, control.fractionDone, settings)) {
                scoreThreshold = *loosened;
                // This must come before StartSearch, which zeroes fractionDone. The value only
                // rises, and only when something is kept.
                if (control.fractionDone > control.bestFraction && keptAnagrams.Count() > 0)
                    control.bestFraction = control.fractionDone;
                // The kept anagrams stay; the walk finds them again and the
                // duplicate check drops the copies.
                StartSearch();
                panel.panelForce = true;
                // Returning here skips the completion test below, so a walk that ran out with too
                // little kept starts again instead of ending.
                return StepResult::MoreWork;
            }
        }
    }

    // The pressure acts only on a full list, so the checks wait for one as well.
    if (settings.timeLimit && !exhaustive && search_.searchTime > control.nextPressureCheck &&
        keptAnagrams.Count() >= keepCount) {
        TimeLimitCheck(control, search_.searchTime, settings);
    }

    if (!search_.Finished(index_))
        return StepResult::MoreWork;
    statusText = abortRequested ? kSearchAbortedText : kSearchCompletedText;
    // An abort that kept nothing says nothing about the subject.
    if (keptAnagrams.Count() > 0 || abortRequested)
        return targetStage <= Stage::Search ? StepResult::Done : StepResult::MoreWork;
    const NothingFound nothing =
        NothingFoundOutcome(settings, static_cast<int>(compulsoryWords.size()));
    messageText = nothing.message;
    targetStage = nothing.targetStage;
    return StepResult::Failed;
}

void AnagramEngine::RefreshKeptTexts() {
    panel.RefreshKeptTexts(KeptNow());
}

}  // namespace quorlax
