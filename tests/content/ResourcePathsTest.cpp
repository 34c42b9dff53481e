// Every picture the game loads has a sprite: the numbered families the loaders build their paths
// from, and every path the scenes, the templates and the clips ask for on a walk through the game.
#include <gtest/gtest.h>

#include <string>

#include "GameWalk.hpp"
#include "core/ArtPaths.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "screens/CraftItems.hpp"

namespace {

// Asks for every sprite key of every clip of the animators alive now.
void LoadClipSprites(engine::Engine& e) {
    auto& res = e.Sys<engine::Resources>();
    for (const auto& go : e.objects())
        for (const engine::Animator* animator : go->GetComponents<engine::Animator>())
            for (const std::string& state : animator->StateNames())
                for (const engine::AnimationTrack& track : animator->ClipOf(state)->tracks)
                    for (const engine::SpriteKeyframe& key : track.sprites) res.LoadSprite(key.sprite);
}

TEST(ResourcePaths, EveryPathTheGameLoadsHasAPicture) {
    engine::Engine engine;
    game_walk::Walk(engine, LoadClipSprites);
    auto& res = engine.Sys<engine::Resources>();

    // The families the loaders build their paths from, and the spell icons a weapon brings.
    for (const std::string& path : art::NumberedSprites()) res.LoadSprite(path);
    for (const std::string& path : art::SceneryMaterials()) res.LoadMaterial(path);
    for (int id = 0; id < art::kItemsPerKind; ++id) {
        const craft::WeaponSpells spells = craft::WeaponSpellIcons(id);
        res.LoadSprite(art::SpellIcon(spells.first));
        res.LoadSprite(art::SpellIcon(spells.second));
    }

    for (const std::string& path : res.missing()) ADD_FAILURE() << "no picture for " << path;

    // The walk reached the loaders themselves: the battle dressed the dinosaur in every item and
    // hung every map's scenery, the buttons took their icons.
    const auto& asked = res.requestedSprites();
    for (int id = 0; id < art::kItemsPerKind; ++id) {
        EXPECT_TRUE(asked.count(art::HelmetPicture(id))) << id;
        EXPECT_TRUE(asked.count(art::ArmorPicture(id))) << id;
        EXPECT_TRUE(asked.count(art::GunPicture(id))) << id;
        EXPECT_EQ(asked.count(art::JawPicture(id)), art::HasOwnJaw(id) ? 1u : 0u) << id;
    }
    for (int n = 1; n <= art::kSpellIcons; ++n)
        EXPECT_TRUE(asked.count(art::SpellIcon(art::SpellIconName(n, false)))) << n;
    EXPECT_TRUE(asked.count("Box"));
    EXPECT_TRUE(asked.count("UI/BtnWeapon_on"));
    EXPECT_TRUE(res.requestedMaterials().count(art::SceneryMaterial(art::SceneryMaterialName(3, 3))));
}

}  // namespace
