// Letter counts of a text: a..z, capitals and small letters together, an
// accented Latin letter as its base letters, every other character ignored.
// The unit of every "can this be spelt from that" test.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quorlax {

struct LetterCounts {
    std::array<std::uint8_t, 26> count{};

    static LetterCounts Of(std::string_view text);

    int Total() const {
        int total = 0;
        for (auto n : count)
            total += n;
        return total;
    }

    int Distinct() const {
        int distinct = 0;
        for (auto n : count)
            distinct += n != 0;
        return distinct;
    }

    // True when every letter of `other` is available here.
    bool Covers(const LetterCounts& other) const {
        for (int i = 0; i < 26; ++i) {
            if (other.count[i] > count[i])
                return false;
        }
        return true;
    }

    friend bool operator==(const LetterCounts&, const LetterCounts&) = default;
};

}  // namespace quorlax
