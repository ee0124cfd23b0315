/*
 * Draws all numbers from one shared generator, seeded from the random device on first use, so a
 * draw in one place shifts what later callers get unless InitState restarts the sequence.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::generator() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}

void Random::InitState(std::uint32_t seed) { generator().seed(seed); }

float Random::value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator()); }

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * value();
}

// The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2. An empty range
// returns min without drawing.
int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator());
}

}  // namespace engine
