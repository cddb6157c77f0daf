#include "engine/words/entry_codes.h"

#include <cstdint>
#include <string>

namespace quorlax {
namespace {

// The inflected form a word's ending shows; indexes the verb-form columns.
enum Form { kBase = 0, kThird = 1, kParticiple = 2, kPast = 3 };

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    if (text.size() < tail.size())
        return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (Upper(text[text.size() - tail.size() + i]) != tail[i])
            return false;
    }
    return true;
}

// Short words such as GAS or BED are never taken for inflected forms.
Form FormOf(std::string_view text) {
    if (text.size() <= 3)
        return kBase;
    if (EndsWith(text, "S"))
        return kThird;
    if (EndsWith(text, "ED") && !EndsWith(text, "EED"))
        return kPast;
    if (EndsWith(text, "ING"))
        return kParticiple;
    return kBase;
}

// Rows: both transitive and intransitive, chiefly transitive, chiefly
// intransitive. Columns: base, third person, participle, past.
constexpr char kVerbCodes[3][4] = {
    {'V', 'T', 'Q', 'Z'}, {'B', 'E', 'G', 'J'}, {'b', 'e', 'g', 'j'}};
constexpr std::uint32_t kVerbBits[3][4] = {
    {pos::kVerbBase, pos::kVerbThird, pos::kVerbParticiple, pos::kVerbPast},
    {pos::kTransBase, pos::kTransThird, pos::kTransParticiple, pos::kTransPast},
    {pos::kIntransBase, pos::kIntransThird, pos::kIntransParticiple, pos::kIntransPast},
};
enum Transitivity { kBoth = 0, kTransitive = 1, kIntransitive = 2 };

struct CodeBit {
    char code;
    std::uint32_t bit;
};

constexpr CodeBit kOtherCodes[] = {
    {'N', pos::kNoun},
    {'h', pos::kNoun},
    {'p', pos::kPluralNoun},
    {'S', pos::kPossessive},
    {'A', pos::kAdjective},
    {'a', pos::kComparative},
    {'^', pos::kSuperlative},
    {'v', pos::kAdverb},
    {'C', pos::kCodeC},
    {'r', pos::kPronoun},
    {'D', pos::kDefiniteArticle},
    {'I', pos::kIndefiniteArticle},
    {'!', pos::kInterjection},
    {'s', pos::kSentence},
    {'P', pos::kPreposition},
    {'1', pos::kCode1},
    {'2', pos::kCode2},
    {'3', pos::kCode3},
};

constexpr CodeBit kAttributeCodes[] = {
    {'S', attr::kMildSatire},
    {'G', attr::kStrongSatire},
    {'Z', attr::kFemale | attr::kStrongSatire},
    {'T', attr::kMale | attr::kStrongSatire},
    {'A', attr::kFlattering},
    {'D', attr::kCapitalised},
    {'E', attr::kUppercase},
    {'V', attr::kOffensive},
    {'Y', attr::kAmericanOnly},
    {'U', attr::kBritishOnly},
    {'F', attr::kFemale},
    {'L', attr::kMale},
    {'N', attr::kUnfamiliar},
    {'C', attr::kExclamatory},
    {'I', attr::kExclamatory},
    {'X', attr::kOffensive | attr::kExclamatory},
};  // W (poetic) carries no bit; K and * are handled apart

template <std::size_t N>
std::uint32_t BitOf(const CodeBit (&table)[N], char code) {
    for (const auto& entry : table) {
        if (entry.code == code)
            return entry.bit;
    }
    return 0;
}

// The column of a V/T/Q/Z code, or -1.
int PlainVerbForm(char code) {
    for (int form = 0; form < 4; ++form) {
        if (kVerbCodes[kBoth][form] == code)
            return form;
    }
    return -1;
}

// The bit of any code but V/T/Q/Z, whose transitivity the markers decide.
std::uint32_t BitOfQualifiedCode(char code) {
    for (int row = kTransitive; row <= kIntransitive; ++row) {
        for (int form = 0; form < 4; ++form) {
            if (kVerbCodes[row][form] == code)
                return kVerbBits[row][form];
        }
    }
    return BitOf(kOtherCodes, code);
}

}  // namespace

void ParsePartOfSpeech(std::string_view codeText, Subword& subword) {
    const Form form = FormOf(subword.text);
    std::string codes(codeText);

    bool hasI = false;
    bool hasT = false;
    bool hasPlainVerb = false;
    std::size_t lastMarker = std::string::npos;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        char& c = codes[i];
        if (c == 'i' || c == 't') {
            (c == 'i' ? hasI : hasT) = true;
            lastMarker = i;
        } else if (PlainVerbForm(c) >= 0) {
            hasPlainVerb = true;
            if (c == 'V')
                c = kVerbCodes[kBoth][form];
        }
    }
    // With both markers or with neither, the plain codes keep their "both" meaning.
    const Transitivity markers = hasI == hasT ? kBoth : hasT ? kTransitive : kIntransitive;
    if (!hasPlainVerb && lastMarker != std::string::npos) {
        codes[lastMarker] = kVerbCodes[markers][form];
    }

    std::uint32_t bits = 0;
    for (char c : codes) {
        const int plainForm = PlainVerbForm(c);
        bits |= plainForm >= 0 ? kVerbBits[markers][plainForm] : BitOfQualifiedCode(c);
    }
    subword.partsOfSpeech |= bits;
}

void ParseAttributes(std::string_view codes, Subword& subword, bool offensiveSecondTier) {
    std::uint32_t bits = 0;
    for (char c : codes) {
        if (c == '*') {
            subword.state |= subword_state::kFromCustomDictionary;
        } else if (c == 'K') {
            if (offensiveSecondTier)
                bits |= attr::kOffensive;
        } else {
            bits |= BitOf(kAttributeCodes, c);
        }
    }
    subword.attributes |= bits;
}

}  // namespace quorlax
