// The "Sense scoring" run option: costs the arrangement table does not see,
// added to an anagram's score so that lines read as sense rather than as a
// list of cheap words. Off by default; with it off scores are unchanged.
#pragma once

#include <cstdint>

#include "engine/words/arrange_words.h"
#include "engine/words/subword.h"

namespace quorlax {

inline constexpr std::int32_t kSenseWordCost = 12;        // every word after the first
inline constexpr std::int32_t kSenseRepeatCost = 25;      // the same word again
inline constexpr std::int32_t kSenseVerbOpeningCost = 9;  // a line opening on a verb
inline constexpr std::int32_t kSenseVerbLinkCost = 9;     // a verb straight after a verb

// The costs that depend on the words only: a share per word after the first
// (three short words are no better than two good ones) and a word repeated.
std::int32_t SenseWordsCost(const Subword* const* words, int count);

// The costs of the chosen order: opening on a verb, and two verbs in a row.
std::int32_t SenseOrderCost(const Arrangement& arrangement);

}  // namespace quorlax
