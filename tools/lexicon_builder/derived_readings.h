// Parts of speech for words that neither WordNet nor the inflection rules
// explain, read from their shape: names and abbreviations are nouns, -ness
// makes a noun and -ly an adverb of an adjective, a prefixed word or a
// compound reads like the word it is built on, and so on.
#pragma once

#include <string>
#include <vector>

#include "lexicon_entry.h"
#include "scowl_reader.h"

namespace quorlax::lexicon_build {

// The spellings the word a suffix was added to may have had, the stem as it
// stands first: "happi-" from "happy", "stabb-" from "stab", "mak-" from "make".
std::vector<std::string> StemSpellings(const std::string& stem);

// The codes the word's shape suggests, judged against the readings the other
// entries already have; empty when no rule applies.
std::string DerivedPartsOfSpeech(const std::string& word, const EntryMap& entries,
                                 const ScowlLists& scowl);

}  // namespace quorlax::lexicon_build
