// The search preparation: the subject's letters ranked from the rarest to the
// commonest among the usable subwords, the check that an anagram can exist at
// all, and the LetterIndex, a tree in which every usable subword hangs at the
// node reached by spelling its letters in rank order. Subwords with the same
// letters share a node and form one chain through Subword::sameLettersNext.
// Standard library only; the engine drives it one slice at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/letter_counts.h"
#include "engine/base/stage.h"
#include "engine/store/ordered_store.h"
#include "engine/words/subword.h"

namespace quorlax {

// letterRank of a letter the search does not need: absent from the subject,
// or every copy taken by compulsory words.
inline constexpr int kNotNeeded = 26;
inline constexpr std::uint32_t kNoNode = UINT32_MAX;
// Positions inserted between two readings of the clock are this many plus
// one: small enough that a slice overruns its time by a millisecond or two.
inline constexpr int kIndexBatch = 2000;
// Progress is shown no sooner than this after the previous showing.
inline constexpr std::int64_t kPreparationShowMs = 2000;
inline constexpr std::uint8_t kUnknownBound = 255;

inline constexpr char kPreparingText[] = "Preparing for anagram search...";
inline constexpr char kSearchingText[] = "Searching for anagrams...";
inline constexpr char kSlotGrowthFailure[] = "Memory allocation failure.";
inline constexpr char kNodeFailure[] = "Out of memory.";

struct IndexSlot {
    std::int8_t rank = 0;
    std::uint32_t child = kNoNode;
};

// One node of the index. Its slots are slotCount consecutive entries of the
// index's slot array from firstSlot: the root's slot i has rank i; any other
// node's slots follow the order in which their ranks were first met, rank 0
// first when there is such a child.
struct IndexNode {
    std::uint32_t firstSlot = 0;
    std::uint8_t slotCount = 0;
    std::uint8_t bestScoreBelow = kUnknownBound;  // lowest groupScore at this node or below
    std::uint8_t lettersToWord = kUnknownBound;   // 0 with a chain, else 1 + lowest of the children
    Subword* chain = nullptr;                     // first subword whose letters end here
};

// Why no anagram is possible, and the stage the user goes back to.
struct Diagnosis {
    std::string message;
    Stage returnStage = Stage::Word;
};

// What the letter order is computed from. The store is the by-rating store;
// its subwords with the Excluded bit clear are the usable ones.
struct LetterOrderInput {
    const OrderedStore<Subword>& store;
    int compulsoryCount = 0;
    int filteredCount = 0;  // subwords left beside the compulsory words
    const LetterCounts& subjectCounts;
    const std::array<std::int32_t, 26>& compulsoryCounts;
};

// Allocation bounds, so that tests can make the index run out of room.
struct IndexLimits {
    std::size_t maxNodes = SIZE_MAX;
    std::size_t maxSlots = SIZE_MAX;
};

// The letters in capitals as the missing-letter message lists them: 'Q' for
// one; "A","B" and "C" for several.
std::string FormatLetterList(const std::string& letters);

// The missing-letter message for the letters (in capitals, alphabetical).
Diagnosis MissingLettersDiagnosis(const std::string& letters, int compulsoryCount);

// Owns the nodes and slots of the index; the subwords stay the store's. Node
// references are indices into Nodes(), so discarding costs two vector clears
// and nothing is ever left behind. Single-threaded.
class LetterIndex {
  public:
    LetterIndex();

    // ---- Letter order (valid once orderDone) -----------------------------
    std::array<std::int32_t, 26> letterOccurrences{};
    std::array<char, 26> rarityOrder{};
    std::array<std::int32_t, 26> letterRank{};
    int neededLetters = 0;  // n: letters ranked 0..n-1

    bool orderDone = false;
    bool preparationStarted = false;
    bool indexBuilt = false;
    std::int32_t nextToInsert = 1;
    std::int32_t preparationShownAt = 0;
    std::int64_t preparationShownTime = 0;
    std::int32_t firstWordsTotal = 0;
    // Letters of the longest subword in the index.
    int longestWord = 0;
    // Counts the builds and re-scorings: what is worked out from the index
    // holds for one of them only.
    std::uint64_t build = 0;

    IndexLimits limits;

    // The three checks, then the ranks. A diagnosis leaves orderDone clear.
    // With a clock, a large store is counted over several calls of at most
    // timeSlice each; orderDone is set by the call that completes it.
    std::optional<Diagnosis> ComputeLetterOrder(const LetterOrderInput& input,
                                                Clock* clock = nullptr, std::int64_t timeSlice = 0);

    // One slice of building: batches of positions until timeSlice has passed.
    // False with the failure in `message` (the index is discarded). The
    // status text is written into `status` when it changes.
    bool BuildSlice(const OrderedStore<Subword>& store, Clock& clock, std::int64_t timeSlice,
                    std::string& message, std::string& status);

    // Drops every node but the root and clears the three flags.
    void Discard();

    // After a re-rating: each chain's groupScore becomes its lowest score and
    // the score bounds are recomputed. Nothing happens before building began.
    void RefreshScores();

    const std::vector<IndexNode>& Nodes() const { return nodes_; }
    const std::vector<IndexSlot>& Slots() const { return slots_; }
    const IndexNode& Root() const { return nodes_[0]; }
    const IndexSlot& SlotOf(const IndexNode& node, int position) const {
        return slots_[node.firstSlot + static_cast<std::uint32_t>(position)];
    }

  private:
    // While building, a node's slots live in a block of the same number and
    // its continuation blocks, so that finding a child costs one look at one
    // cache line; Finish packs them into slots_.
    static constexpr int kBlockSlots = 5;
    struct alignas(32) BuildBlock {
        std::array<std::uint32_t, kBlockSlots> child{kNoNode, kNoNode, kNoNode, kNoNode, kNoNode};
        std::array<std::int8_t, kBlockSlots> rank{};
        std::uint8_t count = 0;
        std::uint32_t more = kNoNode;  // continuation in moreBlocks_
    };
    // A slot named by its block's vector and index, which survive the
    // vector's growth where a pointer would not.
    struct SlotRef {
        std::vector<BuildBlock>* blocks = nullptr;
        std::uint32_t block = 0;
        std::uint8_t position = 0;
        BuildBlock& Block() const { return (*blocks)[block]; }
        std::uint32_t& Child() const { return Block().child[position]; }
    };
    enum class Insertion { Done, Skipped, SlotFailure, NodeFailure };
    Insertion Insert(Subword& subword);
    bool StartPreparation();
    std::uint32_t NewNode();
    SlotRef FindOrAppendSlot(std::uint32_t node, int rank);
    // Packs the slots and computes the bounds, in batches until timeSlice has
    // passed since `start`; true once the index is built.
    bool Finish(Clock& clock, std::int64_t start, std::int64_t timeSlice);
    void BoundsOf(std::size_t begin, std::size_t end);
    void CountFirstWords();
    void ComputeBounds();
    void Snapshot(const OrderedStore<Subword>& store);
    void ClearNodes();

    std::vector<IndexNode> nodes_;
    std::vector<IndexSlot> slots_;
    std::vector<BuildBlock> blocks_;      // building only: one per node
    std::vector<BuildBlock> moreBlocks_;  // building only
    std::vector<Subword*> tails_;         // building only: each chain's last member
    std::size_t slotsMade_ = 0;
    // The store's subwords in by-rating order, noted with the letter order:
    // building reads them by position.
    std::vector<Subword*> order_;

    // Counting the letters, when it takes more than one call.
    static constexpr int kCountBatch = 2048;
    bool counting_ = false;
    int countedStoreSize_ = 0;
    int usableCount_ = 0;
    const OrderedStore<Subword>::Entry* nextToCount_ = nullptr;

    // Finishing, when it takes more than one call.
    static constexpr std::size_t kFinishBatch = 8192;
    enum class FinishPhase { None, Pack, Bounds };
    FinishPhase finishPhase_ = FinishPhase::None;
    std::size_t finishNext_ = 0;
    std::vector<IndexSlot> packed_;
    std::vector<std::uint32_t> chainsBelow_;  // chains at or below each node
};

}  // namespace quorlax
