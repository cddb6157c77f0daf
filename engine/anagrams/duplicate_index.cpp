#include "engine/anagrams/duplicate_index.h"

#include <cassert>

namespace quorlax {

DuplicateIndex::DuplicateIndex() : hashes_(kInitialSlots, 0), anagrams_(kInitialSlots, nullptr) {}

void DuplicateIndex::Place(std::uint32_t hash, Anagram* anagram) {
    std::size_t i = Home(hash);
    while (anagrams_[i] != nullptr)
        i = Next(i);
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
        hole = Next(hole);
    }
    // Entries after the hole move back into it unless their own slot lies
    // after the hole, where a probe would then stop early.
    for (std::size_t next = Next(hole); anagrams_[next] != nullptr; next = Next(next)) {
        const std::size_t home = Home(hashes_[next]);
        const bool reachable = Distance(home, next) >= Distance(hole, next);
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
    const std::size_t slots = anagrams_.size() + anagrams_.size() / 2;
    std::vector<std::uint32_t> hashes(slots, 0);
    std::vector<Anagram*> anagrams(slots, nullptr);
    hashes.swap(hashes_);
    anagrams.swap(anagrams_);
    for (std::size_t i = 0; i < anagrams.size(); ++i) {
        if (anagrams[i] != nullptr)
            Place(hashes[i], anagrams[i]);
    }
}

}  // namespace quorlax
