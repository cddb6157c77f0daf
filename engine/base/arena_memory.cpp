#include "engine/base/arena_memory.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace quorlax {

namespace {

// A hint only: a system without it (Linux before 5.14) faults the pages in
// as they are first written.
void Prefault([[maybe_unused]] std::byte* block, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + bytes) / page * page;
    if (page > 0 && last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#endif
}

}  // namespace

ArenaBlock AllocateArena(std::size_t bytes) {
    ArenaBlock block = std::make_unique_for_overwrite<std::byte[]>(bytes);
    if (bytes >= kPrefaultBytes)
        Prefault(block.get(), bytes);
    return block;
}

}  // namespace quorlax
