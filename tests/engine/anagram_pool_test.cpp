#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anagrams/anagram.h"
#include "engine/anagrams/kept_anagrams.h"

namespace quorlax {
namespace {

Subword Word(std::string text) {
    Subword word;
    word.text = std::move(text);
    return word;
}

TEST(AnagramPoolTest, RecordsHoldCopiesAndKeepTheirKeySource) {
    const Subword cat = Word("CAT"), dog = Word("DOG");
    AnagramPool pool;
    std::vector<const Subword*> words = {&cat, &dog};
    std::string text = "Cat dog.";
    Anagram* a = pool.Make(words, text);
    words[0] = &dog;
    text[0] = 'X';
    ASSERT_EQ(a->words.size(), 2u);
    EXPECT_EQ(a->words[0], &cat);
    EXPECT_EQ(a->words[1], &dog);
    EXPECT_EQ(a->displayText, "Cat dog.");
    EXPECT_EQ(a->KeySource(), "Cat dog.");

    // A new text or new words go to the heap; the key source stays.
    EXPECT_FALSE(anagram_detail::AnyHeapParts());
    a->displayText = "A much longer text than the record was made with.";
    a->words = {&dog};
    EXPECT_TRUE(anagram_detail::AnyHeapParts());
    EXPECT_EQ(a->displayText, "A much longer text than the record was made with.");
    EXPECT_EQ(a->words.size(), 1u);
    EXPECT_EQ(a->KeySource(), "Cat dog.");
    pool.Free(a);
    EXPECT_FALSE(anagram_detail::AnyHeapParts());
}

TEST(AnagramPoolTest, FreedBlocksAreReusedBySize) {
    const Subword cat = Word("CAT");
    const std::vector<const Subword*> one = {&cat};
    AnagramPool pool;
    Anagram* a = pool.Make(one, "Cat.");
    Anagram* b = pool.Make(one, "Cat, cat and more cat.");
    pool.Free(a);
    pool.Free(b);
    EXPECT_EQ(pool.FreeBlocks(), 2u);
    // Same sizes as before: the same blocks, the latest freed of a size first.
    EXPECT_EQ(pool.Make(one, "Tac."), a);
    EXPECT_EQ(pool.Make(one, "Tac, tac and more tac."), b);
    EXPECT_EQ(pool.FreeBlocks(), 0u);
    Anagram* c = pool.Make(one, "A size not freed before, longer still.");
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(c->displayText, "A size not freed before, longer still.");
}

TEST(AnagramPoolTest, ALargerFreeBlockServesASmallerRecord) {
    const Subword cat = Word("CAT");
    const std::vector<const Subword*> one = {&cat};
    const std::vector<const Subword*> many(12, &cat);
    AnagramPool pool;
    Anagram* big = pool.Make(many, std::string(120, 'c'));
    Anagram* after = pool.Make(one, "After.");
    pool.Free(big);
    // No free block of its size: the small record takes the front of the big
    // block, whose rest, room for another record, stays free.
    Anagram* small = pool.Make(one, "Cat.");
    EXPECT_EQ(small, big);
    EXPECT_EQ(pool.FreeBlocks(), 1u);
    Anagram* second = pool.Make(one, "Cat.");
    EXPECT_GT(reinterpret_cast<std::byte*>(second), reinterpret_cast<std::byte*>(small));
    EXPECT_LT(reinterpret_cast<std::byte*>(second), reinterpret_cast<std::byte*>(after));
    EXPECT_EQ(small->displayText, "Cat.");
    EXPECT_EQ(second->displayText, "Cat.");
    EXPECT_EQ(after->displayText, "After.");
    EXPECT_EQ(pool.FreeBlocks(), 1u);  // what is left of the big block after two
    pool.Free(second);
    pool.Free(small);
    EXPECT_EQ(pool.FreeBlocks(), 3u);  // freed blocks are not joined again
}

TEST(AnagramPoolTest, OddRecordsKeepTheirBlockSizes) {
    const Subword cat = Word("CAT");
    const std::vector<const Subword*> one = {&cat};
    AnagramPool pool;

    // More words than a block records: they go to the heap, the text stays.
    std::vector<const Subword*> many(300, &cat);
    Anagram* crowd = pool.Make(many, "Cats.");
    ASSERT_EQ(crowd->words.size(), 300u);
    EXPECT_EQ(crowd->words[299], &cat);
    EXPECT_EQ(crowd->KeySource(), "Cats.");
    EXPECT_TRUE(anagram_detail::AnyHeapParts());
    pool.Free(crowd);
    EXPECT_FALSE(anagram_detail::AnyHeapParts());

    // A free block a little larger than needed, too small to split: the
    // record takes it whole and gives it back whole, for a record its size.
    AnagramPool fresh;
    Anagram* roomy = fresh.Make(one, std::string(24, 'c'));
    fresh.Free(roomy);
    Anagram* small = fresh.Make(one, "Cat.");
    EXPECT_EQ(small, roomy);
    EXPECT_EQ(fresh.FreeBlocks(), 0u);
    fresh.Free(small);
    EXPECT_EQ(fresh.Make(one, std::string(24, 'd')), roomy);

    EXPECT_THROW(pool.Make(one, std::string(70000, 'c')), std::length_error);
}

TEST(AnagramPoolTest, ResetDropsEveryChunkAndStartsAfresh) {
    const Subword cat = Word("CAT");
    const std::vector<const Subword*> one = {&cat};
    AnagramPool pool;
    std::set<Anagram*> made;
    const std::size_t count = 3 * AnagramPool::kChunkBytes / sizeof(Anagram);
    for (std::size_t i = 0; i < count; ++i)
        made.insert(pool.Make(one, "Cat " + std::to_string(i) + "."));
    EXPECT_EQ(made.size(), count);  // no block handed out twice
    EXPECT_GE(pool.ChunkCount(), 3u);
    pool.Free(*made.begin());
    pool.Reset();
    EXPECT_EQ(pool.ChunkCount(), 0u);
    EXPECT_EQ(pool.FreeBlocks(), 0u);
    Anagram* fresh = pool.Make(one, "Cat.");
    EXPECT_EQ(fresh->displayText, "Cat.");
    EXPECT_EQ(pool.ChunkCount(), 1u);
}

// Past the small chunks the pool takes large ones, mapped when made: every
// record is whole and apart from the others, across the change of chunk size
// and the chunks' ends.
TEST(AnagramPoolTest, LargeChunksHoldRecordsIntact) {
    const Subword cat = Word("CAT"), dog = Word("DOG");
    const std::vector<const Subword*> two = {&cat, &dog};
    AnagramPool pool;
    std::vector<Anagram*> made;
    const std::size_t bytes =
        AnagramPool::kSmallChunks * AnagramPool::kChunkBytes + 2 * AnagramPool::kLargeChunkBytes;
    for (std::size_t i = 0; i < bytes / (sizeof(Anagram) + 2 * sizeof(const Subword*)); ++i)
        made.push_back(pool.Make(two, "Cat dog " + std::to_string(i) + "."));
    EXPECT_GE(pool.ChunkCount(), AnagramPool::kSmallChunks + 2);
    EXPECT_EQ(std::set<Anagram*>(made.begin(), made.end()).size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        ASSERT_EQ(made[i]->displayText, "Cat dog " + std::to_string(i) + ".") << i;
        ASSERT_EQ(made[i]->words[1], &dog) << i;
    }
}

TEST(AnagramPoolTest, RecordsMadeOnTheirOwnOwnTheirParts) {
    const Subword cat = Word("CAT");
    Arrangement arrangement;
    arrangement.count = 1;
    arrangement.wordClass[0] = kClassless;
    const Subword* found[] = {&cat};
    AnagramPtr alone = MakeAnagram(found, arrangement, 5);
    EXPECT_EQ(alone.get_deleter().pool, nullptr);
    AnagramPool pool;
    AnagramPtr pooled = MakeAnagram(found, arrangement, 5, &pool);
    EXPECT_EQ(pooled.get_deleter().pool, &pool);
    EXPECT_EQ(alone->displayText, pooled->displayText);
    EXPECT_EQ(alone->words[0], pooled->words[0]);
    EXPECT_EQ(pooled->score, 5);
    Anagram copy = *pooled;  // a copy owns what it holds
    pooled.reset();
    EXPECT_EQ(copy.displayText, "Cat.");
    EXPECT_EQ(pool.FreeBlocks(), 1u);
}

class KeptAnagramsPoolTest : public ::testing::Test {
  protected:
    HashKeyTable table;
    WeededList weeded;
    KeptAnagrams kept{table, &weeded};
};

TEST_F(KeptAnagramsPoolTest, RecordsLeaveTheirBlocksToThePool) {
    kept.Reset(2);
    auto own = std::make_unique<Anagram>();
    own->displayText = "Owl emu.";
    own->score = 5;
    const Anagram* original = own.get();
    const StoreResult stored = kept.StoreAnagram(std::move(own), true);
    ASSERT_EQ(stored.outcome, StoreOutcome::Stored);
    EXPECT_NE(stored.anagram, original);  // stored as a pooled copy
    EXPECT_EQ(stored.anagram->displayText, "Owl emu.");
    EXPECT_EQ(stored.anagram->score, 5);

    const Subword cat = Word("CAT");
    kept.StoreAnagram(MakeAnagram(&cat, 6, &kept.Pool()), true);
    EXPECT_EQ(kept.Pool().FreeBlocks(), 0u);
    // A better duplicate replaces the kept one, whose block is then free; a
    // worse one is made in that block and dropped, leaving it free again.
    kept.StoreAnagram(MakeAnagram(&cat, 4, &kept.Pool()), true);
    EXPECT_EQ(kept.Count(), 2);
    EXPECT_EQ(kept.Pool().FreeBlocks(), 1u);
    AnagramPtr worse = MakeAnagram(&cat, 9, &kept.Pool());
    EXPECT_EQ(kept.Pool().FreeBlocks(), 0u);
    EXPECT_EQ(kept.StoreAnagram(std::move(worse), true).outcome, StoreOutcome::Duplicate);
    EXPECT_EQ(kept.Count(), 2);
    EXPECT_EQ(kept.Pool().FreeBlocks(), 1u);

    // A kept text replaced on the heap is freed by Reset too (the sanitizers
    // see a leak otherwise).
    kept.At(1)->displayText = "Replaced by a text of its own, on the heap.";
    EXPECT_TRUE(anagram_detail::AnyHeapParts());
    kept.Reset(2);
    EXPECT_FALSE(anagram_detail::AnyHeapParts());
    EXPECT_EQ(kept.Count(), 0);
    EXPECT_EQ(kept.Pool().ChunkCount(), 0u);
}

// A kept record's key is taken as it was stored: with the apostrophes of its
// own store call, from the text it was stored with.
TEST_F(KeptAnagramsPoolTest, KeysComeFromTheStoredTextAndItsApostropheSetting) {
    kept.Reset(10);
    auto make = [](std::string text, std::int32_t score) {
        auto a = std::make_unique<Anagram>();
        a->displayText = std::move(text);
        a->score = score;
        a->textHash = 0x1234;  // one hash, so the keys decide
        return a;
    };
    ASSERT_EQ(kept.StoreAnagram(make("Nun's tale.", 10), false).outcome, StoreOutcome::Stored);
    // "nun's_tale" against "nuns_tale": other words.
    EXPECT_EQ(kept.StoreAnagram(make("Nuns tale.", 20), true).outcome, StoreOutcome::Stored);
    // Its text replaced, the first still keys as "nun's_tale".
    kept.At(1)->displayText = "Something else entirely.";
    EXPECT_EQ(kept.StoreAnagram(make("Tale nun's.", 30), false).outcome, StoreOutcome::Duplicate);
    EXPECT_EQ(kept.StoreAnagram(make("Something else entirely.", 30), false).outcome,
              StoreOutcome::Stored);
    EXPECT_EQ(kept.Count(), 3);
}

}  // namespace
}  // namespace quorlax
