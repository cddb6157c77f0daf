// quorlax-lexicon-report: decodes a lexicon file and prints its counts by
// rarity digit, part of speech and attribute, its phrases and the entries
// without any part of speech.
//
//   quorlax-lexicon-report yak.dat [--list-unclassified N] [--entries FILE]
//   quorlax-lexicon-report --wordnet DIR --cluster WORD[,WORD...]
//       prints WordNet's adjective clusters around the words: the seeds of
//       the flattering and satirical lists.

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/lexicon/lexicon.h"
#include "lexicon_file.h"
#include "lexicon_report.h"
#include "word_form.h"
#include "wordnet_reader.h"

namespace {

using namespace quorlax::lexicon_build;

int Fail(const std::string& message) {
    std::cerr << "quorlax-lexicon-report: " << message << "\n";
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
        std::cout << word << ":";
        for (const auto& member : wordNet.AdjectiveCluster(LexiconKey(word).value_or(""))) {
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
    std::map<std::string, std::string> options;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--") && i + 1 < argc) {
            options[arg.substr(2)] = argv[++i];
        } else if (!arg.starts_with("--") && file.empty()) {
            file = arg;
        } else {
            return Fail("unexpected argument " + arg);
        }
    }
    if (options.contains("cluster") && options.contains("wordnet")) {
        return PrintClusters(options["wordnet"], options["cluster"]);
    }
    if (file.empty()) {
        return Fail(
            "usage: quorlax-lexicon-report yak.dat [--list-unclassified N] [--entries FILE]");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Fail("Couldn't open " + file);
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    const std::size_t size = bytes.size();
    quorlax::Lexicon lexicon;
    lexicon.LoadImage(std::move(bytes));
    std::vector<std::string> texts;
    std::string entry;
    std::string messages;
    while (lexicon.NextLexiconEntry(entry, quorlax::kNoSkipLimit, messages) > 0) {
        texts.push_back(entry);
    }
    if (!messages.empty()) {
        std::cout << "Decoder messages: " << messages << "\n";
    }
    std::string error;
    if (options.contains("entries") && !WriteEntryTexts(texts, options["entries"], &error)) {
        return Fail(error);
    }
    std::cout << "File: " << file << ", " << size << " bytes\n";
    const int limit =
        options.contains("list-unclassified") ? std::stoi(options["list-unclassified"]) : 40;
    PrintReport(CountEntries(texts), limit, std::cout);
    return 0;
}
