#include "engine/words/word_filter.h"

#include <algorithm>

namespace quorlax {

std::string SubwordSpelling(std::string_view word) {
    std::string text(TrimSpaces(word));
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

int LetterCount(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }));
}

WordFilter::WordFilter(const RunSettings& settings, const std::vector<std::string>& neverUse)
    : minLetters_(settings.minWordLength ? settings.minWordLengthCount : 0),
      noNames_(settings.noNames) {
    for (const std::string& word : neverUse) {
        std::string text = SubwordSpelling(word);
        if (!text.empty())
            neverUse_.push_back(std::move(text));
    }
    std::sort(neverUse_.begin(), neverUse_.end());
    neverUse_.erase(std::unique(neverUse_.begin(), neverUse_.end()), neverUse_.end());
}

bool WordFilter::Keeps(const Subword& subword) const {
    if (minLetters_ > 0 && LetterCount(subword.text) < minLetters_)
        return false;
    // Names, places and abbreviations are the entries shown with a capital;
    // the pronoun I (I, I'd, I'm) is none of them.
    const bool pronounI = subword.text == "I" || subword.text.starts_with("I'");
    if (noNames_ && !pronounI &&
        (subword.attributes & (attr::kCapitalised | attr::kUppercase)) != 0)
        return false;
    return !std::binary_search(neverUse_.begin(), neverUse_.end(), subword.text);
}

}  // namespace quorlax
