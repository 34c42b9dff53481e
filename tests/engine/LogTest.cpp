/*
 * Checks that the log returns its newest lines, oldest first, with warnings and errors marked by a
 * prefix.
 */
#include <gtest/gtest.h>

#include "engine/Log.hpp"

using namespace engine;

TEST(Log, KeepsLastLinesWithLevelPrefix) {
    Debug::SetEcho(false);
    Debug::Clear();
    Debug::Log("one");
    Debug::LogWarning("two");
    Debug::LogError("three");
    auto lines = Debug::LastLines(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "warning: two");
    EXPECT_EQ(lines[1], "error: three");
}
