// The index that finds a kept anagram with the same set of words as a new one:
// a flat open-addressing table of (hash of the word-set key, record). The keys
// themselves are not stored; different word sets can share a hash, so a hit
// on the hash is confirmed by the caller's comparison of the keys.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/anagrams/anagram.h"

namespace quorlax {

// Linear probing from a slot picked by the hash's multiplicative mix;
// removal shifts the following entries back, so no tombstones pile up. Each
// anagram is in the index at most once, under its textHash, which must not
// change while it is indexed (kept_state::kIndexed marks it). Starts with
// 1024 slots and grows by half before more than 7 in 8 are used: with a
// slot per kept anagram and more, growth by half wastes less than doubling.
class DuplicateIndex {
  public:
    static constexpr std::size_t kInitialSlots = 1024;

    DuplicateIndex();
    DuplicateIndex(const DuplicateIndex&) = delete;
    DuplicateIndex& operator=(const DuplicateIndex&) = delete;

    // The first indexed anagram with this hash that `sameKey` accepts, or
    // none. `sameKey` is asked only about anagrams whose hash is equal.
    template <typename SameKey>
    Anagram* Find(std::uint32_t hash, SameKey&& sameKey) const {
        for (std::size_t i = Home(hash);; i = Next(i)) {
            Anagram* anagram = anagrams_[i];
            if (anagram == nullptr)
                return nullptr;
            if (hashes_[i] == hash && sameKey(*anagram))
                return anagram;
        }
    }

    // Indexes the anagram under its textHash and marks it indexed.
    // REQUIRES: not indexed yet.
    void Add(Anagram& anagram);

    // Removes the anagram if it is indexed.
    void Remove(Anagram& anagram);

    std::size_t Size() const { return size_; }
    std::size_t SlotCount() const { return anagrams_.size(); }

  private:
    std::size_t Home(std::uint32_t hash) const {
        // The key hash is an exclusive or of table values: the multiplication
        // spreads its bits into the high ones, which pick the slot.
        const std::uint32_t mixed = hash * 0x9E3779B1u;
        return static_cast<std::size_t>((std::uint64_t{mixed} * anagrams_.size()) >> 32);
    }
    std::size_t Next(std::size_t i) const { return i + 1 == anagrams_.size() ? 0 : i + 1; }
    // Steps from slot `from` forward to slot `to`, wrapping at the end.
    std::size_t Distance(std::size_t from, std::size_t to) const {
        return to >= from ? to - from : to + anagrams_.size() - from;
    }
    void Place(std::uint32_t hash, Anagram* anagram);
    void Grow();

    std::vector<std::uint32_t> hashes_;
    std::vector<Anagram*> anagrams_;  // nullptr marks a free slot
    std::size_t size_ = 0;
};

}  // namespace quorlax
