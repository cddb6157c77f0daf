// Memory for large arenas that are filled front to back and dropped whole:
// their pages can be mapped a stretch at a time, in one request to the
// system, instead of one page fault per page as records fill them. An
// exhaustive run fills a hundred megabytes so.
#pragma once

#include <cstddef>

namespace quorlax {

// Maps the pages of [from, from + bytes) now, for writing. A hint only: a
// system without it (Linux before 5.14) faults them in as they are written.
void MapPagesAhead(std::byte* from, std::size_t bytes);

}  // namespace quorlax
