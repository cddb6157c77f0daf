// The lexicon from file to entries: reading the image (the floor any scan
// stands on), decoding every entry, and decoding with the skip limit the way
// the scan drives it for subjects of different lengths.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench_lexicon.h"
#include "bench_subjects.h"
#include "engine/base/letter_counts.h"
#include "engine/lexicon/lexicon.h"

namespace quorlax {
namespace {

using bench::GetBenchLexicon;
using bench::SubjectOfLength;

void BM_LexiconReadImage(benchmark::State& state) {
    const auto& bench = GetBenchLexicon();
    for (auto _ : state) {
        Lexicon lexicon;
        std::string message;
        if (!lexicon.Load(bench.path, bench.image.size(), message))
            state.SkipWithError(message.c_str());
        benchmark::DoNotOptimize(lexicon.Size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.image.size()));
    state.counters["bytes"] = static_cast<double>(bench.image.size());
    state.SetLabel(bench.standIn ? "stand-in lexicon from /usr/share/dict/words" : bench.path);
}
BENCHMARK(BM_LexiconReadImage)->Unit(benchmark::kMicrosecond);

void BM_LexiconDecodeAll(benchmark::State& state) {
    const auto& bench = GetBenchLexicon();
    Lexicon lexicon;
    lexicon.LoadImage(bench.image);
    std::string out;
    std::string message;
    std::int64_t entries = 0;
    for (auto _ : state) {
        lexicon.Reset();
        while (lexicon.NextLexiconEntry(out, kNoSkipLimit, message) > 0)
            ++entries;
    }
    state.SetItemsProcessed(entries);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.image.size()));
    state.counters["entries"] = static_cast<double>(entries) / state.iterations();
}
BENCHMARK(BM_LexiconDecodeAll)->Unit(benchmark::kMicrosecond);

// The decode-and-fit loop of the scan without scoring or storing: each entry
// that runs out of a letter sets the skip limit for the next one.
void BM_LexiconSkipScan(benchmark::State& state) {
    const auto& bench = GetBenchLexicon();
    const std::string_view text = SubjectOfLength(static_cast<int>(state.range(0)));
    if (text.empty()) {
        state.SkipWithError("no subject of that length");
        return;
    }
    const LetterCounts subject = LetterCounts::Of(text);
    Lexicon lexicon;
    lexicon.LoadImage(bench.image);
    std::string out;
    std::string message;
    std::int64_t decoded = 0;
    std::int64_t fitting = 0;
    for (auto _ : state) {
        lexicon.Reset();
        int skipLimit = kNoSkipLimit;
        while (lexicon.NextLexiconEntry(out, skipLimit, message) > 0) {
            ++decoded;
            skipLimit = kNoSkipLimit;
            LetterCounts used;
            bool fits = true;
            for (std::size_t i = 0; i < out.size(); ++i) {
                const char c = out[i];
                if (c >= 'A' && c <= 'Z') {
                    if (++used.count[c - 'A'] > subject.count[c - 'A']) {
                        skipLimit = static_cast<int>(i);
                        fits = false;
                        break;
                    }
                } else if (c != ' ' && c != '\'' && c != '-') {
                    break;
                }
            }
            fitting += fits;
        }
    }
    state.counters["decoded"] = static_cast<double>(decoded) / state.iterations();
    state.counters["fitting"] = static_cast<double>(fitting) / state.iterations();
}
BENCHMARK(BM_LexiconSkipScan)->Arg(5)->Arg(15)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorlax
