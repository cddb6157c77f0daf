#include "engine/search/arrangement_cache.h"

#include <algorithm>

namespace quorlax {

std::uint64_t PackedProfile(const WordProfile& profile) {
    std::uint64_t packed = 0;
    for (int c = 0; c < profile.classCount; ++c)
        packed |= std::uint64_t{1} << profile.classes[c];
    packed |= std::uint64_t{profile.isA} << kWordClassCount;
    packed |= std::uint64_t{profile.isAn} << (kWordClassCount + 1);
    packed |= std::uint64_t{profile.startsWithVowel} << (kWordClassCount + 2);
    return packed;
}

void ArrangementCache::Arrange(const Subword* const* words, int count, Arrangement& result) {
    WordProfile profiles[kMaxArrangedWords];
    const WordProfile* pointers[kMaxArrangedWords];
    const int n = ProfilesOf(words, count, profiles, pointers);
    if (n > kMostWords) {
        ArrangeWords(pointers, n, result);
        return;
    }
    std::uint64_t key[kMostWords] = {};
    std::uint64_t hash = 0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(n + 1);
    for (int i = 0; i < n; ++i) {
        key[i] = PackedProfile(profiles[i]);
        hash = (hash ^ key[i]) * 0xff51afd7ed558ccdULL;
        hash ^= hash >> 29;
    }
    if (slots_.empty())
        slots_.resize(std::size_t{1} << kSlotBits);
    Slot& slot = slots_[hash & ((std::size_t{1} << kSlotBits) - 1)];
    if (slot.count == n && std::equal(key, key + n, slot.key)) {
        result = slot.arrangement;
        return;
    }
    ArrangeWords(pointers, n, result);
    std::copy(key, key + kMostWords, slot.key);
    slot.count = n;
    slot.arrangement = result;
}

}  // namespace quorlax
