#include "engine/anagrams/kept_anagrams.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/anagrams/word_set_key.h"

namespace quorlax {
namespace {

std::unique_ptr<Anagram> Record(std::string text, std::int32_t score) {
    auto anagram = std::make_unique<Anagram>();
    anagram->displayText = std::move(text);
    anagram->score = score;
    return anagram;
}

class KeptAnagramsTest : public ::testing::Test {
  protected:
    StoreOutcome Store(std::string text, std::int32_t score, bool ignoreApostrophes = true) {
        return kept.StoreAnagram(Record(std::move(text), score), ignoreApostrophes).outcome;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (int i = 1; i <= kept.Count(); ++i)
            texts.push_back(kept.At(i)->displayText);
        return texts;
    }

    std::vector<std::int32_t> Scores() const {
        std::vector<std::int32_t> scores;
        for (int i = 1; i <= kept.Count(); ++i)
            scores.push_back(kept.At(i)->score);
        return scores;
    }

    HashKeyTable table;
    WeededList weeded;
    KeptAnagrams kept{table, &weeded};
};

TEST_F(KeptAnagramsTest, BestFirstAndBoundedByTheKeepCount) {
    kept.Reset(3);
    EXPECT_EQ(kept.WorstScore(), INT32_MIN);
    EXPECT_EQ(Store("Five.", 5), StoreOutcome::Stored);
    EXPECT_EQ(Store("Seven one.", 7), StoreOutcome::Stored);
    EXPECT_EQ(Store("Seven two.", 7), StoreOutcome::Stored);
    EXPECT_TRUE(kept.Full());

    // A 6 goes in; the newer of the two 7s, now last, is evicted.
    EXPECT_EQ(Store("Six.", 6), StoreOutcome::Stored);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Five.", "Six.", "Seven one."}));
    EXPECT_EQ(kept.WorstScore(), 7);
    EXPECT_EQ(kept.ScoreSum(), 18);
    EXPECT_EQ(kept.LowestScore(), 5);

    // Not below the worst: refused, and the store is unchanged.
    EXPECT_EQ(Store("Seven three.", 7), StoreOutcome::Refused);
    EXPECT_EQ(Store("Eight.", 8), StoreOutcome::Refused);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Five.", "Six.", "Seven one."}));
    EXPECT_EQ(kept.Duplicates()->Size(), 3u);

    // Equal scores keep their order of arrival.
    kept.Reset(10);
    for (const char* text : {"Aa.", "Bb.", "Cc."})
        Store(text, 4);
    Store("Dd.", 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Dd.", "Aa.", "Bb.", "Cc."}));
    // The tree built by these insertions has Bb at its root, where the
    // descent for position 2 stops: the pressure reads that, not Aa.
    EXPECT_EQ(kept.ApproximateAt(2)->displayText, "Bb.");
    EXPECT_EQ(kept.At(2)->displayText, "Aa.");
}

// The search pressure reads ApproximateAt, whose answers come from the shape
// of a red-black tree: fed the same stores, replacements, removals and
// capacity drops, the kept list must answer as a plain OrderedStore would.
TEST_F(KeptAnagramsTest, ApproximateAtAnswersAsTheTreeOfTheSameHistory) {
    std::mt19937 random(5);
    kept.Reset(200);
    OrderedStore<Anagram> tree;
    tree.Init({}, nullptr, 200);
    Anagram refused;  // what the tree is offered when the kept list refuses
    int made = 0;
    auto newText = [&made] {  // a word of its own for each anagram
        std::string text = "W";
        for (int n = made++; n > 0; n /= 26)
            text += static_cast<char>('a' + n % 26);
        return text + ".";
    };
    for (int step = 0; step < 4000; ++step) {
        const int action = static_cast<int>(random() % 20);
        if (action < 14 || kept.Count() == 0) {
            const auto score = static_cast<std::int32_t>(random() % 40);
            const StoreResult result = kept.StoreAnagram(Record(newText(), score), true);
            ASSERT_EQ(tree.Insert(result.anagram ? result.anagram : &refused, score) != nullptr,
                      result.outcome == StoreOutcome::Stored);
        } else if (action < 16) {
            // A better-scoring anagram of the same words takes the place of one kept.
            const int position = 1 + static_cast<int>(random() % kept.Count());
            const Anagram& old = *kept.At(position);
            if (old.score == 0)
                continue;
            const std::int32_t score = old.score - 1;
            ASSERT_EQ(tree.At(position)->Payload(), &old);
            tree.Remove(tree.At(position));
            const StoreResult result =
                kept.StoreAnagram(Record(std::string(old.displayText), score), true);
            ASSERT_EQ(result.outcome, StoreOutcome::Stored);
            ASSERT_NE(tree.Insert(result.anagram, score), nullptr);
        } else if (action < 18) {
            const int position = 1 + static_cast<int>(random() % kept.Count());
            ASSERT_EQ(tree.At(position)->Payload(), kept.At(position));
            tree.Remove(tree.At(position));
            kept.Destroy(*kept.At(position));
        } else if (action < 19) {
            kept.RemoveWorst();
            tree.RemoveLast();
        } else {
            // A smaller keep count, as the Input pass applies it.
            const int keepCount = 100 + static_cast<int>(random() % 150);
            kept.SetCapacity(keepCount);
            tree.SetCapacity(keepCount);
            while (kept.Count() > keepCount) {
                kept.RemoveWorst();
                tree.RemoveLast();
            }
        }
        ASSERT_EQ(kept.Count(), tree.Count());
        if (step % 25 != 0)
            continue;
        for (int position = 1; position <= kept.Count(); ++position) {
            ASSERT_EQ(kept.ApproximateAt(position), tree.ApproximateAt(position)->Payload())
                << "step " << step << ", position " << position;
            ASSERT_EQ(kept.At(position), tree.At(position)->Payload());
        }
    }
    EXPECT_TRUE(kept.Store().CheckInvariants());

    // Without the tree the answer is the anagram at the position itself
    // while nothing was removed from the middle.
    kept.KeepTreeOrder(false);
    kept.Reset(10);
    for (const char* text : {"Aa.", "Bb.", "Cc.", "Dd."})
        Store(text, 4);
    Store("Ee.", 2);
    for (int position = 1; position <= kept.Count(); ++position)
        EXPECT_EQ(kept.ApproximateAt(position), kept.At(position)) << position;
    EXPECT_FALSE(kept.KeepsTreeOrder());
}

TEST_F(KeptAnagramsTest, TheSubjectsOwnWordsAreNoAnagramOfIt) {
    const struct {
        const char* text;
        bool ignoreApostrophes;
        StoreOutcome outcome;
    } cases[] = {
        {"Good morning.", true, StoreOutcome::Subject},
        {"Morning, good!", true, StoreOutcome::Subject},  // any order and punctuation
        {"Goods morning.", true, StoreOutcome::Stored},
        {"Dogs' mooring.", true, StoreOutcome::Stored},
        {"O'Neil's boat.", true, StoreOutcome::Subject},  // apostrophes dropped...
        {"O'Neils boat.", false, StoreOutcome::Stored},   // ...or kept, as asked
        {"Boat, O'Neil's.", false, StoreOutcome::Subject},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        kept.Reset(10);
        kept.SetSubject(std::string(c.text).find("oat") != std::string::npos ? "O'Neil's boat"
                                                                             : "Good morning");
        EXPECT_EQ(Store(c.text, 5, c.ignoreApostrophes), c.outcome);
    }
    // Nor is it respelt on the other side of the Atlantic.
    const struct {
        const char* subject;
        const char* text;
        StoreOutcome outcome;
    } variants[] = {
        {"Theatre royal", "Royal theater.", StoreOutcome::Subject},
        {"Theater royal", "Theatre, royal.", StoreOutcome::Subject},
        {"Metres of fibre", "Fiber of meters.", StoreOutcome::Subject},
        {"Centre stage", "Center gates.", StoreOutcome::Stored},  // another word
        {"Sure thing", "Suer thing.", StoreOutcome::Stored},      // a vowel before "re"
    };
    for (const auto& c : variants) {
        SCOPED_TRACE(c.text);
        kept.Reset(10);
        kept.SetSubject(c.subject);
        EXPECT_EQ(Store(c.text, 5), c.outcome);
    }
    // Without a subject every word set may be kept, the empty one too.
    kept.Reset(10);
    EXPECT_EQ(Store("!", 5), StoreOutcome::Stored);
}

TEST_F(KeptAnagramsTest, SameWordsAreKeptOnceTheBetterOne) {
    kept.Reset(10);
    EXPECT_EQ(Store("Cat dog.", 20), StoreOutcome::Stored);
    EXPECT_EQ(Store("Dog, cat!", 20), StoreOutcome::Duplicate);  // equal score: discarded
    EXPECT_EQ(Store("Dog. Cat.", 25), StoreOutcome::Duplicate);  // worse: discarded
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Cat dog."}));
    EXPECT_EQ(Store("DOG CAT.", 15), StoreOutcome::Stored);  // better: replaces it
    EXPECT_EQ(Texts(), (std::vector<std::string>{"DOG CAT."}));
    EXPECT_EQ(kept.Duplicates()->Size(), 1u);
    EXPECT_EQ(kept.ScoreSum(), 15);
}

TEST_F(KeptAnagramsTest, DuplicateCheckComesBeforeTheCapacity) {
    kept.Reset(2);
    Store("Aa.", 5);
    Store("Bb.", 6);
    // Full, and not below the worst: still a duplicate, not a refusal (the
    // search pauses on a refusal).
    EXPECT_EQ(Store("Bb!", 6), StoreOutcome::Duplicate);
    // A better copy of the worst replaces it although the store is full.
    EXPECT_EQ(Store("BB.", 4), StoreOutcome::Stored);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"BB.", "Aa."}));
    EXPECT_EQ(Scores(), (std::vector<std::int32_t>{4, 5}));
}

TEST_F(KeptAnagramsTest, ApostrophesMatterOnlyWhenAsked) {
    kept.Reset(10);
    EXPECT_EQ(Store("Trollopy, outdated nuns massacre.", 50, true), StoreOutcome::Stored);
    EXPECT_EQ(Store("Nun's trollopy, outdated massacre.", 40, true), StoreOutcome::Stored);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Nun's trollopy, outdated massacre."}));

    kept.Reset(10);
    EXPECT_EQ(Store("Trollopy, outdated nuns massacre.", 50, false), StoreOutcome::Stored);
    EXPECT_EQ(Store("Nun's trollopy, outdated massacre.", 40, false), StoreOutcome::Stored);
    EXPECT_EQ(kept.Count(), 2);
}

TEST_F(KeptAnagramsTest, EqualHashesOfDifferentWordSetsAreNotDuplicates) {
    kept.Reset(10);
    // A key longer than 50 characters wraps onto the same table columns:
    // swapping the letters at positions 0 and 50 keeps the hash.
    const std::string middle(49, 'a');
    const std::string first = "b" + middle + "c";
    const std::string second = "c" + middle + "b";
    ASSERT_EQ(table.HashText(first, true), table.HashText(second, true));
    ASSERT_NE(WordSetKey(first, true), WordSetKey(second, true));
    EXPECT_EQ(Store(first, 30), StoreOutcome::Stored);
    EXPECT_EQ(Store(second, 30), StoreOutcome::Stored);
    EXPECT_EQ(kept.Count(), 2);

    // A hash forced on the records: different words still both stay, the same
    // words are still one anagram.
    kept.Reset(10);
    auto cat = Record("Cat dog.", 20);
    auto owl = Record("Owl emu.", 10);
    auto dog = Record("Dog cat.", 20);
    cat->textHash = owl->textHash = dog->textHash = 0xABCD;
    EXPECT_EQ(kept.StoreAnagram(std::move(cat), true).outcome, StoreOutcome::Stored);
    EXPECT_EQ(kept.StoreAnagram(std::move(owl), true).outcome, StoreOutcome::Stored);
    EXPECT_EQ(kept.StoreAnagram(std::move(dog), true).outcome, StoreOutcome::Duplicate);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Owl emu.", "Cat dog."}));
}

TEST_F(KeptAnagramsTest, EvictedAnagramsLeaveTheDuplicateIndex) {
    kept.Reset(2);
    Store("Aa.", 5);
    Store("Bb.", 6);
    Store("Cc.", 4);  // evicts Bb
    EXPECT_EQ(kept.Duplicates()->Size(), 2u);
    EXPECT_EQ(Store("Bb!", 4), StoreOutcome::Stored);  // not a duplicate of the evicted one
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Cc.", "Bb!"}));
    kept.Destroy(*kept.At(1));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Bb!"}));
    EXPECT_EQ(Store("Cc!", 9), StoreOutcome::Stored);
    EXPECT_EQ(kept.Duplicates()->Size(), 2u);
}

TEST_F(KeptAnagramsTest, WeededEntriesLendTheirTextAndFollowTheirAnagram) {
    weeded.entries.push_back({"Nun's trollopy; outdated massacre!", nullptr});
    weeded.entries.push_back({"Other words entirely.", nullptr});
    kept.Reset(10);

    auto result = kept.StoreAnagram(Record("Trollopy, outdated nuns massacre.", 50), false);
    ASSERT_EQ(result.outcome, StoreOutcome::Stored);
    Anagram* first = result.anagram;
    EXPECT_TRUE(first->HasMark(anagram_mark::kWeeded));
    EXPECT_EQ(first->displayText, "Nun's trollopy; outdated massacre!");
    EXPECT_EQ(weeded.entries[0].anagram, first);
    EXPECT_EQ(weeded.entries[1].anagram, nullptr);

    // Another record of the same words (apostrophes telling them apart) takes
    // over the entry; the first loses its mark.
    result = kept.StoreAnagram(Record("Massacre nun's outdated trollopy.", 60), false);
    ASSERT_EQ(result.outcome, StoreOutcome::Stored);
    EXPECT_EQ(weeded.entries[0].anagram, result.anagram);
    EXPECT_TRUE(result.anagram->HasMark(anagram_mark::kWeeded));
    EXPECT_FALSE(first->HasMark(anagram_mark::kWeeded));

    // Destroying a linked anagram clears the link.
    kept.Destroy(*result.anagram);
    EXPECT_EQ(weeded.entries[0].anagram, nullptr);

    // Entries added or removed since the index was built are left alone.
    weeded.entries.push_back({"Cat dog.", nullptr});
    EXPECT_EQ(Store("Dog cat.", 10), StoreOutcome::Stored);
    EXPECT_EQ(weeded.entries[2].anagram, nullptr);
    weeded.entries.erase(weeded.entries.begin() + 1, weeded.entries.end());
    EXPECT_EQ(Store("Words other entirely.", 10), StoreOutcome::Stored);

    // Reset empties the store and every link.
    weeded.entries[0].anagram = kept.At(1);
    kept.Reset(10);
    EXPECT_EQ(kept.Count(), 0);
    EXPECT_EQ(weeded.entries[0].anagram, nullptr);
}

TEST_F(KeptAnagramsTest, EvictionUnlinksAWeededAnagram) {
    weeded.entries.push_back({"Cat, dog.", nullptr});
    kept.Reset(1);
    Store("Dog cat.", 10);
    ASSERT_NE(weeded.entries[0].anagram, nullptr);
    Store("Emu owl.", 5);  // evicts the linked one
    EXPECT_EQ(weeded.entries[0].anagram, nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Emu owl."}));
}

}  // namespace
}  // namespace quorlax
