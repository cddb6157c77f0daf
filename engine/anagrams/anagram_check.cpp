#include "engine/anagrams/anagram_check.h"

#include <array>

#include "engine/base/letter_fold.h"

namespace quorlax {

namespace {

using WideCounts = std::array<int, 26>;

// Counted in ints: a long pasted text must not wrap a count back to a match.
WideCounts CountLetters(std::string_view text, bool& anyLetter) {
    WideCounts counts{};
    anyLetter = false;
    ForEachLetter(text, [&](int letter) {
        ++counts[static_cast<std::size_t>(letter)];
        anyLetter = true;
    });
    return counts;
}

}  // namespace

bool AnagramCheck(std::string_view text, const LetterCounts& subjectCounts, std::string* reason) {
    std::string local;
    std::string& out = reason ? *reason : local;
    out.clear();
    bool anyLetter = false;
    const WideCounts counts = CountLetters(text, anyLetter);
    bool match = true;
    for (int i = 0; i < 26; ++i) {
        if (counts[i] == subjectCounts.count[i])
            continue;
        match = false;
        if (!anyLetter) {
            out = "there are no letters in this string at all.";
            break;
        }
        if (out.empty()) {
            out = "the number of '";
            out += static_cast<char>('A' + i);
            out += "'s vary from the input text.";
        } else {
            out += " There are also other differences.";
            break;
        }
    }
    return match;
}

bool SameLetters(std::string_view a, std::string_view b) {
    bool unused = false;
    return CountLetters(a, unused) == CountLetters(b, unused);
}

}  // namespace quorlax
