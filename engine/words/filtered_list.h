// The rows of the subword list while compulsory words or word filters leave
// subwords out: the listed ones, in the order of one subword store. Subwords
// filed after it was built wait beside it and take their places when it is
// next read, so a scan merges each slice's new subwords in at most once and
// not at all while nobody looks.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/words/subword.h"

namespace quorlax {

class FilteredList {
  public:
    // A store order: negative when `a` goes before `b`.
    using Order = int (*)(const Subword* a, const Subword* b);

    explicit FilteredList(Order order) : order_(order) {}

    // Empties the list; its rows go in `order` from now on.
    void Reset(Order order);
    // A row after all the others: only while the list is built in order.
    void Append(Subword* subword) { rows_.push_back(subword); }
    // A subword filed since the list was built; it finds its row at the next read.
    void Add(Subword* subword) { arrivals_.push_back(subword); }
    // A listed subword has gained Excluded; it leaves at the next read.
    void NoteExcluded() { excluded_ = true; }

    std::size_t Size() const { return Rows().size(); }
    // The rows, arrivals placed and excluded subwords gone.
    const std::vector<Subword*>& Rows() const;

  private:
    Order order_;
    mutable std::vector<Subword*> rows_;
    mutable std::vector<Subword*> arrivals_;
    mutable bool excluded_ = false;
};

}  // namespace quorlax
