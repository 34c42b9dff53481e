/*
 * Checks the path from stored game text to pixels. DecodeGameText turns Russian that was saved as
 * single-byte text and read with the Turkish code page back into Cyrillic, the UTF-8 helpers
 * convert to and from code points, and Font measures and draws the result. The later tests cover
 * which font file is chosen and how a bad one is reported. They share the engine's debug log, read
 * as growth since a saved count, and the static font override in RenderContext. Tests that need a
 * font are skipped on machines that lack it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Font.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/TextCodec.hpp"
#include "support/TestSupport.hpp"

using namespace engine;

namespace {

struct DecodeCase {
    const char* name;
    std::string input;
    std::string expected;
};

// GoogleTest finds this overload through the argument's type and uses it to print the parameter,
// so reports show the case name instead of a dump of the struct.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class TextDecode : public ::testing::TestWithParam<DecodeCase> {};

// Decoding goes character by character: find its byte in cp1254, then read that byte as cp1251.
// For example ğ is byte F0 in cp1254, and F0 in cp1251 is р. Characters with no such byte, such as
// real Cyrillic or emoji, pass through, which is why mixed text works and already correct text is
// not damaged.
TEST_P(TextDecode, TurnsSingleByteRussianIntoCyrillicAndKeepsTheRest) {
    EXPECT_EQ(DecodeGameText(GetParam().input), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TextCodec, TextDecode,
    ::testing::Values(
        DecodeCase{"Pause", "ÏÀÓÇÀ", "ПАУЗА"},
        DecodeCase{"TurkishGBreveIsEr", "ğ", "р"},
        DecodeCase{"Settings", "Íàñòğîéêè", "Настройки"},
        DecodeCase{"TurkishCapitals", "ĞİŞ", "РЭЮ"},         // cp1254 D0 DD DE
        DecodeCase{"DotlessIAndSCedilla", "ış", "эю"},         // cp1254 FD FE
        DecodeCase{"ProperCyrillicKept", "Настройки", "Настройки"},
        DecodeCase{"AsciiKept", "Stage 5", "Stage 5"},
        DecodeCase{"Mixed", "Stage 5: ÏÀÓÇÀ / Настройки", "Stage 5: ПАУЗА / Настройки"},
        DecodeCase{"LineBreakKept", "ÏÀÓÇÀ\nStage 5", "ПАУЗА\nStage 5"},
        DecodeCase{"SameInBothPagesKept", "© … – “”", "© … – “”"},
        DecodeCase{"DiffersBetweenPages", "€ˆ¡", "Ђ€Ў"},      // cp1254 80 88 A1
        DecodeCase{"NoCp1251CharacterKept", "˜", "˜"},         // cp1254 98 is empty in cp1251
        DecodeCase{"EmojiKept", "ÏÀÓÇÀ 😀", "ПАУЗА 😀"},
        DecodeCase{"Empty", "", ""}),
    test_support::CaseName());
// clang-format on

// Bytes that cannot start or continue a sequence come out as U+FFFD and the text after them survives.
TEST(TextCodec, InvalidUtf8BecomesReplacementCharacters) {
    // The UTF-8 bytes of U+FFFD. How many appear matters: a cut-off but so far valid sequence
    // gives one (E2 82 before "A"), while bytes that can never form a character give one each
    // (four for F4 90 80 80).
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string input;
        std::string expected;
    };
    // The literals are split after some hex escapes because an escape takes every hex digit that
    // follows: "\xFFB" would be read as one oversized value, not FF and then the letter B.
    const Case cases[] = {
        {"A\xFF"
         "B",
         "A" + replacement + "B"},
        {"\x80", replacement},  // stray continuation
        {"\xC3", replacement},  // truncated at the end
        {"\xE2\x82"
         "A",
         replacement + "A"},                                        // truncated in the middle
        {"\xC0\xAF", replacement + replacement},                    // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement},  // surrogate
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},  // > U+10FFFF
        {"\xCF\xC0", replacement + replacement},  // raw cp1251 bytes, not UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeGameText(c.input), c.expected) << "input size " << c.input.size();
    }
}

TEST(TextCodec, Utf8AndU32RoundTrip) {
    // The emoji lies above U+FFFF, so it takes four bytes in UTF-8 but a single char32_t, covering
    // the longest encoding.
    const std::u32string text = U"Stage 5 ПАУЗА © 😀";
    EXPECT_EQ(Utf8ToU32(U32ToUtf8(text)), text);
    EXPECT_EQ(U32ToUtf8(Utf8ToU32("Настройки 😀")), "Настройки 😀");
    // A lone surrogate and a value past U+10FFFF cannot be encoded, so each becomes one U+FFFD;
    // the round trip therefore holds only for valid code points.
    EXPECT_EQ(U32ToUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextCodec, PauseDecodesToCyrillicCodePoints) {
    // In cp1251 the bytes C0 to FF are the letters U+0410 to U+044F in order, a constant distance
    // of 0x350. The first letter Ï is CF, and CF + 350 = 41F, which is П.
    EXPECT_EQ(Utf8ToU32(DecodeGameText("ÏÀÓÇÀ")), (std::u32string{0x041F, 0x0410, 0x0423, 0x0417, 0x0410}));
}

// ---- Font ----

constexpr int kPixelSize = 32;
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Expects 32-bit pixels, since each row is read as Uint32. The pitch is in bytes and may exceed
// the width times four, so the row offset is y * pitch divided by the pixel size. A pixel counts
// as visible when its alpha is not zero, whatever its colour.
bool HasVisiblePixel(const SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = static_cast<const Uint32*>(surface.pixels) +
                          static_cast<size_t>(y) * surface.pitch / sizeof(Uint32);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & surface.format->Amask) != 0) return true;
        }
    }
    return false;
}

// Size and format are compared first, so that the row comparison cannot run past the end of the
// second surface. Only width times bytes per pixel is compared in each row: the padding up to the
// pitch is not part of the picture and may differ between equal images.
bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
    const size_t rowBytes = static_cast<size_t>(a.w) * a.format->BytesPerPixel;
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = static_cast<const Uint8*>(a.pixels) + static_cast<size_t>(y) * a.pitch;
        const auto* rowB = static_cast<const Uint8*>(b.pixels) + static_cast<size_t>(y) * b.pitch;
        if (!std::equal(rowA, rowA + rowBytes, rowB)) return false;
    }
    return true;
}

// Loads the default font anew for each test. A skip or a fatal failure in SetUp keeps the test
// body from running, so the bodies can use font_ without checking it for null.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        const std::string path = FindDefaultFontPath();
        if (path.empty()) GTEST_SKIP() << "no font file on this machine";
        font_ = Font::Load(path);
        ASSERT_NE(font_, nullptr) << path;
    }

    std::shared_ptr<Font> font_;
};

TEST_F(FontTest, DrawsBothRussianForms) {
    for (const char* text : {"ÏÀÓÇÀ", "Настройки"}) {
        SurfacePtr surface = font_->RenderText(text, kPixelSize, kWhite);
        ASSERT_NE(surface, nullptr) << text;
        EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_TRUE(HasVisiblePixel(*surface)) << text;
    }
}

TEST_F(FontTest, ProvidesGlyphForEveryDecodedLetter) {
    // Goes through the decoded code points, since the stored form would ask the font for accented
    // Latin letters instead.
    for (char32_t cp : Utf8ToU32(DecodeGameText("ÏÀÓÇÀ"))) {
        EXPECT_TRUE(font_->HasGlyph(cp, kPixelSize)) << std::hex << static_cast<unsigned>(cp);
    }
    EXPECT_FALSE(font_->HasGlyph(0xF0000, kPixelSize));  // private-use plane: no font draws it
}

// The default face draws every letter the game's texts can hold: the whole Russian alphabet in both
// cases (ё included), the digits and the punctuation of the texts, so no word shows a missing glyph.
TEST_F(FontTest, DrawsEveryLetterOfTheGamesTexts) {
    // Ё and ё are listed separately because they lie outside the unbroken range from А to я.
    std::u32string letters = U"ЁёАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя–…";
    // Adds the 95 printable ASCII characters, from space to tilde, which cover the digits and
    // common punctuation.
    for (char32_t c = U' '; c <= U'~'; ++c) letters.push_back(c);
    for (char32_t cp : letters)
        EXPECT_TRUE(font_->HasGlyph(cp, kPixelSize))
            << font_->Path() << " lacks U+" << std::hex << static_cast<unsigned>(cp);
}

TEST_F(FontTest, SingleByteFormDrawsTheCyrillicLetters) {
    SurfacePtr stored = font_->RenderText("ÏÀÓÇÀ", kPixelSize, kWhite);
    SurfacePtr cyrillic = font_->RenderText("ПАУЗА", kPixelSize, kWhite);
    ASSERT_NE(stored, nullptr);
    ASSERT_NE(cyrillic, nullptr);
    EXPECT_TRUE(SamePixels(*stored, *cyrillic));
    // The stored form really is other code points: only decoding can make the pixels match.
    EXPECT_EQ(Utf8ToU32("ÏÀÓÇÀ"), (std::u32string{0x00CF, 0x00C0, 0x00D3, 0x00C7, 0x00C0}));
}

TEST_F(FontTest, LineBreakAddsALine) {
    const SDL_Point one = font_->MeasureText("ÏÀÓÇÀ", kPixelSize);
    const SDL_Point two = font_->MeasureText("ÏÀÓÇÀ\nStage 5", kPixelSize);
    // Rules out a zero height, against which almost any second measurement would look larger.
    EXPECT_GT(one.y, 0);
    EXPECT_GT(two.y, one.y);
    SurfacePtr surface = font_->RenderText("ÏÀÓÇÀ\nStage 5", kPixelSize, kWhite);
    ASSERT_NE(surface, nullptr);
    EXPECT_GT(surface->h, one.y);
}

TEST_F(FontTest, WrapWidthBreaksLongLines) {
    const std::string text = "Stage 5 Íàñòğîéêè Stage 5 Íàñòğîéêè";
    const int wrapWidth = 200;  // pixels
    const SDL_Point unwrapped = font_->MeasureText(text, kPixelSize);
    const SDL_Point wrapped = font_->MeasureText(text, kPixelSize, wrapWidth);
    // The unwrapped line has to be wider than the limit, otherwise the checks below would pass
    // without any wrapping.
    ASSERT_GT(unwrapped.x, wrapWidth);
    EXPECT_LE(wrapped.x, wrapWidth);
    EXPECT_GT(wrapped.y, unwrapped.y);
}

// Measuring and drawing must agree to the pixel, because a layout based on MeasureText would
// otherwise clip or misplace the drawn surface. The texts cover stored Russian, ASCII and a
// two-line mix, each at a small and a larger size.
TEST_F(FontTest, MeasureMatchesRenderedSize) {
    for (const char* text : {"ÏÀÓÇÀ", "Stage 5", "Настройки\nÏÀÓÇÀ"}) {
        for (int pixelSize : {12, kPixelSize}) {
            SurfacePtr surface = font_->RenderText(text, pixelSize, kWhite);
            ASSERT_NE(surface, nullptr) << text;
            const SDL_Point size = font_->MeasureText(text, pixelSize);
            EXPECT_EQ(size.x, surface->w) << text << " at " << pixelSize;
            EXPECT_EQ(size.y, surface->h) << text << " at " << pixelSize;
        }
    }
}

TEST_F(FontTest, EmptyTextOrBadSizeDrawsNothing) {
    // Null is a normal result for nothing to draw, so callers of RenderText have to check for it
    // before using the surface.
    EXPECT_EQ(font_->RenderText("", kPixelSize, kWhite), nullptr);
    EXPECT_EQ(font_->MeasureText("", kPixelSize).x, 0);
    EXPECT_EQ(font_->RenderText("Stage 5", 0, kWhite), nullptr);
}

TEST(FontLoad, MissingOrBrokenFileGivesNullAndWarning) {
    Debug::SetEcho(false);
    const std::filesystem::path notAFont = std::filesystem::temp_directory_path() / "voltrex_not_a_font.ttf";
    std::FILE* file = std::fopen(notAFont.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a font", file);
    // Closing flushes the text to disk, so that Font::Load below meets a file that exists but
    // holds no font, unlike the first path, which does not exist.
    std::fclose(file);

    for (const std::string& path : {std::string("/nonexistent/voltrex.ttf"), notAFont.string()}) {
        // Counted afresh for each path, so that a warning about the first cannot stand in for a
        // missing one about the second.
        const size_t before = Debug::LineCount();
        EXPECT_EQ(Font::Load(path), nullptr) << path;
        EXPECT_GT(Debug::LineCount(), before) << path;
    }
    std::filesystem::remove(notAFont);
}

TEST(FontPath, OverrideWinsWhenItExists) {
    Debug::SetEcho(false);
    // Any existing file will do, even one that is not a font: FindDefaultFontPath checks that an
    // override exists, not what it contains. Unusable contents only show up when the font is
    // loaded.
    const std::string existing = std::string(VOLTREX_SOURCE_DIR) + "/CMakeLists.txt";
    EXPECT_EQ(FindDefaultFontPath(existing), existing);

    // May be empty on a machine without fonts; the comparison still holds, because a missing
    // override must give the same answer as no override.
    const std::string fallback = FindDefaultFontPath();
    const size_t before = Debug::LineCount();
    EXPECT_EQ(FindDefaultFontPath("/nonexistent/voltrex.ttf"), fallback);
    EXPECT_GT(Debug::LineCount(), before);  // the missing override is reported
}

// The game's own face comes first when it is installed (scripts/setup.sh installs it); DejaVu Sans
// is only the fallback.
TEST(FontPath, TheGamesFaceIsPreferredWhenInstalled) {
    Debug::SetEcho(false);
    const std::string play = "/usr/share/fonts/truetype/play/Play-Bold.ttf";
    if (!std::filesystem::is_regular_file(play)) GTEST_SKIP() << "fonts-play is not installed";
    EXPECT_EQ(FindDefaultFontPath(), play);
}

// A settings file may name a file that is no font at all (or a folder): the texts are still drawn,
// in the default font, and the log says why.
TEST(FontPath, AnOverrideThatIsNoFontFallsBackToTheDefault) {
    Debug::SetEcho(false);
    const std::string fallback = FindDefaultFontPath();
    if (fallback.empty()) GTEST_SKIP() << "no system font";
    const std::filesystem::path notAFont = std::filesystem::path(testing::TempDir()) / "voltrex-no-font.ttf";
    std::FILE* file = std::fopen(notAFont.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("these bytes are not a TrueType font", file);
    std::fclose(file);

    // The override is static and outlives this test, so its old value is kept to be put back after
    // the loop.
    const std::string saved = RenderContext::fontPathOverride;
    // Both paths exist, so a check for existence alone would not be enough to turn down the folder
    // or the text file as a font.
    for (const std::string& path : {notAFont.string(), std::string(VOLTREX_SOURCE_DIR)}) {
        RenderContext::fontPathOverride = path;
        const size_t before = Debug::LineCount();
        // The override changes between passes and has to be looked at again each time: an answer
        // cached from the first pass would log no new warning for the second path. The returned
        // pointer is not owned here.
        Font* font = RenderContext::DefaultFont();
        ASSERT_NE(font, nullptr) << path;
        EXPECT_EQ(font->Path(), fallback) << path;
        // A positive width shows that the fallback can really measure text, not just that its path
        // is right.
        EXPECT_GT(font->MeasureText("Attack", 20).x, 0) << path;
        EXPECT_FALSE(test_support::WarningsSince(before).empty()) << path;
    }
    RenderContext::fontPathOverride = saved;
    std::filesystem::remove(notAFont);
}

}  // namespace
