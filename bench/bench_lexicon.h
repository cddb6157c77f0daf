// The lexicon the benchmarks read: the file named by QUORLAX_BENCH_LEXICON
// when set (scripts/bench points it at the built yak.dat), else a stand-in
// built once from the system word list, so the benchmarks run anywhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorlax::bench {

struct BenchLexicon {
    std::string path;  // a file holding the image (a temporary one for the stand-in)
    std::vector<std::uint8_t> image;
    bool standIn = false;
};

const BenchLexicon& GetBenchLexicon();

}  // namespace quorlax::bench
