#include "engine/base/letter_fold.h"

#include <array>

namespace quorlax {

namespace {

// Base letters of U+00C0..U+017F, one per character; '.' is no letter and
// '*' a character that folds to two letters (see TwoLetterFold).
constexpr std::string_view kLatinBase =
    // U+00C0
    "AAAAAA*CEEEEIIII"
    "DNOOOOO.OUUUUY**"
    "aaaaaa*ceeeeiiii"
    "dnooooo.ouuuuy*y"
    // U+0100
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "Ii**JjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo"
    "Oo**RrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUu"
    "UuUuWwYyYZzZzZzs";
static_assert(kLatinBase.size() == 0x180 - 0xC0);

std::string_view TwoLetterFold(char32_t character) {
    switch (character) {
        case 0xC6:
            return "AE";
        case 0xDE:
            return "TH";
        case 0xDF:
            return "ss";
        case 0xE6:
            return "ae";
        case 0xFE:
            return "th";
        case 0x132:
            return "IJ";
        case 0x133:
            return "ij";
        case 0x152:
            return "OE";
        case 0x153:
            return "oe";
        default:
            return {};
    }
}

// The Romanian comma letters, outside the table's range.
std::string_view CommaLetterFold(char32_t character) {
    switch (character) {
        case 0x218:
            return "S";
        case 0x219:
            return "s";
        case 0x21A:
            return "T";
        case 0x21B:
            return "t";
        default:
            return {};
    }
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

char32_t NextCharacter(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    }
    if (length == 0 || at + length > text.size()) {
        ++at;
        return lead;  // Latin-1
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) {
            ++at;
            return lead;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < least || value > 0x10FFFF || surrogate) {
        ++at;
        return lead;
    }
    at += length;
    return value;
}

void AppendUtf8(char32_t character, std::string& out) {
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (character >> 18));
        out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

std::string AsUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();)
        AppendUtf8(NextCharacter(bytes, at), out);
    return out;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        NextCharacter(text, at);
    return count;
}

std::string_view CutAtCharacter(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        NextCharacter(text, at);
        if (at > limit)
            break;
        end = at;
    }
    return text.substr(0, end);
}

std::string_view FoldedLetters(char32_t character) {
    static constexpr std::array<char, 52> kAscii = {
        'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R',
        'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j',
        'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z'};
    if (character >= 'A' && character <= 'Z')
        return {&kAscii[character - 'A'], 1};
    if (character >= 'a' && character <= 'z')
        return {&kAscii[26 + character - 'a'], 1};
    if (character < 0xC0 || character >= 0x180)
        return CommaLetterFold(character);
    const std::size_t index = character - 0xC0;
    const char base = kLatinBase[index];
    if (base == '.')
        return {};
    if (base == '*')
        return TwoLetterFold(character);
    return kLatinBase.substr(index, 1);
}

std::string FoldLetters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t character = NextCharacter(text, at);
        const std::string_view letters =
            character < 0x80 ? std::string_view{} : FoldedLetters(character);
        if (letters.empty())
            AppendUtf8(character, out);
        else
            out += letters;
    }
    return out;
}

}  // namespace quorlax
