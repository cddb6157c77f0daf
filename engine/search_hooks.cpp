// The Search stage's operations as Step calls them.
//
// PLACEHOLDERS: the anagram search itself (letter order, preparation, the
// walk, the search control, the archive step and the panel texts) is not in
// this version. ComputeLetterOrder refuses with kSearchUnavailableMessage and
// sends the run back to the Word stage, so no step claims a search it did
// not make. The other operations do only the bookkeeping named beside them.
#include "engine/anagram_engine.h"

namespace quorlax {

// Returned to the Word stage, since the subwords are all there is.
bool AnagramEngine::ComputeLetterOrder(std::string& message, Stage& returnStage) {
    message = kSearchUnavailableMessage;
    returnStage = Stage::Word;
    return false;
}

bool AnagramEngine::BuildIndexSlice(std::string& message) {
    message = kSearchUnavailableMessage;
    return false;
}

// Nothing is built yet, so discarding is only the flags.
void AnagramEngine::DiscardIndex() {
    orderDone = false;
    indexBuilt = false;
}

void AnagramEngine::StartSearch() {}

void AnagramEngine::SearchSlice() {}

// Empties the kept anagrams, bounds them by keepCount and forgets the
// archive step; the panel texts and the starting threshold come with the
// search.
void AnagramEngine::ResetSearchResults() {
    keptAnagrams.Reset(settings.keepCount);
    anagramsFound = 0;
    archiveDone = false;
    thresholdBelowWorst = false;
}

StepResult AnagramEngine::SearchStep() {
    messageText = kSearchUnavailableMessage;
    targetStage = Stage::Word;
    SetStage(Stage::Word);
    return StepResult::Failed;
}

void AnagramEngine::FirstSearchStart() {
    StartSearch();
}

void AnagramEngine::RefreshKeptTexts() {}

void AnagramEngine::RefreshIndexScores() {}

}  // namespace quorlax
