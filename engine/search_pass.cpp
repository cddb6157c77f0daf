// The Search pass of Step: the letter order, the search preparation in
// slices, the archive step, then one search step per call.
#include "engine/anagram_engine.h"

namespace quorlax {

StepResult AnagramEngine::SearchPass() {
    std::string message;
    if (!orderDone) {
        Stage returnStage = Stage::Word;
        if (!ComputeLetterOrder(message, returnStage)) {
            messageText = message;
            targetStage = returnStage;
            SetStage(Stage::Word);
            return StepResult::Failed;
        }
        return StepResult::MoreWork;
    }
    if (!indexBuilt) {
        if (!BuildIndexSlice(message)) {
            messageText = message;
            targetStage = Stage::Word;
            SetStage(Stage::Word);
            return StepResult::Failed;
        }
        if (indexBuilt)
            FirstSearchStart();
        return StepResult::MoreWork;
    }
    if (settings.includeArchive && !archiveDone)
        return ArchiveStep();
    return SearchStep();
}

}  // namespace quorlax
