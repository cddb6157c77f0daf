// Decoding of the part-of-speech and attribute code letters that lexicon and
// custom-dictionary entries carry. Pure functions over a Subword; no I/O.
#pragma once

#include <string_view>

#include "engine/words/subword.h"

namespace quorlax {

// Adds to subword.partsOfSpeech the bits of a part-of-speech code string.
// Reads subword.text (capitals) for its -S, -ED and -ING endings: a plain
// verb code V becomes the form the ending shows, and the older transitivity
// markers i and t either qualify V/T/Q/Z or stand in for a verb code.
void ParsePartOfSpeech(std::string_view codes, Subword& subword);

// Adds to subword.attributes the bits of an attribute code string, and for *
// the FromCustomDictionary state bit. K counts as offensive only when
// offensiveSecondTier is on, so changing that setting needs a new scan.
void ParseAttributes(std::string_view codes, Subword& subword, bool offensiveSecondTier);

// The scan gives every Exclamatory entry the interjection part of speech too.
inline void AddInterjectionIfExclamatory(Subword& subword) {
    if (subword.attributes & attr::kExclamatory)
        subword.partsOfSpeech |= pos::kInterjection;
}

}  // namespace quorlax
