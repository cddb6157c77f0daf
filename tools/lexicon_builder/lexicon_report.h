// Inspection of a lexicon's entries: counts by rarity digit, part of speech
// and attribute, the phrases, and the entries that carry no part of speech.
#pragma once

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace quorlax::lexicon_build {

struct LexiconCounts {
    int entries = 0;
    int malformed = 0;               // lines that are not EntryText
    std::array<int, 11> byRarity{};  // 0..9, then '#'
    std::map<char, int> byPartOfSpeech;
    std::map<char, int> byAttribute;
    int phrases = 0;        // entries holding a space
    int commonEntries = 0;  // rarity 5 or lower
    int commonWithPartOfSpeech = 0;
    std::vector<std::string> withoutPartOfSpeech;  // EntryText, in file order
};

LexiconCounts CountEntries(const std::vector<std::string>& entryTexts);

// Prints the counts; lists at most listLimit entries without a part of
// speech (the common ones first), all of them when listLimit is negative.
void PrintReport(const LexiconCounts& counts, int listLimit, std::ostream& out);

}  // namespace quorlax::lexicon_build
