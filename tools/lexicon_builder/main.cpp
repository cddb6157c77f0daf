// quorlax-lexicon-builder: builds the lexicon file yak.dat from the SCOWL
// word lists, WordNet and the curated lists of data/lexicon, and writes a
// header with the file's size for the loader's check.
//
//   quorlax-lexicon-builder --scowl DIR --wordnet DIR --lists DIR
//       --output yak.dat --size-header lexicon_size.h
//       [--usage wsj.wp39.poslexR] [--entries entries.txt]
// quorlax-lexicon-report prints what the file holds.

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
#include "scowl_reader.h"
#include "usage_reader.h"
#include "wordnet_reader.h"

namespace {

using namespace quorlax::lexicon_build;

int Fail(const std::string& message) {
    std::cerr << "quorlax-lexicon-builder: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--") && i + 1 < argc) {
            args[arg.substr(2)] = argv[++i];
        } else {
            return Fail("unexpected argument " + arg);
        }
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
    UsageCounts usage;
    if (args.contains("usage")) {
        if (!ReadUsageCounts(args["usage"], &usage, &error)) {
            return Fail(error);
        }
        options.usage = &usage;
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
    std::printf(
        "yak.dat: %zu entries (%d WordNet phrases, %d of their forms, %d WordNet compounds; "
        "%d of the rarest and %d unused rare words left out), %zu bytes, %.1f s\n",
        texts.size(), stats.wordNetPhrases, stats.inflectedPhrases, stats.wordNetCompounds,
        stats.rarestWords, stats.unusedRareWords, bytes, seconds);
    return 0;
}
