// One word or phrase that can be spelt from the subject's letters, with the
// flag sets decoded from its dictionary codes. The by-rating store owns it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorlax {

// Subword texts and the terms looked up among them compare without the
// spaces around them.
inline std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Attribute bits; the dictionary code that sets each is in entry_codes.h.
namespace attr {
inline constexpr std::uint32_t kFemale = 0x1;
inline constexpr std::uint32_t kMale = 0x2;
inline constexpr std::uint32_t kMildSatire = 0x4;
inline constexpr std::uint32_t kFlattering = 0x8;
inline constexpr std::uint32_t kStrongSatire = 0x10;
inline constexpr std::uint32_t kExclamatory = 0x20;
inline constexpr std::uint32_t kOffensive = 0x40;
inline constexpr std::uint32_t kCapitalised = 0x400;
inline constexpr std::uint32_t kUppercase = 0x800;
inline constexpr std::uint32_t kAmericanOnly = 0x1000;
inline constexpr std::uint32_t kBritishOnly = 0x2000;
inline constexpr std::uint32_t kUnfamiliar = 0x4000;
}  // namespace attr

// Part-of-speech bits.
namespace pos {
inline constexpr std::uint32_t kNoun = 0x2;
inline constexpr std::uint32_t kPluralNoun = 0x4;
inline constexpr std::uint32_t kPossessive = 0x8;
inline constexpr std::uint32_t kVerbBase = 0x10;  // both transitive and intransitive
inline constexpr std::uint32_t kVerbThird = 0x20;
inline constexpr std::uint32_t kVerbParticiple = 0x40;
inline constexpr std::uint32_t kVerbPast = 0x80;
inline constexpr std::uint32_t kTransBase = 0x100;
inline constexpr std::uint32_t kTransThird = 0x200;
inline constexpr std::uint32_t kTransParticiple = 0x400;
inline constexpr std::uint32_t kTransPast = 0x800;
inline constexpr std::uint32_t kIntransBase = 0x1000;
inline constexpr std::uint32_t kIntransThird = 0x2000;
inline constexpr std::uint32_t kIntransParticiple = 0x4000;
inline constexpr std::uint32_t kIntransPast = 0x8000;
inline constexpr std::uint32_t kAdjective = 0x10000;
inline constexpr std::uint32_t kComparative = 0x20000;
inline constexpr std::uint32_t kSuperlative = 0x40000;
inline constexpr std::uint32_t kAdverb = 0x80000;
inline constexpr std::uint32_t kCodeC = 0x100000;
inline constexpr std::uint32_t kPronoun = 0x200000;
inline constexpr std::uint32_t kDefiniteArticle = 0x400000;
inline constexpr std::uint32_t kIndefiniteArticle = 0x800000;
inline constexpr std::uint32_t kInterjection = 0x1000000;
inline constexpr std::uint32_t kSentence = 0x2000000;
inline constexpr std::uint32_t kPreposition = 0x4000000;
inline constexpr std::uint32_t kCode1 = 0x8000000;
inline constexpr std::uint32_t kCode2 = 0x10000000;
inline constexpr std::uint32_t kCode3 = 0x20000000;
}  // namespace pos

// Subword::state bits.
namespace subword_state {
inline constexpr std::uint8_t kUserRated = 0x1;
inline constexpr std::uint8_t kFromCustomDictionary = 0x2;
inline constexpr std::uint8_t kExcluded = 0x4;
}  // namespace subword_state

struct Subword {
    Subword* sameLettersNext =
        nullptr;             // chain of equal letter multisets, set by the search preparation
    std::uint8_t score = 0;  // current score 1..255, lower is better
    std::uint8_t scanScore =
        0;  // fixes the place in the by-rating store; never changes while stored
    std::uint8_t groupScore = 0;      // lowest score along the sameLettersNext chain
    std::int32_t storeOrder = 0;      // subwordTotal when stored
    std::uint32_t attributes = 0;     // attr::
    std::uint32_t partsOfSpeech = 0;  // pos::
    std::uint8_t rarity = 5;          // 0..9
    std::uint8_t state = 0;           // subword_state::
    std::string text;                 // capitals, with spaces, apostrophes and hyphens

    bool Has(std::uint8_t stateBit) const { return (state & stateBit) != 0; }
};

}  // namespace quorlax
