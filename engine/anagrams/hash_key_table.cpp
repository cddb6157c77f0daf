#include "engine/anagrams/hash_key_table.h"

#include "engine/words/arrange_words.h"
#include "engine/anagrams/word_set_key.h"

namespace quorlax {

namespace {

int CharacterClass(char c) {
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 1;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 1;
    if (c == '\'')
        return 27;
    return 0;
}

}  // namespace

HashKeyTable::HashKeyTable() {
    ArrangeRandom random(1);
    for (auto& row : values_) {
        for (auto& value : row) {
            value = 0;
            for (int draw = 0; draw < 4; ++draw) {
                value = (value << 8) | static_cast<std::uint32_t>(random.Next() & 0xFF);
            }
        }
    }
}

std::uint32_t HashKeyTable::Hash(std::string_view key) const {
    std::uint32_t hash = 0;
    for (std::size_t i = 0; i < key.size(); ++i) {
        hash ^= values_[CharacterClass(key[i])][i % kPositions];
    }
    return hash;
}

std::uint32_t HashKeyTable::HashText(std::string_view text, bool keepApostrophes) const {
    return Hash(WordSetKey(text, keepApostrophes));
}

}  // namespace quorlax
