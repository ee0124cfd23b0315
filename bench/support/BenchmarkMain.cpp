// The main of every benchmark: the heap keeps freed memory as the game's does, Bullet's
// allocations are counted from before its first object exists, so every block is
// counted and freed alike, and the game's log stays quiet so the figures are all the
// output shows.

#include <benchmark/benchmark.h>

#include "bench/support/BulletAllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/platform/HeapPolicy.h"

int main(int argc, char** argv) {
    engine::KeepFreedMemoryForReuse();
    engine::bench::CountBulletAllocations();
    engine::Log::setEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
