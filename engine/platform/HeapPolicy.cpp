#include "engine/platform/HeapPolicy.h"

#include <cstdlib>  // says __GLIBC__ when the C library is glibc

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

#ifdef __GLIBC__

namespace {

constexpr int kMiB = 1024 * 1024;

// Blocks below 32 MiB (every mesh list, level file and sound the game keeps) come from
// the heap, whose freed space is reused; larger ones (a big picture's pixels) still get
// a mapping of their own, returned to the system when freed. 32 MiB is the most glibc
// accepts on 64-bit systems.
constexpr int kOwnMappingFrom = 32 * kMiB;

// Up to 64 MiB free at the top of the heap stay with the process: room for two of the
// largest blocks the heap hands out, so freeing one and making the next never trims.
constexpr int kKeptFreeAtTop = 64 * kMiB;

}  // namespace

bool KeepFreedMemoryForReuse() {
    // Setting either value ends glibc's own adjustment of both, which would otherwise
    // raise the mapping threshold past a freed block but still trim the heap top once
    // it holds twice that, so both are set.
    const bool mapped = mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom) == 1;
    const bool trimmed = mallopt(M_TRIM_THRESHOLD, kKeptFreeAtTop) == 1;
    return mapped && trimmed;
}

#else

bool KeepFreedMemoryForReuse() { return false; }

#endif

}  // namespace engine
