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

namespace {

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsVowel(char c) {
    const char lower = AsciiLower(c);
    return lower == 'a' || lower == 'e' || lower == 'i' || lower == 'o' || lower == 'u';
}

}  // namespace

std::uint64_t PackedProfileOf(const Subword& word) {
    // Nearly every call of a dense search hits the cache, so the key is read
    // straight off the word instead of through a whole profile.
    constexpr std::uint32_t kClassBits = (std::uint32_t{1} << kWordClassCount) - 1;
    const std::uint32_t classes = word.partsOfSpeech & kClassBits;
    // Past the lowest kMaxClassesPerWord classes the profile drops the rest.
    std::uint32_t beyond = classes;
    for (int c = 0; c < kMaxClassesPerWord && beyond != 0; ++c)
        beyond &= beyond - 1;
    if (beyond != 0)
        return PackedProfile(MakeWordProfile(word));
    const std::string_view text = word.text;
    const std::size_t size = text.size();
    const bool isA =
        size >= 1 && AsciiLower(text[size - 1]) == 'a' && (size == 1 || text[size - 2] == ' ');
    const bool isAn = size >= 2 && AsciiLower(text[size - 2]) == 'a' &&
                      AsciiLower(text[size - 1]) == 'n' && (size == 2 || text[size - 3] == ' ');
    const bool vowel = size >= 1 && IsVowel(text[0]);
    return std::uint64_t{classes} | std::uint64_t{isA} << kWordClassCount |
           std::uint64_t{isAn} << (kWordClassCount + 1) |
           std::uint64_t{vowel} << (kWordClassCount + 2);
}

std::uint64_t ArrangementCache::Hash(const std::uint64_t* key, int n) {
    std::uint64_t hash = 0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(n + 1);
    for (int i = 0; i < n; ++i) {
        hash = (hash ^ key[i]) * 0xff51afd7ed558ccdULL;
        hash ^= hash >> 29;
    }
    return hash;
}

ArrangementCache::Table ArrangementCache::MakeTable(std::size_t size) {
    Table table;
    table.slots.reset(static_cast<Slot*>(std::calloc(size, sizeof(Slot))));
    table.size = table.slots ? size : 0;
    return table;
}

void ArrangementCache::Grow() {
    // More misses than slots: the combinations outnumber the table.
    Table grown = MakeTable(table_.size * 2);
    if (!grown.slots)
        return;  // the table in use goes on serving
    outgrown_ = std::move(table_);
    table_ = std::move(grown);
    misses_ = 0;
    callsSinceGrowth_ = 0;
}

bool ArrangementCache::FromOutgrown(std::uint64_t hash, const std::uint64_t* key, int n,
                                    Slot& slot) {
    if (!outgrown_.slots)
        return false;
    if (++callsSinceGrowth_ > 4 * outgrown_.size) {
        outgrown_ = {};
        return false;
    }
    const Slot& old = *outgrown_.Find(hash);
    if (old.count != n || !std::equal(key, key + n, old.key))
        return false;
    slot = old;
    return true;
}

void ArrangementCache::Arrange(const Subword* const* words, int count, Arrangement& result) {
    const int n = std::clamp(count, 0, kMaxArrangedWords);
    std::uint64_t key[kMaxArrangedWords] = {};
    for (int i = 0; i < n; ++i) {
        const Subword& word = *words[i];
        Known& known = known_[(reinterpret_cast<std::uintptr_t>(&word) >> 4) & (kKnown - 1)];
        if (known.word != &word || known.partsOfSpeech != word.partsOfSpeech)
            known = {&word, word.partsOfSpeech, PackedProfileOf(word)};
        key[i] = known.key;
    }
    if (!table_.slots)
        table_ = MakeTable(kFirstSlots);
    if (!table_.slots) {
        ArrangeWords(words, n, result);  // no room for a table: arranged afresh every time
        return;
    }
    if (misses_ > table_.size && table_.size < kMostSlots)
        Grow();
    const std::uint64_t hash = Hash(key, n);
    Slot& slot = *table_.Find(hash);
    if ((slot.count == n && std::equal(key, key + n, slot.key)) ||
        FromOutgrown(hash, key, n, slot)) {
        result = slot.arrangement;
        return;
    }
    ++misses_;
    ArrangeWords(words, n, result);
    std::copy(key, key + n, slot.key);
    slot.count = n;
    slot.arrangement = result;
}

}  // namespace quorlax
