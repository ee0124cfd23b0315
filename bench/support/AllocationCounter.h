#pragma once

#include <cstddef>

// Linked into every benchmark: the global operator new is replaced so a benchmark can
// report how many heap allocations its loop made.
namespace engine::bench {

// Heap allocations made through operator new (any form) since the program started.
std::size_t AllocationCount();

}  // namespace engine::bench
