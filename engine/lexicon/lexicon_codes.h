// The symbol alphabet of the lexicon's code stream, shared by the reader
// (engine/lexicon/lexicon.cpp) and the writer (engine/lexicon/lexicon_writer.cpp).
// Both sides must agree on every number here, so nothing else defines them.
#pragma once

#include <array>
#include <cstdint>

namespace quorlax::lexicon_codes {

// Main table: prefix counts and the word section.
inline constexpr int kFirstLetter = 0;          // 0..25 A..Z
inline constexpr int kFirstOrdinaryDigit = 26;  // 26..35 0..9, attributes follow
inline constexpr int kApostrophe = 36;
inline constexpr int kHyphen = 37;
inline constexpr int kSpace = 38;
inline constexpr int kOrdinaryHash = 39;       // no rarity, attributes follow
inline constexpr int kFirstClosingDigit = 40;  // 40..49 0..9, the section ends
inline constexpr int kClosingHash = 50;        // no rarity, the section ends
inline constexpr int kFirstUndefined = 51;     // 51..62 undefined
inline constexpr int kEnd = 63;  // end of the lexicon as a prefix count; else closing 0

// In the attribute run a symbol of kAttributeLast or above is the last
// attribute, written as its main-table symbol plus this offset.
inline constexpr int kAttributeLast = 32;

// Part-of-speech table.
inline constexpr int kPosFirstCapital = 0;  // 0..25 A..Z
inline constexpr int kPosFirstSmall = 26;   // 26..51 a..z
inline constexpr int kPosFirstDigit = 52;   // 52..60 1..9
inline constexpr int kPosBang = 61;         // !
inline constexpr int kPosCaret = 62;        // ^
inline constexpr int kPosEnd = 63;          // end of the entry

inline constexpr int kMaxPrefix = 35;

// Prefix counts 0..9 are digits, 10..35 capitals.
constexpr int PrefixSymbol(int count) {
    return count < 10 ? kFirstOrdinaryDigit + count : kFirstLetter + (count - 10);
}

// The fixed scrambling of code values onto symbol numbers. Multiplying by an
// odd number modulo 64 is one-to-one; the inverse table is derived from it.
constexpr std::array<std::uint8_t, 64> MakeSymbolOfCode() {
    std::array<std::uint8_t, 64> table{};
    for (int code = 0; code < 64; ++code)
        table[code] = static_cast<std::uint8_t>((code * 37 + 11) & 63);
    return table;
}

inline constexpr std::array<std::uint8_t, 64> kSymbolOfCode = MakeSymbolOfCode();

constexpr std::array<std::uint8_t, 64> MakeCodeOfSymbol() {
    std::array<std::uint8_t, 64> table{};
    for (int code = 0; code < 64; ++code)
        table[kSymbolOfCode[code]] = static_cast<std::uint8_t>(code);
    return table;
}

inline constexpr std::array<std::uint8_t, 64> kCodeOfSymbol = MakeCodeOfSymbol();

// Character of a main-table symbol; undefined symbols read as Q.
inline constexpr char kMainChar[64] = {
    'A', 'B', 'C', 'D', 'E',  'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',
    'Q', 'R', 'S', 'T', 'U',  'V', 'W', 'X', 'Y', 'Z', '0', '1', '2', '3', '4', '5',
    '6', '7', '8', '9', '\'', '-', ' ', '#', '0', '1', '2', '3', '4', '5', '6', '7',
    '8', '9', '#', 'Q', 'Q',  'Q', 'Q', 'Q', 'Q', 'Q', 'Q', 'Q', 'Q', 'Q', 'Q', '0'};

// Character of a part-of-speech symbol; kPosEnd has none.
inline constexpr char kPosChar[64] = {
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',
    'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 'a', 'b', 'c', 'd', 'e', 'f',
    'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v',
    'w', 'x', 'y', 'z', '1', '2', '3', '4', '5', '6', '7', '8', '9', '!', '^', '\0'};

}  // namespace quorlax::lexicon_codes
