// Text as the engine reads it: UTF-8, with any byte that does not belong to a
// well-formed sequence read as Latin-1, so 8-bit files written before UTF-8
// still read as they were meant. For anagramming an accented Latin letter
// counts as its base letters (é as e, Å as A, ß as ss, æ as ae); every other
// character outside a..z and A..Z is no letter. Standard library only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorlax {

// The character starting at `at`, which moves past it.
char32_t NextCharacter(std::string_view text, std::size_t& at);

void AppendUtf8(char32_t character, std::string& out);

// The text as well-formed UTF-8.
std::string AsUtf8(std::string_view bytes);

// Characters, not bytes.
std::size_t CharacterCount(std::string_view text);

// The longest start of `text` of at most `limit` bytes that does not cut a
// UTF-8 sequence in two.
std::string_view CutAtCharacter(std::string_view text, std::size_t limit);

// The ASCII letters `character` counts as, in its case; empty for a
// character that is no letter.
std::string_view FoldedLetters(char32_t character);

// The text with every accented Latin letter replaced by its base letters;
// other characters are kept (as UTF-8).
std::string FoldLetters(std::string_view text);

// Calls `letter(index)`, index 0 for a .. 25 for z, once for every letter
// the text counts as, capitals and small letters alike.
template <class Letter>
void ForEachLetter(std::string_view text, Letter&& letter) {
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            ++at;
            if (byte >= 'a' && byte <= 'z')
                letter(byte - 'a');
            else if (byte >= 'A' && byte <= 'Z')
                letter(byte - 'A');
            continue;
        }
        for (char base : FoldedLetters(NextCharacter(text, at)))
            letter(base >= 'a' ? base - 'a' : base - 'A');
    }
}

}  // namespace quorlax
