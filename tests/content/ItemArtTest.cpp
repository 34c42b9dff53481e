// The gear, the item icons and the action icons: every path of each family has its picture, the
// pictures fit the dinosaur's rig, and the rarity bands show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/ItemArt.hpp"
#include "content/LootTemplates.hpp"
#include "content/PlayerArt.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"

using engine::Color;

namespace {

class ItemArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        content::RegisterPlayerArt(e);
        content::RegisterLootSprites(e);
    }
    std::shared_ptr<engine::Sprite> Load(const std::string& path) {
        return e.Sys<engine::Resources>().LoadSprite(path);
    }

    // The mean colour of the opaque pixels.
    static Color Mean(const engine::Texture& t) {
        double r = 0, g = 0, b = 0, n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const Color c = t.GetPixel(x, y);
                if (c.a < 0.9f) continue;
                r += c.r, g += c.g, b += c.b, n += 1;
            }
        return n > 0 ? Color{float(r / n), float(g / n), float(b / n), 1} : Color::Clear();
    }

    engine::Engine e;
};

TEST_F(ItemArtTest, EveryPathOfEachFamilyHasItsPicture) {
    for (int n = 1; n <= 20; ++n) {
        const std::string id = std::to_string(n);
        for (const std::string& path : {"Helmets/Helmet_" + id, "Armor/Armor_" + id, "Guns/Gun_" + id,
                                        "Icons_Helmet/h_" + id, "Icons_Armor/a_" + id, "Icons_Guns/g_" + id})
            EXPECT_TRUE(Load(path)) << path;
        if (n >= 8) {
            EXPECT_TRUE(Load("Helmets/Jaw_" + id)) << n;
        }
    }
    char name[40];
    for (int k = 1; k <= 10; ++k)
        for (const char* state : {"On", "Off"}) {
            std::snprintf(name, sizeof name, "Icon_Spell/BtnSpell%s%04d", state, k);
            EXPECT_TRUE(Load(name)) << name;
        }
    for (const char* path : {"Icon_Spell/Spell_none", "Box", "Loot/Box", "Loot/Chest", "Player/Body",
                             "Player/Head", "Player/Jaw", "Player/Radar"})
        EXPECT_TRUE(Load(path)) << path;
    // Outside the families: nothing, and no crash.
    for (const char* path : {"Helmets/Helmet_0", "Helmets/Helmet_21", "Guns/Gun_x", "Icons_Armor/a_",
                             "Icon_Spell/BtnSpellOn11", "Icon_Spell/BtnSpellOn0011"})
        EXPECT_FALSE(content::MakeItemSprite(path)) << path;
}

TEST_F(ItemArtTest, GearKeepsTheSizesAndPivotsTheRigIsBuiltOn) {
    for (int n = 1; n <= 20; ++n) {
        const auto helmet = Load("Helmets/Helmet_" + std::to_string(n));
        const auto gun = Load("Guns/Gun_" + std::to_string(n));
        // 1.2 units wide, sitting on its brim; the gun's muzzle 0.84 ahead of its pivot.
        EXPECT_NEAR(helmet->WorldSize().x, 1.2f + 0.08f, 0.02f) << n;
        const float muzzle = (1 - gun->pivot().x) * gun->WorldSize().x;
        EXPECT_NEAR(muzzle, 0.89f, 0.03f) << n;
    }
}

TEST_F(ItemArtTest, IconsShowTheFiveRarityBands) {
    // The medallion behind each icon (seen below the item, 100 design units down its 128) takes its
    // band's colour: ids 0..3 grey up to 16..19 gold, for every kind.
    auto strongest = [](Color c) { return c.r >= c.g && c.r >= c.b ? 0 : c.g >= c.b ? 1 : 2; };
    for (int band = 0; band < content::kRarityBands; ++band) {
        const Color want = content::RarityBandColor(band);
        for (int step = 0; step < 4; ++step) {
            const int id = band * 4 + step;
            EXPECT_EQ(content::RarityBand(id), band);
            for (const char* family : {"Icons_Helmet/h_", "Icons_Armor/a_", "Icons_Guns/g_"}) {
                const engine::Texture& t = *Load(family + std::to_string(id + 1))->texture();
                const Color disc = t.GetPixel(t.width() / 2, t.height() * 101 / 130);
                if (band == 0) {
                    EXPECT_LT(std::abs(disc.r - disc.b), 0.08f) << family << id;  // grey
                } else {
                    EXPECT_EQ(strongest(disc), strongest(want)) << family << id;
                }
            }
        }
    }
    EXPECT_EQ(content::RarityBand(-5), 0);
    EXPECT_EQ(content::RarityBand(99), 4);
}

TEST_F(ItemArtTest, TheGearGetsGranderFromBandToBand) {
    // Higher bands carry more: crests, horns, spikes and gems cover more of the picture.
    auto opaque = [](const engine::Texture& t) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) n += t.GetPixel(x, y).a > 0.5f;
        return n;
    };
    int last = 0;
    for (int band = 0; band < content::kRarityBands; ++band) {
        const int n = opaque(*Load("Helmets/Helmet_" + std::to_string(band * 4 + 1))->texture());
        EXPECT_GT(n, last) << band;
        last = n;
    }
    // Band colours differ in the worn gear too.
    for (int band = 1; band < content::kRarityBands; ++band) {
        const Color a = Mean(*Load("Armor/Armor_" + std::to_string(band * 4))->texture());
        const Color b = Mean(*Load("Armor/Armor_" + std::to_string(band * 4 + 1))->texture());
        EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.1f) << band;
    }
}

// Registered once per engine and painted when first drawn: a headless battle paints none of them.
TEST_F(ItemArtTest, TheDinosaursPartsAndTheClaimedPicturesArePaintedOnlyWhenFirstDrawn) {
    for (const char* path : {"Player/Body", "Player/Jaw", "Player/Radar", "Box", "Icon_Spell/Spell_none"}) {
        const auto sprite = Load(path);
        ASSERT_TRUE(sprite) << path;
        EXPECT_FALSE(sprite->HoldsPixels()) << path;
        content::RegisterPlayerArt(e);
        EXPECT_EQ(Load(path), sprite) << path;  // a second registration changes nothing
        EXPECT_TRUE(sprite->texture()) << path;
    }
}

TEST_F(ItemArtTest, ThePicturesThatOtherArtMayAlsoClaimAreOursAfterRegistering) {
    auto& res = e.Sys<engine::Resources>();
    res.RegisterSprite("Box", engine::Sprite::Create(engine::Texture::Create(4, 4), "other"));
    res.RegisterSprite("Icon_Spell/Spell_none",
                       engine::Sprite::Create(engine::Texture::Create(4, 4), "other"));
    content::RegisterItemArt(e);
    EXPECT_EQ(Load("Box")->name(), "Box");
    EXPECT_EQ(Load("Icon_Spell/Spell_none")->name(), "Icon_Spell/Spell_none");
}

}  // namespace
