// Text rules of the anagram list that need no window: which characters of an
// anagram's text belong to compulsory words, and which word a character
// belongs to.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorlax {

struct Anagram;
struct Subword;

// One flag per character of `displayText`: true where a compulsory word
// stands. Longer words claim their place first; each word marks its first
// free occurrence as a whole word (after "!", "," and "." count as spaces).
std::vector<bool> CompulsoryMarks(std::string_view displayText,
                                  const std::vector<const Subword*>& compulsory);

// The word that the character at `index` of the anagram's text belongs to:
// the anagram's own subword covering it (a phrase such as "in the" as a
// whole) in its display form, or, when none covers it, the run of letters
// around it (a non-letter gives the word before it). Empty when there is
// none.
std::string WordAt(const Anagram& anagram, std::size_t index);

}  // namespace quorlax
