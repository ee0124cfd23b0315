#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's random numbers; seedable so tests and scenarios are repeatable.
class Random {
public:
    static void InitState(std::uint32_t seed);
    static float value();                      // 0..1 inclusive
    static float Range(float min, float max);  // min..max inclusive
    static int Range(int min, int maxExclusive);

private:
    static std::mt19937& generator();
};

}  // namespace engine
