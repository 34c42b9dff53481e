/*
 * Runs AddToCounter through tables of start value, amount and expected sum. Results stay between
 * zero and a cap, which is kMaxCounter unless the caller passes another. Several rows start at the
 * ends of int, where a plain signed addition would overflow.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/Counters.hpp"

namespace {

TEST(Counters, AdditionsStopAtTheCapAndNeverWrap) {
    struct Case {
        int counter, amount, expected;
    };
    const Case cases[] = {
        {0, 5, 5},
        {kMaxCounter - 5, 5, kMaxCounter},
        {kMaxCounter - 5, 6, kMaxCounter},
        {kMaxCounter, 1, kMaxCounter},
        {INT_MAX, 1, kMaxCounter},  // set beyond the cap by hand: back to the cap, never negative
        {INT_MAX, INT_MAX, kMaxCounter},
        {10, 0, 10},
        {3, -5, 0},  // never below zero either
        {INT_MIN, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddToCounter(c.counter, c.amount), c.expected) << c.counter << " + " << c.amount;
}

TEST(Counters, CountsOnlyShownStopAtTheTopOfInt) {
    struct Case {
        int counter, amount, expected;
    };
    // In the second row the true sum is 2147484000, which is 353 above INT_MAX.
    const Case cases[] = {
        {2147483000, 370, 2147483370},
        {2147483000, 1000, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {kMaxCounter, 1, kMaxCounter + 1},  // past the cap of the saved counters
        {5, -10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddToCounter(c.counter, c.amount, kTopOfInt), c.expected) << c.counter << " + " << c.amount;
}

TEST(Counters, TheCapLeavesRoomBelowTheTopOfInt) {
    // A cap below half of INT_MAX means two capped counters can be added in plain int without
    // overflow.
    static_assert(kMaxCounter > 0 && kMaxCounter < INT_MAX / 2);
    EXPECT_EQ(AddToCounter(kMaxCounter, kMaxCounter), kMaxCounter);
}

}  // namespace
