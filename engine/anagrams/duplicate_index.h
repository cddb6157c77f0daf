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
// 1024 slots and doubles before more than 7 in 8 are used.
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
        for (std::size_t i = Home(hash);; i = (i + 1) & mask_) {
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
        // The key hash is an exclusive or of table values; the mix spreads
        // its bits over the slot number.
        return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
    }
    void Place(std::uint32_t hash, Anagram* anagram);
    void Grow();

    std::vector<std::uint32_t> hashes_;
    std::vector<Anagram*> anagrams_;  // nullptr marks a free slot
    std::size_t mask_ = 0;
    int shift_ = 0;
    std::size_t size_ = 0;
};

}  // namespace quorlax
