// The search step and the Search stage operations it is made of (the letter
// order, the index in slices, the search's start and its slices): they hand
// the engine's data to the letter index, the walk, the control and the
// panel, and keep the engine's flags in step with them. The scan's
// counterpart is scan_step.cpp.
#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/anagram_engine.h"
#include "engine/anagrams/word_set_key.h"

namespace quorlax {

KeptFigures AnagramEngine::KeptNow() const {
    KeptFigures figures;
    figures.count = keptAnagrams.Count();
    if (const auto* first = keptAnagrams.Store().First())
        figures.lowestScore = first->Key();
    figures.highestScore = keptAnagrams.WorstScore();
    figures.scoreSum = keptAnagrams.ScoreSum();
    return figures;
}

bool AnagramEngine::ComputeLetterOrder(std::string& message, Stage& returnStage) {
    const LetterOrderInput input{byRating_, static_cast<int>(compulsoryWords.size()),
                                 static_cast<int>(filteredList_.Size()), subjectCounts,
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
    search_.Stop();
    orderDone = false;
    indexBuilt = false;
}

void AnagramEngine::RefreshIndexScores() {
    index_.RefreshScores();
    search_.ScoresChanged();
}

// Two anagrams of one word set come only from choices of subwords that spell
// the same words (a phrase, or two subwords with one key), from anagrams kept
// before the walk began (the archive's, the weeded ones), or from a restart
// finding its own anagrams again, which only a search with a threshold makes.
bool AnagramEngine::DuplicatesPossible() const {
    if (!exhaustive || keptAnagrams.Count() > 0)
        return true;
    const bool keepApostrophes = !settings.ignoreApostrophes;
    std::unordered_set<std::string> keys;
    std::string key;
    auto spellsAnother = [&](const Subword& word) {
        if (WordCountOf(word.text) > 1)
            return true;
        WordSetKey(word.text, keepApostrophes, key);
        return !keys.insert(key).second;
    };
    for (const auto* e = byRating_.First(); e; e = OrderedStore<Subword>::Next(e)) {
        if (!e->Payload()->Has(subword_state::kExcluded) && spellsAnother(*e->Payload()))
            return true;
    }
    for (const Subword* word : compulsoryWords) {
        if (spellsAnother(*word))
            return true;
    }
    return false;
}

bool AnagramEngine::Streaming() const {
    return exhaustive && streamTo;
}

bool AnagramEngine::TimeLimitOn() const {
    return settings.timeLimit && !exhaustive;
}

std::int32_t AnagramEngine::SettingPressure() const {
    return exhaustive ? 0 : settings.pressure;
}

int AnagramEngine::LettersToPlace() const {
    int letters = 0;
    for (int i = 0; i < 26; ++i)
        letters += std::max(0, subjectCounts.count[i] - compulsoryCounts[i]);
    return letters;
}

void AnagramEngine::StartSearch() {
    search_.Start(index_, subjectCounts, compulsoryCounts,
                  ExpectedSearchMs(LettersToPlace(), TimeLimitOn(), settings.timeLimitSeconds));
    control.currentPressure = SettingPressure();
    control.lowestThreshold = INT32_MAX;
    control.fractionDone = 0.0;
    panel.SearchStarted();
}

void AnagramEngine::BeginNewSearch() {
    ResetSearchResults();
    StartSearch();
    // Whatever an earlier stage or search left in the status line is over.
    statusText = kSearchingText;
}

bool AnagramEngine::RestartAbortedSearch() {
    if (!abortRequested || !indexBuilt || !search_.Finished(index_))
        return false;
    abortRequested = false;
    StartSearch();
    statusText = kSearchRestartedText;
    return true;
}

void AnagramEngine::FirstSearchStart() {
    StartSearch();
    control.nextPressureCheck = FirstPressureCheck(TimeLimitOn(), settings.timeLimitSeconds);
    search_.searchTime = 0;
    statusText = kSearchingText;
}

void AnagramEngine::ResetSearchResults() {
    keptAnagrams.Reset(std::max(1, settings.keepCount));
    // An exhaustive search applies no pressure, the tree order's only reader.
    keptAnagrams.KeepTreeOrder(!exhaustive);
    keptAnagrams.SetSubject(subject.View());
    panel.Reset(&control.pressureChanged);
    panel.thresholdBelowWorst = false;
    thresholdBelowWorst = false;
    control.bestFraction = -1.0;
    archiveDone = false;
    search_.searchTime = 0;
    // A new search is timed from its own start.
    control.nextPressureCheck = FirstPressureCheck(TimeLimitOn(), settings.timeLimitSeconds);
    search_.anagramsFound = 0;
    anagramsFound = 0;
    duplicatesDecided_ = false;

    const int lettersToPlace = LettersToPlace();
    const int superbAndIdeal =
        CategoryCounts[RatingIndex(Rating::Superb)] + CategoryCounts[RatingIndex(Rating::Ideal)];
    scoreThreshold = exhaustive ? INT32_MAX
                                : StartingThreshold(lettersToPlace, superbAndIdeal,
                                                    compulsoryScoreSum, settings);
}

SliceOutcome AnagramEngine::SearchSlice() {
    SearchContext context{index_,
                          keptAnagrams,
                          settings,
                          compulsoryWords,
                          compulsoryScoreSum,
                          scoreThreshold,
                          paused,
                          *clock_,
                          timeSlice,
                          completionBound,
                          Streaming() ? streamTo : nullptr};
    return search_.Slice(context);
}

StepResult AnagramEngine::SearchStep() {
    if (search_.Finished(index_)) {
        if (targetStage == Stage::Weed)
            SetStage(Stage::Weed);
        return StepResult::Done;
    }

    search_.bestScoreSeen = INT32_MAX;
    // Decided once the archive step has stored what it keeps.
    if (!duplicatesDecided_) {
        keptAnagrams.CheckDuplicates(DuplicatesPossible());
        duplicatesDecided_ = true;
    }
    const PanelSnapshot before = SnapshotOf(KeptNow(), search_.anagramsFound,
                                            search_.firstWordsTried, search_.secondWordsTried);
    // The archive step counts its anagrams in the engine's figure.
    search_.anagramsFound = anagramsFound;
    const SliceOutcome slice = SearchSlice();
    anagramsFound = search_.anagramsFound;
    if (slice == SliceOutcome::OutOfMemory) {
        messageText = kSearchOutOfMemory;
        return StepResult::Failed;
    }

    control.fractionDone =
        FractionDone(index_.firstWordsTotal, search_.firstWordsTried, search_.secondWordsTried);
    const int keepCount = std::max(1, settings.keepCount);
    // The estimate is the last step's: this step's comes from the panel.
    const TimeStanding standing = StandingAgainstLimit(
        TimeLimitOn(), search_.searchTime, control.estimatedRemaining, settings.timeLimitSeconds);
    const bool windingDown =
        standing == TimeStanding::WindingDown || standing == TimeStanding::Over;
    if (standing == TimeStanding::Over)
        search_.Stop();
    if (abortRequested) {
        // The walk ends with this slice, the kept anagrams stay: waiting for
        // a falling threshold to starve it can take many seconds.
        search_.Stop();
    } else if (windingDown) {
        scoreThreshold = WindDownThreshold(scoreThreshold);
    } else if (!exhaustive && control.currentPressure > 0 && keptAnagrams.Count() >= keepCount &&
               (search_.firstWordsTried > kPressureFirstWords ||
                standing == TimeStanding::Behind)) {
        const double fraction = std::max(control.bestFraction, control.fractionDone);
        const int position =
            PressurePosition(fraction, keptAnagrams.Count(), control.currentPressure);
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
    input.timeLimit = TimeLimitOn();
    input.timeLimitSeconds = settings.timeLimitSeconds;
    control.estimatedRemaining = panel.Update(input, before, control.pressureChanged);
    thresholdBelowWorst = panel.thresholdBelowWorst;

    if (!abortRequested && !exhaustive && !windingDown) {
        const double fill = static_cast<double>(keptAnagrams.Count()) / keepCount;
        const double progress = LooseningProgress(control.fractionDone, TimeLimitOn(),
                                                  search_.searchTime, settings.timeLimitSeconds);
        if (ShouldLoosen(progress, fill)) {
            if (const auto loosened = LoosenedThreshold(scoreThreshold, fill, progress, settings)) {
                scoreThreshold = *loosened;
                if (control.fractionDone > control.bestFraction && keptAnagrams.Count() > 0)
                    control.bestFraction = control.fractionDone;
                // The kept anagrams stay; the walk finds them again and the
                // duplicate check drops the copies. The pressure a time limit
                // has built up stays too: the clock goes on.
                const std::int32_t pressure = control.currentPressure;
                StartSearch();
                if (TimeLimitOn())
                    control.currentPressure = pressure;
                panel.panelForce = true;
                return StepResult::MoreWork;
            }
        }
    }

    if (TimeLimitOn() && search_.searchTime > control.nextPressureCheck &&
        keptAnagrams.Count() >= keepCount) {
        TimeLimitCheck(control, search_.searchTime, settings);
    }

    if (!search_.Finished(index_))
        return StepResult::MoreWork;
    // An abort, or a time limit, that ended the search with nothing kept says
    // nothing about the subject.
    const bool cutShort = abortRequested || (windingDown && keptAnagrams.Count() == 0);
    statusText = cutShort ? kSearchAbortedText : kSearchCompletedText;
    if (keptAnagrams.Count() > 0 || cutShort || (Streaming() && anagramsFound > 0))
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
