// The longest words that can be made from the subject, as the text and HTML
// reports and the printed certificate list them. Engine types only; no wx.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/words/subword.h"

namespace quorlax {

inline constexpr std::size_t kLongestWordsCount = 30;
// Display forms longer than this are cut.
inline constexpr std::size_t kLongestWordMaxLength = 256;

struct LongestWord {
    std::string displayForm;
    int letterCount = 0;  // letters A..Z and a..z of the subword's text
};

// Collects the longest words while the caller walks the by-rating store in
// order, so that the engine can offer its subwords without copying them.
//
// Invariant: at most kLongestWordsCount entries, by letter count largest
// first; among equal counts the subword offered first stays first.
class LongestWordsCollector {
  public:
    // Unfamiliar subwords are passed over.
    void Offer(const Subword& subword);
    // The entries with at least 2 letters, longest first.
    std::vector<LongestWord> Result() const;

  private:
    std::vector<LongestWord> entries_;
};

// The longest words of subwords given in by-rating order.
std::vector<LongestWord> LongestWords(std::span<const Subword* const> byRating);

// Letters A..Z and a..z in a text; every other byte is ignored.
int CountLetters(std::string_view text);

}  // namespace quorlax
