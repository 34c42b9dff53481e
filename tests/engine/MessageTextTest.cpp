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

TEST(MessageText, ControlBytesAreShownAsEscapesOnceOnly) {
    EXPECT_EQ(engine::ClipForMessage("key\nvoltrex: forged"), "key\\x0Avoltrex: forged");
    // The head of a long value too, and the cut never splits an escape.
    EXPECT_EQ(engine::ClipForMessage(std::string(5, '\x1b') + "abc", 4), "\\x1B\\x1B\\x1B\\x1B…(8 bytes)");
    const std::string shown = engine::PrintableText("a\x7f\xC2\x9B\xFF\tb");
    EXPECT_EQ(shown, "a\\x7F\\xC2\\x9B\\xFF\tb");
    EXPECT_EQ(engine::PrintableText(shown), shown);
}

}  // namespace
