// The menus' plates: painted only when first drawn, each a square nine-slice plate whose border
// holds its corners, light enough for an image's colour to tint, the button's states told apart.
#include <gtest/gtest.h>

#include <string>

#include "content/MenuArt.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Image.hpp"
#include "engine/Log.hpp"

namespace {

class MenuArt : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        content::RegisterMenuArt(engine);
    }
    std::shared_ptr<engine::Sprite> Load(const std::string& path) {
        return engine.Sys<engine::Resources>().LoadSprite(path);
    }
    // The tone (0..1) of the middle of the sprite's face, where a plate stretches.
    float MiddleTone(const std::string& path) {
        const auto& t = Load(path)->texture();
        return t->GetPixel(t->width() / 2, t->height() / 2).r;
    }
    engine::Engine engine;
};

TEST_F(MenuArt, EveryPlateIsPaintedWhenFirstDrawnAndItsBorderFitsIt) {
    struct Plate {
        const char* path;
        float border;  // reference units
    };
    for (const Plate& p :
         {Plate{"Menu/Button", content::kButtonBorder}, Plate{"Menu/ButtonHover", content::kButtonBorder},
          Plate{"Menu/ButtonPressed", content::kButtonBorder}, Plate{"Menu/Frame", content::kFrameBorder},
          Plate{"Menu/Well", content::kWellBorder}, Plate{"Menu/Plate", content::kPlateBorder},
          Plate{"Menu/Bar", content::kBarBorder}}) {
        const auto sprite = Load(p.path);
        ASSERT_NE(sprite, nullptr) << p.path;
        EXPECT_EQ(Load(p.path), sprite) << p.path;      // one picture, shared
        EXPECT_FALSE(sprite->HoldsPixels()) << p.path;  // nothing painted for a plate never drawn
        const engine::Rect r = sprite->rect();
        EXPECT_EQ(r.w, r.h) << p.path;
        // Its corners and edges take less than half of it, so a middle is left to stretch.
        const float borderPx = p.border * sprite->pixelsPerUnit() / engine::kReferenceUnitsPerWorldUnit;
        EXPECT_LT(2 * borderPx, r.w) << p.path;
        EXPECT_GT(borderPx, 0) << p.path;
    }
}

TEST_F(MenuArt, AButtonBrightensUnderTheMouseAndDarkensWhenPushed) {
    const float normal = MiddleTone("Menu/Button");
    EXPECT_GT(MiddleTone("Menu/ButtonHover"), normal);
    EXPECT_LT(MiddleTone("Menu/ButtonPressed"), normal);
    EXPECT_GT(normal, 0.7f);  // light grey: the image's colour shows through as itself
}

TEST_F(MenuArt, IconsAreMadeAndUnknownPicturesAreNot) {
    auto& resources = engine.Sys<engine::Resources>();
    for (const char* icon : {"Menu/Minus", "Menu/Plus", "Menu/Back"})
        EXPECT_TRUE(resources.HasSprite(icon)) << icon;
    EXPECT_FALSE(resources.HasSprite("Menu/Nothing"));
}

}  // namespace
