/*
 * Gives Bullet an allocator that adds one to an atomic counter for each block and takes it from
 * malloc, paired with a matching free; blocks made earlier are not counted.
 */
#include "bench/support/BulletAllocationCounter.h"

#include <atomic>
#include <cstdlib>

#include <LinearMath/btAlignedAllocator.h>

namespace engine::bench {
namespace {

std::atomic<std::size_t> bulletAllocations{0};

void* CountedAlloc(size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void Free(void* memory) { std::free(memory); }

}  // namespace

void CountBulletAllocations() { btAlignedAllocSetCustom(CountedAlloc, Free); }

std::size_t BulletAllocationCount() { return bulletAllocations.load(); }

}  // namespace engine::bench
