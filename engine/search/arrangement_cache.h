// ArrangeWords remembered by the words' grammatical profiles: its answer
// depends on nothing else, and a few hundred distinct profile sequences
// cover the hundreds of thousands of combinations a dense search judges.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/words/arrange_words.h"

namespace quorlax {

class ArrangementCache {
  public:
    // As ArrangeWords(words, count, result), iterations included.
    void Arrange(const Subword* const* words, int count, Arrangement& result);
    // Forgets the words' keys, remembered by address: a new search's subwords
    // may lie where the last one's did.
    void ForgetWords() { known_.fill({}); }

  private:
    // Every length is remembered: the sampled arrangements of six words and
    // more cost the most to make afresh, and repeat as much as short ones.
    // The table starts small, for the many searches with few combinations,
    // and doubles whenever it has missed more often than it has slots.
    static constexpr std::size_t kFirstSlots = std::size_t{1} << 10;
    static constexpr std::size_t kMostSlots = std::size_t{1} << 16;
    // All-zero bytes are an empty slot.
    struct Slot {
        std::uint64_t key[kMaxArrangedWords] = {};
        int count = 0;  // 0: empty
        Arrangement arrangement;
    };
    struct FreeMemory {
        void operator()(Slot* slots) const { std::free(slots); }
    };
    // Slots taken zeroed from the system, so that a table's pages are paid
    // for as slots land in them rather than all at once.
    struct Table {
        std::unique_ptr<Slot[], FreeMemory> slots;
        std::size_t size = 0;
        Slot* Find(std::uint64_t hash) const { return &slots[hash & (size - 1)]; }
    };
    static Table MakeTable(std::size_t size);
    static std::uint64_t Hash(const std::uint64_t* key, int n);
    void Grow();
    // A hit in the table outgrown, moved to its slot of the new one.
    bool FromOutgrown(std::uint64_t hash, const std::uint64_t* key, int n, Slot& slot);

    // Each word's key, by address, checked against its classes.
    struct Known {
        const Subword* word = nullptr;
        std::uint32_t partsOfSpeech = 0;
        std::uint64_t key = 0;
    };
    static constexpr std::size_t kKnown = 1024;
    std::array<Known, kKnown> known_{};
    Table table_;
    std::size_t misses_ = 0;
    // The table before the last doubling: its answers move over as they are
    // asked for, so that no call pays for moving the whole table (a search
    // step must stay short), and it goes after a few rounds of its size.
    Table outgrown_;
    std::size_t callsSinceGrowth_ = 0;
};

// The profile of a word packed in one number: its classes as bits, then the
// article and vowel flags. Equal numbers arrange alike.
std::uint64_t PackedProfile(const WordProfile& profile);
// PackedProfile(MakeWordProfile(word)), without making the profile.
std::uint64_t PackedProfileOf(const Subword& word);

}  // namespace quorlax
