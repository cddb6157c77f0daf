// The whole Word stage as a front end runs it: SetSubject, then Step until
// the scan is done, on the benchmark lexicon. Its time set against the time
// to read the image once (lexicon_bench.cpp) is the scan's cost above the
// physical floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "bench_lexicon.h"
#include "bench_subjects.h"
#include "engine/anagram_engine.h"
#include "engine/engine_start.h"

namespace quorlax {
namespace {

const std::string& ProgramFolder() {
    static const std::string folder = [] {
        std::error_code ec;
        auto path = std::filesystem::temp_directory_path(ec) /
                    ("quorlax-bench-program-" + std::to_string(getpid()));
        // The engine's start-up makes its folders inside.
        std::filesystem::create_directories(path, ec);
        static const std::filesystem::path removeAtExit = path;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit, ignored);
        });
        return path.string() + "/";
    }();
    return folder;
}

void BM_WordStage(benchmark::State& state) {
    const std::string_view subject = bench::SubjectOfLength(static_cast<int>(state.range(0)));
    if (subject.empty()) {
        state.SkipWithError("no subject of that length");
        return;
    }
    const auto& lexicon = bench::GetBenchLexicon();
    std::int64_t subwords = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<AnagramEngine>();
        EngineStart start;
        start.programDirectory = ProgramFolder();
        StartEngine(*engine, start);
        engine->saveSubjectFiles = false;
        engine->settings.includeArchive = false;
        engine->settings.includeWeeded = false;
        engine->settings.useSubwordChanges = false;
        engine->UseLexiconImage(lexicon.image);
        state.ResumeTiming();

        engine->SetSubject(subject);
        engine->targetStage = Stage::Word;
        StepResult result;
        do {
            result = engine->Step();
            ++steps;
        } while (result != StepResult::Done && result != StepResult::Failed);
        if (result == StepResult::Failed) {
            state.SkipWithError(std::string(engine->messageText.View()).c_str());
            break;
        }
        subwords += engine->subwordTotal;

        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["subwords"] = static_cast<double>(subwords) / state.iterations();
    state.counters["steps"] = static_cast<double>(steps) / state.iterations();
}
BENCHMARK(BM_WordStage)->Arg(5)->Arg(15)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorlax
