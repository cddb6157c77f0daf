// The word-set key of a text: its words in lower case, sorted and joined by
// underscores. Two texts with the same words in any order and with any
// punctuation share a key; it tells duplicate anagrams apart, matches weeded
// entries and names the per-subject files.
#pragma once

#include <string>
#include <string_view>

namespace quorlax {

inline constexpr int kMaxKeyWords = 30;
inline constexpr std::size_t kKeyCapacity = 256;  // a key holds at most 255 characters

// An apostrophe inside a word is kept when `keepApostrophes` is on and either
// the character before it is s or S or the one after it is a letter; every
// other apostrophe is dropped without ending the word.
std::string WordSetKey(std::string_view text, bool keepApostrophes);

// The same, reusing the capacity of `key`.
void WordSetKey(std::string_view text, bool keepApostrophes, std::string& key);

// A key in which British and American spellings of one word that use the
// same letters ("centre" and "center", "theatres" and "theaters") are one
// word: each word ending in a consonant and "re", or "res", is written with
// "er", and the words are sorted again.
std::string SpellingVariantKey(std::string_view key);

// Whether a key holds a word with a spelling variant of that kind: one ending
// in a consonant and "re" or "er", with or without an "s".
bool HasSpellingVariant(std::string_view key);

// Number of words of a text: the words of its key; an empty key counts as one.
int WordCountOf(std::string_view text);

}  // namespace quorlax
