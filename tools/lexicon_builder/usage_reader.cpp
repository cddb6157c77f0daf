#include "usage_reader.h"

#include <cmath>
#include <fstream>
#include <utility>
#include <vector>

namespace quorlax::lexicon_build {
namespace {

// Proper nouns are names, another word than the common noun they spell.
UsageReading ReadingOfTag(const std::string& tag) {
    static const std::map<std::string, UsageReading> kReadings = {
        {"nn", UsageReading::kNoun},        {"nns", UsageReading::kPlural},
        {"nnp", UsageReading::kName},       {"nnps", UsageReading::kName},
        {"vb", UsageReading::kVerb},        {"vbp", UsageReading::kVerb},
        {"vbz", UsageReading::kVerbThird},  {"vbg", UsageReading::kVerbIng},
        {"vbd", UsageReading::kVerbPast},   {"vbn", UsageReading::kVerbPast},
        {"jj", UsageReading::kAdjective},   {"jjr", UsageReading::kAdjective},
        {"jjs", UsageReading::kAdjective},  {"rb", UsageReading::kAdverb},
        {"rbr", UsageReading::kAdverb},     {"rbs", UsageReading::kAdverb},
        {"rp", UsageReading::kAdverb},      {"in", UsageReading::kPreposition},
        {"to", UsageReading::kPreposition},
    };
    const auto it = kReadings.find(tag);
    return it == kReadings.end() ? UsageReading::kOther : it->second;
}

// A line is ("word" ((tag logp) (tag logp) ) () ); the word may hold any
// character but a double quote.
bool ParseLine(const std::string& line, std::string* word,
               std::vector<std::pair<std::string, double>>* tags) {
    if (line.size() < 4 || line[0] != '(' || line[1] != '"') {
        return false;
    }
    const auto close = line.find('"', 2);
    if (close == std::string::npos) {
        return false;
    }
    *word = line.substr(2, close - 2);
    tags->clear();
    std::size_t at = line.find("((", close);
    if (at == std::string::npos) {
        return false;
    }
    ++at;
    while (true) {
        const auto open = line.find('(', at);
        const auto end = line.find(')', at);
        if (open == std::string::npos || end == std::string::npos || end < open) {
            break;
        }
        const std::string pair = line.substr(open + 1, end - open - 1);
        const auto space = pair.find(' ');
        if (space == std::string::npos) {
            return false;
        }
        try {
            tags->emplace_back(pair.substr(0, space), std::stod(pair.substr(space + 1)));
        } catch (...) {
            return false;
        }
        at = end + 1;
    }
    return !tags->empty();
}

// Letters, apostrophes and hyphens only, in capitals; empty when the word is
// not of that shape (numbers, punctuation).
std::string KeyOf(const std::string& word) {
    std::string key;
    for (char c : word) {
        if (c >= 'a' && c <= 'z') {
            key += static_cast<char>(c - 'a' + 'A');
        } else if ((c >= 'A' && c <= 'Z') || c == '\'' || c == '-') {
            key += c;
        } else {
            return {};
        }
    }
    return key.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos ? std::string()
                                                                                : key;
}

}  // namespace

double WordUsage::Total() const {
    double total = 0;
    for (double c : counts) {
        total += c;
    }
    return total;
}

const WordUsage* UsageCounts::Find(const std::string& key) const {
    const auto it = words_.find(key);
    return it == words_.end() ? nullptr : &it->second;
}

bool ReadUsageCounts(const std::filesystem::path& file, UsageCounts* counts, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "Couldn't open " + file.string();
        return false;
    }
    struct Parsed {
        std::string key;
        std::vector<std::pair<std::string, double>> tags;
    };
    std::vector<Parsed> lines;
    // The rarest word of a tag was seen once, so a tag's size is the inverse
    // of its smallest probability, and a count is probability times size.
    std::map<std::string, double> smallest;
    std::string line;
    std::string word;
    std::vector<std::pair<std::string, double>> tags;
    while (std::getline(in, line)) {
        if (!ParseLine(line, &word, &tags)) {
            continue;
        }
        for (const auto& [tag, logp] : tags) {
            auto [it, added] = smallest.try_emplace(tag, logp);
            if (!added && logp < it->second) {
                it->second = logp;
            }
        }
        if (std::string key = KeyOf(word); !key.empty()) {
            lines.push_back({std::move(key), tags});
        }
    }
    if (lines.empty()) {
        *error = file.string() + " holds no tagged word";
        return false;
    }
    counts->words_.clear();
    counts->tokens_ = 0;
    for (const auto& [tag, logp] : smallest) {
        counts->tokens_ += std::exp(-logp);
    }
    for (const auto& parsed : lines) {
        WordUsage& usage = counts->words_[parsed.key];
        for (const auto& [tag, logp] : parsed.tags) {
            usage.counts[static_cast<int>(ReadingOfTag(tag))] += std::exp(logp - smallest.at(tag));
        }
    }
    return true;
}

}  // namespace quorlax::lexicon_build
