#include "reports/longest_words.h"

#include <algorithm>

#include "engine/words/scoring.h"

namespace quorlax {

int CountLetters(std::string_view text) {
    int count = 0;
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            ++count;
    }
    return count;
}

void LongestWordsCollector::Offer(const Subword& subword) {
    if (subword.attributes & attr::kUnfamiliar)
        return;
    const int letters = CountLetters(subword.text);
    // An empty slot counts 0, so a word must beat the last entry of a full
    // list, or have a letter at all to take an empty slot.
    const int toBeat = entries_.size() < kLongestWordsCount ? 0 : entries_.back().letterCount;
    if (letters <= toBeat)
        return;
    const auto place =
        std::find_if(entries_.begin(), entries_.end(),
                     [letters](const LongestWord& e) { return e.letterCount < letters; });
    std::string shown = DisplayForm(subword);
    if (shown.size() > kLongestWordMaxLength)
        shown.resize(kLongestWordMaxLength);
    entries_.insert(place, LongestWord{std::move(shown), letters});
    if (entries_.size() > kLongestWordsCount)
        entries_.pop_back();
}

std::vector<LongestWord> LongestWordsCollector::Result() const {
    std::vector<LongestWord> result;
    for (const LongestWord& entry : entries_) {
        if (entry.letterCount < 2)
            break;
        result.push_back(entry);
    }
    return result;
}

std::vector<LongestWord> LongestWords(std::span<const Subword* const> byRating) {
    LongestWordsCollector collector;
    for (const Subword* subword : byRating) {
        if (subword)
            collector.Offer(*subword);
    }
    return collector.Result();
}

}  // namespace quorlax
