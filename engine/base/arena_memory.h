// Memory for large arenas that are filled front to back and dropped whole.
// A block of kPrefaultBytes or more has its pages mapped when it is made, in
// one request to the system, instead of one page fault per page as records
// fill it: an exhaustive run fills a hundred megabytes so. The memory is not
// zeroed by the caller's request; the system gives fresh pages zeroed.
#pragma once

#include <cstddef>
#include <memory>

namespace quorlax {

inline constexpr std::size_t kPrefaultBytes = std::size_t{1} << 21;

using ArenaBlock = std::unique_ptr<std::byte[]>;

// Throws std::bad_alloc.
ArenaBlock AllocateArena(std::size_t bytes);

}  // namespace quorlax
