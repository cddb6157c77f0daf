// SetSubject and then Step to completion on arbitrary subjects, against the
// small fixed lexicon. The first byte picks run settings; the rest (at most
// 200 bytes) is the subject. The clock moves 10 ms at every reading and the run
// has a time limit of 1 s; a search still going at 2 s of clock time is
// aborted, as a user would, and must then end within a bounded number of
// steps, so every input ends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/clock.h"
#include "fuzz_check.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorlax;
    if (size == 0 || size > 201)
        return -1;  // not kept in the corpus
    const std::uint8_t flags = data[0];
    const std::string_view subject(reinterpret_cast<const char*>(data + 1), size - 1);

    ManualClock clock(10);
    auto engine = fuzz::MakeEngine(clock);
    RunSettings& s = engine->settings;
    s.droppedH = flags & 0x01;
    s.maxWords = flags & 0x02;
    s.maxWordsCount = 2 + (flags >> 6);
    s.keepCount = (flags & 0x04) ? 3 : 150;
    s.vulgar = flags & 0x08;
    s.minQuality = flags & 0x10;
    s.interjections = !(flags & 0x20);
    s.timeLimit = true;
    s.timeLimitSeconds = 1;

    std::string message;
    if (!engine->SetSubject(subject, &message)) {
        FUZZ_CHECK(!message.empty());
        return 0;
    }
    engine->targetStage = Stage::Search;
    // After Abort the threshold falls by one a step, to 0 within about a
    // thousand steps; then the walk still has to pass over what is left, with
    // nothing getting through. At two clock readings a slice that can take
    // thousands of steps, so the bound only tells a run-out from a hang.
    const StepResult result = fuzz::RunStepsWithAbort(*engine, clock, 2000, 100000);
    if (result == StepResult::Failed)
        FUZZ_CHECK(!engine->messageText.View().empty());
    fuzz::CheckEngineInvariants(*engine);
    FUZZ_CHECK(engine->keptAnagrams.Count() <= s.keepCount);
    return 0;
}
