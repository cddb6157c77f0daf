#include "engine/anagrams/duplicate_index.h"

#include <bit>
#include <cassert>

namespace quorlax {

namespace {

std::size_t SlotsFor(std::size_t count, int& shift) {
    shift = 64 - std::countr_zero(count);
    return count - 1;
}

}  // namespace

DuplicateIndex::DuplicateIndex() : hashes_(kInitialSlots, 0), anagrams_(kInitialSlots, nullptr) {
    mask_ = SlotsFor(kInitialSlots, shift_);
}

void DuplicateIndex::Place(std::uint32_t hash, Anagram* anagram) {
    std::size_t i = Home(hash);
    while (anagrams_[i] != nullptr)
        i = (i + 1) & mask_;
    hashes_[i] = hash;
    anagrams_[i] = anagram;
}

void DuplicateIndex::Add(Anagram& anagram) {
    assert((anagram.keeping & kept_state::kIndexed) == 0);
    if (8 * (size_ + 1) > 7 * anagrams_.size())
        Grow();
    Place(anagram.textHash, &anagram);
    anagram.keeping |= kept_state::kIndexed;
    ++size_;
}

void DuplicateIndex::Remove(Anagram& anagram) {
    if ((anagram.keeping & kept_state::kIndexed) == 0)
        return;
    std::size_t hole = Home(anagram.textHash);
    while (anagrams_[hole] != &anagram) {
        assert(anagrams_[hole] != nullptr);
        hole = (hole + 1) & mask_;
    }
    // Entries after the hole move back into it unless their own slot lies
    // after the hole, where a probe would then stop early.
    for (std::size_t next = (hole + 1) & mask_; anagrams_[next] != nullptr;
         next = (next + 1) & mask_) {
        const std::size_t home = Home(hashes_[next]);
        const bool reachable = ((next - home) & mask_) >= ((next - hole) & mask_);
        if (reachable) {
            hashes_[hole] = hashes_[next];
            anagrams_[hole] = anagrams_[next];
            hole = next;
        }
    }
    anagrams_[hole] = nullptr;
    anagram.keeping &= static_cast<std::uint8_t>(~kept_state::kIndexed);
    --size_;
}

void DuplicateIndex::Grow() {
    std::vector<std::uint32_t> hashes(2 * hashes_.size(), 0);
    std::vector<Anagram*> anagrams(2 * anagrams_.size(), nullptr);
    hashes.swap(hashes_);
    anagrams.swap(anagrams_);
    mask_ = SlotsFor(anagrams_.size(), shift_);
    for (std::size_t i = 0; i < anagrams.size(); ++i) {
        if (anagrams[i] != nullptr)
            Place(hashes[i], anagrams[i]);
    }
}

}  // namespace quorlax
