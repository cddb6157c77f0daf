/*
 * Turns an anagram with one possessive word into a pair of sentences: its words in order, and the
 * same words reversed without the apostrophe. ApostropheExampleFor walks the kept list and hands
 * each anagram to ApostropheExampleOf, which either builds a pair or refuses; the first pair built
 * wins, and the fixed pair is the fallback.
 */
#include "ui/options/apostrophe_example.h"

#include <algorithm>
#include <vector>

#include "engine/anagrams/kept_anagrams.h"
#include "engine/base/letter_counts.h"
#include "engine/words/subword.h"

namespace quorlax {
namespace {

// Looking further down a long kept list would only slow the sheet's opening.
constexpr int kCandidates = 5000;

// Plain ASCII, independent of the locale; other bytes pass through unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The word as it is written inside a sentence.
std::string NaturalForm(const Subword& word) {
    std::string text(TrimSpaces(word.text));
    // Words flagged as uppercase keep their stored spelling; the rest are lowered first, so that
    // only a capitalised word gets its initial back.
    if ((word.attributes & attr::kUppercase) != 0)
        return text;
    std::transform(text.begin(), text.end(), text.begin(), Lower);
    if ((word.attributes & attr::kCapitalised) != 0 && !text.empty())
        text.front() = Upper(text.front());
    return text;
}

// The ending alone is not enough, since a contraction such as IT'S has it too, so the part of
// speech must agree. The minimum of three characters demands something besides the ending.
bool IsPossessive(const Subword& word) {
    const std::string_view t = TrimSpaces(word.text);
    const bool shaped = t.size() >= 3 && (t.ends_with("'S") || t.ends_with("S'"));
    return shaped && (word.partsOfSpeech & pos::kPossessive) != 0;
}

std::string Sentence(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words)
        line += (line.empty() ? "" : " ") + word;
    if (!line.empty())
        line.front() = Upper(line.front());
    return line;
}

}  // namespace

ApostropheExample FixedApostropheExample() {
    return {"Clint Eastwood", "Dot's cola twine", "Twine cola dots"};
}

std::optional<ApostropheExample> ApostropheExampleOf(std::string_view subject,
                                                     const Anagram& anagram) {
    if (anagram.words.size() < 2)
        return std::nullopt;
    std::vector<std::string> forward;
    int apostrophes = 0;
    bool possessive = false;
    for (const Subword* word : anagram.words) {
        apostrophes += static_cast<int>(std::count(word->text.begin(), word->text.end(), '\''));
        possessive = possessive || IsPossessive(*word);
        forward.push_back(NaturalForm(*word));
    }
    // IsPossessive requires an apostrophe in its word, so with a total of exactly one, that
    // apostrophe is the possessive's.
    if (apostrophes != 1 || !possessive)
        return std::nullopt;
    // Reversed from the separate words, not from the finished sentence, so the capital that opens
    // one sentence is not carried into the other: "dot's", "cola", "twine" give "Dot's cola twine"
    // and "Twine cola dots".
    std::vector<std::string> backward(forward.rbegin(), forward.rend());
    for (std::string& word : backward)
        std::erase(word, '\'');
    ApostropheExample example{std::string(subject), Sentence(forward), Sentence(backward)};
    // Both sentences must use exactly the subject's letters, or the note would show a pair that is
    // no anagram of it.
    const LetterCounts letters = LetterCounts::Of(subject);
    if (LetterCounts::Of(example.possessive) != letters ||
        LetterCounts::Of(example.plain) != letters)
        return std::nullopt;
    return example;
}

ApostropheExample ApostropheExampleFor(std::string_view subject, const KeptAnagrams& kept) {
    // Positions count from 1, so `last` is included; an empty list gives 0 and goes straight to
    // the fixed pair.
    const int last = std::min(kept.Count(), kCandidates);
    for (int position = 1; position <= last; ++position) {
        if (const Anagram* anagram = kept.At(position)) {
            if (auto example = ApostropheExampleOf(subject, *anagram))
                return *example;
        }
    }
    return FixedApostropheExample();
}

}  // namespace quorlax
