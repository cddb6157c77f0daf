#include "engine/words/filtered_list.h"

#include <algorithm>

namespace quorlax {

void FilteredList::Reset(Order order) {
    order_ = order;
    rows_.clear();
    arrivals_.clear();
    excluded_ = false;
}

const std::vector<Subword*>& FilteredList::Rows() const {
    if (excluded_) {
        auto gone = [](const Subword* subword) { return subword->Has(subword_state::kExcluded); };
        std::erase_if(rows_, gone);
        std::erase_if(arrivals_, gone);
        excluded_ = false;
    }
    if (!arrivals_.empty()) {
        auto before = [this](const Subword* a, const Subword* b) { return order_(a, b) < 0; };
        std::sort(arrivals_.begin(), arrivals_.end(), before);
        // Rows before the first arrival's place stay where they are.
        const auto from = std::upper_bound(rows_.begin(), rows_.end(), arrivals_.front(), before);
        const auto first = from - rows_.begin();
        const auto middle = static_cast<std::ptrdiff_t>(rows_.size());
        rows_.insert(rows_.end(), arrivals_.begin(), arrivals_.end());
        std::inplace_merge(rows_.begin() + first, rows_.begin() + middle, rows_.end(), before);
        arrivals_.clear();
    }
    return rows_;
}

}  // namespace quorlax
