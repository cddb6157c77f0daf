#include "bench_lexicon.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/lexicon/lexicon_writer.h"

namespace quorlax::bench {
namespace {

namespace fs = std::filesystem;

// Sorted capitals with plausible codes: the shape of the real lexicon, and so
// its prefix sharing, if not its size.
std::vector<std::uint8_t> BuildStandIn() {
    std::ifstream in("/usr/share/dict/words");
    std::vector<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        std::string word;
        bool ok = !line.empty();
        for (char c : line) {
            if (c >= 'a' && c <= 'z')
                word += static_cast<char>(c - 'a' + 'A');
            else if ((c >= 'A' && c <= 'Z') || c == '\'' || c == '-')
                word += c;
            else
                ok = false;
        }
        if (ok)
            words.push_back(word);
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    static const char* const kCodes[] = {"N", "p", "A", "VN", "T", "v", "Z", "NA"};
    std::mt19937 random(11);
    LexiconWriter writer;
    for (const auto& word : words) {
        const std::string entry = word + static_cast<char>('0' + random() % 10) + "#" +
                                  kCodes[random() % std::size(kCodes)];
        writer.Add(entry);
    }
    return writer.Finish();
}

BenchLexicon Make() {
    BenchLexicon lexicon;
    if (const char* path = std::getenv("QUORLAX_BENCH_LEXICON"); path && *path) {
        std::ifstream in(path, std::ios::binary);
        lexicon.image.assign(std::istreambuf_iterator<char>(in), {});
        lexicon.path = path;
        if (!lexicon.image.empty())
            return lexicon;
    }
    lexicon.image = BuildStandIn();
    lexicon.standIn = true;
    std::error_code ec;
    lexicon.path =
        (fs::temp_directory_path(ec) / ("quorlax-bench-" + std::to_string(getpid()) + ".dat"))
            .string();
    std::ofstream(lexicon.path, std::ios::binary)
        .write(reinterpret_cast<const char*>(lexicon.image.data()),
               static_cast<std::streamsize>(lexicon.image.size()));
    static const std::string removeAtExit = lexicon.path;
    std::atexit([] {
        std::error_code ignored;
        fs::remove(removeAtExit, ignored);
    });
    return lexicon;
}

}  // namespace

const BenchLexicon& GetBenchLexicon() {
    static const BenchLexicon lexicon = Make();
    return lexicon;
}

}  // namespace quorlax::bench
