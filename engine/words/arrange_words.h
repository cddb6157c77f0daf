// The arrangement step of anagram scoring: the word order and the grammatical
// class of each word that read best, and what that reading costs. Runs once
// for every word combination the search judges, so it allocates nothing and
// keeps all its working state on the stack.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/words/subword.h"

namespace quorlax {

inline constexpr int kWordClassCount = 30;     // classes 0..29; 0 is the start and the end
inline constexpr int kMaxArrangedWords = 30;   // the search never judges more
inline constexpr int kMaxClassesPerWord = 10;  // the lowest ten classes of a word are used
inline constexpr std::int8_t kClassless = -1;  // chosen class of a word without any class
inline constexpr std::int32_t kArticlePenalty = 18;
inline constexpr std::int32_t kClasslessJunctionCost = 6;

// Cost of a word of class y (column) directly after the start or a word of
// class x (row); column 0 is the cost of ending after class x.
extern const std::uint8_t ClassCost[kWordClassCount][kWordClassCount];

// What the arrangement needs to know of one word. Derive it once per subword
// (MakeWordProfile) when the same subword is arranged many times. Left
// uninitialised by default, so a stack array of them costs nothing;
// MakeWordProfile sets every field.
struct WordProfile {
    std::uint8_t classCount;                               // 0: the word is classless
    std::array<std::uint8_t, kMaxClassesPerWord> classes;  // the first classCount, ascending
    bool isA;                                              // "a", or ends with a space and "a"
    bool isAn;                                             // "an", or ends with a space and "an"
    bool startsWithVowel;  // first character is A, E, I, O or U, either case
};

WordProfile MakeWordProfile(std::uint32_t partsOfSpeech, std::string_view text);
inline WordProfile MakeWordProfile(const Subword& word) {
    return MakeWordProfile(word.partsOfSpeech, word.text);
}

// What `next` costs after `before` for the article: "an" before a consonant
// or "a" before a vowel.
inline std::int32_t ArticlePenalty(const WordProfile& before, const WordProfile& next) {
    const bool wrong = before.isAn ? !next.startsWithVowel : (before.isA && next.startsWithVowel);
    return wrong ? kArticlePenalty : 0;
}

struct Arrangement {
    std::int32_t cost = 0;  // the arrangement cost; the anagram score adds 3 times it
    int count = 0;          // words arranged
    // order[p]: index, in the input, of the word placed at position p.
    std::array<std::uint8_t, kMaxArrangedWords> order{};
    // wordClass[p]: chosen class of the word placed at position p, or kClassless.
    std::array<std::int8_t, kMaxArrangedWords> wordClass{};
    // Class combinations evaluated: what the search adds to its slice's
    // iteration counter. Saturates instead of overflowing.
    std::int64_t iterations = 0;
};

// The profiles of `count` words (at most kMaxArrangedWords), and pointers to
// them as the profile form of ArrangeWords takes them; returns the count used.
int ProfilesOf(const Subword* const* words, int count, WordProfile* profiles,
               const WordProfile** pointers);

// Arranges the words given in the order the search found them (compulsory
// words last). Up to five words every order is tried; beyond that a seeded
// sampling, so the same words always give the same arrangement.
// REQUIRES: 1 <= count; words beyond kMaxArrangedWords are ignored.
void ArrangeWords(const Subword* const* words, int count, Arrangement& result);
void ArrangeWords(const WordProfile* const* profiles, int count, Arrangement& result);

// The generator of the sampling, also used to fill HashKeyTable.
class ArrangeRandom {
  public:
    explicit ArrangeRandom(std::uint32_t seed) : state_(seed) {}
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

  private:
    std::uint32_t state_;
};

}  // namespace quorlax
