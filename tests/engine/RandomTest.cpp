// The game's draws: both ends included, and the same numbers for a seed with any standard library.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/Random.hpp"

using engine::Random;

namespace {

// Values worked out by hand from mt19937_64's outputs for seed 7 (the standard fixes those outputs;
// the draws on top are ours). A change here changes every seeded run of the game.
TEST(RandomTest, SeedSevenGivesTheSameDrawsEverywhere) {
    Random r(7);
    std::vector<int> percent, small, full;
    for (int i = 0; i < 8; ++i) percent.push_back(r.Range(1, 100));
    for (int i = 0; i < 8; ++i) small.push_back(r.Range(3, -3));  // swapped ends draw the same way
    for (int i = 0; i < 3; ++i) full.push_back(r.Range(INT_MIN, INT_MAX));
    EXPECT_EQ(percent, (std::vector<int>{16, 51, 79, 47, 22, 29, 10, 19}));
    EXPECT_EQ(small, (std::vector<int>{2, -2, 3, 0, 0, -3, -1, -2}));
    EXPECT_EQ(full, (std::vector<int>{2025423213, -1051979903, -1889862421}));
    EXPECT_EQ(r.Value(), 0.2676113545894623f);
    EXPECT_EQ(r.Value(), 0.6205615997314453f);
    EXPECT_EQ(r.Range(0.f, 1.f), 0.29231950640678406f);
    EXPECT_EQ(r.Range(1.f, 0.f), 0.04322117939591408f);
    EXPECT_EQ(r.Range(-940.f, 940.f), -877.1172485351562f);
    EXPECT_EQ(r.Range(-940.f, 940.f), -707.4799194335938f);
    EXPECT_EQ(r.Range(940.f, -940.f), -622.7987670898438f);
}

TEST(RandomTest, RangesIncludeBothEndsAndNothingOutside) {
    Random r(7);
    bool lo = false, hi = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        lo |= v == 1;
        hi |= v == 3;
    }
    EXPECT_TRUE(lo && hi);
    for (int i = 0; i < 2000; ++i) {
        const float f = r.Range(0.4f, 0.7f);
        ASSERT_GE(f, 0.4f);
        ASSERT_LE(f, 0.7f);
    }
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, TheSameSeedGivesTheSameGameAndReseedingStartsOver) {
    Random a(42), b(42);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) {
        first.push_back(a.Range(0, 1000000));
        EXPECT_EQ(first.back(), b.Range(0, 1000000));
    }
    a.Seed(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000000), first[static_cast<size_t>(i)]);
}

}  // namespace
