// The entries around the position a list view last asked for, so that
// paging through a store costs one walk per window instead of a search per
// line. Shared by the stores that offer positional access.
#pragma once

#include <cstddef>
#include <vector>

namespace quorlax {

template <typename Entry>
class PositionWindow {
  public:
    // The window holds at most this many entries.
    static constexpr int kEntries = 500;

    // The entry at a position in 1..count. A miss rebuilds the window around
    // it: from 250 before it (from 1 near the start) to 249 after it (to
    // twice the position near the start), never beyond the last entry.
    // `select(position)` finds an entry, `next(entry)` the one after it.
    template <typename Select, typename Next>
    Entry* At(int position, int count, Select&& select, Next&& next) const {
        if (first_ != 0 && position >= first_ && position <= last_)
            return entries_[static_cast<std::size_t>(position - first_)];
        const int first = position <= 250 ? 1 : position - 250;
        int last = position < 249 ? 2 * position : position + 249;
        if (last > count)
            last = count;
        entries_.clear();
        entries_.reserve(kEntries);
        for (Entry* entry = select(first); static_cast<int>(entries_.size()) <= last - first;
             entry = next(entry)) {
            entries_.push_back(entry);
        }
        first_ = first;
        last_ = last;
        return entries_[static_cast<std::size_t>(position - first)];
    }

    // Any change to the store's order or content makes the window stale.
    void Drop() const {
        first_ = 0;
        last_ = 0;
    }

    // The positions held, 0 and 0 when there is no window.
    int First() const { return first_; }
    int Last() const { return last_; }

  private:
    mutable int first_ = 0;
    mutable int last_ = 0;
    mutable std::vector<Entry*> entries_;
};

}  // namespace quorlax
