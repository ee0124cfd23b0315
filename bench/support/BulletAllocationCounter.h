#pragma once

#include <cstddef>

// For benchmarks of physics worlds: routes Bullet's own allocations through a counter.
namespace engine::bench {

// Installs the counting allocator; call before the first Bullet object is made.
void CountBulletAllocations();

// Bullet allocations since CountBulletAllocations.
std::size_t BulletAllocationCount();

}  // namespace engine::bench
