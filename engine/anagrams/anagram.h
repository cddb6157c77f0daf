// One found anagram: its words in the order chosen by the arrangement, its
// score, its marks and the text shown and printed. The kept-anagram store owns
// the records; the words belong to the by-rating subword store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/search/arrange_words.h"
#include "engine/store/ordered_store.h"
#include "engine/words/subword.h"

namespace quorlax {

namespace anagram_mark {
inline constexpr std::uint8_t kWeeded = 0x1;     // a weeded entry is linked to it
inline constexpr std::uint8_t kAnimation = 0x2;  // owned by the letter animation
inline constexpr std::uint8_t kArchive = 0x4;    // came from the archive of known anagrams
}  // namespace anagram_mark

inline constexpr std::size_t kMaxDisplayText = 259;
// Words stop being appended once the text is this long; it then ends in "...".
inline constexpr std::size_t kDisplayTextCut = 246;

// Separator between a word of class x (row) and the next word of class y
// (column): 0 a space, 1 ", ", 2 ". " and 3 "! ", the last two capitalising
// the next word.
extern const std::uint8_t ClassSeparator[kWordClassCount][kWordClassCount];

struct DuplicateEntry;
struct Anagram;
using AnagramStore = OrderedStore<Anagram>;

struct Anagram {
    // Display order, compulsory words included; none for an archive anagram.
    std::vector<const Subword*> words;
    std::int32_t score = 0;  // lower is better; 0 for an archive anagram
    std::uint8_t marks = 0;  // anagram_mark::
    std::int32_t wordCount = 0;
    std::uint32_t textHash = 0;  // hash of the word-set key of displayText; 0 until computed
    DuplicateEntry* duplicateEntry = nullptr;   // set and cleared by DuplicateIndex
    AnagramStore::Entry* storeEntry = nullptr;  // its place in KeptAnagrams once stored
    std::string displayText;                    // at most kMaxDisplayText characters

    bool HasMark(std::uint8_t mark) const { return (marks & mark) != 0; }
};

// The display text of words in display order with their chosen classes
// (kClassless for a word without any class).
std::string DisplayText(const Subword* const* words, const std::int8_t* classes, int count);

// A record for the words of one combination as the search found them,
// placed and written as `arrangement` chose.
std::unique_ptr<Anagram> MakeAnagram(const Subword* const* foundWords,
                                     const Arrangement& arrangement, std::int32_t score);

// A one-word anagram: no arrangement, so no chosen class.
std::unique_ptr<Anagram> MakeAnagram(const Subword* word, std::int32_t score);

}  // namespace quorlax
