#include "engine/search/completion_bound.h"

#include <algorithm>
#include <bit>
#include <new>

#include "engine/base/mixed_bits.h"

namespace quorlax {

namespace {

// No set of chains spells the letters. Budgets stay below it, as any real
// sum of scores does, so that "at most kNever" is never a true answer.
constexpr std::int64_t kNever = INT32_MAX;

// The share of a letter no chain holds: more than any budget in 1/256.
constexpr std::int64_t kNoShare = std::int64_t{1} << 40;
// Through a node no chain is reached.
constexpr std::int32_t kNoChainBelow = INT32_MAX / 2;
constexpr std::uint32_t kNoChain = UINT32_MAX;

// The lowest cost a share sum (in 1/256) allows.
std::int64_t CostAtLeast(std::int64_t shares) {
    return std::min<std::int64_t>((shares + 255) / 256, kNever);
}

std::int16_t Clamped(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, 0, INT16_MAX));
}

std::uint16_t Saturated(std::int64_t work) {
    return static_cast<std::uint16_t>(std::min<std::int64_t>(work, UINT16_MAX));
}

// No fitting chain has these class counts.
constexpr std::int32_t kNoClass = kNoChainBelow;

// to[a] = min(to[a], from[a] + add) where the two do not overlap.
void AddRow(std::int32_t* __restrict to, const std::int32_t* __restrict from, std::int32_t add,
            int count) {
    for (int a = 0; a < count; ++a)
        to[a] = std::min(to[a], from[a] + add);
}

}  // namespace

CompletionBound::ClassBudget CompletionBound::ClassBudgetFor(std::int64_t expectedMs) {
    // Half a billion cell updates per second expected, filled in about a
    // tenth of a second per billion, so about 5% of the search.
    constexpr std::int64_t kWorkPerMs = 500'000;
    constexpr std::int64_t kLeastWork = 200'000'000;
    constexpr std::int64_t kMostWork = 25'600'000'000;
    constexpr std::int64_t kWorkPerCell = 1'600;
    constexpr std::int64_t kLeastCells = 1 << 20;
    constexpr std::int64_t kMostCells = 1 << 23;
    ClassBudget budget;
    budget.work = std::clamp(std::min(expectedMs, kMostWork / kWorkPerMs) * kWorkPerMs, kLeastWork,
                             kMostWork);
    budget.cells = std::clamp(budget.work / kWorkPerCell, kLeastCells, kMostCells);
    return budget;
}

void CompletionBound::Reset(const std::uint8_t* start, int ranks, std::uint64_t indexBuild) {
    // A search started again over the same letters of the same index keeps
    // what it knows: every answer holds for the index, whatever the budget.
    if (indexBuild != 0 && indexBuild == indexBuild_ && ranks == ranks_ &&
        std::equal(start, start + ranks, start_) && classBudget_ == classBudgetUsed_) {
        return;
    }
    indexBuild_ = indexBuild;
    classBudgetUsed_ = classBudget_;
    ranks_ = ranks;
    std::fill(std::begin(start_), std::end(start_), 0);
    std::copy(start, start + ranks, start_);
    int bits = 0;
    startLetters_ = 0;
    for (int rank = 0; rank < ranks; ++rank) {
        shift_[rank] = static_cast<std::uint8_t>(bits);
        width_[rank] = static_cast<std::uint8_t>(std::bit_width(start[rank]));
        bits += width_[rank];
        startLetters_ += start[rank];
        unit_[rank] = bits - width_[rank] < 64 ? Key{0, std::uint64_t{1} << shift_[rank]}
                                               : Key{std::uint64_t{1} << (shift_[rank] - 64), 0};
    }
    // Beyond 128 bits of counts the states are not remembered, and no
    // answer is given: the walk goes on as it would without one.
    packable_ = bits <= 128;
    Forget();
}

void CompletionBound::Forget() {
    old_ = {};
    moved_ = 0;
    if (++generation_ == 0) {
        std::fill_n(table_.entries.get(), table_.Buckets() * kWays, Entry{});
        std::fill(near_.begin(), near_.end(), Entry{});
        generation_ = 1;
    }
    sharesKnown_ = false;
    preparing_ = 0;
}

void CompletionBound::ComputeChains(const LetterIndex& index) {
    const std::vector<IndexNode>& nodes = index.Nodes();
    chainOf_.assign(nodes.size(), kNoChain);
    chainScore_.clear();
    chainLength_.clear();
    for (auto& list : holding_)
        list.clear();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Subword* chain = nodes[i].chain;
        if (!chain)
            continue;
        std::uint8_t counts[kNotNeeded + 1] = {};
        for (const char c : chain->text) {
            if (c >= 'A' && c <= 'Z')
                ++counts[index.letterRank[c - 'A']];
        }
        const auto id = static_cast<std::uint32_t>(chainScore_.size());
        chainOf_[i] = id;
        chainScore_.push_back(chain->groupScore);
        int letters = 0;
        for (const std::uint8_t count : counts)
            letters += count;
        chainLength_.push_back(letters);
        for (int rank = 0; rank <= kNotNeeded; ++rank) {
            if (counts[rank])
                holding_[rank].push_back({id, counts[rank]});
        }
    }
}

bool CompletionBound::PrepareShares(const LetterIndex& index) {
    if (sharesKnown_)
        return true;
    switch (preparing_++) {
        case 0:
            ComputeShares(index);
            return false;
        case 1:
        case 2:
            ComputeClasses(index, preparing_ - 2);
            return false;
        default:
            ComputePlaces(index);
            preparing_ = 0;
            sharesKnown_ = true;
            return true;
    }
}

void CompletionBound::ComputeShares(const LetterIndex& index) {
    ComputeChains(index);
    // Only chains that fit the letters at the start can be part of a
    // completion.
    fits_.assign(chainScore_.size(), 1);
    for (const Holding& holding : holding_[kNotNeeded])
        fits_[holding.chain] = 0;
    for (int rank = 0; rank < ranks_; ++rank) {
        for (const Holding& holding : holding_[rank]) {
            if (holding.count > start_[rank])
                fits_[holding.chain] = 0;
        }
    }
    // Any shares whose sum over a fitting chain stays within 256 x its
    // score bound every completion. Raising them greedily, the letters most
    // often at the start first, makes them large where most letters are; of
    // two orders of the ties the one worth most at the start is kept. Apart
    // from that, every word costs at least the lowest score, and takes at
    // most the letters of the longest chain.
    lowest_ = kNever;
    longest_ = 1;
    for (std::size_t id = 0; id < chainScore_.size(); ++id) {
        if (fits_[id]) {
            lowest_ = std::min<std::int64_t>(lowest_, chainScore_[id]);
            longest_ = std::max(longest_, chainLength_[id]);
        }
    }
    if (lowest_ == kNever)
        lowest_ = 0;
    int byCount[kNotNeeded];
    int byCountLaterFirst[kNotNeeded];
    for (int rank = 0; rank < ranks_; ++rank) {
        byCount[rank] = rank;
        byCountLaterFirst[rank] = ranks_ - 1 - rank;
    }
    auto moreAtStart = [this](int a, int b) { return start_[a] > start_[b]; };
    std::stable_sort(byCount, byCount + ranks_, moreAtStart);
    std::stable_sort(byCountLaterFirst, byCountLaterFirst + ranks_, moreAtStart);
    std::int64_t trial[kNotNeeded + 1];
    std::int64_t best = -1;
    for (const int* order : {byCountLaterFirst, byCount}) {
        const std::int64_t value = RaiseShares(order, trial);
        if (value > best) {
            best = value;
            std::copy(std::begin(trial), std::end(trial), std::begin(share_));
        }
    }
    // A node's path spells its letters, and children come after their
    // parents: the shares along the path going down, the least excess of the
    // fitting chains coming up.
    const std::vector<IndexNode>& nodes = index.Nodes();
    const std::vector<IndexSlot>& slots = index.Slots();
    path_.assign(nodes.size(), 0);
    length_.assign(nodes.size(), 0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (std::uint32_t s = 0; s < nodes[i].slotCount; ++s) {
            const IndexSlot& slot = slots[nodes[i].firstSlot + s];
            if (slot.child != kNoNode) {
                path_[slot.child] = path_[i] + share_[slot.rank];
                length_[slot.child] = length_[i] + 1;
            }
        }
    }
    bound_.resize(nodes.size());
    for (std::size_t i = nodes.size(); i-- > 0;) {
        const IndexNode& node = nodes[i];
        BoundNode& here = bound_[i];
        const std::int64_t pathShare = path_[i];
        here.firstSlot = node.firstSlot;
        here.slotCount = node.slotCount;
        here.lettersToWord = node.lettersToWord;
        here.bestScoreBelow = node.bestScoreBelow;
        here.groupScore = 0;
        here.chain = false;
        std::int64_t least = kNoChainBelow;
        int longest = -1;  // letters of the longest fitting chain at or below
        const std::uint32_t id = chainOf_[i];
        if (id != kNoChain && fits_[id]) {
            here.groupScore = chainScore_[id];
            here.chain = true;
            least = std::max<std::int64_t>(0, 256 * std::int64_t{chainScore_[id]} - pathShare);
            longest = length_[i];
        }
        for (std::uint32_t s = 0; s < node.slotCount; ++s) {
            const std::uint32_t child = slots[node.firstSlot + s].child;
            if (child != kNoNode) {
                least = std::min(least, path_[child]);
                longest = std::max(longest, length_[child] + bound_[child].reach);
            }
        }
        here.reach = static_cast<std::uint8_t>(std::max(0, longest - length_[i]));
        // Below this node path_ holds each node's least excess by now.
        path_[i] = least;
        here.through = least >= kNoChainBelow ? kNoChainBelow
                                              : static_cast<std::int32_t>(std::min<std::int64_t>(
                                                    least + pathShare, kNoChainBelow));
    }
    ComputeBoundSlots(index);
    std::fill(std::begin(longestFrom_), std::end(longestFrom_), 1);
    const IndexNode& root = nodes[0];
    for (std::uint32_t s = 0; s < root.slotCount; ++s) {
        const IndexSlot& slot = slots[root.firstSlot + s];
        if (slot.child != kNoNode)
            longestFrom_[slot.rank] = 1 + bound_[slot.child].reach;
    }
    for (int rank = 0; rank < ranks_; ++rank)
        byLongest_[rank] = rank;
    std::stable_sort(byLongest_, byLongest_ + ranks_,
                     [this](int a, int b) { return longestFrom_[a] > longestFrom_[b]; });
    const auto columns = static_cast<std::size_t>(startLetters_ + 1);
    wordsCost_.assign(static_cast<std::size_t>(longest_ + 1) * columns, 0);
    for (int longest = 1; longest <= longest_; ++longest) {
        for (int letters = 0; letters <= startLetters_; ++letters)
            wordsCost_[static_cast<std::size_t>(longest) * columns +
                       static_cast<std::size_t>(letters)] =
                static_cast<std::int32_t>(256 * lowest_ * WordsFor(letters, longest));
    }
}

void CompletionBound::ComputeBoundSlots(const LetterIndex& index) {
    const std::vector<IndexNode>& nodes = index.Nodes();
    const std::vector<IndexSlot>& slots = index.Slots();
    boundSlots_.clear();
    boundSlots_.reserve(slots.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        BoundNode& here = bound_[i];
        here.firstSlot = static_cast<std::uint32_t>(boundSlots_.size());
        here.ranks = 0;
        for (std::uint32_t s = 0; s < nodes[i].slotCount; ++s) {
            const IndexSlot& slot = slots[nodes[i].firstSlot + s];
            if (slot.child == kNoNode)
                continue;
            const BoundNode& below = bound_[slot.child];
            boundSlots_.push_back({slot.child, below.through, slot.rank, below.lettersToWord,
                                   below.bestScoreBelow, below.reach});
            here.ranks |= std::uint32_t{1} << slot.rank;
        }
        here.slotCount = static_cast<std::uint8_t>(boundSlots_.size() - here.firstSlot);
        std::stable_sort(boundSlots_.begin() + here.firstSlot, boundSlots_.end(),
                         [this](const BoundSlot& a, const BoundSlot& b) {
                             return FirstCut(a, 0) < FirstCut(b, 0);
                         });
    }
    rootChild_.assign(kNotNeeded + 1, kNoNode);
    const IndexNode& root = nodes[0];
    for (std::uint32_t s = 0; s < root.slotCount; ++s) {
        const IndexSlot& slot = slots[root.firstSlot + s];
        rootChild_[static_cast<std::size_t>(slot.rank)] = slot.child;
    }
}

void CompletionBound::ComputePlaces(const LetterIndex& index) {
    const std::vector<IndexNode>& nodes = index.Nodes();
    const std::vector<IndexSlot>& slots = index.Slots();
    place_.assign(nodes.size(), 0);
    pastBelow_.assign(nodes.size(), 0);
    struct Visit {
        std::uint32_t node;
        std::uint32_t position;
    };
    std::vector<Visit> stack{{0, 0}};
    std::uint32_t next = 1;
    place_[0] = next++;
    while (!stack.empty()) {
        Visit& visit = stack.back();
        const IndexNode& node = nodes[visit.node];
        if (visit.position == node.slotCount) {
            pastBelow_[visit.node] = next;
            stack.pop_back();
            continue;
        }
        const std::uint32_t child = slots[node.firstSlot + visit.position++].child;
        if (child != kNoNode) {
            place_[child] = next++;
            stack.push_back({child, 0});
        }
    }
}

void CompletionBound::ComputeClasses(const LetterIndex& index, int which) {
    ClassTable& table = classTables_[which];
    if (startLetters_ < classesFrom_) {
        std::fill(std::begin(table.step), std::end(table.step), 0);
        table.items.clear();
        table.next = 0;
        table.ready = false;
        table.score.assign(1, 0);
        table.excess.assign(1, 0);
        filling_ = false;
        return;
    }
    const std::vector<IndexNode>& nodes = index.Nodes();
    std::vector<std::uint32_t> fitting;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const std::uint32_t id = chainOf_[i];
        if (id != kNoChain && fits_[id])
            fitting.push_back(static_cast<std::uint32_t>(i));
    }
    int classOf[kNotNeeded + 1];
    if (which == 1) {
        // Vowels and common consonants in small groups: a partition the first
        // does not refine, so that the most of the two can be more than either.
        constexpr const char* kGroups[] = {"AEO", "IUY", "LN", "RS", "T", "DGHK"};
        const int classCount = 7;
        std::fill(std::begin(classOf), std::end(classOf), classCount - 1);
        for (int c = 0; c + 1 < classCount; ++c) {
            for (const char* letter = kGroups[c]; *letter; ++letter) {
                const int rank = index.letterRank[*letter - 'A'];
                if (rank < kNotNeeded)
                    classOf[rank] = c;
            }
        }
        PrepareClasses(index, fitting, classOf, classCount, table);
        filling_ = false;
        for (const ClassTable& each : classTables_)
            filling_ = filling_ || !each.ready;
        return;
    }
    // The letters with most copies at the start each in a class, the rest in
    // one: where a state holds too many of one letter for the words to use
    // up cheaply.
    int byCount[kNotNeeded];
    for (int rank = 0; rank < ranks_; ++rank)
        byCount[rank] = rank;
    std::stable_sort(byCount, byCount + ranks_,
                     [this](int a, int b) { return start_[a] > start_[b]; });
    int classCount = std::min(kMostClasses, ranks_ + 1);
    std::fill(std::begin(classOf), std::end(classOf), classCount - 1);
    for (int c = 0; c + 1 < classCount; ++c)
        classOf[byCount[c]] = c;
    PrepareClasses(index, fitting, classOf, classCount, table);
}

void CompletionBound::PrepareClasses(const LetterIndex& index,
                                     const std::vector<std::uint32_t>& fitting, const int* classOf,
                                     int classCount, ClassTable& table) {
    const std::vector<IndexNode>& nodes = index.Nodes();
    // A table filled from the same chain counts, scores and shares is kept:
    // a search started again over the same letters need not fill it again.
    const bool filled = table.ready && !table.items.empty();
    const std::vector<ClassItem> filledItems = std::move(table.items);
    std::int32_t filledStep[kNotNeeded + 1];
    std::copy(std::begin(table.step), std::end(table.step), filledStep);
    std::fill(std::begin(table.step), std::end(table.step), 0);
    table.items.clear();
    table.next = 0;
    table.ready = false;
    auto chainAt = [&](std::uint32_t i) {
        std::int64_t at = 0;
        for (const char c : nodes[i].chain->text) {
            if (c >= 'A' && c <= 'Z')
                at += table.step[index.letterRank[c - 'A']];
        }
        return at;
    };
    // The class counts of every chain that fits the letters at the start, as
    // mixed-radix indexes; classes are merged while the table would take too
    // long to fill.
    int classes = classCount;
    std::int64_t* const step = table.stride;
    int* const most = table.most;  // the class counts at the start
    std::int64_t size = 0;
    std::vector<std::uint8_t> seen;
    for (;; --classes) {
        // The class of most letters varies fastest, so that the innermost
        // loop of the filling is long.
        int merged[kMostClasses] = {};
        for (int rank = 0; rank < ranks_; ++rank)
            merged[std::min(classOf[rank], classes - 1)] += start_[rank];
        int order[kMostClasses];
        for (int c = 0; c < classes; ++c)
            order[c] = c;
        std::stable_sort(order, order + classes,
                         [&](int a, int b) { return merged[a] > merged[b]; });
        int place[kMostClasses];
        for (int c = 0; c < classes; ++c) {
            place[order[c]] = c;
            most[c] = merged[order[c]];
        }
        size = 1;
        for (int c = 0; c < classes; ++c) {
            step[c] = size;
            size *= most[c] + 1;
        }
        step[classes] = size;
        for (int rank = 0; rank < ranks_; ++rank)
            table.step[rank] =
                static_cast<std::int32_t>(step[place[std::min(classOf[rank], classes - 1)]]);
        if (classes == 1)
            break;
        if (size > classBudget_.cells)
            continue;
        // Each distinct chain count is added to every count holding it.
        seen.assign(static_cast<std::size_t>(size), 0);
        std::int64_t work = 0;
        for (const std::uint32_t i : fitting) {
            const std::int64_t at = chainAt(i);
            if (seen[static_cast<std::size_t>(at)])
                continue;
            seen[static_cast<std::size_t>(at)] = 1;
            std::int64_t over = 1;
            for (int c = 0; c < classes; ++c)
                over *= most[c] - at / step[c] % (most[c] + 1) + 1;
            work += over;
        }
        if (work <= classBudget_.work)
            break;
    }
    // Per class count: the lowest score and the least excess of a fitting
    // chain with exactly those counts.
    table.classes = classes;
    std::vector<std::int32_t>& itemScore = table.fillScore;
    std::vector<std::int32_t>& itemExcess = table.fillExcess;
    itemScore.assign(static_cast<std::size_t>(size), kNoClass);
    itemExcess.assign(static_cast<std::size_t>(size), kNoClass);
    for (const std::uint32_t i : fitting) {
        const std::uint32_t id = chainOf_[i];
        std::int64_t shares = 0;
        for (const char c : nodes[i].chain->text) {
            if (c >= 'A' && c <= 'Z')
                shares += share_[index.letterRank[c - 'A']];
        }
        const auto at = static_cast<std::size_t>(chainAt(i));
        itemScore[at] = std::min<std::int32_t>(itemScore[at], 256 * chainScore_[id]);
        itemExcess[at] = std::min<std::int32_t>(
            itemExcess[at],
            static_cast<std::int32_t>(256 * std::int64_t{chainScore_[id]} - shares));
    }
    table.items.clear();
    for (std::int64_t at = 1; at < size; ++at) {
        const auto own = static_cast<std::size_t>(at);
        if (itemScore[own] != kNoClass)
            table.items.push_back({at, itemScore[own], itemExcess[own]});
    }
    if (filled && table.items == filledItems &&
        std::equal(std::begin(table.step), std::end(table.step), filledStep) &&
        table.score.size() == static_cast<std::size_t>(size)) {
        table.next = table.items.size();
        table.ready = true;
        return;
    }
    table.next = 0;
    // Until it is filled the table bounds nothing: every state has the class
    // index 0, whose cell holds 0.
    std::copy(std::begin(table.step), std::end(table.step), std::begin(table.fillStep));
    std::fill(std::begin(table.step), std::end(table.step), 0);
    table.score.assign(1, 0);
    table.excess.assign(1, 0);
    std::fill(itemScore.begin(), itemScore.end(), kNoClass);
    std::fill(itemExcess.begin(), itemExcess.end(), kNoClass);
    itemScore[0] = 0;
    itemExcess[0] = 0;
}

// The cheapest way to make up each class count from those of chains, each
// usable any number of times: a chain's count is added to every count
// holding it, in ascending order, so that what it adds to is final for every
// chain before it and for this one. The innermost class runs contiguously.
std::int64_t CompletionBound::AddClassItem(ClassTable& table, const ClassItem& item) {
    const int classes = table.classes;
    const std::int64_t* const step = table.stride;
    const int* const most = table.most;
    std::int32_t* const score = table.fillScore.data();
    std::int32_t* const excess = table.fillExcess.data();
    int lowest[kMostClasses];
    int at[kMostClasses];
    for (int c = 0; c < classes; ++c)
        lowest[c] = at[c] = static_cast<int>(item.at / step[c] % (most[c] + 1));
    const int run = most[0] - lowest[0] + 1;
    std::int64_t work = 0;
    for (;;) {
        std::int64_t row = lowest[0];
        for (int c = 1; c < classes; ++c)
            row += at[c] * step[c];
        std::int32_t* toScore = score + row;
        std::int32_t* toExcess = excess + row;
        if (item.at < step[1]) {
            for (int a = 0; a < run; ++a) {
                toScore[a] = std::min(toScore[a], toScore[a - item.at] + item.score);
                toExcess[a] = std::min(toExcess[a], toExcess[a - item.at] + item.excess);
            }
        } else {
            // From another row: nothing read is written in this one.
            AddRow(toScore, toScore - item.at, item.score, run);
            AddRow(toExcess, toExcess - item.at, item.excess, run);
        }
        work += run;
        int c = 1;
        while (c < classes && at[c] == most[c]) {
            at[c] = lowest[c];
            ++c;
        }
        if (c >= classes)
            return work;
        ++at[c];
    }
}

void CompletionBound::FillClasses(Clock* clock, std::int64_t deadlineMs) {
    // Once a deadline has stopped the filling, answers asked before the next
    // one do not read the clock again.
    if (clock && deadlineMs == fillStoppedAt_)
        return;
    // The clock is read first: an answer asked after the deadline adds nothing.
    std::int64_t work = classFillEvery_;
    for (ClassTable& table : classTables_) {
        if (table.ready)
            continue;
        while (table.next < table.items.size()) {
            if (clock && work >= classFillEvery_) {
                work = 0;
                if (clock->NowMs() >= deadlineMs) {
                    fillStoppedAt_ = deadlineMs;
                    return;
                }
            }
            // Items come in ascending order of their counts, so the cell of
            // an item's own counts is final without it: where the smaller
            // items already make those counts as cheaply, on both figures,
            // the item can only ever be replaced by them.
            const ClassItem& item = table.items[table.next++];
            const auto own = static_cast<std::size_t>(item.at);
            if (table.fillScore[own] <= item.score && table.fillExcess[own] <= item.excess)
                continue;
            work += AddClassItem(table, item);
        }
        table.score.swap(table.fillScore);
        table.excess.swap(table.fillExcess);
        std::vector<std::int32_t>().swap(table.fillScore);
        std::vector<std::int32_t>().swap(table.fillExcess);
        std::copy(std::begin(table.fillStep), std::end(table.fillStep), std::begin(table.step));
        table.ready = true;
    }
    filling_ = false;
}

std::int64_t CompletionBound::RaiseShares(const int* order, std::int64_t* share) {
    slack_.resize(chainScore_.size());
    for (std::size_t id = 0; id < chainScore_.size(); ++id)
        slack_[id] = 256 * std::int64_t{chainScore_[id]};
    std::fill(share, share + kNotNeeded + 1, 0);
    std::int64_t value = 0;
    for (int k = 0; k < ranks_; ++k) {
        const int rank = order[k];
        if (start_[rank] == 0)
            continue;
        std::int64_t most = kNoShare;
        for (const Holding& holding : holding_[rank]) {
            if (fits_[holding.chain])
                most = std::min<std::int64_t>(most, slack_[holding.chain] / holding.count);
        }
        share[rank] = most;
        if (most == kNoShare)
            continue;
        value += most * start_[rank];
        for (const Holding& holding : holding_[rank]) {
            if (fits_[holding.chain])
                slack_[holding.chain] -= most * holding.count;
        }
    }
    return value;
}

std::int64_t CompletionBound::ShareSum(const std::uint8_t* remaining) const {
    std::int64_t sum = 0;
    for (int rank = 0; rank < ranks_; ++rank)
        sum += static_cast<std::int64_t>(remaining[rank]) * share_[rank];
    return sum;
}

bool CompletionBound::Pack(const std::uint8_t* remaining, Key& key) const {
    key = {};
    for (int rank = 0; rank < ranks_; ++rank) {
        const std::uint64_t count = remaining[rank];
        if (std::bit_width(count) > width_[rank])
            return false;
        const int shift = shift_[rank];
        if (shift < 64) {
            key.low |= count << shift;
            if (shift + width_[rank] > 64)
                key.high |= count >> (64 - shift);
        } else {
            key.high |= count << (shift - 64);
        }
    }
    return true;
}

std::uint64_t CompletionBound::HashOf(const Key& key) {
    return MixedBits(key.low ^ MixedBits(key.high));
}

CompletionBound::Table CompletionBound::MakeTable(int bucketBits) {
    Table table;
    table.entries.reset(static_cast<Entry*>(std::calloc(kWays << bucketBits, sizeof(Entry))));
    if (!table.entries)
        throw std::bad_alloc();
    table.bucketBits = bucketBits;
    return table;
}

CompletionBound::Entry* CompletionBound::BucketOf(std::uint64_t hash) {
    if (old_.entries) {
        const std::size_t bucket = hash & (old_.Buckets() - 1);
        if (bucket >= moved_)
            return old_.entries.get() + bucket * kWays;
    }
    return table_.entries.get() + (hash & (table_.Buckets() - 1)) * kWays;
}

void CompletionBound::Grow() {
    old_ = std::move(table_);
    table_ = MakeTable(old_.bucketBits + 1);
    moved_ = 0;
    evictions_ = 0;
}

// A bucket's entries go to two buckets of the larger table that nothing
// else reaches before it has moved, so each finds a free way.
void CompletionBound::MoveSome() {
    for (std::size_t move = 0; move < kMovesPerRemember && old_.entries; ++move) {
        const Entry* from = old_.entries.get() + moved_ * kWays;
        ++moved_;
        for (std::size_t way = 0; way < kWays; ++way) {
            if (!Current(from[way]))
                continue;
            Entry* bucket = BucketOf(HashOf(from[way].key));
            for (std::size_t to = 0; to < kWays; ++to) {
                if (!Current(bucket[to])) {
                    bucket[to] = from[way];
                    break;
                }
            }
        }
        if (moved_ == old_.Buckets()) {
            old_ = {};
            moved_ = 0;
        }
    }
}

const CompletionBound::Entry* CompletionBound::Find(const Key& key, std::uint64_t hash) {
    if (!table_.entries)
        return nullptr;
    Entry& near = near_[NearOf(hash)];
    if (Current(near) && near.key == key)
        return &near;
    Entry* bucket = BucketOf(hash);
    for (std::size_t way = 0; way < kWays; ++way) {
        if (Current(bucket[way]) && bucket[way].key == key) {
            near = bucket[way];
            return &near;
        }
    }
    return nullptr;
}

void CompletionBound::Remember(const Key& key, std::uint64_t hash, std::int64_t lower,
                               std::int64_t upper, std::int64_t work) {
    if (!table_.entries) {
        table_ = MakeTable(firstBucketBits_);
        near_.assign(std::size_t{1} << kNearBits, Entry{});
    } else if (!old_.entries && evictions_ > table_.Buckets() * kWays / 2 &&
               table_.bucketBits < kMostBucketBits) {
        Grow();
    }
    // What is known of a state is true for good: the near copy is narrowed
    // or replaced on its own.
    Entry& near = near_[NearOf(hash)];
    if (Current(near) && near.key == key) {
        near.lower = std::max(near.lower, Clamped(lower));
        near.upper = std::min(near.upper, Clamped(upper));
    } else {
        near = {key, Clamped(lower), Clamped(upper), Saturated(work), generation_};
    }
    MoveSome();
    Entry* bucket = BucketOf(hash);
    // The same state is narrowed; otherwise an empty way, or the one whose
    // answer was cheapest to find, makes room.
    Entry* target = nullptr;
    for (std::size_t way = 0; way < kWays; ++way) {
        Entry& entry = bucket[way];
        if (Current(entry) && entry.key == key) {
            entry.lower = std::max(entry.lower, Clamped(lower));
            entry.upper = std::min(entry.upper, Clamped(upper));
            entry.work = Saturated(entry.work + work);
            return;
        }
        if (!target || !Current(entry) || (Current(*target) && entry.work < target->work))
            target = &entry;
    }
    if (Current(*target))
        ++evictions_;
    if (Current(*target) && target->work > work)
        --target->work;  // ageing: an old valuable entry yields in the end
    else
        *target = {key, Clamped(lower), Clamped(upper), Saturated(work), generation_};
}

CompletionBound::Left CompletionBound::LeftOf(const std::uint8_t* remaining, int left) const {
    Left here;
    here.letters = left;
    here.shares = ShareSum(remaining);
    Pack(remaining, here.key);
    for (int t = 0; t < kClassTables; ++t) {
        for (int rank = 0; rank < ranks_; ++rank)
            here.classes[t] += classTables_[t].step[rank] * remaining[rank];
    }
    for (int rank = 0; rank < ranks_; ++rank) {
        if (remaining[rank] > 0)
            here.ranks |= std::uint32_t{1} << rank;
    }
    return here;
}

CompletionBound::Answer CompletionBound::Within(const LetterIndex& index, std::uint8_t* remaining,
                                                int left, std::int64_t budget,
                                                const Allowance& allowance, std::int64_t& work) {
    work = 0;
    if (!packable_)
        return Answer::Unknown;
    for (int rank = 0; rank < ranks_; ++rank) {
        // More than at the start: the state has no key.
        if (remaining[rank] > start_[rank])
            return Answer::Unknown;
    }
    while (!PrepareShares(index)) {
    }
    if (filling_)
        FillClasses(allowance.clock, allowance.deadlineMs);
    work_ = 0;
    cap_ = allowance.workCap;
    clock_ = allowance.clock;
    deadline_ = allowance.deadlineMs;
    outOfTime_ = false;
    const Found found = State(remaining, LeftOf(remaining, left), std::min(budget, kNever - 1));
    work = work_;
    if (found.answer == Answer::Unknown && outOfTime_)
        return Answer::OutOfTime;
    return found.answer;
}

CompletionBound::Found CompletionBound::State(std::uint8_t* remaining, const Left& here,
                                              std::int64_t budget, std::uint32_t notBefore) {
    if (here.letters == 0)
        return {budget >= 0 ? Answer::Yes : Answer::No, 0};
    if (budget < 0)
        return {Answer::No, 0};
    int first = 0;
    while (remaining[byLongest_[first]] == 0)
        ++first;
    const std::int32_t* words = WordsRow(longestFrom_[byLongest_[first]]);
    if (const std::int64_t least = AtLeast(here, words); least > 256 * budget)
        return {Answer::No, CostAtLeast(least)};
    std::uint64_t hash = 0;
    // What is known of the state bounds the sets tried in one order too.
    const bool remember = here.letters >= kRememberFrom;
    if (remember) {
        hash = HashOf(here.key);
        if (const Entry* known = Find(here.key, hash)) {
            if (known->lower > budget)
                return {Answer::No, known->lower};
            if (known->upper != kNoUpper && known->upper <= budget)
                return {Answer::Yes, 0};
        }
    }
    const std::int64_t before = work_;
    const bool outerPassedOver = passedOver_;
    passedOver_ = false;
    Found found{Answer::No, kNever};
    // A word must take the rarest letter left, as at the walk's root.
    const int rank = std::countr_zero(here.ranks);
    if (const std::uint32_t child = rootChild_[static_cast<std::size_t>(rank)]; child != kNoNode) {
        const BoundNode& below = bound_[child];
        --remaining[rank];
        const Left after = Less(here, rank, remaining[rank]);
        if (const std::int64_t beyond =
                Beyond(below, after.letters, after.shares + below.through, budget, words);
            beyond >= 0) {
            found.lower = beyond;
        } else {
            found = Word(child, remaining, after, budget, words, rank, notBefore);
        }
        ++remaining[rank];
    }
    // Where the order passed over nothing that the search would have gone
    // into, the answer holds for the state itself.
    if (remember && !passedOver_ && found.answer == Answer::No)
        Remember(here.key, hash, found.lower, kNever, work_ - before);
    else if (remember && !passedOver_ && found.answer == Answer::Yes)
        Remember(here.key, hash, 0, budget, work_ - before);
    passedOver_ = outerPassedOver;
    return found;
}

template <class Figures>
std::int64_t CompletionBound::Beyond(const Figures& child, int letters, std::int64_t first,
                                     std::int64_t budget, const std::int32_t* words) const {
    if (letters < child.lettersToWord)
        return kNever;
    // The most that is known, so that a remembered No answers larger
    // budgets too; it is never below bestScoreBelow.
    const std::int64_t least = std::max<std::int64_t>(
        first, 256 * child.bestScoreBelow + words[std::max(0, letters - child.reach)]);
    return least > 256 * budget ? CostAtLeast(least) : -1;
}

CompletionBound::Found CompletionBound::Word(std::uint32_t node, std::uint8_t* remaining,
                                             const Left& here, std::int64_t budget,
                                             const std::int32_t* words, int branch,
                                             std::uint32_t notBefore) {
    if (++work_ > cap_)
        return {Answer::Unknown, 0};
    if (work_ % kClockEvery == 0 && clock_ && clock_->NowMs() >= deadline_) {
        // Every search under way now gives up, remembering only what it
        // settled.
        outOfTime_ = true;
        cap_ = 0;
        return {Answer::Unknown, 0};
    }
    const BoundNode& at = bound_[node];
    bool unknown = false;
    std::int64_t lower = kNever;
    // A node before the word the order goes on from lies on the way to it.
    const bool onTheWay = notBefore != 0 && place_[node] < notBefore;
    if (at.chain && onTheWay) {
        if (at.groupScore > budget)
            lower = at.groupScore;
        else
            passedOver_ = true;
    } else if (at.chain) {
        const std::int64_t score = at.groupScore;
        if (score > budget) {
            lower = score;
        } else if (const std::int64_t least = AtLeast(here, words);
                   least > 256 * (budget - score)) {
            // Most chains leave letters the bounds rule out: seen here, with
            // the longest word of the state above, without a call.
            lower = score + CostAtLeast(least);
        } else {
            // The words holding the branching letter are taken in index
            // order: any set of them is also tried with its first one here.
            const Found rest =
                State(remaining, here, budget - score, remaining[branch] > 0 ? place_[node] : 0);
            if (rest.answer == Answer::Yes)
                return rest;
            if (rest.answer == Answer::No)
                lower = std::min(lower, score + rest.lower);
            unknown = rest.answer == Answer::Unknown;
        }
    }
    // Only the children of letters still left, each once, up to the first
    // that the growing part of the cut rules out: it rules out all after it.
    const BoundSlot* slot = boundSlots_.data() + at.firstSlot;
    std::uint32_t open = at.ranks & here.ranks;
    for (int position = 0; open != 0; ++position) {
        const BoundSlot& next = slot[position];
        const std::uint32_t bit = std::uint32_t{1} << next.rank;
        if ((open & bit) == 0)
            continue;
        open &= ~bit;
        const std::int64_t first = FirstCut(next, here.shares);
        if (first > 256 * budget) {
            lower = std::min(lower, CostAtLeast(first));
            break;
        }
        const bool passed = onTheWay && pastBelow_[next.child] <= notBefore;
        if (passed && passedOver_)
            continue;
        if (const std::int64_t beyond = Beyond(next, here.letters - 1, first, budget, words);
            beyond >= 0) {
            lower = std::min(lower, beyond);
            continue;
        }
        if (passed) {
            passedOver_ = true;
            continue;
        }
        --remaining[next.rank];
        const Left after = Less(here, next.rank, remaining[next.rank]);
        const Found below = Word(next.child, remaining, after, budget, words, branch, notBefore);
        ++remaining[next.rank];
        if (below.answer == Answer::Yes)
            return below;
        if (below.answer == Answer::No)
            lower = std::min(lower, below.lower);
        unknown = unknown || below.answer == Answer::Unknown;
        if (work_ > cap_)
            return {Answer::Unknown, 0};
    }
    return {unknown ? Answer::Unknown : Answer::No, lower};
}

std::size_t CompletionBound::Remembered() const {
    auto current = [this](const Table& table, std::size_t fromBucket) {
        const Entry* entries = table.entries.get();
        return static_cast<std::size_t>(
            std::count_if(entries + fromBucket * kWays, entries + table.Buckets() * kWays,
                          [this](const Entry& e) { return Current(e); }));
    };
    return current(table_, 0) + (old_.entries ? current(old_, moved_) : 0);
}

}  // namespace quorlax
