// Loading the per-subject files: a change file and a weed file of N distinct
// lines. Repeats are found by hash, so the time per line stays flat as N
// grows; a comparison with every earlier entry would grow with N.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/subword_change_list.h"
#include "engine/anagrams/weeded_list.h"

namespace quorlax {
namespace {

namespace fs = std::filesystem;

// The text of line `i`: distinct, in capitals, as a rating's text is.
std::string LineText(std::int64_t i) {
    std::string text;
    for (std::int64_t n = i + 1; n > 0; n /= 26)
        text += static_cast<char>('A' + n % 26);
    return text;
}

class ScratchFile {
  public:
    explicit ScratchFile(const std::string& name)
        : path_((fs::temp_directory_path() / (name + std::to_string(::getpid()))).string()) {}
    ~ScratchFile() {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

void BM_LoadChangeFile(benchmark::State& state) {
    ScratchFile file("quorlax_bench_swchange_");
    {
        std::ofstream out(file.Path(), std::ios::binary);
        for (std::int64_t i = 0; i < state.range(0); ++i)
            out << LineText(i) << '#' << i % 256 << '\n';
    }
    for (auto _ : state) {
        SubwordChangeList list;
        list.Load(file.Path(), false);
        benchmark::DoNotOptimize(list.Entries().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadChangeFile)
    ->Arg(20'000)
    ->Arg(100'000)
    ->Arg(2'000'000)
    ->Unit(benchmark::kMillisecond);

// Every line an anagram of the subject, as when one subject was weeded long:
// each is a different arrangement of the same letters.
void BM_LoadWeedFile(benchmark::State& state) {
    ScratchFile file("quorlax_bench_weed_");
    const std::string subject = "abcdefghijklmnop";
    {
        std::ofstream out(file.Path(), std::ios::binary);
        std::string line = subject;
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            std::next_permutation(line.begin(), line.end());
            out << line << '\n';
        }
    }
    for (auto _ : state) {
        WeededList list;
        list.Load(file.Path(), subject);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadWeedFile)
    ->Arg(20'000)
    ->Arg(100'000)
    ->Arg(2'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorlax
