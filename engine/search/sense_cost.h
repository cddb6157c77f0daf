// The "Sense scoring" run option: costs the arrangement table does not see,
// added to an anagram's score so that lines read as sense rather than as a
// list of cheap words. Off by default; with it off scores are unchanged.
// Every cost is non-negative, so whatever bounds the plain score from below
// bounds the sense score too.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/words/arrange_words.h"
#include "engine/words/subword.h"

namespace quorlax {

inline constexpr std::int32_t kSenseWordCost = 25;        // every word after the first
inline constexpr std::int32_t kSenseWordRise = 25;        // and more for each word beyond two
inline constexpr std::int32_t kSenseRepeatCost = 25;      // the same word again
inline constexpr std::int32_t kSenseToneWordCost = 10;    // a tone word among several, under Mix
inline constexpr std::int32_t kSenseVerbOpeningCost = 9;  // a line opening on a verb
inline constexpr std::int32_t kSenseVerbLinkCost = 9;     // a verb straight after a verb
// Between two words, every table step above kSenseFairJunction costs this
// much more: one dear junction breaks a reading more than two fair ones.
inline constexpr std::int32_t kSenseFairJunction = 2;
inline constexpr std::int32_t kSenseDearJunctionCost = 6;
// A pronoun closing a line is mostly an object ("paid me"), not the dead end
// the table prices it as.
inline constexpr std::int32_t kSensePronounEndCost = 3;  // in table units, for the table's 8
// Up to this many words every order is read with the sense costs; beyond it
// the plain arrangement's order stands and only its verbs are charged.
inline constexpr int kSenseOrderedWords = 5;

// The word-count share of a word placed after `wordsBefore` others: nothing
// for the first, then kSenseWordCost rising by kSenseWordRise a word.
constexpr std::int32_t SenseWordStep(int wordsBefore) {
    return wordsBefore < 1 ? 0 : kSenseWordCost + kSenseWordRise * (wordsBefore - 1);
}

// The costs that depend on the words only: a share per word after the first,
// rising with the count (three short words are no better than two good
// ones), a word repeated, and under Mix a tone word among several (its tone
// replaced its rarity, which makes rare tone words the cheapest filler).
std::int32_t SenseWordsCost(const Subword* const* words, int count, bool toneMix);

// The costs of the chosen order: opening on a verb, and two verbs in a row.
std::int32_t SenseOrderCost(const Arrangement& arrangement);

// The order and classes that read best once the sense costs of the order are
// counted, and their cost in score units (3 times the table's, plus the
// order's sense costs). Among orders of equal cost, the one whose junctions
// are most even wins: a reader keeps "old west action" over "west action old"
// though the table prices them alike. Answers are remembered by the words'
// grammatical profiles.
// REQUIRES: 2 <= count <= kSenseOrderedWords.
class SenseArranger {
  public:
    SenseArranger();
    ~SenseArranger();
    std::int32_t Arrange(const Subword* const* words, int count, Arrangement& result);

  private:
    struct Slot;
    std::unique_ptr<Slot[]> slots_;
};

}  // namespace quorlax
