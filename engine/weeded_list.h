// The current subject's weeded list: the anagrams the user has chosen, each
// as its own text with an optional link to the kept anagram it came from.
#pragma once

#include <string>
#include <vector>

namespace quorlax {

struct Anagram;

inline constexpr std::size_t kMaxWeededText = 255;

struct WeededEntry {
    std::string text;            // at most kMaxWeededText characters
    Anagram* anagram = nullptr;  // the kept anagram linked to it, or none
};

struct WeededList {
    std::vector<WeededEntry> entries;
};

}  // namespace quorlax
