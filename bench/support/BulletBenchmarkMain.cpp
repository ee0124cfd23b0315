// The main of the benchmarks of physics worlds: Bullet's allocations are counted from
// before its first object exists, so every block is counted and freed alike.

#include <benchmark/benchmark.h>

#include "bench/support/BulletAllocationCounter.h"

int main(int argc, char** argv) {
    engine::bench::CountBulletAllocations();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
