// The Word pass of Step: scan slices until the lexicon and the selected
// dictionaries have been read, then the hand-over to the Search stage.
#include "engine/anagram_engine.h"

namespace quorlax {

StepResult AnagramEngine::WordPass() {
    if (!ScanComplete()) {
        const StepResult result = ScanSlice();
        if (result == StepResult::Failed)
            return result;
        UpdateWordProgress();
        if (ScanComplete() && settings.useSubwordChanges && ApplySubwordChanges()) {
            // Saved re-ratings can touch any row: have the lists redrawn whole.
            earliestByRating = byRating_.First() ? byRating_.First()->Payload() : nullptr;
            earliestAlphabetical =
                alphabetical_.First() ? alphabetical_.First()->Payload() : nullptr;
        }
        return StepResult::MoreWork;
    }
    if (targetStage <= Stage::Word)
        return StepResult::Done;

    SetStage(Stage::Search);
    abortRequested = false;
    if (compulsoryChanged) {
        DiscardIndex();
        ResetSearchResults();
        compulsoryChanged = false;
        rescanDone = false;
    } else if (rescanDone) {
        BeginNewSearch();
        rescanDone = false;
    }
    return StepResult::StageChanged;
}

void AnagramEngine::UpdateWordProgress() {
    const std::int64_t done = static_cast<std::int64_t>(dictionaryReader_.BytesRead()) +
                              static_cast<std::int64_t>(lexicon_.Position());
    const std::int64_t total = dictionaryBytes_ + static_cast<std::int64_t>(lexicon_.Size());
    if (done >= total) {
        wordProgress = 100;
    } else {
        wordProgress = static_cast<std::int32_t>((done * 100 + total / 2) / total);
    }
}

}  // namespace quorlax
