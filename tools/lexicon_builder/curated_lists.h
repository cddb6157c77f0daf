// Our own word lists under data/lexicon/. Each line is
//     word,parts of speech,attributes,rarity
// with the codes of the custom dictionaries; trailing fields may be left out,
// '#' starts a comment that runs to the end of the line, blank lines are
// ignored. What a list does to the lexicon depends on its role.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon_entry.h"

namespace quorlax::lexicon_build {

enum class ListRole {
    // Function words: the listed parts of speech and rarity replace whatever
    // the word lists and WordNet say ("in" is no inch, "he" no helium), or,
    // when the codes start with '+', join the readings the word already has
    // ("following" stays a verb form). Parts of speech and rarity are required.
    kFunctionWords,
    // Words and phrases added to the lexicon, or merged into an entry that is
    // already there. Parts of speech are required.
    kEntries,
    // Attributes added to existing entries (and passed on to their inflected
    // forms). Attributes are required, parts of speech not allowed.
    kAnnotations,
    // Words left out of the lexicon, whatever source offers them. Word only.
    kExclusions,
    // Rarities that replace whatever the word lists give, for words whose
    // list size misjudges everyday use. Word and rarity only.
    kRarities,
    // Symbols of the elements and units: rare as anagram words whenever the
    // lexicon holds them as symbols (capitalised or in capitals). Word only.
    kSymbols,
    // Words ending in -s that are singular nouns as well as plurals ("news",
    // "series"): they keep the singular-noun reading plurals lose. Word only.
    kSingularPlurals,
};

struct CuratedLine {
    std::string word;  // lexicon key
    std::string partsOfSpeech;
    bool keepReadings = false;  // a function word whose codes began with '+'
    std::string attributes;
    int rarity = kNoRarity;
    int lineNumber = 0;
};

struct CuratedList {
    std::string name;  // file name
    ListRole role = ListRole::kEntries;
    std::vector<CuratedLine> lines;
};

struct CuratedListFile {
    const char* fileName;
    ListRole role;
};

// Every list the builder reads, in the order it applies them.
const std::vector<CuratedListFile>& CuratedListFiles();

// Parses the text of one list. Fails on a malformed line (a word that is not a
// lexicon word, an unknown code, a bad rarity, fields the role does not allow)
// or a word listed twice, with the list name and line number in the message.
bool ParseCuratedList(std::string_view text, const CuratedListFile& file, CuratedList* list,
                      std::string* error);

bool ReadCuratedLists(const std::filesystem::path& folder, std::vector<CuratedList>* lists,
                      std::string* error);

}  // namespace quorlax::lexicon_build
