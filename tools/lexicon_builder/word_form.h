// How source words become lexicon keys: capitals A..Z, apostrophes, hyphens and
// single spaces only. The sources are UTF-8; accented Latin letters lose their
// accents, anything else makes the word unusable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorlax::lexicon_build {

// How a word was spelt in its source; decides the capitalised and uppercase codes.
enum class LetterCase {
    kLower,        // "dog", "o'clock", "I" is not this
    kCapitalised,  // "London", "McCarthy"
    kAllCapitals,  // "CIA", "NATO", and single capitals such as "I"
};

// The key for a source word: accents stripped, letters in capitals, underscores
// turned into spaces, runs of spaces collapsed and the ends trimmed. Empty when
// the word holds a digit, punctuation other than apostrophe and hyphen, or a
// character with no plain-letter equivalent, or no letter at all.
std::optional<std::string> LexiconKey(std::string_view word);

// The case class of a source word, judged on its ASCII letters after accent
// stripping (so "Übermensch" counts as capitalised).
LetterCase CaseOf(std::string_view word);

bool IsKeyCharacter(char c);

}  // namespace quorlax::lexicon_build
