// Sprite tracks on the game's own templates: the animator changes what a drawn part shows.
#include <gtest/gtest.h>

#include <memory>

#include "content/PlayerTemplate.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer2D.hpp"

namespace {

TEST(SpriteTrack, ChangesTheHelmetTheDinosaurTemplateShows) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    engine::GameObject* dino = engine.Instantiate(content::PlayerPrefab());
    ASSERT_NE(dino, nullptr);
    // The same path serves the animation track below, which therefore has to be relative to the
    // object that carries the animator.
    engine::GameObject* helmet = dino->transform.Find("Rig/Head/Helmet");
    ASSERT_NE(helmet, nullptr);
    auto* shown = helmet->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(shown, nullptr);
    auto& res = engine.Sys<engine::Resources>();
    const auto first = res.LoadSprite("Helmets/Helmet_1");
    const auto fifth = res.LoadSprite("Helmets/Helmet_5");
    ASSERT_NE(fifth, nullptr);
    // The check at frame 14 means something only if the template starts with the first helmet, and
    // the one at frame 15 only if the fifth could be loaded.
    ASSERT_EQ(shown->sprite, first);

    auto flash = std::make_shared<engine::AnimationClip>();
    flash->name = "HelmetFlash";
    flash->length = 0.5f;
    flash->AddTrack("Rig/Head/Helmet", engine::AnimProperty::Sprite)
        .SpriteKey(0, "Helmets/Helmet_1")
        .SpriteKey(0.25f, "Helmets/Helmet_5");
    auto* animator = dino->GetComponent<engine::Animator>();
    animator->AddState("HelmetFlash", flash);
    animator->Play("HelmetFlash");
    // A frame lasts 1/60 s here, so 14 frames stop just short of the key at 0.25 s and the
    // fifteenth lands on it. The sprite changes in one step at its key.
    engine.RunFrames(14);  // 0.233 s into the clip
    EXPECT_EQ(shown->sprite, first);
    engine.RunFrames(1);  // 0.25 s: the second key
    EXPECT_EQ(shown->sprite, fifth);
}

}  // namespace
