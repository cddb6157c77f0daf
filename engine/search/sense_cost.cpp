/*
 * Prices a group of words as a phrase, where lower is better, and finds their cheapest order.
 * Arrange runs through the orders; for each one ReadOrder picks a class per word by a shortest
 * path over a junction table built once at start-up. SenseWordsCost covers what does not depend on
 * the order, and SenseOrderCost prices the verbs of an arrangement already chosen. Each arranger
 * remembers its answers in its own table, keyed by the words' packed profiles in the order given.
 */
#include "engine/search/sense_cost.h"

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>

#include "engine/search/arrangement_cache.h"

namespace quorlax {
namespace {

constexpr int kPronounClass = 21;
constexpr int kSentenceClass = 25;
constexpr std::uint32_t kToneAttributes =
    attr::kMildSatire | attr::kFlattering | attr::kStrongSatire;

// Classes 4..15 are the verb forms.
bool IsVerbClass(int wordClass) {
    return wordClass >= 4 && wordClass <= 15;
}

// Index kWordClassCount stands for a classless word.
constexpr int kClasslessIndex = kWordClassCount;
constexpr int kJunctionClasses = kWordClassCount + 1;

// A junction's table cost, as the order is read with the sense costs.
int TableCost(int from, int to) {
    // Must come first, so that the classless index is answered without reading ClassCost.
    if (from == kClasslessIndex || to == kClasslessIndex)
        return kClasslessJunctionCost;
    if (from == kPronounClass && to == 0)
        return kSensePronounEndCost;
    return ClassCost[from][to];
}

// A junction's cost in score units and, below it, the square of its table
// cost: comparing the sums compares the costs first and then how even the
// junctions are.
constexpr int kEvenness = 1024;  // above any sum of squares of six junctions
struct JunctionTable {
    std::int32_t cost[kJunctionClasses][kJunctionClasses];
};
JunctionTable MakeJunctionTable() {
    JunctionTable t{};
    for (int x = 0; x < kJunctionClasses; ++x) {
        for (int y = 0; y < kJunctionClasses; ++y) {
            const int table = TableCost(x, y);
            int sense = 0;
            // Class 0 stands for both ends of the phrase: ReadOrder enters through row 0 and
            // leaves through column 0. This is therefore the cost of a verb in first place.
            if (x == 0 && IsVerbClass(y))
                sense += kSenseVerbOpeningCost;
            if (IsVerbClass(x) && IsVerbClass(y))
                sense += kSenseVerbLinkCost;
            if (x == kSentenceClass && y != 0)
                sense += kSenseBreakCost;
            // The opening and closing junctions are exempt from this surcharge.
            if (x != 0 && y != 0 && table > kSenseFairJunction)
                sense += kSenseDearJunctionCost * (table - kSenseFairJunction);
            // With no sense costs, table costs 2 and 2 give 12 * 1024 + 8, while 1 and 3 give 12 *
            // 1024 + 10: the sums tie and the evener pair wins.
            t.cost[x][y] = (3 * table + sense) * kEvenness + table * table;
        }
    }
    return t;
}
const JunctionTable kSenseJunction = MakeJunctionTable();

struct Reading {
    std::int32_t cost = INT32_MAX;  // in kSenseJunction units
    std::array<std::uint8_t, kSenseOrderedWords> wordClass{};
};

// Cheapest classes along one order: a shortest path, earlier classes winning
// ties.
Reading ReadOrder(const WordProfile* const* profiles, const std::uint8_t* order, int n) {
    std::int32_t cost[kSenseOrderedWords][kMaxClassesPerWord];
    std::uint8_t from[kSenseOrderedWords][kMaxClassesPerWord];
    std::uint8_t classes[kSenseOrderedWords][kMaxClassesPerWord];
    int counts[kSenseOrderedWords] = {};
    for (int p = 0; p < n; ++p) {
        const WordProfile& w = *profiles[order[p]];
        // At least one entry even for a word without classes, so that the path has something to
        // pass through.
        counts[p] = std::max<int>(1, std::min<int>(w.classCount, kMaxClassesPerWord));
        for (int c = 0; c < counts[p]; ++c)
            classes[p][c] = w.classCount == 0 ? kClasslessIndex : w.classes[c];
    }
    for (int c = 0; c < counts[0]; ++c)
        cost[0][c] = kSenseJunction.cost[0][classes[0][c]];
    for (int p = 1; p < n; ++p) {
        const std::int32_t article = ArticlePenalty(*profiles[order[p - 1]], *profiles[order[p]]);
        for (int d = 0; d < counts[p]; ++d) {
            std::int32_t best = INT32_MAX;
            for (int c = 0; c < counts[p - 1]; ++c) {
                const std::int32_t here =
                    cost[p - 1][c] + kSenseJunction.cost[classes[p - 1][c]][classes[p][d]];
                // Strictly less, so the earlier class stays on a tie.
                if (here < best) {
                    best = here;
                    from[p][d] = static_cast<std::uint8_t>(c);
                }
            }
            // The article penalty depends on the two words and not on their classes, so it can
            // wait until the minimum is found. It weighs the same as a table cost but adds nothing
            // to the evenness part.
            cost[p][d] = best + 3 * article * kEvenness;
        }
    }
    Reading reading;
    int last = 0;
    for (int c = 0; c < counts[n - 1]; ++c) {
        const std::int32_t here = cost[n - 1][c] + kSenseJunction.cost[classes[n - 1][c]][0];
        if (here < reading.cost) {
            reading.cost = here;
            last = c;
        }
    }
    // Walks back from the cheapest end; `last` is the class index at place p and is swapped for
    // its predecessor's before the next turn.
    for (int p = n - 1; p >= 0; --p) {
        reading.wordClass[static_cast<std::size_t>(p)] = classes[p][last];
        if (p > 0)
            last = from[p][last];
    }
    return reading;
}

}  // namespace

// Each word pays for its place in the count, for tone if toneMix is set, and for repeating an
// earlier word.
std::int32_t SenseWordsCost(const Subword* const* words, int count, bool toneMix) {
    if (count < 2) {
        return 0;
    }
    std::int32_t cost = 0;
    for (int j = 0; j < count; ++j) {
        cost += SenseWordStep(j);
        if (toneMix && (words[j]->attributes & kToneAttributes) != 0)
            cost += kSenseToneWordCost;
        for (int i = 0; i < j; ++i) {
            if (words[i]->text == words[j]->text) {
                cost += kSenseRepeatCost;
                // A word pays for repetition once, however many earlier copies there are: three
                // equal words cost two repeats.
                break;
            }
        }
    }
    return cost;
}

// Classes 5, 9, 2, 4 cost one opening and one link, as only the first two verbs are neighbours.
// MakeJunctionTable prices the same two things, and there they steer the choice of order.
std::int32_t SenseOrderCost(const Arrangement& arrangement) {
    if (arrangement.count < 2) {
        return 0;
    }
    std::int32_t cost = IsVerbClass(arrangement.wordClass[0]) ? kSenseVerbOpeningCost : 0;
    for (int p = 1; p < arrangement.count; ++p) {
        if (IsVerbClass(arrangement.wordClass[p - 1]) && IsVerbClass(arrangement.wordClass[p])) {
            cost += kSenseVerbLinkCost;
        }
    }
    return cost;
}

// Answers by the packed profiles of the words in found order; a direct-mapped
// table, since a search meets few distinct sequences.
struct SenseArranger::Slot {
    std::array<std::uint64_t, kSenseOrderedWords> key{};
    int count = 0;  // 0: empty
    std::int32_t cost = 0;
    Arrangement arrangement;
};
// A power of two, so that the mask in Arrange yields a valid index.
constexpr std::size_t kSenseSlots = std::size_t{1} << 13;

SenseArranger::SenseArranger() = default;
// Defined here, where Slot is complete, because destroying the slots needs the full type.
SenseArranger::~SenseArranger() = default;

// Takes 1 to kSenseOrderedWords words. The order in the result holds positions in `words`, not the
// words themselves.
std::int32_t SenseArranger::Arrange(const Subword* const* words, int count, Arrangement& result) {
    std::array<std::uint64_t, kSenseOrderedWords> key{};
    std::uint64_t hash = static_cast<std::uint64_t>(count);
    for (int i = 0; i < count; ++i) {
        key[static_cast<std::size_t>(i)] = PackedProfileOf(*words[i]);
        hash = (hash ^ key[static_cast<std::size_t>(i)]) * 0x100000001b3ull;
    }
    // Allocated at the first call, so an arranger that is never asked costs no table.
    if (!slots_)
        slots_ = std::make_unique<Slot[]>(kSenseSlots);
    Slot& slot = slots_[(hash ^ (hash >> 29)) & (kSenseSlots - 1)];
    // The whole key is compared, so two sequences that share a slot cannot get each other's
    // answer; the later one replaces the earlier. A hit reports one iteration in place of the
    // stored number of orders.
    if (slot.count == count && slot.key == key) {
        result = slot.arrangement;
        result.iterations = 1;
        return slot.cost;
    }

    WordProfile profiles[kSenseOrderedWords];
    const WordProfile* pointers[kSenseOrderedWords];
    ProfilesOf(words, count, profiles, pointers);
    std::uint8_t order[kSenseOrderedWords];
    // Starting from the ascending order is what lets next_permutation reach every order: 6 for
    // three words, 24 for four.
    std::iota(order, order + count, std::uint8_t{0});
    Reading best;
    std::int64_t orders = 0;
    do {
        ++orders;
        const Reading reading = ReadOrder(pointers, order, count);
        // Strictly less, so on a tie the order tried first stays, and the found order is the very
        // first.
        if (reading.cost < best.cost) {
            best = reading;
            std::copy(order, order + count, result.order.begin());
        }
    } while (std::next_permutation(order, order + count));

    result.count = count;
    for (int p = 0; p < count; ++p) {
        const int cls = best.wordClass[static_cast<std::size_t>(p)];
        result.wordClass[static_cast<std::size_t>(p)] =
            cls == kClasslessIndex ? kClassless : static_cast<std::int8_t>(cls);
    }
    // The division strips the evenness part: 12 * 1024 + 8 becomes 12.
    const std::int32_t cost = best.cost / kEvenness;
    result.cost = cost;
    result.iterations = orders;
    slot.key = key;
    slot.count = count;
    slot.cost = cost;
    slot.arrangement = result;
    return cost;
}

}  // namespace quorlax
