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

// What is done between two steps: nothing, as the command line does; the
// list's length and first row read, as the Word screen does; or the whole
// store refiltered, as the Word pass once did after every slice while a word
// filter was on.
enum class BetweenSteps { Nothing, ReadList, Refilter };

// A slice of `sliceMs` (0: the engine's own) sets how many slices the scan
// takes, and with them how often a refilter after each would run.
void RunWordStage(benchmark::State& state, bool filtersOn, BetweenSteps between,
                  std::int64_t sliceMs = 0) {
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
        if (filtersOn) {
            engine->settings.minWordLength = true;
            engine->settings.minWordLengthCount = 3;
            engine->settings.noNames = true;
        }
        engine->UseLexiconImage(lexicon.image);
        if (sliceMs > 0)
            engine->timeSlice = sliceMs;
        state.ResumeTiming();

        engine->SetSubject(subject);
        engine->targetStage = Stage::Word;
        StepResult result;
        do {
            result = engine->Step();
            ++steps;
            if (between == BetweenSteps::ReadList)
                benchmark::DoNotOptimize(engine->SubwordAt(engine->SubwordCount()));
            if (between == BetweenSteps::Refilter && result == StepResult::MoreWork)
                engine->RecomputeCompulsory();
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

void BM_WordStage(benchmark::State& state) {
    RunWordStage(state, false, BetweenSteps::Nothing);
}
BENCHMARK(BM_WordStage)->Arg(5)->Arg(15)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

// A minimum word length and no names: each subword filtered once as it is
// stored, beside the same scan refiltering the whole store after every slice;
// arguments: subject letters, slice in ms (20 is the engine's).
void BM_WordStageFiltered(benchmark::State& state) {
    RunWordStage(state, true, BetweenSteps::Nothing, state.range(1));
}
void BM_WordStageFilteredListRead(benchmark::State& state) {
    RunWordStage(state, true, BetweenSteps::ReadList, state.range(1));
}
void BM_WordStageFilteredRefiltering(benchmark::State& state) {
    RunWordStage(state, true, BetweenSteps::Refilter, state.range(1));
}
void FilteredCases(benchmark::internal::Benchmark* bench) {
    bench->Args({30, 20})->Args({60, 20})->Args({60, 5})->Args({60, 1});
    bench->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_WordStageFiltered)->Apply(FilteredCases);
BENCHMARK(BM_WordStageFilteredListRead)->Apply(FilteredCases);
BENCHMARK(BM_WordStageFilteredRefiltering)->Apply(FilteredCases);

}  // namespace
}  // namespace quorlax
