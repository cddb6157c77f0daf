// ArrangeWords, which the search runs for every word combination that passes
// the cheaper tests. Up to five words it tries every order; from six on it
// samples a fixed number, so the cost per word count shows where the search's
// time per combination goes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/words/arrange_words.h"

namespace quorlax {
namespace {

// A mix of the part-of-speech sets lexicon words carry: nouns that are also
// verbs, adjectives, plurals, an article, an adverb.
struct Sample {
    const char* text;
    std::uint32_t partsOfSpeech;
};
constexpr Sample kSamples[] = {
    {"CLEAN", pos::kAdjective | pos::kVerbBase | pos::kAdverb},
    {"STREET", pos::kNoun},
    {"WEST", pos::kNoun | pos::kAdjective | pos::kAdverb},
    {"OWNS", pos::kTransThird},
    {"A", pos::kIndefiniteArticle},
    {"RATS", pos::kPluralNoun | pos::kVerbThird},
    {"TALL", pos::kAdjective},
    {"LATER", pos::kAdverb | pos::kComparative},
    {"RUN", pos::kNoun | pos::kVerbBase | pos::kVerbPast},
    {"OF", pos::kPreposition},
};

std::vector<WordProfile> Profiles(int count) {
    std::vector<WordProfile> profiles;
    for (int i = 0; i < count; ++i) {
        const Sample& s = kSamples[i % std::size(kSamples)];
        profiles.push_back(MakeWordProfile(s.partsOfSpeech, s.text));
    }
    return profiles;
}

void BM_ArrangeWords(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto profiles = Profiles(count);
    std::vector<const WordProfile*> pointers;
    for (const auto& p : profiles)
        pointers.push_back(&p);
    std::int64_t combinations = 0;
    for (auto _ : state) {
        Arrangement result;
        ArrangeWords(pointers.data(), count, result);
        combinations += result.iterations;
        benchmark::DoNotOptimize(result.cost);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["combinations"] =
        benchmark::Counter(static_cast<double>(combinations) / state.iterations());
}
BENCHMARK(BM_ArrangeWords)->DenseRange(2, 8)->Arg(10)->Arg(15);

// The Subword entry point, which derives the profiles on every call.
void BM_ArrangeSubwords(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Subword> words(count);
    std::vector<const Subword*> pointers;
    for (int i = 0; i < count; ++i) {
        const Sample& s = kSamples[i % std::size(kSamples)];
        words[i].text = s.text;
        words[i].partsOfSpeech = s.partsOfSpeech;
    }
    for (const auto& w : words)
        pointers.push_back(&w);
    for (auto _ : state) {
        Arrangement result;
        ArrangeWords(pointers.data(), count, result);
        benchmark::DoNotOptimize(result.cost);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ArrangeSubwords)->Arg(3)->Arg(6);

}  // namespace
}  // namespace quorlax
