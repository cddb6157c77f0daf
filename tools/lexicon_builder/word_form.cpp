#include "word_form.h"

#include <cstdint>

namespace quorlax::lexicon_build {
namespace {

// Plain letters for U+00C0..U+00FF; '\0' marks a character with none (the
// multiplication and division signs). Upper and lower halves differ only in case.
constexpr char kLatin1Base[] =
    "AAAAAAACEEEEIIII"    // C0..CF (AE handled apart)
    "DNOOOOO\0OUUUUYTS"   // D0..DF (thorn, sharp s handled apart)
    "aaaaaaaceeeeiiii"    // E0..EF
    "dnooooo\0ouuuuyty";  // F0..FF

// Decodes one UTF-8 sequence at text[i], advancing i; returns 0xFFFFFFFF for a
// malformed sequence.
std::uint32_t DecodeOne(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    std::uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        ++i;
        return 0xFFFFFFFF;
    }
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 0xFFFFFFFF;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    return code;
}

// Appends the ASCII spelling of one code point; false when there is none.
bool AppendPlain(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
        return true;
    }
    switch (code) {
        case 0xC6:
            out += "AE";
            return true;
        case 0xE6:
            out += "ae";
            return true;
        case 0xDE:
            out += "TH";
            return true;
        case 0xFE:
            out += "th";
            return true;
        case 0xDF:
            out += "ss";
            return true;
        case 0x152:
            out += "OE";
            return true;
        case 0x153:
            out += "oe";
            return true;
        case 0x2019:  // typographic apostrophe
            out += '\'';
            return true;
        default:
            break;
    }
    if (code >= 0xC0 && code <= 0xFF) {
        const char base = kLatin1Base[code - 0xC0];
        if (base == '\0') {
            return false;
        }
        out += base;
        return true;
    }
    return false;
}

std::optional<std::string> PlainSpelling(std::string_view word) {
    std::string plain;
    plain.reserve(word.size());
    for (std::size_t i = 0; i < word.size();) {
        if (!AppendPlain(DecodeOne(word, i), plain)) {
            return std::nullopt;
        }
    }
    return plain;
}

}  // namespace

bool IsKeyCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || c == '\'' || c == '-' || c == ' ';
}

std::optional<std::string> LexiconKey(std::string_view word) {
    const auto plain = PlainSpelling(word);
    if (!plain) {
        return std::nullopt;
    }
    std::string key;
    key.reserve(plain->size());
    bool hasLetter = false;
    for (char c : *plain) {
        if (c == '_' || c == ' ' || c == '\t') {
            if (!key.empty() && key.back() != ' ') {
                key += ' ';
            }
            continue;
        }
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (!IsKeyCharacter(c)) {
            return std::nullopt;
        }
        hasLetter = hasLetter || (c >= 'A' && c <= 'Z');
        key += c;
    }
    while (!key.empty() && key.back() == ' ') {
        key.pop_back();
    }
    if (!hasLetter) {
        return std::nullopt;
    }
    return key;
}

LetterCase CaseOf(std::string_view word) {
    const std::string plain = PlainSpelling(word).value_or(std::string(word));
    int letters = 0;
    int capitals = 0;
    bool firstIsCapital = false;
    for (char c : plain) {
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        if (!upper && !lower) {
            continue;
        }
        if (letters == 0) {
            firstIsCapital = upper;
        }
        ++letters;
        capitals += upper ? 1 : 0;
    }
    if (letters > 0 && capitals == letters) {
        return LetterCase::kAllCapitals;
    }
    return firstIsCapital ? LetterCase::kCapitalised : LetterCase::kLower;
}

}  // namespace quorlax::lexicon_build
