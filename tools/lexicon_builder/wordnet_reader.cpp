#include "wordnet_reader.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "text_lines.h"
#include "word_form.h"

namespace quorlax::lexicon_build {
namespace {

constexpr std::array<const char*, kWordNetPosCount> kFileSuffix = {"noun", "verb", "adj", "adv"};

// Frames with a direct object ("Somebody ----s something") and frames
// without one ("Somebody ----s", "... PP"); the clause and infinitive frames
// say nothing about a following noun and count as neither.
constexpr std::uint64_t FrameBits(std::initializer_list<int> frames) {
    std::uint64_t bits = 0;
    for (int f : frames) {
        bits |= std::uint64_t{1} << f;
    }
    return bits;
}
constexpr std::uint64_t kTransitiveFrames =
    FrameBits({5, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 24, 25, 30, 31});
constexpr std::uint64_t kIntransitiveFrames = FrameBits({1, 2, 3, 4, 6, 7, 12, 13, 22, 23, 27});

class Tokens {
  public:
    explicit Tokens(std::string_view line) : line_(line) {}
    std::string_view Next() {
        while (at_ < line_.size() && line_[at_] == ' ') {
            ++at_;
        }
        const std::size_t start = at_;
        while (at_ < line_.size() && line_[at_] != ' ') {
            ++at_;
        }
        return line_.substr(start, at_ - start);
    }

  private:
    std::string_view line_;
    std::size_t at_ = 0;
};

bool ToInt(std::string_view text, int base, std::uint64_t* value) {
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *value, base);
    return result.ec == std::errc() && result.ptr == end && !text.empty();
}

int PosIndex(char c) {
    switch (c) {
        case 'n':
            return 0;
        case 'v':
            return 1;
        case 'a':
        case 's':
            return 2;
        case 'r':
            return 3;
        default:
            return -1;
    }
}

std::string MissingMessage(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const std::string package =
        (name == "index.sense" || name == "cntlist") ? "wordnet-sense-index" : "wordnet-base";
    return "WordNet file " + path.string() + " not found (install the Debian package " + package +
           ")";
}

template <typename LineFn>
bool ForEachLine(const std::filesystem::path& path, std::string* error, LineFn&& fn) {
    const bool read = ForEachTextLine(path, [&](std::string_view line) {
        // The licence text at the top of each file is indented.
        if (!line.empty() && line[0] != ' ')
            fn(line);
    });
    if (!read)
        *error = MissingMessage(path);
    return read;
}

bool ReadIndex(const std::filesystem::path& path, int pos,
               std::map<std::string, WordNetLemma>* lemmas, std::string* error) {
    return ForEachLine(path, error, [&](std::string_view line) {
        Tokens t(line);
        const auto key = LexiconKey(t.Next());
        t.Next();  // pos
        std::uint64_t synsetCount = 0;
        std::uint64_t pointerCount = 0;
        if (!key || !ToInt(t.Next(), 10, &synsetCount) || !ToInt(t.Next(), 10, &pointerCount)) {
            return;
        }
        for (std::uint64_t i = 0; i < pointerCount; ++i) {
            t.Next();
        }
        t.Next();  // sense_cnt, same as synsetCount
        t.Next();  // tagsense_cnt
        auto& senses = (*lemmas)[*key].senses[pos];
        for (std::uint64_t i = 0; i < synsetCount; ++i) {
            std::uint64_t offset = 0;
            if (ToInt(t.Next(), 10, &offset)) {
                senses.push_back({static_cast<std::uint32_t>(offset), 0});
            }
        }
    });
}

bool ReadSenseIndex(const std::filesystem::path& path, std::map<std::string, WordNetLemma>* lemmas,
                    std::string* error) {
    return ForEachLine(path, error, [&](std::string_view line) {
        Tokens t(line);
        const std::string_view senseKey = t.Next();
        std::uint64_t offset = 0;
        std::uint64_t senseNumber = 0;
        std::uint64_t tagCount = 0;
        const auto percent = senseKey.find('%');
        if (percent == std::string_view::npos || percent + 1 >= senseKey.size() ||
            !ToInt(t.Next(), 10, &offset) || !ToInt(t.Next(), 10, &senseNumber) ||
            !ToInt(t.Next(), 10, &tagCount)) {
            return;
        }
        static constexpr std::string_view kTypeToPos = "?nvarv";  // ss_type 1..5, 5 satellite
        const int type = senseKey[percent + 1] - '0';
        if (type < 1 || type > 5) {
            return;
        }
        const int pos = PosIndex(type == 5 ? 'a' : kTypeToPos[type]);
        const auto key = LexiconKey(senseKey.substr(0, percent));
        if (!key || pos < 0) {
            return;
        }
        const auto it = lemmas->find(*key);
        if (it == lemmas->end()) {
            return;
        }
        for (auto& sense : it->second.senses[pos]) {
            if (sense.synset == offset) {
                sense.tagCount += static_cast<int>(tagCount);
            }
        }
    });
}

bool ReadData(const std::filesystem::path& path, int pos, std::map<std::uint32_t, Synset>* synsets,
              std::map<std::string, WordNetLemma>* lemmas, std::string* error) {
    return ForEachLine(path, error, [&](std::string_view line) {
        const auto bar = line.find(" | ");
        Tokens t(line.substr(0, bar));
        std::uint64_t offset = 0;
        std::uint64_t lexFile = 0;
        std::uint64_t wordCount = 0;
        if (!ToInt(t.Next(), 10, &offset) || !ToInt(t.Next(), 10, &lexFile)) {
            return;
        }
        t.Next();  // ss_type
        if (!ToInt(t.Next(), 16, &wordCount)) {
            return;
        }
        Synset synset;
        synset.lexFile = static_cast<int>(lexFile);
        for (std::uint64_t i = 0; i < wordCount; ++i) {
            std::string_view raw = t.Next();
            t.Next();  // lex_id
            // Adjectives carry a syntactic marker such as "(a)" or "(ip)".
            raw = raw.substr(0, raw.find('('));
            auto key = LexiconKey(raw);
            std::string word = key.value_or(std::string());
            if (key) {
                const auto it = lemmas->find(word);
                if (it != lemmas->end()) {
                    const bool lower = CaseOf(raw) == LetterCase::kLower;
                    it->second.lowerForm = it->second.lowerForm || lower;
                    it->second.upperForm = it->second.upperForm || !lower;
                }
            }
            synset.words.push_back(std::move(word));
        }
        std::uint64_t pointerCount = 0;
        if (!ToInt(t.Next(), 10, &pointerCount)) {
            return;
        }
        for (std::uint64_t i = 0; i < pointerCount; ++i) {
            const std::string_view symbol = t.Next();
            std::uint64_t target = 0;
            const bool ok = ToInt(t.Next(), 10, &target);
            t.Next();  // target pos
            t.Next();  // source/target word numbers
            if (!ok) {
                continue;
            }
            if (pos == 0 && (symbol == "~" || symbol == "~i")) {
                synset.hyponyms.push_back(static_cast<std::uint32_t>(target));
            } else if (pos == 0 && symbol == "@i") {
                synset.individual = true;
            } else if (pos == 2 && symbol == "&") {
                synset.similar.push_back(static_cast<std::uint32_t>(target));
            }
        }
        if (pos == 1) {
            synset.frames.assign(synset.words.size(), 0);
            std::uint64_t frameCount = 0;
            if (ToInt(t.Next(), 10, &frameCount)) {
                for (std::uint64_t i = 0; i < frameCount; ++i) {
                    t.Next();  // "+"
                    std::uint64_t frame = 0;
                    std::uint64_t wordNumber = 0;
                    if (!ToInt(t.Next(), 10, &frame) || !ToInt(t.Next(), 16, &wordNumber) ||
                        frame >= 64) {
                        continue;
                    }
                    for (std::size_t w = 0; w < synset.frames.size(); ++w) {
                        if (wordNumber == 0 || wordNumber == w + 1) {
                            synset.frames[w] |= std::uint64_t{1} << frame;
                        }
                    }
                }
            }
        }
        (*synsets)[static_cast<std::uint32_t>(offset)] = std::move(synset);
    });
}

bool ReadExceptions(const std::filesystem::path& path,
                    std::vector<std::pair<std::string, std::string>>* pairs, std::string* error) {
    return ForEachLine(path, error, [&](std::string_view line) {
        Tokens t(line);
        const auto form = LexiconKey(t.Next());
        if (!form) {
            return;
        }
        for (std::string_view base = t.Next(); !base.empty(); base = t.Next()) {
            if (const auto key = LexiconKey(base)) {
                pairs->emplace_back(*form, *key);
            }
        }
    });
}

}  // namespace

int WordNetLemma::TagCount(WordNetPos pos) const {
    int total = 0;
    for (const auto& sense : senses[static_cast<int>(pos)]) {
        total += sense.tagCount;
    }
    return total;
}

int WordNetLemma::TagCount() const {
    int total = 0;
    for (int pos = 0; pos < kWordNetPosCount; ++pos) {
        total += TagCount(static_cast<WordNetPos>(pos));
    }
    return total;
}

const WordNetLemma* WordNet::Find(const std::string& key) const {
    const auto it = lemmas_.find(key);
    return it == lemmas_.end() ? nullptr : &it->second;
}

const Synset* WordNet::FindSynset(WordNetPos pos, std::uint32_t offset) const {
    const auto& map = synsets_[static_cast<int>(pos)];
    const auto it = map.find(offset);
    return it == map.end() ? nullptr : &it->second;
}

Transitivity WordNet::VerbTransitivity(const std::string& key) const {
    Transitivity result;
    const WordNetLemma* lemma = Find(key);
    if (lemma == nullptr) {
        return result;
    }
    for (const auto& sense : lemma->senses[static_cast<int>(WordNetPos::kVerb)]) {
        const Synset* synset = FindSynset(WordNetPos::kVerb, sense.synset);
        if (synset == nullptr) {
            continue;
        }
        std::uint64_t frames = 0;
        for (std::size_t w = 0; w < synset->words.size(); ++w) {
            if (synset->words[w] == key) {
                frames |= synset->frames[w];
            }
        }
        // Untagged senses still count a little, so rare verbs get a reading.
        const int weight = 2 * sense.tagCount + 1;
        if ((frames & kTransitiveFrames) != 0) {
            result.transitive += weight;
        }
        if ((frames & kIntransitiveFrames) != 0) {
            result.intransitive += weight;
        }
    }
    return result;
}

bool WordNet::NamesAnIndividual(const WordNetLemma& lemma) const {
    const auto& senses = lemma.senses[static_cast<int>(WordNetPos::kNoun)];
    return std::any_of(senses.begin(), senses.end(), [&](const LemmaSense& sense) {
        const Synset* synset = FindSynset(WordNetPos::kNoun, sense.synset);
        return synset != nullptr && synset->individual;
    });
}

std::set<std::uint32_t> WordNet::NounSubtree(std::uint32_t root) const {
    std::set<std::uint32_t> seen;
    std::vector<std::uint32_t> pending = {root};
    while (!pending.empty()) {
        const std::uint32_t offset = pending.back();
        pending.pop_back();
        if (!seen.insert(offset).second) {
            continue;
        }
        if (const Synset* synset = FindSynset(WordNetPos::kNoun, offset)) {
            pending.insert(pending.end(), synset->hyponyms.begin(), synset->hyponyms.end());
        }
    }
    return seen;
}

std::set<std::string> WordNet::AdjectiveCluster(const std::string& key) const {
    std::set<std::string> words;
    const WordNetLemma* lemma = Find(key);
    if (lemma == nullptr) {
        return words;
    }
    for (const auto& sense : lemma->senses[static_cast<int>(WordNetPos::kAdjective)]) {
        const Synset* head = FindSynset(WordNetPos::kAdjective, sense.synset);
        if (head == nullptr) {
            continue;
        }
        words.insert(head->words.begin(), head->words.end());
        for (std::uint32_t offset : head->similar) {
            if (const Synset* satellite = FindSynset(WordNetPos::kAdjective, offset)) {
                words.insert(satellite->words.begin(), satellite->words.end());
            }
        }
    }
    words.erase(std::string());
    return words;
}

bool ReadWordNet(const std::filesystem::path& folder, WordNet* wordNet, std::string* error) {
    for (int pos = 0; pos < kWordNetPosCount; ++pos) {
        if (!ReadIndex(folder / (std::string("index.") + kFileSuffix[pos]), pos, &wordNet->lemmas_,
                       error)) {
            return false;
        }
    }
    if (!ReadSenseIndex(folder / "index.sense", &wordNet->lemmas_, error)) {
        return false;
    }
    for (int pos = 0; pos < kWordNetPosCount; ++pos) {
        if (!ReadData(folder / (std::string("data.") + kFileSuffix[pos]), pos,
                      &wordNet->synsets_[pos], &wordNet->lemmas_, error) ||
            !ReadExceptions(folder / (std::string(kFileSuffix[pos]) + ".exc"),
                            &wordNet->exceptions_[pos], error)) {
            return false;
        }
    }
    return true;
}

}  // namespace quorlax::lexicon_build
