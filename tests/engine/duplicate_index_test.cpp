#include "engine/anagrams/duplicate_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/anagrams/anagram.h"

namespace quorlax {
namespace {

// Records with a key of their own; the index only sees their hashes, so the
// tests confirm hits the way the kept store does, by comparing keys.
struct Keyed {
    Anagram anagram;
    std::string key;
};

Anagram* Find(const DuplicateIndex& index, std::uint32_t hash, const std::string& key,
              const std::map<const Anagram*, std::string>& keys) {
    return index.Find(hash, [&](const Anagram& a) { return keys.at(&a) == key; });
}

TEST(DuplicateIndexTest, EqualHashesAreToldApartByTheirKeys) {
    DuplicateIndex index;
    Anagram cat, dog, god;
    cat.textHash = dog.textHash = 7;  // same hash, another word set
    god.textHash = 8;
    const std::map<const Anagram*, std::string> keys = {
        {&cat, "cat"}, {&dog, "dog"}, {&god, "god"}};
    index.Add(cat);
    index.Add(dog);
    index.Add(god);
    EXPECT_EQ(Find(index, 7, "cat", keys), &cat);
    EXPECT_EQ(Find(index, 7, "dog", keys), &dog);
    EXPECT_EQ(Find(index, 7, "act", keys), nullptr);
    EXPECT_EQ(Find(index, 8, "cat", keys), nullptr);  // the key alone finds nothing
    EXPECT_EQ(Find(index, 8, "god", keys), &god);
    EXPECT_NE(cat.keeping & kept_state::kIndexed, 0);

    // The comparison is asked about equal hashes only.
    int asked = 0;
    index.Find(8, [&](const Anagram&) {
        ++asked;
        return false;
    });
    EXPECT_EQ(asked, 1);

    index.Remove(cat);  // the first of two sharing a hash
    EXPECT_EQ(cat.keeping & kept_state::kIndexed, 0);
    EXPECT_EQ(Find(index, 7, "cat", keys), nullptr);
    EXPECT_EQ(Find(index, 7, "dog", keys), &dog);
    index.Remove(cat);  // not indexed: nothing happens
    EXPECT_EQ(index.Size(), 2u);
    EXPECT_EQ(Find(index, 8, "god", keys), &god);
}

// Against a model, with few distinct hashes (long runs of equal and
// colliding hashes) and the table kept near its fullest, where runs wrap
// around its end: every removal must leave the rest reachable.
TEST(DuplicateIndexTest, RemovalsKeepEveryOtherEntryReachable) {
    for (const std::uint32_t distinctHashes : {3u, 50u, 100000u}) {
        SCOPED_TRACE(distinctHashes);
        std::mt19937 random(distinctHashes);
        std::vector<Keyed> records(2000);
        std::map<const Anagram*, std::string> keys;
        for (std::size_t i = 0; i < records.size(); ++i) {
            records[i].anagram.textHash = static_cast<std::uint32_t>(random() % distinctHashes);
            records[i].key = "k" + std::to_string(i);
            keys[&records[i].anagram] = records[i].key;
        }
        DuplicateIndex index;
        std::vector<bool> in(records.size(), false);
        std::size_t size = 0;
        for (int step = 0; step < 6000; ++step) {
            const std::size_t i = random() % records.size();
            // Adds outweigh removals until the table is 7/8 full, then they balance.
            const bool add = !in[i] && (size < 890 || random() % 2 == 0);
            if (add) {
                index.Add(records[i].anagram);
                in[i] = true;
                ++size;
            } else if (in[i]) {
                index.Remove(records[i].anagram);
                in[i] = false;
                --size;
            }
            if (step % 500 != 0 && step < 5990)
                continue;
            ASSERT_EQ(index.Size(), size);
            for (std::size_t r = 0; r < records.size(); ++r) {
                ASSERT_EQ(Find(index, records[r].anagram.textHash, records[r].key, keys),
                          in[r] ? &records[r].anagram : nullptr)
                    << "step " << step << " record " << r;
            }
        }
    }
}

TEST(DuplicateIndexTest, GrowsWithoutLosingEntries) {
    DuplicateIndex index;
    EXPECT_EQ(index.SlotCount(), DuplicateIndex::kInitialSlots);
    std::vector<Keyed> records(5000);
    std::map<const Anagram*, std::string> keys;
    for (std::uint32_t i = 0; i < records.size(); ++i) {
        records[i].anagram.textHash = i * 2654435761u;
        records[i].key = "k" + std::to_string(i);
        keys[&records[i].anagram] = records[i].key;
        index.Add(records[i].anagram);
    }
    EXPECT_GE(index.SlotCount(), 8u * 5000 / 7);
    for (std::uint32_t i = 0; i < records.size(); ++i)
        ASSERT_EQ(Find(index, i * 2654435761u, records[i].key, keys), &records[i].anagram);
    for (std::uint32_t i = 0; i < records.size(); i += 2)
        index.Remove(records[i].anagram);
    EXPECT_EQ(index.Size(), 2500u);
    EXPECT_EQ(Find(index, 0, "k0", keys), nullptr);
    for (std::uint32_t i = 1; i < records.size(); i += 2)
        ASSERT_EQ(Find(index, i * 2654435761u, records[i].key, keys), &records[i].anagram);
}

}  // namespace
}  // namespace quorlax
