/*
 * Checks that the index finds an entry only when both hash and key match, returns the very object
 * that was added, and drops it on removal. The second test fills the table past its first 1024
 * buckets and repeats lookups and removals there.
 */
#include "engine/anagrams/duplicate_index.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anagrams/anagram.h"

namespace quorlax {
namespace {

TEST(DuplicateIndexTest, FindsByHashAndKeyAndForgetsRemovedEntries) {
    DuplicateIndex index;
    Anagram cat, dog, god;
    index.Add(7, "cat", cat);
    index.Add(7, "dog", dog);         // same hash, another word set
    index.Add(7 + 1024, "god", god);  // same bucket, another hash
    EXPECT_EQ(index.Find(7, "cat"), &cat);
    EXPECT_EQ(index.Find(7, "dog"), &dog);
    EXPECT_EQ(index.Find(7, "act"), nullptr);
    EXPECT_EQ(index.Find(8, "cat"), nullptr);
    EXPECT_EQ(index.Find(7 + 1024, "god"), &god);
    EXPECT_EQ(cat.duplicateEntry != nullptr, true);

    index.Remove(dog);  // from the middle of the bucket
    EXPECT_EQ(dog.duplicateEntry, nullptr);
    EXPECT_EQ(index.Find(7, "dog"), nullptr);
    EXPECT_EQ(index.Find(7, "cat"), &cat);
    index.Remove(god);  // the head
    index.Remove(god);  // not indexed: nothing happens
    EXPECT_EQ(index.Find(7, "cat"), &cat);
    EXPECT_EQ(index.Size(), 1u);
}

TEST(DuplicateIndexTest, GrowsWithoutLosingEntries) {
    DuplicateIndex index;
    EXPECT_EQ(index.BucketCount(), 1024u);
    // Find hands back the address given to Add, so the objects sit behind unique_ptr: their
    // addresses hold while the vector reallocates.
    std::vector<std::unique_ptr<Anagram>> anagrams;
    for (std::uint32_t i = 0; i < 5000; ++i) {
        anagrams.push_back(std::make_unique<Anagram>());
        // The multiplier is odd, so modulo 2^32 the 5000 products are all different hashes; i = 0
        // gives 0 and i = 1 the multiplier itself, the two hashes looked up at the end.
        index.Add(i * 2654435761u, "k" + std::to_string(i), *anagrams.back());
    }
    EXPECT_GT(index.BucketCount(), 1024u);
    for (std::uint32_t i = 0; i < 5000; i += 7) {
        ASSERT_EQ(index.Find(i * 2654435761u, "k" + std::to_string(i)), anagrams[i].get());
    }
    for (std::uint32_t i = 0; i < 5000; i += 2)
        index.Remove(*anagrams[i]);
    EXPECT_EQ(index.Size(), 2500u);
    EXPECT_EQ(index.Find(0, "k0"), nullptr);
    EXPECT_EQ(index.Find(2654435761u, "k1"), anagrams[1].get());
}

}  // namespace
}  // namespace quorlax
