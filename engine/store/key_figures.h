// The running figures of a store's keys that the search panel and the
// search's threshold read: their sum, and the lowest and highest key.
#pragma once

#include <climits>
#include <cstdint>

namespace quorlax {

struct KeyFigures {
    static constexpr std::int32_t kNoLowestKey = INT32_MAX;
    static constexpr std::int32_t kNoHighestKey = INT32_MIN;

    std::int64_t sum = 0;
    // Lowered by every insertion, never raised by removals.
    std::int32_t lowest = kNoLowestKey;
    // The store sets it back from its last entry when that one goes.
    std::int32_t highest = kNoHighestKey;

    void Added(std::int32_t key) {
        sum += key;
        if (key < lowest)
            lowest = key;
        if (key > highest)
            highest = key;
    }
};

}  // namespace quorlax
