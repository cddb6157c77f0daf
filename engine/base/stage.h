// The stages of a run and the result codes of one engine step.
// Shared by the engine and every front end; no dependencies.
#pragma once

namespace quorlax {

enum class Stage : int { Input = 1, Word = 2, Search = 3, Weed = 4 };

// What the caller of AnagramEngine::Step does next.
enum class StepResult : int {
    StageChanged = 1,  // show the screen of the new stage and step again
    Failed = 2,        // show messageText and the screen of targetStage; stop stepping
    MoreWork = 3,      // step again
    Done = 4,          // nothing more to do for targetStage; stop stepping
};

}  // namespace quorlax
