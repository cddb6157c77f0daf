// ArrangeWords remembered by the words' grammatical profiles: its answer
// depends on nothing else, and a few hundred distinct profile sequences
// cover the hundreds of thousands of combinations a dense search judges.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/search/arrange_words.h"

namespace quorlax {

class ArrangementCache {
  public:
    // As ArrangeWords(words, count, result), iterations included.
    void Arrange(const Subword* const* words, int count, Arrangement& result);

  private:
    // Every length is remembered: the sampled arrangements of six words and
    // more cost the most to make afresh, and repeat as much as short ones.
    static constexpr std::size_t kSlotBits = 12;
    struct Slot {
        std::uint64_t key[kMaxArrangedWords] = {};
        int count = 0;  // 0: empty
        Arrangement arrangement;
    };
    std::vector<Slot> slots_;
};

// The profile of a word packed in one number: its classes as bits, then the
// article and vowel flags. Equal numbers arrange alike.
std::uint64_t PackedProfile(const WordProfile& profile);
// PackedProfile(MakeWordProfile(word)), without making the profile.
std::uint64_t PackedProfileOf(const Subword& word);

}  // namespace quorlax
