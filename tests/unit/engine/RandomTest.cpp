/*
 * Pins down the engine's random numbers: a seed fixes the whole sequence, an integer range leaves
 * out its maximum, and float ranges and sphere points stay within their limits. Draws gathers a
 * mixed run from one source, so that whole sequences can be compared at once. The range and sphere
 * tests use fixed seeds, so their results repeat from run to run.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

// A mixed run of draws, as a level's spawner makes them.
std::vector<float> Draws(RandomSource& r) {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        // Ints this small convert to float exactly, so comparing two runs with == loses nothing.
        out.push_back(static_cast<float>(r.Range(0, 1000)));
        out.push_back(r.Range(-2.0f, 2.0f));
        out.push_back(r.insideUnitSphere().y);
    }
    return out;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    RandomSource a(42);
    RandomSource b(42);
    RandomSource c(43);
    const std::vector<float> first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(c));
    a.Seed(42);
    EXPECT_EQ(first, Draws(a)) << "reseeding starts the sequence over";
}

TEST(Random, TheGameSeesTheWorldsSeededSource) {
    std::vector<int> firstRun;
    {
        // The inner scope ends the first world before the second is made, and the second must
        // replay its 20 draws.
        World world(7);
        for (int i = 0; i < 20; ++i) firstRun.push_back(Random::Range(0, 100));
    }
    World world(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 100), firstRun[i]);
}

struct IntRange {
    int lo;
    int hi;
};

class RandomIntRangeTest : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRangeTest, CoversTheRangeButNeverItsExclusiveMax) {
    const auto [lo, hi] = GetParam();
    RandomSource r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LT(v, hi);
        seen.insert(v);
    }
    // With each value already held inside [lo, hi), the set reaches this size when none was
    // missed: {-3, 3} needs the six values -3 to 2.
    EXPECT_EQ(static_cast<int>(seen.size()), hi - lo);
}

INSTANTIATE_TEST_SUITE_P(Engine, RandomIntRangeTest,
                         ::testing::Values(IntRange{0, 2}, IntRange{5, 6}, IntRange{-3, 3},
                                           IntRange{0, 25}));

TEST(Random, AnEmptyIntRangeAnswersItsMin) {
    RandomSource r(1);
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(4, 2), 4);
}

TEST(Random, FloatsStayWithinTheirInclusiveRange) {
    RandomSource r(3);
    for (int i = 0; i < 5000; ++i) {
        const float v = r.Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        const float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(Random, InsideUnitSphereStaysWithinTheSphereAndFillsIt) {
    RandomSource r(5);
    float longest = 0;
    for (int i = 0; i < 5000; ++i) {
        const float len = glm::length(r.insideUnitSphere());
        ASSERT_LE(len, 1.0f + 1e-6f);
        longest = std::max(longest, len);
    }
    // If points are spread evenly by volume, 1 - 0.95^3, about 14%, lie beyond 0.95, so 5000 draws
    // easily reach it.
    EXPECT_GT(longest, 0.95f);
}

}  // namespace
}  // namespace engine
