// The fixed table of random keys that hashes word-set keys: one 32-bit value
// per character class (0 other, 1..26 letters, 27 apostrophe) and position
// (modulo 50). The engine builds one and uses it for kept anagrams and weeded
// entries alike, so their hashes are comparable.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quorlax {

class HashKeyTable {
  public:
    static constexpr int kClasses = 28;
    static constexpr int kPositions = 50;

    // Fills the table from the arrangement generator seeded with 1; each value
    // takes the low bytes of four successive draws, the first the most significant.
    HashKeyTable();

    std::uint32_t At(int characterClass, int position) const {
        return values_[characterClass][position];
    }

    // Exclusive or of the values of the key's characters at their positions.
    std::uint32_t Hash(std::string_view key) const;

    // Hash of the word-set key of `text`.
    std::uint32_t HashText(std::string_view text, bool keepApostrophes) const;

  private:
    std::array<std::array<std::uint32_t, kPositions>, kClasses> values_;
};

}  // namespace quorlax
