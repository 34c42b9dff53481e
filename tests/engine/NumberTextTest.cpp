// Whole numbers and finite decimals read from text: the whole text is the number, or it is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/NumberText.hpp"

namespace {

// A row gives one text and whether it is accepted for each of the two types.
TEST(NumberText, AWholeNumberIsTheWholeTextInRange) {
    struct Case {
        const char* text;
        // Two flags, because the ranges differ: 2147483648 is one past the largest int but fits
        // uint32_t, -7 is the reverse, and 4294967296 (2^32) fits neither.
        bool asInt, asUnsigned;  // read as int, as uint32_t
    };
    for (const Case& c : {Case{"0", true, true}, Case{"42", true, true}, Case{"-7", true, false},
                          Case{"2147483647", true, true}, Case{"2147483648", false, true},
                          Case{"4294967296", false, false}, Case{"", false, false}, Case{"+3", false, false},
                          Case{" 3", false, false}, Case{"3 ", false, false}, Case{"3x", false, false},
                          Case{"1.5", false, false}, Case{"0x10", false, false}}) {
        SCOPED_TRACE(c.text);
        int i = 0;
        uint32_t u = 0;
        EXPECT_EQ(engine::ParseWhole(c.text, i), c.asInt);
        EXPECT_EQ(engine::ParseWhole(c.text, u), c.asUnsigned);
    }
    // The table checks only acceptance; this shows that the sign and digits reach the output.
    int v = 0;
    ASSERT_TRUE(engine::ParseWhole("-123", v));
    EXPECT_EQ(v, -123);
}

TEST(NumberText, AFiniteDoubleIsTheWholeTextAndNoInfinity) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // 1e999 is past the largest double (about 1.8e308), so it is refused rather than read as
    // infinity.
    for (const Case& c : {Case{"1.5", true, 1.5}, Case{"-2", true, -2}, Case{"1e3", true, 1000},
                          Case{"+0.25", true, 0.25}, Case{"", false, 0}, Case{"1.5s", false, 0},
                          Case{"inf", false, 0}, Case{"nan", false, 0}, Case{"1e999", false, 0}}) {
        SCOPED_TRACE(c.text);
        double d = 0;
        EXPECT_EQ(engine::ParseFiniteDouble(c.text, d), c.ok);
        // Refused rows have no value to compare. The accepted values are exact in binary, so plain
        // equality is enough.
        if (c.ok) EXPECT_EQ(d, c.value);
    }
}

}  // namespace
