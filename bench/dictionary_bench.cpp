// Reading a large custom dictionary: the 10 MB file of one-line phrase
// entries that the dictionary tests read for their behaviour.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/lexicon/custom_dictionary.h"

namespace quorlax {
namespace {

namespace fs = std::filesystem;

// A folder holding big.txt for as long as the benchmark runs.
class BigDictionary {
  public:
    BigDictionary() {
        folder_ =
            fs::temp_directory_path() / ("quorlax_dictionary_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        std::string content;
        while (content.size() < 10'000'000)
            content += "wordnumber" + std::to_string(lines_++) + " phrase,Np,SG,3\n";
        bytes_ = content.size();
        if (std::FILE* file = std::fopen((folder_ / "big.txt").c_str(), "wb")) {
            std::fwrite(content.data(), 1, content.size(), file);
            std::fclose(file);
        }
    }
    ~BigDictionary() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string Folder() const { return folder_.string() + "/"; }
    int Lines() const { return lines_; }
    std::size_t Bytes() const { return bytes_; }

  private:
    fs::path folder_;
    int lines_ = 0;
    std::size_t bytes_ = 0;
};

void BM_DictionaryReadLarge(benchmark::State& state) {
    const BigDictionary big;
    DictionaryList list;
    PopulateDictionaryList(big.Folder(), list);
    if (list.entries.empty()) {
        state.SkipWithError("could not write the dictionary");
        return;
    }
    list.entries[0].selected = true;
    std::string out;
    std::string message;
    std::int64_t entries = 0;
    for (auto _ : state) {
        DictionaryReader reader;
        while (!reader.AllRead()) {
            if (reader.NextDictionaryEntry(list, out, message))
                ++entries;
        }
    }
    state.SetItemsProcessed(entries);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * big.Bytes()));
    state.counters["entries"] =
        static_cast<double>(entries) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DictionaryReadLarge)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorlax
