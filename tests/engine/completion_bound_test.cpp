#include "engine/search/completion_bound.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <vector>

#include "engine/anagram_engine.h"
#include "search_fixture.h"

namespace quorlax {
namespace {

using testing::LexiconOf;
using testing::RandomLexicon;
using testing::SearchSettings;

using Letters = std::vector<std::uint8_t>;  // counts by rank

struct Chain {
    Letters letters;
    int score = 0;
};

// Random lexicons for the subjects the bound is checked on.
struct BoundCase {
    const char* subject;
    int words;
    unsigned seed;
};
constexpr BoundCase kBoundCases[] = {
    {"listen silent", 250, 2}, {"banana bandana", 200, 3}, {"the quick brown fox", 400, 5}};

// The case's lexicon indexed for its subject. Without one-letter words some
// letter states cannot be used up.
void BuildIndex(AnagramEngine& engine, const BoundCase& c) {
    std::vector<std::string> lexicon;
    for (const auto& entry : RandomLexicon(c.subject, c.words, c.seed)) {
        if (entry.find_first_of("0123456789") > 1)
            lexicon.push_back(entry);
    }
    engine.UseLexiconImage(LexiconOf(lexicon));
    engine.settings = SearchSettings();
    ASSERT_TRUE(engine.SetSubject(c.subject));
    engine.targetStage = Stage::Search;
    while (!engine.indexBuilt)
        ASSERT_NE(engine.Step(), StepResult::Failed) << engine.messageText;
}

// The subject's letter counts by the index's ranks.
Letters SubjectLetters(const LetterIndex& index, std::string_view subject) {
    Letters start(static_cast<std::size_t>(index.neededLetters), 0);
    const auto counts = LetterCounts::Of(subject);
    for (int letter = 0; letter < 26; ++letter) {
        if (index.letterRank[letter] < kNotNeeded)
            start[static_cast<std::size_t>(index.letterRank[letter])] =
                static_cast<std::uint8_t>(counts.count[letter]);
    }
    return start;
}

// The index's chains with their letters by rank, read back from the texts.
std::vector<Chain> ChainsOf(const LetterIndex& index) {
    std::vector<Chain> chains;
    for (const IndexNode& node : index.Nodes()) {
        if (!node.chain)
            continue;
        Chain chain{Letters(static_cast<std::size_t>(index.neededLetters), 0),
                    node.chain->groupScore};
        for (const char c : node.chain->text) {
            if (c >= 'A' && c <= 'Z')
                ++chain.letters[static_cast<std::size_t>(index.letterRank[c - 'A'])];
        }
        chains.push_back(chain);
    }
    return chains;
}

// The lowest score sum of chains spelling exactly `letters`, or -1: every
// multiset of chains, without the index.
int BruteMinimum(const std::vector<Chain>& chains, const Letters& letters,
                 std::map<Letters, int>& memo) {
    std::size_t rarest = 0;
    while (rarest < letters.size() && letters[rarest] == 0)
        ++rarest;
    if (rarest == letters.size())
        return 0;
    if (const auto found = memo.find(letters); found != memo.end())
        return found->second;
    int best = -1;
    for (const Chain& chain : chains) {
        if (chain.letters[rarest] == 0)
            continue;
        Letters rest = letters;
        bool fits = true;
        for (std::size_t r = 0; r < rest.size() && fits; ++r) {
            fits = chain.letters[r] <= rest[r];
            rest[r] = static_cast<std::uint8_t>(rest[r] - (fits ? chain.letters[r] : 0));
        }
        if (!fits)
            continue;
        const int below = BruteMinimum(chains, rest, memo);
        if (below >= 0 && (best < 0 || chain.score + below < best))
            best = chain.score + below;
    }
    memo[letters] = best;
    return best;
}

// Every answer, for random letter states inside the subject's, agrees with
// the brute force at the minimum and just below it; one bound object answers
// them all, so that remembered answers are tested too, and a second one with
// a tiny work cap only ever says Unknown or the truth. A third starts with a
// table of two buckets, so that it grows (and moves its answers) while it
// answers; a fourth is cut short by its clock every 512 visits and asked
// again until it answers, which it must do exactly. A fifth bounds states by
// their letter classes, which it does by default only for longer subjects; a
// sixth does too, filling its class table a chain count at a time across
// answers cut short by the clock. Halfway the two start again.
TEST(CompletionBoundTest, AgreesWithABruteForceMinimum) {
    int cutShort = 0;  // answers the clock cut short, in all cases
    for (const BoundCase c : kBoundCases) {
        SCOPED_TRACE(c.subject);
        AnagramEngine engine;
        ASSERT_NO_FATAL_FAILURE(BuildIndex(engine, c));
        const LetterIndex& index = engine.Index();
        const auto chains = ChainsOf(index);
        ASSERT_FALSE(chains.empty());

        const Letters start = SubjectLetters(index, c.subject);
        CompletionBound bound;
        bound.Reset(start.data(), index.neededLetters);
        CompletionBound hurried;
        hurried.Reset(start.data(), index.neededLetters);
        CompletionBound cramped(1);
        cramped.Reset(start.data(), index.neededLetters);
        CompletionBound timed;
        timed.Reset(start.data(), index.neededLetters);
        CompletionBound classed(CompletionBound::kFirstBucketBits, 0);
        classed.Reset(start.data(), index.neededLetters);
        CompletionBound classedTimed(CompletionBound::kFirstBucketBits, 0, 1);
        classedTimed.Reset(start.data(), index.neededLetters);
        ManualClock clock(1);
        std::map<Letters, int> memo;
        std::mt19937 random(c.seed);
        int feasible = 0;
        int infeasible = 0;
        for (int trial = 0; trial < 300; ++trial) {
            // Started again over the same letters, a class bound keeps a
            // table it has filled and fills anew one it had not.
            if (trial == 150) {
                classed.Reset(start.data(), index.neededLetters);
                classedTimed.Reset(start.data(), index.neededLetters);
            }
            Letters state = start;
            int left = 0;
            for (auto& count : state) {
                count = static_cast<std::uint8_t>(random() % (count + 1));
                left += count;
            }
            if (left == 0)
                continue;
            const int minimum = BruteMinimum(chains, state, memo);
            std::int64_t work = 0;
            std::array<std::uint8_t, kNotNeeded + 1> scratch{};
            std::copy(state.begin(), state.end(), scratch.begin());
            auto ask = [&](CompletionBound& b, std::int64_t budget, std::int64_t cap) {
                const auto answer = b.Within(index, scratch.data(), left, budget, {cap}, work);
                EXPECT_TRUE(std::equal(state.begin(), state.end(), scratch.begin()));
                return answer;
            };
            auto askInSlices = [&](CompletionBound& b, std::int64_t budget) {
                auto answer = CompletionBound::Answer::OutOfTime;
                for (int slice = 0; slice < 10'000 && answer == CompletionBound::Answer::OutOfTime;
                     ++slice) {
                    const CompletionBound::Allowance allowance{INT64_MAX, &clock,
                                                               clock.NowMs() + 2};
                    answer = b.Within(index, scratch.data(), left, budget, allowance, work);
                    EXPECT_TRUE(std::equal(state.begin(), state.end(), scratch.begin()));
                    cutShort += answer == CompletionBound::Answer::OutOfTime;
                }
                return answer;
            };
            if (minimum < 0) {
                ++infeasible;
                EXPECT_EQ(ask(bound, INT32_MAX, INT64_MAX), CompletionBound::Answer::No);
                EXPECT_EQ(ask(cramped, INT32_MAX, INT64_MAX), CompletionBound::Answer::No);
                EXPECT_EQ(ask(classed, INT32_MAX, INT64_MAX), CompletionBound::Answer::No);
                for (CompletionBound* b : {&timed, &classedTimed})
                    EXPECT_EQ(askInSlices(*b, INT32_MAX), CompletionBound::Answer::No);
                EXPECT_NE(ask(hurried, INT32_MAX, 5), CompletionBound::Answer::Yes);
                continue;
            }
            ++feasible;
            for (CompletionBound* b : {&bound, &cramped, &classed}) {
                // A completion found under a larger budget is remembered,
                // which must not answer a budget below the minimum.
                EXPECT_EQ(ask(*b, minimum + 5, INT64_MAX), CompletionBound::Answer::Yes);
                EXPECT_EQ(ask(*b, minimum - 1, INT64_MAX), CompletionBound::Answer::No);
                EXPECT_EQ(ask(*b, minimum, INT64_MAX), CompletionBound::Answer::Yes);
                EXPECT_EQ(ask(*b, minimum + 3, INT64_MAX), CompletionBound::Answer::Yes);
            }
            for (CompletionBound* b : {&timed, &classedTimed}) {
                EXPECT_EQ(askInSlices(*b, minimum - 1), CompletionBound::Answer::No);
                EXPECT_EQ(askInSlices(*b, minimum), CompletionBound::Answer::Yes);
            }
            EXPECT_NE(ask(hurried, minimum - 1, 5), CompletionBound::Answer::Yes);
            EXPECT_NE(ask(hurried, minimum, 5), CompletionBound::Answer::No);
        }
        EXPECT_GT(feasible, 5);
        EXPECT_GT(infeasible, 5);
        EXPECT_GT(bound.Remembered(), 0u);
        EXPECT_GT(cramped.Remembered(), 16u) << "the cramped table never grew";
        bound.Forget();
        EXPECT_EQ(bound.Remembered(), 0u);
    }
    EXPECT_GT(cutShort, 0) << "the clock never cut an answer short";
}

// A search started again over the same letters of the same index build (a
// loosening restart) keeps every answer; a new build forgets them all. The
// figures come a part at a time, and once known the next part is none.
TEST(CompletionBoundTest, KeepsItsAnswersAcrossARestartOfTheSameBuild) {
    const BoundCase c = kBoundCases[2];
    AnagramEngine engine;
    ASSERT_NO_FATAL_FAILURE(BuildIndex(engine, c));
    const LetterIndex& index = engine.Index();
    const Letters start = SubjectLetters(index, c.subject);
    CompletionBound bound;
    bound.Reset(start.data(), index.neededLetters, index.build);
    int parts = 1;
    while (!bound.PrepareShares(index))
        ++parts;
    EXPECT_GT(parts, 1);
    EXPECT_TRUE(bound.PrepareShares(index));
    std::array<std::uint8_t, kNotNeeded + 1> state{};
    std::copy(start.begin(), start.end(), state.begin());
    int left = 0;
    for (const auto count : start)
        left += count;
    std::int64_t work = 0;
    EXPECT_NE(bound.Within(index, state.data(), left, 1'000, {}, work),
              CompletionBound::Answer::Unknown);
    const std::size_t remembered = bound.Remembered();
    ASSERT_GT(remembered, 0u);
    bound.Reset(start.data(), index.neededLetters, index.build);
    EXPECT_EQ(bound.Remembered(), remembered);
    EXPECT_TRUE(bound.PrepareShares(index));
    bound.Reset(start.data(), index.neededLetters, index.build + 1);
    EXPECT_EQ(bound.Remembered(), 0u);
    EXPECT_FALSE(bound.PrepareShares(index));
}

// The class tables' budget grows with the search it prepares for, from what
// a short search gets up to fixed caps, and never shrinks as that grows.
TEST(CompletionBoundTest, ClassBudgetGrowsWithTheExpectedSearch) {
    const CompletionBound::ClassBudget shortest = CompletionBound::ClassBudgetFor(0);
    EXPECT_EQ(shortest, CompletionBound::ClassBudget{});
    CompletionBound::ClassBudget before = shortest;
    for (const std::int64_t ms :
         std::initializer_list<std::int64_t>{100, 3'000, 10'000, 30'000, 100'000, INT64_MAX / 4}) {
        const CompletionBound::ClassBudget budget = CompletionBound::ClassBudgetFor(ms);
        EXPECT_GE(budget.work, before.work) << ms;
        EXPECT_GE(budget.cells, before.cells) << ms;
        EXPECT_LE(budget.cells, std::int64_t{1} << 23) << ms;  // 64 MB a table
        before = budget;
    }
    EXPECT_GT(before.work, 100 * shortest.work);
    EXPECT_GT(before.cells, shortest.cells);
}

// The bound the walk tests its descents with: for random letter states, every
// chain the index spells within the state, followed by the cheapest way to
// use up the letters it leaves, costs at least what Through says for each
// node on the way to it, and ShareSum agrees with ShareOf.
TEST(CompletionBoundTest, ThroughBoundsEveryCompletionBelowANode) {
    int checked = 0;
    for (const BoundCase c : kBoundCases) {
        SCOPED_TRACE(c.subject);
        AnagramEngine engine;
        ASSERT_NO_FATAL_FAILURE(BuildIndex(engine, c));
        const LetterIndex& index = engine.Index();
        const auto chains = ChainsOf(index);
        const std::size_t ranks = static_cast<std::size_t>(index.neededLetters);
        const Letters start = SubjectLetters(index, c.subject);
        CompletionBound bound;
        bound.Reset(start.data(), index.neededLetters);
        bound.Shares(index);
        std::map<Letters, int> memo;
        std::mt19937 random(c.seed);
        for (int trial = 0; trial < 60; ++trial) {
            std::array<std::uint8_t, kNotNeeded + 1> state{};
            for (std::size_t r = 0; r < ranks; ++r)
                state[r] = static_cast<std::uint8_t>(random() % (start[r] + 1));
            // Down the index within the state: the bounds of the nodes on the
            // way, in 1/256.
            std::vector<std::int64_t> above;
            std::function<void(std::uint32_t, int)> descend = [&](std::uint32_t node, int left) {
                const IndexNode& here = index.Nodes()[node];
                std::int64_t shares = 0;
                for (std::size_t r = 0; r < ranks; ++r)
                    shares += state[r] * bound.ShareOf(static_cast<int>(r));
                EXPECT_EQ(bound.ShareSum(state.data()), shares);
                if (node != 0)
                    above.push_back(bound.Through(node, left, shares));
                if (here.chain) {
                    const int rest =
                        BruteMinimum(chains, Letters(state.begin(), state.begin() + ranks), memo);
                    if (rest >= 0) {
                        const std::int64_t cost = 256 * (here.chain->groupScore + rest);
                        for (const std::int64_t least : above)
                            EXPECT_LE(least, cost) << "at " << here.chain->text;
                        ++checked;
                    }
                }
                for (int position = 0; position < here.slotCount; ++position) {
                    const IndexSlot& slot = index.SlotOf(here, position);
                    if (slot.child == kNoNode || state[static_cast<std::size_t>(slot.rank)] == 0)
                        continue;
                    --state[static_cast<std::size_t>(slot.rank)];
                    descend(slot.child, left - 1);
                    ++state[static_cast<std::size_t>(slot.rank)];
                }
                if (node != 0)
                    above.pop_back();
            };
            int left = 0;
            for (std::size_t r = 0; r < ranks; ++r)
                left += state[r];
            descend(0, left);
        }
    }
    EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace quorlax
