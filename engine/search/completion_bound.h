// Whether the letters still to place can be used up at all, and for how
// little: the lowest sum of groupScore over sets of the index's chains that
// spell exactly those letters, found by the same rarest-letter-first descent
// the walk makes and remembered per letter state, so that the walk can drop
// a branch under a word boundary that no completion can take under the
// threshold. The answers are exact; only the work spent on them is bounded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/base/clock.h"
#include "engine/search/letter_index.h"

namespace quorlax {

class CompletionBound {
  public:
    // OutOfTime: the deadline came first; asked again, the answer goes on
    // from what was learnt meanwhile.
    enum class Answer { Yes, No, Unknown, OutOfTime };

    // What one answer may spend: node visits, and time up to `deadlineMs`
    // on `clock` when one is given.
    struct Allowance {
        std::int64_t workCap = INT64_MAX;
        Clock* clock = nullptr;
        std::int64_t deadlineMs = 0;
    };

    // The table starts small and doubles while answers crowd each other
    // out, up to 2^kMostBucketBits buckets (24 MB).
    static constexpr int kFirstBucketBits = 12;
    static constexpr int kMostBucketBits = 18;

    // Subjects of fewer letters are settled quickly without the class bound
    // (see ComputeClasses).
    static constexpr int kClassesFrom = 24;

    // Cells of the class table filled between two readings of the clock
    // (about a millisecond).
    static constexpr std::int64_t kClassFillEvery = 1'000'000;

    explicit CompletionBound(int firstBucketBits = kFirstBucketBits, int classesFrom = kClassesFrom,
                             std::int64_t classFillEvery = kClassFillEvery)
        : firstBucketBits_(firstBucketBits),
          classesFrom_(classesFrom),
          classFillEvery_(classFillEvery) {}

    // Forgets every answer: the index, its scores or the letters changed.
    // `start` holds the letters to place at the start of the walk, by rank;
    // the states the walk meets never hold more. `indexBuild` names the
    // index's build (0: unknown): over the same letters and build, nothing
    // is forgotten.
    void Reset(const std::uint8_t* start, int ranks, std::uint64_t indexBuild = 0);
    // Forgets every answer, keeping the letters: the scores changed.
    void Forget();

    // What the class tables may take, once per search and letters: cell
    // updates filling them (a billion take a fraction of a second), and
    // cells (8 bytes each). Past either, classes are merged, which weakens
    // the bound. Takes effect at the next Reset.
    struct ClassBudget {
        std::int64_t work = 200'000'000;
        std::int64_t cells = 1 << 20;
        bool operator==(const ClassBudget&) const = default;
    };
    void SetClassBudget(const ClassBudget& budget) { classBudget_ = budget; }
    // A budget for a search of `letters` letters expected to take about
    // `expectedMs`: the filling is worth a small share of the search.
    static ClassBudget ClassBudgetFor(std::int64_t expectedMs);

    // Whether some set of chains spells exactly `remaining` (by rank, `left`
    // letters in all) for a groupScore sum of at most `budget`. Unknown when
    // the answer would take more than the allowance's node visits; `work`
    // gets the visits spent. `remaining` is used as scratch and left as it was.
    Answer Within(const LetterIndex& index, std::uint8_t* remaining, int left, std::int64_t budget,
                  const Allowance& allowance, std::int64_t& work);

    // Answers remembered, for the tests.
    std::size_t Remembered() const;

    // A lower bound on any completion, in 1/256 of a score, that the walk
    // can keep up to date as it places letters: every letter is paid at
    // least its share, and each word pays the rest of its score on top.
    // Shares(index) makes them known for the index's current scores; then
    // ShareOf(rank) is a letter's share and ShareSum(remaining) the sum over
    // the letters left. A completion whose next word goes on from `node`,
    // with `left` letters whose share sum is `shares` still to place after
    // the node's own, costs at least Through(node, left, shares) / 256.
    void Shares(const LetterIndex& index) {
        while (!PrepareShares(index)) {
        }
    }
    // The same a part at a time, each well within a slice for the longest
    // subjects; true once the shares are known.
    bool PrepareShares(const LetterIndex& index);
    std::int64_t ShareOf(int rank) const { return share_[rank]; }
    std::int64_t ShareSum(const std::uint8_t* remaining) const;
    std::int64_t Through(std::uint32_t node, int left, std::int64_t shares) const {
        return Least(bound_[node], left, shares, longest_);
    }

  private:
    struct Key {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        bool operator==(const Key&) const = default;
        // The key of the state one letter of a rank smaller, `unit` being
        // that rank's one letter: no count goes below 0, so no field borrows
        // from the next.
        Key Less(const Key& unit) const {
            return {high - unit.high - (low < unit.low ? 1 : 0), low - unit.low};
        }
    };
    // What is known of one letter state: lowest cost >= lower, and <= upper.
    // Only entries of the current generation count, so that forgetting
    // takes no time however large the table; all-zero bytes are an unused
    // entry.
    // Costs are held up to kNoUpper: a larger lower bound is kept as that,
    // a larger upper one not at all.
    static constexpr std::int16_t kNoUpper = INT16_MAX;
    struct Entry {
        Key key;
        std::int16_t lower = 0;
        std::int16_t upper = kNoUpper;
        std::uint16_t work = 0;  // visits its answer cost: the worth of keeping it
        std::uint16_t generation = 0;
    };
    struct FreeMemory {
        void operator()(Entry* entries) const { std::free(entries); }
    };
    // kWays entries per bucket, taken zeroed from the system, so that a new
    // table's pages are only paid for as answers land in them.
    struct Table {
        std::unique_ptr<Entry[], FreeMemory> entries;
        int bucketBits = 0;
        std::size_t Buckets() const { return entries ? std::size_t{1} << bucketBits : 0; }
    };
    static constexpr std::size_t kWays = 4;
    // States of fewer letters are worked out again rather than remembered.
    static constexpr int kRememberFrom = 4;
    // Buckets of the smaller table moved into the larger one per answer
    // remembered while the table grows: a doubling is spread over many
    // answers instead of stalling one.
    static constexpr std::size_t kMovesPerRemember = 2;
    // Node visits between two readings of the clock.
    static constexpr std::int64_t kClockEvery = 256;

    bool Pack(const std::uint8_t* remaining, Key& key) const;
    static std::uint64_t HashOf(const Key& key);
    static Table MakeTable(int bucketBits);
    // The bucket a state lives in: the smaller table's while it has not
    // been moved yet.
    Entry* BucketOf(std::uint64_t hash);
    bool Current(const Entry& entry) const { return entry.generation == generation_; }
    const Entry* Find(const Key& key, std::uint64_t hash);
    void Grow();
    void MoveSome();
    void Remember(const Key& key, std::uint64_t hash, std::int64_t lower, std::int64_t upper,
                  std::int64_t work);
    // An answer, and with No the lowest cost the search could not rule out
    // (above the budget): remembered, it answers later, larger budgets.
    struct Found {
        Answer answer = Answer::No;
        std::int64_t lower = 0;
    };
    // Every letter is paid for by a word holding it, and no word pays less
    // per letter than the cheapest holding that letter: a lower bound on
    // the cost of any state, in O(letters), that settles most answers. Each
    // word pays its score less its letters' shares on top, and the least of
    // that below a node bounds every word going on from there.
    void ComputeShares(const LetterIndex& index);
    // The class bound's tables (see ComputeClasses).
    static constexpr int kClassTables = 2;
    // What a descent keeps up to date of the letters left besides their
    // counts: how many, their share sum, their key and their class indexes.
    // `ranks`: a bit per rank still left, so that a node's children are
    // told apart from what cannot be placed without reading the counts.
    struct Left {
        int letters = 0;
        std::int64_t shares = 0;
        Key key;
        std::int32_t classes[kClassTables] = {};
        std::uint32_t ranks = 0;
    };
    Left LeftOf(const std::uint8_t* remaining, int left) const;
    // One letter of `rank` fewer, `countAfter` of it being left then.
    Left Less(const Left& before, int rank, int countAfter) const {
        return {before.letters - 1,
                before.shares - share_[rank],
                before.key.Less(unit_[rank]),
                {before.classes[0] - classTables_[0].step[rank],
                 before.classes[1] - classTables_[1].step[rank]},
                countAfter > 0 ? before.ranks : before.ranks & ~(std::uint32_t{1} << rank)};
    }
    // With `notBefore`, the state is what a word of the branching letter left
    // while that letter is still there: its next word is only sought from
    // that word's place in the index on, so that each set of words holding
    // it is tried in one order only. The answer then holds only for such
    // sets, which is enough for the state above; it is remembered for this
    // one only where nothing passed over could have been part of a cheaper
    // completion.
    Found State(std::uint8_t* remaining, const Left& here, std::int64_t budget,
                std::uint32_t notBefore = 0);
    // In 1/256, what the letters left cost at least by the word count, the
    // shares and the class tables; `words` is the row of wordsCost_ for a
    // longest word no shorter than the state's. 0 when no letter is left.
    std::int64_t AtLeast(const Left& here, const std::int32_t* words) const {
        std::int64_t least = std::max<std::int64_t>(words[here.letters], here.shares);
        for (int t = 0; t < kClassTables; ++t) {
            const ClassTable& table = classTables_[t];
            const auto at = static_cast<std::size_t>(here.classes[t]);
            least =
                std::max({least, std::int64_t{table.score[at]}, here.shares + table.excess[at]});
        }
        return least;
    }
    struct BoundSlot;
    // Above the budget: what any completion through the slot's child, with
    // `letters` letters left below it, costs at least, when the child's
    // bounds show that much; otherwise -1. `first` is the part of it
    // FirstCut gives. Word descends only to children this leaves open, and
    // works out the rest of what is left only for those. `words` is the row
    // of wordsCost_ for the longest word of the state.
    // Figures: a BoundSlot, or the BoundNode of the root's child.
    template <class Figures>
    std::int64_t Beyond(const Figures& child, int letters, std::int64_t first, std::int64_t budget,
                        const std::int32_t* words) const;
    // `branch`: the rank the state's words must hold.
    Found Word(std::uint32_t node, std::uint8_t* remaining, const Left& here, std::int64_t budget,
               const std::int32_t* words, int branch, std::uint32_t notBefore);
    // Each node's place in the order the descent visits the index (from 1),
    // and the place just past its last descendant.
    std::vector<std::uint32_t> place_;
    std::vector<std::uint32_t> pastBelow_;
    void ComputePlaces(const LetterIndex& index);
    // The state being searched passed over a word or a branch for its order
    // that the bounds did not rule out.
    bool passedOver_ = false;

    int ranks_ = 0;
    std::uint8_t shift_[kNotNeeded + 1] = {};
    std::uint8_t width_[kNotNeeded + 1] = {};
    bool packable_ = false;
    std::uint8_t start_[kNotNeeded + 1] = {};  // the letters at the start of the walk
    int startLetters_ = 0;
    Key unit_[kNotNeeded + 1];  // the key of one letter of each rank

    // The index's chains: each node's chain, their scores, and per rank the
    // chains holding it, with how often.
    struct Holding {
        std::uint32_t chain = 0;
        std::uint8_t count = 0;
    };
    std::vector<std::uint32_t> chainOf_;
    std::vector<std::uint8_t> chainScore_;
    std::vector<int> chainLength_;
    std::vector<Holding> holding_[kNotNeeded + 1];
    void ComputeChains(const LetterIndex& index);

    // What a descent reads of a node, in one place; `chain`: a chain that
    // fits the letters at the start ends here. Its slots are slotCount
    // entries of boundSlots_ from firstSlot; `ranks` has a bit per rank of
    // them.
    struct BoundNode {
        std::uint32_t firstSlot = 0;
        std::int32_t through = 0;
        std::uint32_t ranks = 0;
        std::uint8_t slotCount = 0;
        std::uint8_t lettersToWord = 0;
        std::uint8_t bestScoreBelow = 0;
        std::uint8_t groupScore = 0;
        bool chain = false;
        std::uint8_t reach = 0;  // letters the longest fitting chain below adds
    };
    std::vector<BoundNode> bound_;
    // A child as the cut test reads it, beside its parent's other children:
    // its bounds, so that a child that is cut is never loaded. A node's
    // children are in ascending order of `first` (its through less the
    // share of its rank), the part of the cut that grows along them, so that
    // the first child it cuts ends the loop.
    struct BoundSlot {
        std::uint32_t child = kNoNode;
        std::int32_t through = 0;
        std::int8_t rank = 0;
        std::uint8_t lettersToWord = 0;
        std::uint8_t bestScoreBelow = 0;
        std::uint8_t reach = 0;
    };
    std::vector<BoundSlot> boundSlots_;
    // What the cut of a slot's child starts from with `shares` before it:
    // the share sum below it and the least excess of a chain there.
    std::int64_t FirstCut(const BoundSlot& slot, std::int64_t shares) const {
        return shares - share_[slot.rank] + slot.through;
    }
    // The root's children by rank: the word of a state begins at the one of
    // its rarest letter.
    std::vector<std::uint32_t> rootChild_;
    void ComputeBoundSlots(const LetterIndex& index);
    // The share of each rank in 1/256 (kNoShare: no fitting chain holds
    // it).
    std::int64_t share_[kNotNeeded + 1] = {};
    bool sharesKnown_ = false;
    // Scratch of ComputeShares.
    std::vector<std::uint8_t> fits_;
    std::vector<std::int64_t> slack_;
    std::vector<std::int64_t> path_;
    std::vector<int> length_;
    // The lowest score of a fitting chain, and the most letters of one.
    std::int64_t lowest_ = 0;
    int longest_ = 1;
    // Per rank, the letters of the longest fitting chain whose rarest letter
    // it is: no word of a state is longer than the most of its ranks'.
    int longestFrom_[kNotNeeded + 1] = {};
    // The ranks by longestFrom_, the largest first: a state's longest word
    // is that of the first it holds.
    int byLongest_[kNotNeeded] = {};
    // Per longest word (rows) and letters (columns), 256 x the lowest score
    // x the words of at most that many letters it takes to use them up.
    std::vector<std::int32_t> wordsCost_;
    const std::int32_t* WordsRow(int longest) const {
        return wordsCost_.data() + static_cast<std::size_t>(longest) * (startLetters_ + 1);
    }
    // Raises shares from 0 in `order`; their worth at the start.
    std::int64_t RaiseShares(const int* order, std::int64_t* share);
    // Words of at most `longest` letters needed for `left` letters.
    static std::int64_t WordsFor(int left, int longest) { return (left + longest - 1) / longest; }
    // In 1/256: what any completion costs at least that goes on from `node`
    // with `left` letters whose shares sum to `shares`: the shares and this
    // word's least excess over them; or this word and those its longest
    // chain leaves letters for, each at the lowest score and of at most
    // `longest` letters.
    std::int64_t Least(const BoundNode& node, int left, std::int64_t shares, int longest) const {
        return std::max(shares + node.through,
                        256 * (node.bestScoreBelow +
                               lowest_ * WordsFor(std::max(0, left - node.reach), longest)));
    }
    // Letters in a few classes: the words of a completion, seen only by the
    // letters of each class they take, still add up to the state's class
    // counts exactly, so the cheapest such sum for those counts bounds every
    // state with them. Per class count (a mixed-radix index), in 1/256: the
    // lowest score sum, and the least sum of excesses over the shares. The
    // partition only decides how strong the bound is; finer is stronger and
    // larger, and tables of two partitions bound a state by the most of
    // them. A table is filled over several answers, each within its
    // deadline, so that no step stalls on it; until then it reads 0.
    static constexpr int kMostClasses = 8;
    struct ClassItem {
        std::int64_t at = 0;  // a fitting chain's class counts
        std::int32_t score = 0;
        std::int32_t excess = 0;
        bool operator==(const ClassItem&) const = default;
    };
    struct ClassTable {
        std::int32_t step[kNotNeeded + 1] = {};  // index step per letter of a rank
        std::vector<std::int32_t> score;
        std::vector<std::int32_t> excess;
        int classes = 0;
        std::int64_t stride[kMostClasses + 1] = {};  // index step per class
        int most[kMostClasses] = {};                 // class counts at the start
        std::vector<ClassItem> items;                // the distinct class counts of chains
        std::size_t next = 0;                        // items added so far
        std::vector<std::int32_t> fillScore;         // score and excess while filling
        std::vector<std::int32_t> fillExcess;
        std::int32_t fillStep[kNotNeeded + 1] = {};  // step once filled
        bool ready = false;                          // filled, and score and excess hold it
    };
    ClassTable classTables_[kClassTables];
    bool filling_ = false;
    std::int64_t fillStoppedAt_ = INT64_MIN;  // the deadline that last stopped the filling
    // Table `which` of classTables_.
    void ComputeClasses(const LetterIndex& index, int which);
    int preparing_ = 0;  // the next part of PrepareShares
    std::uint64_t indexBuild_ = 0;
    ClassBudget classBudgetUsed_;
    void PrepareClasses(const LetterIndex& index, const std::vector<std::uint32_t>& fitting,
                        const int* classOf, int classCount, ClassTable& table);
    static std::int64_t AddClassItem(ClassTable& table, const ClassItem& item);
    void FillClasses(Clock* clock, std::int64_t deadlineMs);
    ClassBudget classBudget_;
    int firstBucketBits_;
    int classesFrom_;
    std::int64_t classFillEvery_;
    Table table_;  // made on first use
    Table old_;    // while the table grows: buckets [moved_, end) not moved yet
    // The states met last, by other bits of the hash, in a table small
    // enough to stay in the cache: most look-ups end there.
    static constexpr int kNearBits = 15;
    std::vector<Entry> near_;
    static std::size_t NearOf(std::uint64_t hash) {
        return (hash >> 40) & ((std::size_t{1} << kNearBits) - 1);
    }
    std::size_t moved_ = 0;
    std::uint16_t generation_ = 1;
    std::size_t evictions_ = 0;  // since the table last grew
    std::int64_t work_ = 0;
    std::int64_t cap_ = 0;
    Clock* clock_ = nullptr;
    std::int64_t deadline_ = 0;
    bool outOfTime_ = false;
};

}  // namespace quorlax
