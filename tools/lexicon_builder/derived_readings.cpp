#include "derived_readings.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "morphology.h"

namespace quorlax::lexicon_build {
namespace {

bool EndsWith(const std::string& word, std::string_view tail) {
    return word.size() >= tail.size() &&
           word.compare(word.size() - tail.size(), tail.size(), tail) == 0;
}

// Adverb particles that end phrasal-verb nouns: "bailout", "hoedown", "layover".
bool IsParticle(const std::string& word) {
    static constexpr std::array<std::string_view, 9> kParticles = {
        "OUT", "OFF", "DOWN", "UP", "OVER", "IN", "ON", "AWAY", "BACK"};
    return std::find(kParticles.begin(), kParticles.end(), word) != kParticles.end();
}

// The codes of a word's part that can carry the whole word: nouns,
// adjectives and verb forms (and adverbs, if asked), not the possessive or
// the readings of a function word ("outwith" is no preposition).
std::string ContentCodes(const std::string& codes, bool keepAdverb = false) {
    std::string content;
    for (char c : codes) {
        if (std::string_view("NpAa^VBbTEeQGgZJj").find(c) != std::string_view::npos ||
            (keepAdverb && c == 'v')) {
            content += c;
        }
    }
    return content;
}

bool StartsWith(const std::string& word, std::string_view head) {
    return word.compare(0, head.size(), head) == 0;
}

class Deriver {
  public:
    Deriver(const EntryMap& entries, const ScowlLists& scowl) : entries_(entries), scowl_(scowl) {}

    std::string CodesOf(const std::string& key) const {
        const auto it = entries_.find(key);
        return it == entries_.end() ? std::string() : it->second.partsOfSpeech.Text();
    }

    bool HasCode(const std::string& key, char code) const {
        const auto it = entries_.find(key);
        return it != entries_.end() && it->second.partsOfSpeech.Has(code);
    }

    bool HasVerb(const std::string& key) const {
        const auto it = entries_.find(key);
        if (it == entries_.end()) {
            return false;
        }
        const CodeSet& parts = it->second.partsOfSpeech;
        return parts.Has('V') || parts.Has('B') || parts.Has('b');
    }

    // A common lower-case word with a reading: the parts a closed compound
    // may be built from.
    bool CompoundPart(const std::string& part) const {
        const ScowlWord* word = scowl_.Find(part);
        return part.size() >= 3 && word != nullptr && word->lowerSize <= 50 && HasReading(part);
    }

    bool HasReading(const std::string& key) const {
        const auto it = entries_.find(key);
        return it != entries_.end() && !it->second.partsOfSpeech.Empty();
    }

    // The readings of the stem a suffix was added to, trying the usual
    // spelling changes: "happi-ly" from "happy", "stabb-ing" from "stab",
    // "mak-ing" from "make".
    std::string StemCodes(const std::string& stem) const {
        for (const auto& t : StemSpellings(stem)) {
            if (t.size() >= 2) {
                if (std::string codes = CodesOf(t); !codes.empty()) {
                    return codes;
                }
            }
        }
        return {};
    }

    static bool AnyOf(const std::string& codes, std::string_view wanted) {
        return codes.find_first_of(wanted) != std::string::npos;
    }

    std::string Codes(const std::string& key) const {
        const ScowlWord* word = scowl_.Find(key);
        if (word != nullptr &&
            (word->properName || word->upperList || word->abbreviation || !word->HasLowerForm())) {
            return "N";
        }
        const std::size_t n = key.size();
        const auto stemCodes = [&](std::size_t suffix) {
            return StemCodes(key.substr(0, n - suffix));
        };
        // Adverbs from adjectives: quickly, happily, probably, basically.
        if (EndsWith(key, "LY") && n > 4) {
            if (AnyOf(stemCodes(2), "A") || AnyOf(CodesOf(key.substr(0, n - 1) + "E"), "A") ||
                AnyOf(CodesOf(key.substr(0, n - 4)), "A")) {
                return "v";
            }
        }
        // Comparisons of adjectives: artsier, likelier.
        if (EndsWith(key, "EST") && n > 5 && AnyOf(stemCodes(3), "A")) {
            return "^";
        }
        if (EndsWith(key, "ER") && n > 4 && AnyOf(stemCodes(2), "A") &&
            !AnyOf(stemCodes(2), "VBb")) {
            return "a";
        }
        // Agent nouns from verbs: blamer, encoder, calibrator.
        if ((EndsWith(key, "ER") || EndsWith(key, "OR")) && n > 4 &&
            (AnyOf(stemCodes(2), "VBb") || AnyOf(CodesOf(key.substr(0, n - 2) + "E"), "VBb"))) {
            return "N";
        }
        if (EndsWith(key, "IFIER") && n > 7) {
            return "N";
        }
        static constexpr std::array<std::string_view, 17> kNounEndings = {
            "NESS", "MENT", "ITY", "ISM", "IST", "TION",  "SION", "SHIP", "HOOD",
            "ANCE", "ENCE", "DOM", "MAN", "EE",  "OLOGY", "ITIS", "ERY"};
        static constexpr std::array<std::string_view, 12> kAdjectiveEndings = {
            "LESS", "FUL",  "ABLE", "IBLE",  "OUS", "IVE",
            "ISH",  "ICAL", "LIKE", "ESQUE", "IAL", "IC"};
        for (const auto ending : kNounEndings) {
            if (n <= ending.size() + 2) {
                continue;
            }
            if (EndsWith(key, ending)) {
                return "N";
            }
            const std::string plural = ending == "NESS"    ? "NESSES"
                                       : ending == "ITY"   ? "ITIES"
                                       : ending == "OLOGY" ? "OLOGIES"
                                       : ending == "ERY"   ? "ERIES"
                                       : ending == "MAN"   ? "MEN"
                                                           : std::string(ending) + "S";
            if (EndsWith(key, plural)) {
                return "p";
            }
        }
        for (const auto ending : kAdjectiveEndings) {
            if (n > ending.size() + 2 && EndsWith(key, ending)) {
                return "A";
            }
        }
        for (const auto ending : {"IZE", "ISE", "IFY"}) {
            const std::string stem(ending);
            if (n <= stem.size() + 2) {
                continue;
            }
            const std::string root = stem.substr(0, 2);  // IZ, IS, IF
            if (EndsWith(key, stem)) {
                return "V";
            }
            if (EndsWith(key, stem + "S") || (root == "IF" && EndsWith(key, "IFIES"))) {
                return "T";
            }
            if (EndsWith(key, stem + "D") || (root == "IF" && EndsWith(key, "IFIED"))) {
                return "Z";
            }
            if (EndsWith(key, root + "ING") || (root == "IF" && EndsWith(key, "IFYING"))) {
                return "Q";
            }
        }
        // Prefixed words read like the word they are built on.
        static constexpr std::array<std::string_view, 22> kPrefixes = {
            "ANTI", "CO",   "COUNTER", "DE",    "DIS",   "EX",   "HYPER", "INTER",
            "MID",  "MIS",  "NON",     "OUT",   "OVER",  "POST", "PRE",   "PRO",
            "RE",   "SELF", "SUB",     "SUPER", "UNDER", "UN"};
        for (const auto prefix : kPrefixes) {
            if (!StartsWith(key, prefix)) {
                continue;
            }
            std::string rest = key.substr(prefix.size());
            if (!rest.empty() && rest.front() == '-') {
                rest.erase(0, 1);
            }
            if (rest.size() >= 3) {
                const std::string codes = ContentCodes(CodesOf(rest), /*keepAdverb=*/true);
                if (!codes.empty()) {
                    return codes;
                }
            }
        }
        // Hyphenated compounds: "well-known" reads as an adjective,
        // "mother-in-law" as a noun, "sign-up" as a noun.
        if (const auto dash = key.rfind('-'); dash != std::string::npos && dash + 1 < n) {
            const std::string last = key.substr(dash + 1);
            if (IsParticle(last)) {
                return "N";  // "sign-up", "lead-in"
            }
            const std::string codes = ContentCodes(CodesOf(last));
            if (AnyOf(codes, "AZJjQGg")) {
                return "A";
            }
            if (AnyOf(codes, "N")) {
                return "N";
            }
            if (AnyOf(codes, "p")) {
                return "p";
            }
            if (!codes.empty()) {
                return "A";
            }
        }
        // Closed compounds read like their last part: "aftershave", "backstory";
        // the shortest first part wins ("back-story", not "backs-tory"). One
        // ending in a particle is a noun ("bailout", "markdown"); a function
        // word lends nothing ("gripper" is no grip-per).
        if (key.find_first_of("-' ") == std::string::npos) {
            for (std::size_t split = 3; split + 2 <= n; ++split) {
                const std::string first = key.substr(0, split);
                const std::string last = key.substr(split);
                if (!CompoundPart(first)) {
                    continue;
                }
                if (IsParticle(last)) {
                    return "N";
                }
                if (last.size() >= 3 && CompoundPart(last)) {
                    if (std::string codes = ContentCodes(CodesOf(last)); !codes.empty()) {
                        return codes;
                    }
                }
            }
        }
        // Inflections of words that have readings only from the rules above.
        if (EndsWith(key, "S") && n > 3) {
            if (AnyOf(CodesOf(key.substr(0, n - 1)), "N") ||
                (EndsWith(key, "ES") && AnyOf(CodesOf(key.substr(0, n - 2)), "N")) ||
                (EndsWith(key, "IES") && AnyOf(CodesOf(key.substr(0, n - 3) + "Y"), "N"))) {
                return "p";
            }
            if (HasVerb(key.substr(0, n - 1))) {
                return "T";
            }
            // Adjectives used as nouns: "agrarians", "ancillaries".
            if (AnyOf(CodesOf(key.substr(0, n - 1)), "A") ||
                (EndsWith(key, "IES") && AnyOf(CodesOf(key.substr(0, n - 3) + "Y"), "A"))) {
                return "p";
            }
        }
        // -ed and -ing of any word read as verb forms: "aliased", "airdropping".
        if (EndsWith(key, "ED") && n > 4 && (!stemCodes(2).empty() || !stemCodes(1).empty())) {
            return "Z";
        }
        if (EndsWith(key, "ING") && n > 5 && !stemCodes(3).empty()) {
            return "Q";
        }
        // Adjectives in -y from nouns: "artsy", "ballsy".
        if (EndsWith(key, "Y") && n > 4 && AnyOf(stemCodes(1), "Np")) {
            return "A";
        }
        // What the word lists hold beside the word tells its kind: a word
        // listed with -ier and -iest forms is an adjective ("snarky",
        // "snarkier"), those forms its comparisons; one with -ed and -ing
        // forms a verb ("frack"); one with a plural a noun ("barista").
        if (EndsWith(key, "Y") && n > 3) {
            const std::string stem = key.substr(0, n - 1);
            if (entries_.contains(stem + "IER") && entries_.contains(stem + "IEST")) {
                return "A";
            }
        }
        if (EndsWith(key, "IER") && n > 5 && entries_.contains(key.substr(0, n - 3) + "Y")) {
            return "a";
        }
        if (EndsWith(key, "IEST") && n > 6 && entries_.contains(key.substr(0, n - 4) + "Y")) {
            return "^";
        }
        if (AnyListed(EdFormCandidates(key)) && AnyListed(IngFormCandidates(key))) {
            return "V";
        }
        if (n > 3 && AnyListed(SFormCandidates(key))) {
            return "N";
        }
        // Plurals of other words: "ifs", "buts", "maybes".
        if (EndsWith(key, "S") && n > 3 && HasReading(key.substr(0, n - 1))) {
            return "p";
        }
        return {};
    }

    bool AnyListed(const std::vector<std::string>& forms) const {
        return std::any_of(forms.begin(), forms.end(),
                           [&](const std::string& form) { return entries_.contains(form); });
    }

  private:
    const EntryMap& entries_;
    const ScowlLists& scowl_;
};

}  // namespace

std::vector<std::string> StemSpellings(const std::string& stem) {
    std::vector<std::string> tries = {stem, stem + "E"};
    if (!stem.empty() && stem.back() == 'I') {
        tries.push_back(stem.substr(0, stem.size() - 1) + "Y");
    }
    if (stem.size() >= 2 && stem.back() == stem[stem.size() - 2]) {
        tries.push_back(stem.substr(0, stem.size() - 1));
    }
    return tries;
}

std::string DerivedPartsOfSpeech(const std::string& word, const EntryMap& entries,
                                 const ScowlLists& scowl) {
    return Deriver(entries, scowl).Codes(word);
}

}  // namespace quorlax::lexicon_build
