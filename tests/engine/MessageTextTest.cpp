#include <gtest/gtest.h>

#include "engine/MessageText.hpp"

namespace {

TEST(MessageText, LongValuesAreCutOnACharacterWithTheirLength) {
    EXPECT_EQ(engine::ClipForMessage("short"), "short");
    EXPECT_EQ(engine::ClipForMessage(std::string(120, 'a')), std::string(120, 'a'));
    EXPECT_EQ(engine::ClipForMessage(std::string(5'000'000, 'a')),
              std::string(120, 'a') + "…(5000000 bytes)");
    // "ж" is two bytes: a cut after 3 bytes keeps one whole letter, never half of the second.
    EXPECT_EQ(engine::ClipForMessage("жжж", 3), "ж…(6 bytes)");
}

}  // namespace
