/*
 * Takes LetterIndex from the letter ranking through the finished tree to later score updates.
 * ComputeLetterOrder comes first: it counts the letters of a fixture's subwords and either returns
 * a diagnosis that ends the search or leaves ranks behind and sets orderDone. BuildSlice then
 * files the subwords under nodes spelled in rank order, one time slice after another, and works
 * out the bounds before indexBuilt turns true. The tests control the slices with a ManualClock,
 * find nodes with NodeOf, and compare the index with values worked out by hand or by a plain
 * recount.
 */
#include "engine/search/letter_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "search_fixture.h"

namespace quorlax {
namespace {

using testing::SubwordFixture;

// Copies the counts into a plain array, A at index 0, because ComputeLetterOrder is given the
// compulsory letters in that form.
std::array<std::int32_t, 26> CountsOf(const std::string& text) {
    std::array<std::int32_t, 26> counts{};
    const auto letters = LetterCounts::Of(text);
    for (int i = 0; i < 26; ++i)
        counts[i] = letters.count[i];
    return counts;
}

// One subject and word list for which ComputeLetterOrder has to return a diagnosis. The letters
// still needed are the subject's minus the compulsory ones: for cat zoo with AT compulsory, C, Z,
// O and O remain.
struct OrderCase {
    const char* name;
    std::string subject;
    std::vector<std::string> subwords;
    std::string compulsory;  // letters of the compulsory words together
    int compulsoryCount;
    int filteredCount;  // -1: the number of subwords
    std::string message;
    Stage stage;
};

TEST(LetterOrderTest, DiagnosesWhyNoAnagramIsPossible) {
    // The stage to return to depends on what the user can change. A missing letter with no
    // compulsory word leads to Stage::Input for another subject; beside compulsory words it leads
    // to Stage::Word, where releasing one may bring back subwords that hold the letter. Having no
    // subwords left also gives Stage::Word.
    const OrderCase cases[] = {
        {"no subwords",
         "abc",
         {},
         "",
         0,
         -1,
         "This text does not make any words so no anagrams are possible.",
         Stage::Word},
        {"nothing beside one compulsory word",
         "cat",
         {"CAT"},
         "CAT",
         1,
         0,
         "There are no subwords left so searching isn't possible. Please release the compulsory "
         "word and try again.",
         Stage::Word},
        {"nothing beside two compulsory words",
         "cat dog",
         {"CAT", "DOG"},
         "CATDOG",
         2,
         0,
         "There are no subwords left so searching isn't possible. Please release one or more "
         "compulsory words and try again.",
         Stage::Word},
        {"one missing letter",
         "qabc",
         {"AB", "CAB"},
         "",
         0,
         -1,
         "No anagrams possible. The letter 'Q' does not appear in any of the subwords. You may "
         "wish to try with a different subject text.",
         Stage::Input},
        {"two missing letters",
         "jqab",
         {"AB"},
         "",
         0,
         -1,
         "No anagrams possible. The letters \"J\" and \"Q\" do not appear in any of the "
         "subwords. You may wish to try with a different subject text.",
         Stage::Input},
        {"missing beside one compulsory word",
         "cat zoo",
         {"ZOO", "AT"},
         "AT",
         1,
         1,
         "No anagrams possible. The letter 'C' does not appear in any of the remaining "
         "subwords. You may wish to release the compulsory word and try again.",
         Stage::Word},
        {"missing beside two compulsory words",
         "cats zoo",
         {"ZOO", "AT", "S"},
         "ATS",
         2,
         1,
         "No anagrams possible. The letter 'C' does not appear in any of the remaining "
         "subwords. You may wish to release one or more compulsory words and try again.",
         Stage::Word},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SubwordFixture fixture;
        for (const auto& text : c.subwords)
            fixture.Add(text, 50);
        const auto subject = LetterCounts::Of(c.subject);
        const auto compulsory = CountsOf(c.compulsory);
        LetterIndex index;
        const int filtered =
            c.filteredCount < 0 ? static_cast<int>(c.subwords.size()) : c.filteredCount;
        const auto diagnosis = index.ComputeLetterOrder(
            {fixture.store, c.compulsoryCount, filtered, subject, compulsory});
        ASSERT_TRUE(diagnosis.has_value());
        EXPECT_EQ(diagnosis->message, c.message);
        EXPECT_EQ(diagnosis->returnStage, c.stage);
        // The order must not count as done after a diagnosis, because callers take orderDone as
        // the sign that the ranks can be used.
        EXPECT_FALSE(index.orderDone);
    }
}

TEST(LetterOrderTest, FormatsTheLetterList) {
    EXPECT_EQ(FormatLetterList("Q"), "'Q'");
    EXPECT_EQ(FormatLetterList("JQ"), "\"J\" and \"Q\"");
    EXPECT_EQ(FormatLetterList("ABC"), "\"A\",\"B\" and \"C\"");
    EXPECT_EQ(FormatLetterList("ABCD"), "\"A\",\"B\",\"C\" and \"D\"");
}

TEST(LetterOrderTest, RanksTheNeededLettersFromTheRarest) {
    SubwordFixture fixture;
    fixture.Add("GOD", 40);
    fixture.Add("DOG", 40);
    fixture.Add("SO", 40);
    fixture.Add("DOGS", 40);
    // Excluded subwords neither count nor enter the index.
    fixture.Add("GGGG", 40)->state |= subword_state::kExcluded;
    // Z is taken entirely by a compulsory word: not needed, never reported.
    const auto subject = LetterCounts::Of("zed dogs");
    const auto compulsory = CountsOf("ZED");
    LetterIndex index;
    // An empty result means success. ZED takes Z, E and one of the two Ds, which leaves D, O, G
    // and S; 4 is the number of subwords that are not excluded.
    ASSERT_FALSE(index.ComputeLetterOrder({fixture.store, 1, 4, subject, compulsory}));
    EXPECT_TRUE(index.orderDone);
    // G is in GOD, DOG and DOGS. The four Gs of the excluded GGGG would have made it 7 and moved G
    // behind O.
    EXPECT_EQ(index.letterOccurrences['G' - 'A'], 3);
    EXPECT_EQ(index.letterOccurrences['S' - 'A'], 2);
    EXPECT_EQ(index.letterOccurrences['O' - 'A'], 4);
    EXPECT_EQ(index.letterOccurrences['Z' - 'A'], INT32_MAX);
    // S (2), then D and G (3 each, alphabetical), then O (4).
    EXPECT_EQ(std::string(index.rarityOrder.begin(), index.rarityOrder.begin() + 4), "SDGO");
    // Needed letters are counted once each, so this is also the length of the meaningful part of
    // rarityOrder. letterRank is the inverse of that part: rarityOrder[2] is G, and G has rank 2.
    EXPECT_EQ(index.neededLetters, 4);
    EXPECT_EQ(index.letterRank['S' - 'A'], 0);
    EXPECT_EQ(index.letterRank['D' - 'A'], 1);
    EXPECT_EQ(index.letterRank['G' - 'A'], 2);
    EXPECT_EQ(index.letterRank['O' - 'A'], 3);
    EXPECT_EQ(index.letterRank['Z' - 'A'], kNotNeeded);
    EXPECT_EQ(index.letterRank['E' - 'A'], kNotNeeded);
    EXPECT_EQ(index.letterRank['Q' - 'A'], kNotNeeded);
}

// Builds the whole index in one call with a clock that never moves.
void BuildAll(LetterIndex& index, const SubwordFixture& fixture, const std::string& subject) {
    const auto counts = LetterCounts::Of(subject);
    const std::array<std::int32_t, 26> none{};
    // An ASSERT returns from the function it stands in, which is why this helper returns void; the
    // calling test goes on after a failure here.
    ASSERT_FALSE(index.ComputeLetterOrder(
        {fixture.store, 0, static_cast<int>(fixture.store.Count()), counts, none}));
    ManualClock clock;
    std::string message, status;
    // Time stands still, so the limit of 20 is not reached and one call has to insert all subwords
    // and finish the bounds.
    ASSERT_TRUE(index.BuildSlice(fixture.store, clock, 20, message, status)) << message;
    ASSERT_TRUE(index.indexBuilt);
}

// The node reached by spelling the text's letters in rank order, or kNoNode.
std::uint32_t NodeOf(const LetterIndex& index, const std::string& text) {
    std::vector<int> ranks;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z')
            ranks.push_back(index.letterRank[c - 'A']);
    }
    // Sorting makes the path independent of the spelling: EVIL and LIVE give the same four ranks
    // and so the same node. A repeated letter stays as a repeated rank and takes one step for each
    // occurrence.
    std::sort(ranks.begin(), ranks.end());
    std::uint32_t node = 0;
    for (int rank : ranks) {
        const IndexNode& n = index.Nodes()[node];
        std::uint32_t next = kNoNode;
        for (int s = 0; s < n.slotCount; ++s) {
            // Slots are searched by rank and not indexed, because below the root a node has slots
            // just for letters that lead on to a child.
            if (index.SlotOf(n, s).rank == rank) {
                next = index.SlotOf(n, s).child;
                break;
            }
        }
        if (next == kNoNode)
            return kNoNode;
        node = next;
    }
    return node;
}

TEST(LetterIndexTest, ChainsSubwordsWithTheSameLetters) {
    SubwordFixture fixture;
    // The words are added with scores 60, 30, 45, yet the chain must come out as 30, 45, 60. The
    // pointers are compared after further Adds, so the fixture must not move its subwords.
    Subword* live = fixture.Add("LIVE", 60);
    Subword* evil = fixture.Add("EVIL", 30);  // rated better: first in the store
    fixture.Add("VILE", 45);
    fixture.Add("DOG", 40);
    LetterIndex index;
    BuildAll(index, fixture, "evil dog");

    const std::uint32_t node = NodeOf(index, "EVIL");
    ASSERT_NE(node, kNoNode);
    EXPECT_EQ(node, NodeOf(index, "LIVE"));
    const Subword* chain = index.Nodes()[node].chain;
    ASSERT_EQ(chain, evil);
    ASSERT_NE(chain->sameLettersNext, nullptr);
    EXPECT_EQ(chain->sameLettersNext->text, "VILE");
    EXPECT_EQ(chain->sameLettersNext->sameLettersNext, live);
    for (const Subword* m = chain; m; m = m->sameLettersNext)
        EXPECT_EQ(m->groupScore, 30);
    // The node ends a word itself and has nothing better beneath it, so its bound is the group's
    // 30 and no letter is missing to the nearest word.
    EXPECT_EQ(index.Nodes()[node].bestScoreBelow, 30);
    EXPECT_EQ(index.Nodes()[node].lettersToWord, 0);
}

TEST(LetterIndexTest, ARepeatedRarestLetterReusesTheFirstSlot) {
    SubwordFixture fixture;
    fixture.Add("XX", 40);
    fixture.Add("XY", 40);
    fixture.Add("YYY", 40);
    LetterIndex index;
    BuildAll(index, fixture, "xxyyy");
    // X occurs 3 times and Y 4 times, so X ranks first. From the root the words run X-X, X-Y and
    // Y-Y-Y.
    ASSERT_EQ(index.letterRank['X' - 'A'], 0);
    const IndexNode& root = index.Root();
    const IndexNode& afterX = index.Nodes()[index.SlotOf(root, 0).child];
    // The slot every node starts with, rank 0, now leads to XX; Y follows.
    ASSERT_EQ(afterX.slotCount, 2);
    EXPECT_EQ(index.SlotOf(afterX, 0).rank, 0);
    EXPECT_EQ(index.Nodes()[index.SlotOf(afterX, 0).child].chain->text, "XX");
    EXPECT_EQ(index.SlotOf(afterX, 1).rank, 1);
    EXPECT_EQ(index.firstWordsTotal, 2);  // XX and XY
}

// The stated invariants, checked against a random fixture by recomputing
// every bound by hand.
TEST(LetterIndexTest, HoldsItsInvariantsOnARandomFixture) {
    const std::string subject = "the quick brown fox jumps over a lazy dog";
    const auto subjectCounts = LetterCounts::Of(subject);
    std::mt19937 random(7);
    SubwordFixture fixture;
    std::set<std::string> seen;
    while (fixture.store.Count() < 400) {
        // Texts are cut from a shuffled copy of the subject's own letters, so none can use a
        // letter more often than the subject has it.
        std::string letters;
        for (int i = 0; i < 26; ++i) {
            for (int k = 0; k < subjectCounts.count[i]; ++k)
                letters.push_back(char('A' + i));
        }
        std::shuffle(letters.begin(), letters.end(), random);
        const std::string text = letters.substr(0, 1 + random() % 6);
        if (seen.insert(text).second)
            fixture.Add(text, 10 + static_cast<int>(random() % 200));
    }
    LetterIndex index;
    BuildAll(index, fixture, subject);

    // The root differs from the other nodes: it has a slot for each needed letter at the index of
    // its rank, even where no subword starts with that letter, so a root slot can be picked by
    // rank without a search.
    const IndexNode& root = index.Root();
    ASSERT_EQ(root.slotCount, index.neededLetters);
    for (int i = 0; i < root.slotCount; ++i)
        EXPECT_EQ(index.SlotOf(root, i).rank, i);

    // Every subword sits in the chain of the node its letters spell, in store
    // order, and each chain's groupScore is its lowest score.
    std::map<std::uint32_t, std::vector<const Subword*>> expected;
    for (const Subword* s : fixture.InOrder())
        expected[NodeOf(index, s->text)].push_back(s);
    std::set<std::uint32_t> chainsWithRarest;
    for (const auto& [node, members] : expected) {
        // A subword whose path breaks off is collected under kNoNode, which must not be used as an
        // index into Nodes().
        ASSERT_NE(node, kNoNode);
        std::vector<const Subword*> chain;
        for (const Subword* m = index.Nodes()[node].chain; m; m = m->sameLettersNext)
            chain.push_back(m);
        EXPECT_EQ(chain, members);
        int lowest = 255;
        for (const Subword* m : members)
            lowest = std::min<int>(lowest, m->score);
        for (const Subword* m : members)
            EXPECT_EQ(m->groupScore, lowest);
        // All members have the same letters, so the first one answers for the chain. Chains are
        // counted and not words: two anagrams with the rarest letter add one to firstWordsTotal.
        if (LetterCounts::Of(members[0]->text).count[index.rarityOrder[0] - 'A'] > 0)
            chainsWithRarest.insert(node);
    }
    EXPECT_EQ(index.firstWordsTotal, static_cast<int>(chainsWithRarest.size()));

    // Bounds, recomputed depth first.
    std::function<std::pair<int, int>(std::uint32_t)> bounds = [&](std::uint32_t id) {
        const IndexNode& node = index.Nodes()[id];
        // Here 255 stands for no word found; the scores above stay between 10 and 209. A chain
        // gives distance 0, otherwise the distance is the nearest child's plus 1, so two letters
        // above a word it is 2. The best score covers the node and its whole subtree.
        int best = node.chain ? node.chain->groupScore : 255;
        int toWord = node.chain ? 0 : 255;
        int lastRank = -1;
        for (int s = 0; s < node.slotCount; ++s) {
            const IndexSlot& slot = index.SlotOf(node, s);
            if (id != 0) {
                EXPECT_NE(slot.child, kNoNode);
                // Ranks never repeat within a node.
                EXPECT_NE(slot.rank, lastRank);
            }
            lastRank = slot.rank;
            if (slot.child == kNoNode)
                continue;
            const auto [childBest, childToWord] = bounds(slot.child);
            best = std::min(best, childBest);
            if (!node.chain)
                toWord = std::min(toWord, childToWord + 1);
        }
        EXPECT_EQ(node.bestScoreBelow, best);
        EXPECT_EQ(node.lettersToWord, toWord);
        return std::make_pair(best, toWord);
    };
    bounds(0);
}

TEST(LetterIndexTest, RefreshesScoresAfterARerating) {
    SubwordFixture fixture;
    Subword* evil = fixture.Add("EVIL", 60);
    Subword* live = fixture.Add("LIVE", 70);
    fixture.Add("DOG", 80);
    LetterIndex index;
    BuildAll(index, fixture, "evil dog");
    EXPECT_EQ(index.Root().bestScoreBelow, 60);

    // The score is changed directly in the subword, so the group score and bounds are out of date
    // until RefreshScores goes over the finished tree.
    live->score = 13;
    index.RefreshScores();
    EXPECT_EQ(evil->groupScore, 13);
    EXPECT_EQ(live->groupScore, 13);
    EXPECT_EQ(index.Root().bestScoreBelow, 13);

    // Bounds must be able to rise as well as fall. The group becomes min(140, 90) = 90 and DOG's
    // 80 is then the root's best; merging new scores into the old bounds would have kept 13.
    live->score = 140;
    evil->score = 90;
    index.RefreshScores();
    EXPECT_EQ(evil->groupScore, 90);
    EXPECT_EQ(index.Root().bestScoreBelow, 80);  // DOG is the best word now
}

// Enough subwords for three batches; a clock that moves 25 ms per reading
// makes every call end after one batch.
TEST(LetterIndexTest, BuildsInBatchesAndShowsProgressAfterTwoSeconds) {
    SubwordFixture fixture;
    std::mt19937 random(3);
    std::set<std::string> seen;
    while (fixture.store.Count() < 45000) {
        std::string text;
        for (int i = 0; i < 7; ++i)
            text.push_back(char('A' + random() % 26));
        if (seen.insert(text).second)
            fixture.Add(text, 50);
    }
    // Each letter is there seven times, so even a text of seven equal letters would fit.
    std::string subject;
    for (int i = 0; i < 26; ++i)
        subject += std::string(7, char('a' + i));
    const auto counts = LetterCounts::Of(subject);
    const std::array<std::int32_t, 26> none{};
    LetterIndex index;
    ManualClock clock(25);
    // Counting the letters of so many subwords is spread over calls as well.
    int counting = 0;
    while (!index.orderDone) {
        // The count stops the loop if the work makes no progress. The index keeps its tally
        // between calls, so the same arguments are passed until orderDone is set; an empty result
        // before that just means no diagnosis so far.
        ASSERT_LT(counting++, 100);
        ASSERT_FALSE(index.ComputeLetterOrder({fixture.store, 0, 45000, counts, none}, &clock, 20));
    }
    EXPECT_GT(counting, 2);
    EXPECT_EQ(index.letterOccurrences['Q' - 'A'], [&] {
        int q = 0;
        for (const Subword* s : fixture.InOrder())
            q += std::count(s->text.begin(), s->text.end(), 'Q');
        return q;
    }());

    std::string message, status;
    ASSERT_TRUE(index.BuildSlice(fixture.store, clock, 20, message, status));
    // A call inserts kIndexBatch + 1 subwords before it ends. nextToInsert is a position starting
    // at 1, so it is 1 + batch after the first call and passes 45000 once the last subword is in.
    const int batch = kIndexBatch + 1;
    EXPECT_EQ(index.nextToInsert, 1 + batch);
    EXPECT_FALSE(index.indexBuilt);
    EXPECT_EQ(status, kPreparingText);  // too soon for a percentage

    clock.Advance(3000);
    ASSERT_TRUE(index.BuildSlice(fixture.store, clock, 20, message, status));
    EXPECT_EQ(index.nextToInsert, 1 + 2 * batch);
    EXPECT_EQ(status, "Preparing for anagram search... (" +
                          std::to_string((1 + 2 * batch) * 100 / 45000) + "%)");
    // Shown again only after two more seconds.
    ASSERT_TRUE(index.BuildSlice(fixture.store, clock, 20, message, status));
    // A third batch has gone in by now, but the text still shows the figure from the second call.
    EXPECT_EQ(status, "Preparing for anagram search... (" +
                          std::to_string((1 + 2 * batch) * 100 / 45000) + "%)");

    // The slow clock ends every call after one batch; packing the slots and
    // computing the bounds of so many nodes is spread over calls too.
    while (index.nextToInsert <= 45000)
        ASSERT_TRUE(index.BuildSlice(fixture.store, clock, 20, message, status));
    int finishing = 0;
    while (!index.indexBuilt) {
        ASSERT_LT(finishing++, 1000);
        ASSERT_TRUE(index.BuildSlice(fixture.store, clock, 20, message, status));
    }
    EXPECT_GT(finishing, 2);
    // Each subword belongs to one chain, so the chain lengths must add up to the number of
    // subwords.
    int chained = 0;
    for (const IndexNode& node : index.Nodes()) {
        for (const Subword* m = node.chain; m; m = m->sameLettersNext)
            ++chained;
    }
    EXPECT_EQ(chained, 45000);
}

TEST(LetterIndexTest, RunningOutOfRoomDiscardsTheIndex) {
    // The limits cap nodes first and slots second. Subject abbb needs A and B, so the root alone
    // takes two slots and a cap of 1 fails at once; a cap of 2 leaves none for the first new node.
    // The full tree has five nodes, the root, A, AB, ABB and B, so a cap of 3 nodes fails on the
    // way.
    struct Case {
        const char* name;
        IndexLimits limits;
        const char* message;
    } cases[] = {
        {"root slots", {SIZE_MAX, 1}, "Memory allocation failure."},
        {"a new node", {SIZE_MAX, 2}, "Out of memory."},
        {"a node's slot array", {SIZE_MAX, 3}, "Memory allocation failure."},
        {"node count", {3, SIZE_MAX}, "Out of memory."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SubwordFixture fixture;
        fixture.Add("AB", 40);  // A and B occur equally: A is rank 0
        fixture.Add("ABB", 40);
        fixture.Add("B", 40);
        const auto counts = LetterCounts::Of("abbb");
        const std::array<std::int32_t, 26> none{};
        LetterIndex index;
        index.limits = c.limits;
        ASSERT_FALSE(index.ComputeLetterOrder({fixture.store, 0, 3, counts, none}));
        ManualClock clock;
        std::string message, status;
        EXPECT_FALSE(index.BuildSlice(fixture.store, clock, 20, message, status));
        EXPECT_EQ(message, c.message);
        // Failure also undoes the letter order, so a retry has to begin with ComputeLetterOrder
        // and not with BuildSlice. The one node left is the root.
        EXPECT_FALSE(index.orderDone);
        EXPECT_FALSE(index.preparationStarted);
        EXPECT_FALSE(index.indexBuilt);
        EXPECT_EQ(index.Nodes().size(), 1u);

        // With room again, everything is prepared from the start.
        index.limits = IndexLimits{};
        ASSERT_FALSE(index.ComputeLetterOrder({fixture.store, 0, 3, counts, none}));
        ASSERT_TRUE(index.BuildSlice(fixture.store, clock, 20, message, status));
        EXPECT_TRUE(index.indexBuilt);
        EXPECT_EQ(index.Nodes()[NodeOf(index, "AB")].chain->text, "AB");
        // A link surviving from the failed attempt would show up here as a second member behind
        // AB.
        EXPECT_EQ(index.Nodes()[NodeOf(index, "AB")].chain->sameLettersNext, nullptr);
    }
}

}  // namespace
}  // namespace quorlax
