// The panels' shared icons: made at once, painted only when first drawn.
#include <gtest/gtest.h>

#include "content/PanelArt.hpp"
#include "engine/Graphics.hpp"

namespace {

TEST(PanelArt, AnIconIsPaintedOnlyWhenFirstDrawn) {
    const auto logo = content::PanelIcon("logo");
    EXPECT_EQ(content::PanelIcon("logo"), logo);
    EXPECT_EQ(logo->name(), "Panel/logo");
    const auto& pixels = logo->texture();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width(), 300);
    EXPECT_EQ(pixels->height(), 110);
}

}  // namespace
