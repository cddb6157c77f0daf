// Combines the word lists, WordNet and our curated lists into the entries of
// the lexicon: which words, their rarity, attributes and parts of speech.
// Deterministic: every step walks sorted containers.
#pragma once

#include <string>
#include <vector>

#include "curated_lists.h"
#include "lexicon_entry.h"
#include "scowl_reader.h"
#include "usage_reader.h"
#include "wordnet_reader.h"

namespace quorlax::lexicon_build {

struct AssemblyOptions {
    int maxSize = 70;         // SCOWL size levels taken whole
    int attestedSize = 80;    // larger levels taken only for words WordNet has seen in use
    int phraseWordSize = 50;  // every word of a WordNet phrase must be this common
    // How often words are used in a tagged corpus; without it rarity rests
    // on the word lists and WordNet's sense counts alone.
    const UsageCounts* usage = nullptr;
};

struct AssemblyStats {
    int wordNetPhrases = 0;      // collocations taken from WordNet
    int inflectedPhrases = 0;    // their plurals and verb forms
    int wordNetCompounds = 0;    // hyphenated words taken from WordNet
    int unknownAnnotations = 0;  // annotated words not in the lexicon
    int rarestWords = 0;         // left out: abbreviations, symbols, the rarest words
    int unusedRareWords = 0;     // left out: rare, and no corpus saw them in use
    std::vector<std::string> warnings;
};

// REQUIRES: the SCOWL lists were read up to at least options.attestedSize.
bool AssembleLexicon(const ScowlLists& scowl, const WordNet& wordNet,
                     const std::vector<CuratedList>& lists, const AssemblyOptions& options,
                     EntryMap* entries, AssemblyStats* stats, std::string* error);

// The rarity digit of a SCOWL size level, common words low.
int RarityOfSize(int size);

}  // namespace quorlax::lexicon_build
