// The panels' shared pictures: made at once, painted only when first drawn.
#include <gtest/gtest.h>

#include "content/PanelArt.hpp"
#include "engine/Graphics.hpp"

namespace {

TEST(PanelArt, APlateIsSharedPerSizeAndRimAndPaintedOnlyWhenFirstDrawn) {
    const engine::Color rim = engine::Color::Rgb(1, 2, 3);  // a rim no panel uses: a plate of its own
    const auto plate = content::PanelPlateSprite({1234, 568}, rim);
    EXPECT_EQ(content::PanelPlateSprite({1234, 568}, rim), plate);
    EXPECT_NE(content::PanelPlateSprite({1234, 568}, engine::Color::Rgb(1, 2, 4)), plate);
    EXPECT_FALSE(plate->HoldsPixels());  // a panel that is built but never shown paints nothing
    const auto& pixels = plate->texture();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width(), 617);  // half the panel's reference units
    EXPECT_EQ(pixels->height(), 284);
    EXPECT_EQ(pixels->GetPixel(308, 142), engine::Color::Rgb(40, 48, 72));  // the body
    EXPECT_TRUE(plate->HoldsPixels());
}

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
