#include "engine/entry_codes.h"

#include <cstdint>
#include <string>

namespace quorlax {
namespace {

enum class Ending { None, S, Ing, Past };

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EndsWith(std::string_view text, std::string_view tail) {
    if (text.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (Upper(text[text.size() - tail.size() + i]) != tail[i]) return false;
    }
    return true;
}

// Short words (3 letters or fewer) such as GAS or BED are never taken for
// inflected forms.
Ending EndingOf(std::string_view text) {
    if (text.size() <= 3) return Ending::None;
    if (EndsWith(text, "S")) return Ending::S;
    if (EndsWith(text, "ED") && !EndsWith(text, "EED")) return Ending::Past;
    if (EndsWith(text, "ING")) return Ending::Ing;
    return Ending::None;
}

// The verb code that stands in for a lone transitivity marker.
char VerbCodeFor(Ending ending, bool hasI, bool hasT) {
    static constexpr char kBoth[] = {'V', 'T', 'Q', 'Z'};
    static constexpr char kIntrans[] = {'b', 'e', 'g', 'j'};
    static constexpr char kTrans[] = {'B', 'E', 'G', 'J'};
    int form = 0;
    switch (ending) {
        case Ending::None: form = 0; break;
        case Ending::S: form = 1; break;
        case Ending::Ing: form = 2; break;
        case Ending::Past: form = 3; break;
    }
    if (hasI && hasT) return kBoth[form];
    return hasI ? kIntrans[form] : kTrans[form];
}

std::uint32_t BitOfCode(char code) {
    switch (code) {
        case 'N': case 'h': return pos::kNoun;
        case 'p': return pos::kPluralNoun;
        case 'S': return pos::kPossessive;
        case 'B': return pos::kTransBase;
        case 'E': return pos::kTransThird;
        case 'G': return pos::kTransParticiple;
        case 'J': return pos::kTransPast;
        case 'b': return pos::kIntransBase;
        case 'e': return pos::kIntransThird;
        case 'g': return pos::kIntransParticiple;
        case 'j': return pos::kIntransPast;
        case 'A': return pos::kAdjective;
        case 'a': return pos::kComparative;
        case '^': return pos::kSuperlative;
        case 'v': return pos::kAdverb;
        case 'C': return pos::kCodeC;
        case 'r': return pos::kPronoun;
        case 'D': return pos::kDefiniteArticle;
        case 'I': return pos::kIndefiniteArticle;
        case '!': return pos::kInterjection;
        case 's': return pos::kSentence;
        case 'P': return pos::kPreposition;
        case '1': return pos::kCode1;
        case '2': return pos::kCode2;
        case '3': return pos::kCode3;
        default: return 0;
    }
}

// V, T, Q and Z take their transitivity from the markers present.
std::uint32_t BitOfVerbCode(char code, bool hasI, bool hasT) {
    int form = code == 'V' ? 0 : code == 'T' ? 1 : code == 'Q' ? 2 : 3;
    static constexpr std::uint32_t kBoth[] = {pos::kVerbBase, pos::kVerbThird,
                                              pos::kVerbParticiple, pos::kVerbPast};
    static constexpr std::uint32_t kTrans[] = {pos::kTransBase, pos::kTransThird,
                                               pos::kTransParticiple, pos::kTransPast};
    static constexpr std::uint32_t kIntrans[] = {pos::kIntransBase, pos::kIntransThird,
                                                 pos::kIntransParticiple, pos::kIntransPast};
    if (hasI == hasT) return kBoth[form];
    return hasT ? kTrans[form] : kIntrans[form];
}

bool IsVerbCode(char c) { return c == 'V' || c == 'T' || c == 'Q' || c == 'Z'; }

}  // namespace

void ParsePartOfSpeech(std::string_view codeText, Subword& subword) {
    const Ending ending = EndingOf(subword.text);
    std::string codes(codeText);

    bool hasI = false;
    bool hasT = false;
    bool hasVerb = false;
    std::size_t lastMarker = std::string::npos;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        char& c = codes[i];
        if (c == 'i' || c == 't') {
            (c == 'i' ? hasI : hasT) = true;
            lastMarker = i;
        } else if (IsVerbCode(c)) {
            hasVerb = true;
            if (c == 'V') {
                if (ending == Ending::S) c = 'T';
                if (ending == Ending::Ing) c = 'Q';
                if (ending == Ending::Past) c = 'Z';
            }
        }
    }
    if (!hasVerb && lastMarker != std::string::npos) {
        codes[lastMarker] = VerbCodeFor(ending, hasI, hasT);
    }

    std::uint32_t bits = 0;
    for (char c : codes) {
        bits |= IsVerbCode(c) ? BitOfVerbCode(c, hasI, hasT) : BitOfCode(c);
    }
    subword.partsOfSpeech |= bits;
}

void ParseAttributes(std::string_view codes, Subword& subword, bool offensiveSecondTier) {
    std::uint32_t bits = 0;
    for (char c : codes) {
        switch (c) {
            case 'S': bits |= attr::kMildSatire; break;
            case 'G': bits |= attr::kStrongSatire; break;
            case 'Z': bits |= attr::kFemale | attr::kStrongSatire; break;
            case 'T': bits |= attr::kMale | attr::kStrongSatire; break;
            case 'A': bits |= attr::kFlattering; break;
            case 'D': bits |= attr::kCapitalised; break;
            case 'E': bits |= attr::kUppercase; break;
            case 'V': bits |= attr::kOffensive; break;
            case 'K':
                if (offensiveSecondTier) bits |= attr::kOffensive;
                break;
            case 'Y': bits |= attr::kAmericanOnly; break;
            case 'U': bits |= attr::kBritishOnly; break;
            case 'F': bits |= attr::kFemale; break;
            case 'L': bits |= attr::kMale; break;
            case 'N': bits |= attr::kUnfamiliar; break;
            case 'C': case 'I': bits |= attr::kExclamatory; break;
            case 'X': bits |= attr::kOffensive | attr::kExclamatory; break;
            case '*': subword.state |= subword_state::kFromCustomDictionary; break;
            default: break;  // W (poetic) and unknown letters carry no bit
        }
    }
    subword.attributes |= bits;
}

}  // namespace quorlax
