/*
 * Checks that floats turn into their shortest text and back without loss, and that the parser
 * takes plain decimals only. The two functions are tested against fixed tables and then against
 * each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/FloatText.hpp"

using engine::ParseFloatText;
using engine::ShortestFloatText;

TEST(FloatTextTest, ShortestTextReadsBackAsTheSameFloat) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{0.1f, "0.1"}, Case{0.4f, "0.4"}, Case{1.0f, "1"}, Case{-2.5f, "-2.5"},
                          Case{100000.0f, "1e+05"}, Case{123456.0f, "123456"}, Case{1e-7f, "1e-07"},
                          Case{3.4028235e38f, "3.4028235e+38"}, Case{0.0f, "0"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortestFloatText(c.value), c.text);
    }
    // Every float read back from its text is the same float, here across many magnitudes.
    for (float f = 1.17549435e-38f; std::isfinite(f); f *= 3.7f) {
        // The loop starts at the smallest normal float and ends when the multiplication overflows
        // to infinity.
        float back = 0;
        ASSERT_TRUE(ParseFloatText(ShortestFloatText(f), back)) << f;
        EXPECT_EQ(back, f);
    }
    EXPECT_EQ(ShortestFloatText(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(ShortestFloatText(-std::numeric_limits<float>::infinity()), "-inf");
}

TEST(FloatTextTest, ParsesOnlyWholePlainDecimals) {
    float out = 7;
    for (const char* good : {"1", "-0.5", ".5", "5.", "1e-3", "2.5E+2"}) {
        SCOPED_TRACE(good);
        EXPECT_TRUE(ParseFloatText(good, out));
    }
    // Holds the last accepted text, "2.5E+2".
    EXPECT_EQ(out, 250.0f);
    for (const char* bad :
         {"", " 1", "1 ", "+1", "0x10", "inf", "nan", "1e", "1,5", "--1", "1e50", "-1e50", "abc"}) {
        SCOPED_TRACE(bad);
        // Set again before each attempt, so the check below shows that a refused text leaves the
        // output untouched.
        out = 7;
        EXPECT_FALSE(ParseFloatText(bad, out));
        EXPECT_EQ(out, 7.0f);
    }
}
