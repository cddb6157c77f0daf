#include "engine/anagrams/word_set_key.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/base/letter_fold.h"

namespace quorlax {

namespace {

constexpr std::size_t kMaxWordLength = kKeyCapacity;  // a word this long ends the splitting

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

void WordSetKey(std::string_view typed, bool keepApostrophes, std::string& key) {
    // Accented letters key as their base letters; texts of plain ASCII, by
    // far the most, are not copied.
    std::string folded;
    std::string_view text = typed;
    if (std::any_of(typed.begin(), typed.end(), [](char c) { return (c & 0x80) != 0; })) {
        folded = FoldLetters(typed);
        text = folded;
    }
    // Words are collected into one buffer; none can outgrow it because the
    // splitting ends at 30 words or at a word of kMaxWordLength characters.
    std::array<char, kMaxKeyWords * kMaxWordLength> letters;
    std::array<std::string_view, kMaxKeyWords> words;
    int wordCount = 0;
    std::size_t used = 0;
    std::size_t wordStart = 0;
    bool inWord = false;
    bool stop = false;

    auto endWord = [&] {
        if (!inWord)
            return;
        words[wordCount++] = std::string_view(letters.data() + wordStart, used - wordStart);
        inWord = false;
        if (wordCount == kMaxKeyWords)
            stop = true;
    };
    auto append = [&](char c) {
        letters[used++] = c;
        if (used - wordStart == kMaxWordLength) {
            endWord();
            stop = true;
        }
    };

    for (std::size_t i = 0; i < text.size() && !stop; ++i) {
        const char c = text[i];
        if (IsLetter(c)) {
            if (!inWord) {
                inWord = true;
                wordStart = used;
            }
            append(AsciiLower(c));
        } else if (c == '\'') {
            if (!inWord || !keepApostrophes)
                continue;
            const bool afterS = text[i - 1] == 's' || text[i - 1] == 'S';
            const bool beforeLetter = i + 1 < text.size() && IsLetter(text[i + 1]);
            if (afterS || beforeLetter)
                append(c);
        } else {
            endWord();
        }
    }
    endWord();

    std::sort(words.begin(), words.begin() + wordCount);
    key.clear();
    for (int w = 0; w < wordCount; ++w) {
        const std::size_t grown = key.size() + (w > 0 ? 1 : 0) + words[w].size();
        if (grown >= kKeyCapacity)
            break;
        if (w > 0)
            key += '_';
        key += words[w];
    }
}

std::string WordSetKey(std::string_view text, bool keepApostrophes) {
    std::string key;
    WordSetKey(text, keepApostrophes, key);
    return key;
}

namespace {

bool IsConsonant(char c) {
    return c >= 'a' && c <= 'z' && std::string_view("aeiouy").find(c) == std::string_view::npos;
}

// Where the "re" or "er" of a word's ending starts, or npos when it has none.
std::size_t VariantEnding(std::string_view word) {
    if (word.size() < 4)
        return std::string_view::npos;
    const std::size_t at = word.size() - (word.back() == 's' ? 3 : 2);
    const std::string_view ending = word.substr(at, 2);
    return (ending == "re" || ending == "er") && IsConsonant(word[at - 1]) ? at
                                                                           : std::string_view::npos;
}

// The words of a key, split at its underscores.
std::vector<std::string_view> KeyWords(std::string_view key) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start <= key.size()) {
        const std::size_t end = std::min(key.find('_', start), key.size());
        words.push_back(key.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

}  // namespace

std::string SpellingVariantKey(std::string_view key) {
    std::vector<std::string> words;
    for (std::string_view word : KeyWords(key)) {
        std::string& folded = words.emplace_back(word);
        // "centre" -> "center", "metres" -> "meters"
        if (const std::size_t at = VariantEnding(folded);
            at != std::string_view::npos && folded[at] == 'r')
            std::swap(folded[at], folded[at + 1]);
    }
    std::sort(words.begin(), words.end());
    std::string joined;
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (w > 0)
            joined += '_';
        joined += words[w];
    }
    return joined;
}

bool HasSpellingVariant(std::string_view key) {
    const auto words = KeyWords(key);
    return std::any_of(words.begin(), words.end(), [](std::string_view word) {
        return VariantEnding(word) != std::string_view::npos;
    });
}

int WordCountOf(std::string_view text) {
    const std::string key = WordSetKey(text, false);
    return static_cast<int>(std::count(key.begin(), key.end(), '_')) + 1;
}

}  // namespace quorlax
