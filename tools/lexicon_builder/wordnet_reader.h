// Reads WordNet 3.0 from the Debian packages wordnet-base and
// wordnet-sense-index: the index.* and data.* files, the morphological
// exception lists *.exc and the sense tag counts of index.sense.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quorlax::lexicon_build {

// WordNet's four syntactic categories, in the order of its file names.
enum class WordNetPos { kNoun = 0, kVerb = 1, kAdjective = 2, kAdverb = 3 };
inline constexpr int kWordNetPosCount = 4;

struct LemmaSense {
    std::uint32_t synset = 0;  // offset in data.<pos>
    int tagCount = 0;          // times tagged in the semantic concordance
};

struct WordNetLemma {
    // Senses per category, most frequent first (as index.<pos> lists them).
    std::array<std::vector<LemmaSense>, kWordNetPosCount> senses;
    bool lowerForm = false;  // spelt in lower case in some synset
    bool upperForm = false;  // spelt with a capital in some synset (a name)

    bool Has(WordNetPos pos) const { return !senses[static_cast<int>(pos)].empty(); }
    int TagCount(WordNetPos pos) const;
    int TagCount() const;
};

struct Synset {
    int lexFile = 0;                      // lexicographer file number, e.g. 5 noun.animal
    std::vector<std::string> words;       // lexicon keys
    std::vector<std::uint32_t> hyponyms;  // noun: ~ and ~i pointers
    bool individual = false;              // noun: an instance (@i) of its kind, a name
    std::vector<std::uint32_t> similar;   // adjective: & pointers
    // Verb: frame numbers (1..35) as a bit set, per word of the synset.
    std::vector<std::uint64_t> frames;
};

// How a verb lemma's senses divide between taking an object and not, each
// sense weighted by how often it was tagged.
struct Transitivity {
    int transitive = 0;
    int intransitive = 0;
};

class WordNet {
  public:
    const WordNetLemma* Find(const std::string& key) const;
    const Synset* FindSynset(WordNetPos pos, std::uint32_t offset) const;
    const std::map<std::string, WordNetLemma>& Lemmas() const { return lemmas_; }

    // form -> base pairs of one category's exception list, as lexicon keys.
    const std::vector<std::pair<std::string, std::string>>& Exceptions(WordNetPos pos) const {
        return exceptions_[static_cast<int>(pos)];
    }

    Transitivity VerbTransitivity(const std::string& key) const;

    // Whether some noun sense of the lemma names an individual (a person, a
    // place, a work) rather than a kind: "Jason" does, "Presbyterian" not.
    bool NamesAnIndividual(const WordNetLemma& lemma) const;

    // Every noun synset at or below the given one along hyponym pointers.
    std::set<std::uint32_t> NounSubtree(std::uint32_t root) const;

    // The words of the adjective synsets of a lemma's senses and of their
    // similar-to satellites: the cluster that grew around a head adjective.
    std::set<std::string> AdjectiveCluster(const std::string& key) const;

    friend bool ReadWordNet(const std::filesystem::path&, WordNet*, std::string*);

  private:
    std::map<std::string, WordNetLemma> lemmas_;
    std::array<std::map<std::uint32_t, Synset>, kWordNetPosCount> synsets_;
    std::array<std::vector<std::pair<std::string, std::string>>, kWordNetPosCount> exceptions_;
};

// Fails with a message naming the missing Debian package when a file is absent.
bool ReadWordNet(const std::filesystem::path& folder, WordNet* wordNet, std::string* error);

}  // namespace quorlax::lexicon_build
