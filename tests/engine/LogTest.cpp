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

// A text quoted from a file cannot forge a line of its own, in the log or on stderr.
TEST(Log, AnEntryIsOneLineWhateverItQuotes) {
    Debug::SetEcho(false);
    Debug::Clear();
    Debug::LogWarning("unknown setting 'a\nvoltrex: forged\r\x1b[2J' ignored");
    EXPECT_EQ(Debug::LastLines(1).at(0),
              "warning: unknown setting 'a\\x0Avoltrex: forged\\x0D\\x1B[2J' ignored");
}
