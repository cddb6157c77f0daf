#include "engine/search/completion_bound.h"

#include <algorithm>
#include <bit>

namespace quorlax {

namespace {

// No set of chains spells the letters. Budgets stay below it, as any real
// sum of scores does, so that "at most kNever" is never a true answer.
constexpr std::int64_t kNever = INT32_MAX;

std::int32_t Clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kNever));
}

std::uint64_t Mixed(std::uint64_t x) {
    x ^= x >> 31;
    x *= 0x7fb5d329728ea185ULL;
    x ^= x >> 27;
    x *= 0x81dadef4bc2dd44dULL;
    return x ^ (x >> 33);
}

}  // namespace

void CompletionBound::Reset(const std::uint8_t* start, int ranks) {
    ranks_ = ranks;
    int bits = 0;
    for (int rank = 0; rank < ranks; ++rank) {
        shift_[rank] = static_cast<std::uint8_t>(bits);
        width_[rank] = static_cast<std::uint8_t>(std::bit_width(start[rank]));
        bits += width_[rank];
    }
    // Beyond 128 bits of counts the states are not remembered, and no
    // answer is given: the walk goes on as it would without one.
    packable_ = bits <= 128;
    Forget();
}

void CompletionBound::Forget() {
    for (Entry& entry : table_)
        entry.used = false;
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

CompletionBound::Entry* CompletionBound::Find(const Key& key) {
    if (table_.empty())
        return nullptr;
    const std::size_t bucket =
        (Mixed(key.low ^ Mixed(key.high)) & ((std::size_t{1} << kBucketBits) - 1)) * kWays;
    for (std::size_t way = 0; way < kWays; ++way) {
        Entry& entry = table_[bucket + way];
        if (entry.used && entry.key == key)
            return &entry;
    }
    return nullptr;
}

void CompletionBound::Remember(const Key& key, std::int64_t lower, std::int64_t upper,
                               std::int64_t work) {
    if (table_.empty())
        table_.resize(kWays << kBucketBits);
    const std::size_t bucket =
        (Mixed(key.low ^ Mixed(key.high)) & ((std::size_t{1} << kBucketBits) - 1)) * kWays;
    // The same state is narrowed; otherwise an empty way, or the one whose
    // answer was cheapest to find, makes room.
    Entry* target = nullptr;
    for (std::size_t way = 0; way < kWays; ++way) {
        Entry& entry = table_[bucket + way];
        if (entry.used && entry.key == key) {
            entry.lower = std::max(entry.lower, Clamped(lower));
            entry.upper = std::min(entry.upper, Clamped(upper));
            entry.work =
                static_cast<std::uint32_t>(std::min<std::int64_t>(entry.work + work, UINT32_MAX));
            return;
        }
        if (!target || !entry.used || (target->used && entry.work < target->work))
            target = &entry;
    }
    if (target->used && target->work > work)
        --target->work;  // ageing: an old valuable entry yields in the end
    else
        *target = {key, Clamped(lower), Clamped(upper),
                   static_cast<std::uint32_t>(std::min<std::int64_t>(work, UINT32_MAX)), true};
}

CompletionBound::Answer CompletionBound::Within(const LetterIndex& index, std::uint8_t* remaining,
                                                int left, std::int64_t budget, std::int64_t workCap,
                                                std::int64_t& work) {
    work = 0;
    if (!packable_)
        return Answer::Unknown;
    nodes_ = index.Nodes().data();
    slots_ = index.Slots().data();
    work_ = 0;
    cap_ = workCap;
    const Answer answer = State(remaining, left, std::min(budget, kNever - 1));
    work = work_;
    return answer;
}

CompletionBound::Answer CompletionBound::State(std::uint8_t* remaining, int left,
                                               std::int64_t budget) {
    if (left == 0)
        return budget >= 0 ? Answer::Yes : Answer::No;
    if (budget < 0)
        return Answer::No;
    Key key;
    if (!Pack(remaining, key))
        return Answer::Unknown;
    if (const Entry* known = Find(key)) {
        if (known->lower > budget)
            return Answer::No;
        if (known->upper <= budget)
            return Answer::Yes;
    }
    // A word must take the rarest letter left, as at the walk's root.
    const IndexNode& root = nodes_[0];
    const IndexSlot* slot = slots_ + root.firstSlot;
    int candidate = 0;
    while (candidate < root.slotCount && remaining[slot[candidate].rank] == 0)
        ++candidate;
    const std::int64_t before = work_;
    Answer answer = Answer::No;
    if (candidate < root.slotCount && slot[candidate].child != kNoNode) {
        const int rank = slot[candidate].rank;
        --remaining[rank];
        answer = Word(slot[candidate].child, remaining, left - 1, budget);
        ++remaining[rank];
    }
    if (answer == Answer::No)
        Remember(key, budget + 1, kNever, work_ - before);
    else if (answer == Answer::Yes)
        Remember(key, 0, budget, work_ - before);
    return answer;
}

CompletionBound::Answer CompletionBound::Word(std::uint32_t node, std::uint8_t* remaining, int left,
                                              std::int64_t budget) {
    if (++work_ > cap_)
        return Answer::Unknown;
    const IndexNode& here = nodes_[node];
    if (here.bestScoreBelow > budget || left < here.lettersToWord)
        return Answer::No;
    bool unknown = false;
    if (here.chain && here.chain->groupScore <= budget) {
        const Answer rest = State(remaining, left, budget - here.chain->groupScore);
        if (rest == Answer::Yes)
            return rest;
        unknown = rest == Answer::Unknown;
    }
    const IndexSlot* slot = slots_ + here.firstSlot;
    for (int position = 0; position < here.slotCount; ++position) {
        const IndexSlot& next = slot[position];
        if (remaining[next.rank] == 0 || next.child == kNoNode)
            continue;
        --remaining[next.rank];
        const Answer below = Word(next.child, remaining, left - 1, budget);
        ++remaining[next.rank];
        if (below == Answer::Yes)
            return below;
        unknown = unknown || below == Answer::Unknown;
        if (work_ > cap_)
            return Answer::Unknown;
    }
    return unknown ? Answer::Unknown : Answer::No;
}

std::size_t CompletionBound::Remembered() const {
    return static_cast<std::size_t>(
        std::count_if(table_.begin(), table_.end(), [](const Entry& e) { return e.used; }));
}

}  // namespace quorlax
