// Reads how often words are used, by part of speech, from the tagged
// newspaper corpus word list of the Debian package festlex-poslex
// (wsj.wp39.poslexR): per word and tag the log-probability of the word given
// the tag, from which the counts are recovered.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>

namespace quorlax::lexicon_build {

// The tags of the corpus gathered into the readings of the lexicon.
enum class UsageReading {
    kNoun = 0,     // NN
    kPlural,       // NNS
    kName,         // NNP, NNPS
    kVerb,         // VB, VBP
    kVerbThird,    // VBZ
    kVerbIng,      // VBG
    kVerbPast,     // VBD, VBN
    kAdjective,    // JJ, JJR, JJS
    kAdverb,       // RB, RBR, RBS, RP
    kPreposition,  // IN, TO
    kOther,        // pronouns, determiners, numbers, symbols...
};
inline constexpr int kUsageReadingCount = 11;

struct WordUsage {
    std::array<double, kUsageReadingCount> counts{};  // times seen per reading

    double Total() const;
    double Of(UsageReading reading) const { return counts[static_cast<int>(reading)]; }
};

class UsageCounts {
  public:
    // The word's counts, all its spellings by case together; nullptr if unseen.
    const WordUsage* Find(const std::string& key) const;
    // Times per million running words of the corpus.
    double PerMillion(double count) const { return tokens_ > 0 ? count * 1e6 / tokens_ : 0; }
    bool Empty() const { return words_.empty(); }

    friend bool ReadUsageCounts(const std::filesystem::path&, UsageCounts*, std::string*);

  private:
    std::map<std::string, WordUsage> words_;  // lexicon keys
    double tokens_ = 0;
};

// Fails with a message naming the file when it cannot be read or holds no word.
bool ReadUsageCounts(const std::filesystem::path& file, UsageCounts* counts, std::string* error);

}  // namespace quorlax::lexicon_build
