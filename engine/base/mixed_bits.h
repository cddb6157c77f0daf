// A 64-bit finaliser that spreads every input bit over the whole result, for
// hash tables keyed by packed counts or by sums of other hashes.
#pragma once

#include <cstdint>

namespace quorlax {

inline std::uint64_t MixedBits(std::uint64_t x) {
    x ^= x >> 31;
    x *= 0x7fb5d329728ea185ULL;
    x ^= x >> 27;
    x *= 0x81dadef4bc2dd44dULL;
    return x ^ (x >> 33);
}

}  // namespace quorlax
