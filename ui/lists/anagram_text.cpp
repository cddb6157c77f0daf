#include "ui/lists/anagram_text.h"

#include <algorithm>
#include <cctype>

#include "engine/anagrams/anagram.h"
#include "engine/words/scoring.h"
#include "engine/words/subword.h"

namespace quorlax {
namespace {

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool LongerFirst(const std::string& a, const std::string& b) {
    return a.size() > b.size();
}

}  // namespace

std::vector<bool> CompulsoryMarks(std::string_view displayText,
                                  const std::vector<const Subword*>& compulsory) {
    auto blankPunctuation = [](char c) {
        c = Lower(c);
        return (c == '!' || c == ',' || c == '.') ? ' ' : c;
    };
    std::vector<std::string> patterns;
    for (const Subword* word : compulsory) {
        if (!word)
            continue;
        std::string pattern = " ";
        for (char c : word->text)
            pattern += blankPunctuation(c);
        pattern += ' ';
        patterns.push_back(std::move(pattern));
    }
    std::stable_sort(patterns.begin(), patterns.end(), LongerFirst);

    std::string framed = " ";
    for (char c : displayText)
        framed += blankPunctuation(c);
    framed += ' ';
    std::vector<bool> marks(displayText.size(), false);
    for (const std::string& pattern : patterns) {
        if (pattern.size() <= 2)
            continue;
        auto at = framed.find(pattern);
        if (at == std::string::npos)
            continue;
        // framed[at + 1 .. at + size - 2] is the word; framed index k is text index k - 1.
        for (std::size_t k = at + 1; k + 1 < at + pattern.size(); ++k) {
            marks[k - 1] = true;
            framed[k] = '$';  // shorter patterns must not match here again
        }
    }
    return marks;
}

std::string WordAt(const Anagram& anagram, std::size_t index) {
    const std::string& text = anagram.displayText;
    if (text.empty())
        return std::string();
    index = std::min(index, text.size() - 1);

    struct Pattern {
        std::string text;
        const Subword* word;
    };
    std::vector<Pattern> patterns;
    for (const Subword* word : anagram.words) {
        if (!word)
            continue;
        std::string pattern = "$";
        for (char c : TrimSpaces(word->text))
            pattern += c == ' ' ? '$' : Lower(c);
        pattern += '$';
        patterns.push_back({std::move(pattern), word});
    }
    std::stable_sort(patterns.begin(), patterns.end(), [](const Pattern& a, const Pattern& b) {
        return LongerFirst(a.text, b.text);
    });

    std::string framed = "$";
    for (char c : text) {
        char l = Lower(c);
        framed += (l >= 'a' && l <= 'z') || l == '\'' || l == '-' ? l : '$';
    }
    framed += '$';
    std::size_t pointed = index + 1;
    for (const Pattern& pattern : patterns) {
        for (auto at = framed.find(pattern.text); at != std::string::npos;
             at = framed.find(pattern.text, at + 1)) {
            // The framing '$' of an occurrence does not belong to the word.
            if (pointed > at && pointed + 1 < at + pattern.text.size()) {
                return DisplayForm(*pattern.word);
            }
        }
    }

    // No subword covers it (an archive anagram): the run of letters around it.
    std::size_t at = index;
    if (!IsLetter(text[at])) {
        if (at > 0) {
            --at;
        } else if (text.size() > 1) {
            ++at;
        }
    }
    if (!IsLetter(text[at]))
        return std::string();
    std::size_t begin = at, end = at + 1;
    while (begin > 0 &&
           (IsLetter(text[begin - 1]) || text[begin - 1] == '-' || text[begin - 1] == '\'')) {
        --begin;
    }
    while (end < text.size() && (IsLetter(text[end]) || text[end] == '-'))
        ++end;
    return text.substr(begin, end - begin);
}

}  // namespace quorlax
