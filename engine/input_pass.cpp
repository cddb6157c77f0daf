// The Input pass of Step: checks the run's settings, switches the per-subject
// files when the subject changed, and decides against the previous pass how
// much work must be redone: a new scan, a new search, or only a trim of the
// anagrams already kept.
#include <algorithm>
#include <climits>

#include "engine/anagram_engine.h"
#include "engine/base/letter_fold.h"
#include "engine/words/score_percent.h"

namespace quorlax {

namespace {

constexpr std::int32_t kNoScoreLimit = INT32_MAX;

constexpr char kZeroWordsMessage[] =
    "Limiting the number of words to zero is guaranteed to produce no anagrams at all. Switch "
    "the Maximum words flag off or set the number of words higher.";
constexpr char kZeroKeepMessage[] = "Keeping zero anagrams will not achieve anything useful.";
constexpr char kNoSourceMessage[] =
    "With the lexicon switched off and no custom dictionaries selected finding anagrams is "
    "impossible. Select one or more custom dictionaries or switch the \"Use custom dictionaries "
    "only\" flag off.";

bool AnySelected(const DictionaryList& list) {
    for (const auto& dictionary : list.entries) {
        if (dictionary.selected)
            return true;
    }
    return false;
}

}  // namespace

StepResult AnagramEngine::InputPass() {
    auto fail = [this](std::string_view text) {
        messageText = text;
        targetStage = Stage::Input;
        return StepResult::Failed;
    };
    if (settings.maxWords && settings.maxWordsCount == 0)
        return fail(kZeroWordsMessage);
    if (settings.keepCount == 0)
        return fail(kZeroKeepMessage);
    if (settings.customOnly && !AnySelected(dictionaries))
        return fail(kNoSourceMessage);

    foldedSubject = FoldLetters(subject.View());
    subjectCounts = LetterCounts::Of(subject.View());
    distinctLetters = subjectCounts.Distinct();
    const std::int64_t signature = dictionaries.SelectionSignature();
    dictionaryBytes_ = static_cast<std::int64_t>(dictionaries.SelectedBytes());

    std::string failure;
    if (!SwitchSubjectFiles(failure))
        return fail(failure);

    SetStage(Stage::Word);
    const bool rescan = NeedsRescan();
    const bool research = !rescan && NeedsResearch();
    const bool pressureChanged = settings.pressure != snapshot_.settings.pressure;
    if (WordLimitTightened() && !compulsoryWords.empty())
        ReleaseAllCompulsory();

    // A change of word filters refilters the subwords, as a change of
    // compulsory words does: the search is prepared again, nothing rescanned.
    if (const WordFilter filter(settings, neverUse); filter != wordFilter_) {
        if (rescan) {
            wordFilter_ = filter;  // the scan filters as it stores
        } else {
            ApplyWordFilters();
        }
    }

    snapshot_.settings = settings;
    snapshot_.subject = subject.Str();
    snapshot_.subjectCounts = subjectCounts;
    snapshot_.dictionarySignature = signature;

    if (rescan) {
        // The index refers to the subwords, so it goes before them.
        DiscardIndex();
        ClearSubwords();
        compulsoryCounts.fill(0);
        compulsoryLetters = LetterCounts{};
        compulsoryScoreSum = 0;
        ClearScanState();
        rescanDone = true;
        ResetSearchResults();
        lastInputDecision_ = InputDecision::Rescan;
    } else if (research) {
        BeginNewSearch();
        lastInputDecision_ = InputDecision::Research;
    } else {
        TrimKeptAnagrams();
        // The search goes on where it was, at the pressure now asked for.
        if (pressureChanged)
            control.currentPressure = SettingPressure();
        // A search the user aborted is taken up again from its beginning.
        RestartAbortedSearch();
        lastInputDecision_ = InputDecision::Trim;
        return StepResult::StageChanged;
    }
    ClearWeededAnagramLinks();
    return StepResult::StageChanged;
}

// Saves what changed under the old subject's key before the lists are
// released. A failed save stops the pass with its message and keeps the lists
// and the old key, so nothing is lost unseen; asking again for the same new
// subject releases them, since the user has been told.
bool AnagramEngine::SwitchSubjectFiles(std::string& failure) {
    std::string key = SubjectKey(subject.View());
    if (key != subjectKey_) {
        if (saveSubjectFiles && failedSaveKey_ != key) {
            const bool saved = (WeededListClean() || SaveWeeded()) &&
                               (subwordChanges.Clean() || SaveSubwordChanges());
            if (!saved) {
                failedSaveKey_ = key;
                failure = messageText.Str();
                return false;
            }
        }
        failedSaveKey_.clear();
        ReleaseWeeded();
        subwordChanges.Release();
        subjectKey_ = std::move(key);
        // A refused file (a link, a FIFO) stops the pass once with its
        // reason; asking again goes on without it.
        weededRead_ = settings.includeWeeded;
        changesRead_ = settings.useSubwordChanges;
        if (weededRead_ && !LoadWeeded() && ReadRefused())
            failure = messageText.Str();
        if (changesRead_ && !LoadSubwordChanges() && ReadRefused())
            failure = messageText.Str();
        return failure.empty();
    }
    // The same subject with an option switched back on: its file comes back.
    if (settings.useSubwordChanges && !changesRead_) {
        changesRead_ = true;
        if (!RefreshSubwordChanges()) {
            failure = messageText.Str();
            return false;
        }
    }
    changesRead_ = settings.useSubwordChanges;
    if (!settings.includeWeeded) {
        weededRead_ = false;
        // Entries weeded since the last save are the user's work: they reach
        // the file before the list leaves memory. A failed save keeps the
        // list, so that the next save (a subject change, the engine's end)
        // can still write it.
        if (saveSubjectFiles && !WeededListClean() && !SaveWeeded())
            return true;
        ReleaseWeeded();
    } else if (!weededRead_) {
        weededRead_ = true;
        if (WeededListClean() && !LoadWeeded() && ReadRefused()) {
            failure = messageText.Str();
            return false;
        }
    }
    return true;
}

bool AnagramEngine::NeedsRescan() const {
    const RunSettings& now = settings;
    const RunSettings& was = snapshot_.settings;
    if (subjectCounts != snapshot_.subjectCounts)
        return true;
    if (now.shuffle != was.shuffle || now.genderMale != was.genderMale ||
        now.genderFemale != was.genderFemale || now.plural != was.plural ||
        now.emphasisSatire != was.emphasisSatire || now.emphasisFlattery != was.emphasisFlattery ||
        now.emphasisMix != was.emphasisMix || now.droppedH != was.droppedH ||
        now.vulgar != was.vulgar || now.customOnly != was.customOnly ||
        now.interjections != was.interjections || now.british != was.british ||
        now.american != was.american || now.useSubwordChanges != was.useSubwordChanges) {
        return true;
    }
    if (now.offensiveSecondTier != was.offensiveSecondTier && !now.vulgar)
        return true;
    if (dictionaries.SelectionSignature() != snapshot_.dictionarySignature)
        return true;
    // The shuffle bonus compares words with the subject's own letter runs.
    if (now.shuffle && NormalisedSubject(subject.View()) != NormalisedSubject(snapshot_.subject)) {
        return true;
    }
    return false;
}

bool AnagramEngine::NeedsResearch() const {
    const RunSettings& now = settings;
    const RunSettings& was = snapshot_.settings;
    if (was.minQuality && (!now.minQuality || now.minQualityPercent < was.minQualityPercent)) {
        return true;
    }
    if (was.timeLimit && thresholdBelowWorst &&
        (!now.timeLimit || now.timeLimitSeconds > was.timeLimitSeconds)) {
        return true;
    }
    if (now.keepCount > was.keepCount)
        return true;
    if (now.maxWords != was.maxWords ||
        (now.maxWords && was.maxWords && now.maxWordsCount != was.maxWordsCount)) {
        return true;
    }
    return now.includeArchive != was.includeArchive || now.includeWeeded != was.includeWeeded ||
           now.ignoreApostrophes != was.ignoreApostrophes || now.senseScoring != was.senseScoring;
}

// Only a limit in force can be tightened: a lower count with the limit
// switched off keeps every compulsory word valid.
bool AnagramEngine::WordLimitTightened() const {
    const RunSettings& now = settings;
    const RunSettings& was = snapshot_.settings;
    if (!now.maxWords)
        return false;
    return !was.maxWords || now.maxWordsCount < was.maxWordsCount;
}

// Fewer anagrams or a higher minimum quality need no new search: the kept
// list is cut to the new settings and the search may resume with them.
void AnagramEngine::TrimKeptAnagrams() {
    const std::int32_t limit =
        settings.minQuality ? PercentToScore(settings.minQualityPercent) : kNoScoreLimit;
    scoreThreshold = std::min(scoreThreshold, limit);
    bool removed = false;
    while (keptAnagrams.Count() > settings.keepCount) {
        keptAnagrams.RemoveWorst();
        removed = true;
    }
    if (keptAnagrams.Count() > 0 && scoreThreshold >= keptAnagrams.WorstScore()) {
        scoreThreshold = keptAnagrams.WorstScore() - 1;
    }
    keptAnagrams.SetCapacity(settings.keepCount);
    while (keptAnagrams.Count() > 0 && keptAnagrams.WorstScore() > limit) {
        keptAnagrams.RemoveWorst();
        removed = true;
    }
    if (removed)
        RefreshKeptTexts();
}

}  // namespace quorlax
