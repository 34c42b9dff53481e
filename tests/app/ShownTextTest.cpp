// How outside text appears in messages: one readable line whatever bytes a file held.
#include <gtest/gtest.h>

#include <string>

#include "app/ShownText.hpp"

namespace {

// Well-formed UTF-8 passes unchanged, while control characters other than the tab and bytes that
// form no valid character become \xNN, one escape per byte.
TEST(ShownText, BytesThatAreNotTextAreShownAsEscapes) {
    struct Case {
        const char* name;
        // A std::string and not a char pointer, because one row holds a NUL and needs its length
        // of 10 given.
        std::string in, shown;
    };
    const Case cases[] = {
        {"plain", "wait 1", "wait 1"},
        {"tab", "a\tb", "a\tb"},
        {"Cyrillic, euro, dinosaur", "\xD0\x9F\xD0\xB0 \xE2\x82\xAC \xF0\x9F\xA6\x96",
         "\xD0\x9F\xD0\xB0 \xE2\x82\xAC \xF0\x9F\xA6\x96"},
        {"the single-byte Russian form", "\xC3\x8F\xC3\x80\xC3\x93\xC3\x87\xC3\x80",
         "\xC3\x8F\xC3\x80\xC3\x93\xC3\x87\xC3\x80"},
        {"NUL, escape, line break, delete", std::string("a\0b\x1b[2J\r\n\x7f", 10),
         "a\\x00b\\x1B[2J\\x0D\\x0A\\x7F"},
        {"bytes of no encoding", "wait \xFF\xFE 1", "wait \\xFF\\xFE 1"},
        {"a stray continuation byte", "a\x80z", "a\\x80z"},
        {"a cut sequence at the end", "a\xE2\x82", "a\\xE2\\x82"},
        {"a cut sequence inside", "a\xE2\x82z", "a\\xE2\\x82z"},
        {"overlong", "\xC0\xAF\xE0\x80\xAF", "\\xC0\\xAF\\xE0\\x80\\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"a C1 control",
         "a\xC2\x9B"
         "2J",
         "a\\xC2\\x9B2J"},
        {"Latin-1 text", "caf\xE9", "caf\\xE9"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::MessageText(c.in), c.shown) << c.name;
}

TEST(ShownText, LongTextIsCutBeforeItIsShown) {
    const std::string shown = app::MessageText(std::string(100'000, '\xFF'));
    // A byte can grow to four characters, as \xFF does here, hence the factor 4; the 40 leaves
    // room for the cut note.
    EXPECT_LT(shown.size(), 4 * app::kMessageTextBytes + 40);
    // The note counts the bytes of the input, not the 400000 characters they would take when
    // escaped.
    EXPECT_NE(shown.find("[cut, 100000 bytes]"), std::string::npos);
}

}  // namespace
