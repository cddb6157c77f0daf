// The index that finds a kept anagram with the same set of words as a new one.
// Entries are bucketed by the 32-bit hash of the word-set key and also hold the
// key itself: different word sets can share a hash, and only an equal key
// makes two anagrams duplicates.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorlax {

struct Anagram;

struct DuplicateEntry {
    std::uint32_t hash = 0;
    std::string key;  // the word-set key the hash was taken from
    Anagram* anagram = nullptr;
    DuplicateEntry* next = nullptr;
    DuplicateEntry* previous = nullptr;
};

// Each anagram is in the index at most once and remembers its entry, so
// removal costs nothing to find. Starts with 1024 buckets (bucket = hash &
// 1023) and doubles when the entries outnumber the buckets twice over; since
// keys are unique in the index, bucket sizes never change which entry is found.
class DuplicateIndex {
  public:
    static constexpr std::size_t kInitialBuckets = 1024;

    DuplicateIndex();
    // Frees the entries without touching their anagrams, which may be gone
    // already; records still pointing at an entry must not be used with
    // another index.
    ~DuplicateIndex();
    DuplicateIndex(const DuplicateIndex&) = delete;
    DuplicateIndex& operator=(const DuplicateIndex&) = delete;

    // The indexed anagram whose key equals `key`, or none.
    Anagram* Find(std::uint32_t hash, std::string_view key) const;

    // Adds an entry at the front of the anagram's bucket and remembers it in the
    // record. REQUIRES: the anagram is not indexed yet.
    void Add(std::uint32_t hash, std::string key, Anagram& anagram);

    // Removes the anagram's entry, if it has one.
    void Remove(Anagram& anagram);

    std::size_t Size() const { return size_; }
    std::size_t BucketCount() const { return buckets_.size(); }

  private:
    void Grow();
    void Link(DuplicateEntry* entry);

    std::vector<DuplicateEntry*> buckets_;
    std::size_t size_ = 0;
};

}  // namespace quorlax
