// quorlax-lexicon-builder: builds the lexicon file yak.dat from the SCOWL
// word lists, WordNet and the curated lists of data/lexicon, and writes a
// header with the file's size for the loader's check.
//
//   quorlax-lexicon-builder --scowl DIR --wordnet DIR --lists DIR
//       --output yak.dat --size-header lexicon_size.h
//       [--entries entries.txt] [--report] [--list-unclassified N]
//   quorlax-lexicon-builder --wordnet DIR --cluster WORD[,WORD...]
//       prints WordNet's adjective clusters around the words: the seeds of
//       the flattering and satirical lists.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "curated_lists.h"
#include "lexicon_assembly.h"
#include "lexicon_file.h"
#include "lexicon_report.h"
#include "scowl_reader.h"
#include "wordnet_reader.h"

namespace {

using namespace quorlax::lexicon_build;

int Fail(const std::string& message) {
    std::cerr << "quorlax-lexicon-builder: " << message << "\n";
    return 1;
}

int PrintClusters(const std::string& folder, const std::string& words) {
    WordNet wordNet;
    std::string error;
    if (!ReadWordNet(folder, &wordNet, &error)) {
        return Fail(error);
    }
    std::size_t start = 0;
    while (start <= words.size()) {
        const auto comma = words.find(',', start);
        const std::string word = words.substr(start, comma - start);
        std::string key;
        for (char c : word) {
            key += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        std::cout << word << ":";
        for (const auto& member : wordNet.AdjectiveCluster(key)) {
            std::cout << " " << member;
        }
        std::cout << "\n";
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    bool report = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--report") {
            report = true;
        } else if (arg.starts_with("--") && i + 1 < argc) {
            args[arg.substr(2)] = argv[++i];
        } else {
            return Fail("unexpected argument " + arg);
        }
    }
    if (args.contains("cluster") && args.contains("wordnet")) {
        return PrintClusters(args["wordnet"], args["cluster"]);
    }
    for (const char* needed : {"scowl", "wordnet", "lists", "output"}) {
        if (!args.contains(needed)) {
            return Fail(std::string("missing --") + needed);
        }
    }
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    AssemblyOptions options;
    ScowlLists scowl;
    if (!ReadScowl(args["scowl"], options.attestedSize, &scowl, &error)) {
        return Fail(error);
    }
    WordNet wordNet;
    if (!ReadWordNet(args["wordnet"], &wordNet, &error)) {
        return Fail(error);
    }
    std::vector<CuratedList> lists;
    if (!ReadCuratedLists(args["lists"], &lists, &error)) {
        return Fail(error);
    }
    EntryMap entries;
    AssemblyStats stats;
    if (!AssembleLexicon(scowl, wordNet, lists, options, &entries, &stats, &error)) {
        return Fail(error);
    }
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (const auto& [word, entry] : entries) {
        texts.push_back(EntryText(word, entry));
    }
    std::size_t bytes = 0;
    if (!WriteLexiconFile(texts, args["output"], &bytes, &error)) {
        return Fail(error);
    }
    if (args.contains("size-header") &&
        !WriteSizeHeader(args["size-header"], "kRecordedLexiconSize", bytes, &error)) {
        return Fail(error);
    }
    if (args.contains("entries") && !WriteEntryTexts(texts, args["entries"], &error)) {
        return Fail(error);
    }
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const auto& warning : stats.warnings) {
        std::cerr << "quorlax-lexicon-builder: warning: " << warning << "\n";
    }
    std::printf("yak.dat: %zu entries, %zu bytes, %.1f s\n", texts.size(), bytes, seconds);
    if (report) {
        std::cout << "WordNet phrases: " << stats.wordNetPhrases
                  << ", their inflected forms: " << stats.inflectedPhrases
                  << ", WordNet hyphenated words: " << stats.wordNetCompounds << "\n";
        const int limit =
            args.contains("list-unclassified") ? std::stoi(args["list-unclassified"]) : 40;
        PrintReport(CountEntries(texts), limit, std::cout);
    }
    return 0;
}
