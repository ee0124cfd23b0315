/*
 * Checks that a seed fixes the sequence and that ranges keep their bounds. The generator's state
 * is shared by all callers, so each test seeds it first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

namespace {

std::vector<float> draw(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(engine::Random::value());
    return values;
}

TEST(RandomTest, SameSeedSameSequence) {
    engine::Random::InitState(42);
    const auto first = draw(8);
    // Seeding again is needed because the first draw moved the shared state on.
    engine::Random::InitState(42);
    EXPECT_EQ(draw(8), first);
    engine::Random::InitState(43);
    EXPECT_NE(draw(8), first);
}

TEST(RandomTest, RangesStayInBounds) {
    engine::Random::InitState(7);
    // Shows that the lower bound is really reached, not just respected.
    bool sawMin = false;
    for (int i = 0; i < 1000; ++i) {
        const int n = engine::Random::Range(3, 6);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 6) << "the upper bound of an integer range is exclusive";
        sawMin |= n == 3;
        const float f = engine::Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(engine::Random::Range(5, 5), 5) << "an empty range gives its minimum";
}

}  // namespace
