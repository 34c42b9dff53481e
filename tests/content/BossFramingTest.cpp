// Every boss stands wholly on the screen while the dinosaur fights it, in every pose of every clip,
// and clear of the HUD's top row (the dinosaur's bar, the boss bar and the pause button): at 16:9,
// 4:3, 21:9 and on a wide phone, with the camera's own zoom. The boss is where the fight puts it:
// its front at the centre of the screen (the dinosaur stops 3 units short of it and the camera
// leads the dinosaur by 3), at its entry height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BattleScreen.hpp"
#include "battle/LevelManager.hpp"
#include "content/BossTemplates.hpp"
#include "core/GameManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/Renderer2D.hpp"
#include "support/TestSupport.hpp"

using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using test_support::Overlap;

namespace {

struct FramedScreen {
    int w, h;
    const char* name;
};
const FramedScreen kFramedScreens[] = {
    {1280, 720, "16:9"}, {1024, 768, "4:3"}, {2560, 1080, "21:9"}, {844, 390, "wide phone"}};

// Each boss's place in its fight: how far right of its front its position is, and its height.
struct BossPlace {
    int id;
    float frontOffset;  // world units
    float y;            // world units
};
const BossPlace kBossPlaces[] = {{5, 0, -1.72f}, {10, 2, -1}, {15, 3, -1}, {20, 3, -1.5f}};

class BossFraming : public battle_screen::BattleScreen {
protected:
    // The drawn picture of a part on the screen, turned as it is drawn.
    static Rect OnScreen(const engine::SpriteRenderer& sr, const engine::Camera& camera) {
        const Rect world = sr.WorldBounds();
        const engine::Vec3 pivot = sr.transform().position();
        const float r = sr.transform().rotation() * engine::Mathf::Deg2Rad;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (float x : {world.x, world.x + world.w})
            for (float y : {world.y, world.y + world.h}) {
                const float dx = x - pivot.x, dy = y - pivot.y;
                const engine::Vec3 turned{pivot.x + dx * std::cos(r) - dy * std::sin(r),
                                          pivot.y + dx * std::sin(r) + dy * std::cos(r), 0};
                const Vec2 px = camera.WorldToScreenPoint(turned);
                x0 = std::min(x0, px.x), x1 = std::max(x1, px.x);
                y0 = std::min(y0, px.y), y1 = std::max(y1, px.y);
            }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

TEST_F(BossFraming, EveryBossIsWhollyOnTheScreenAndClearOfTheTopRowInEveryPose) {
    for (const FramedScreen& s : kFramedScreens) {
        LoadBattle(s.w, s.h);
        LevelManager* lm = GameManager::instance->LM.get();
        ASSERT_NE(lm, nullptr);
        lm->bossHp->SetActive(true);  // as in every boss fight
        lm->SetEnabled(false);        // the camera stays; no wave comes, the level never ends
        engine.RunFrames(1);
        const std::vector<std::pair<const char*, Rect>> topRow = {
            {"HP bar", RectOf("HpBar")}, {"boss bar", RectOf("BossHp")}, {"pause", RectOf("Pause")}};
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);

        for (const BossPlace& place : kBossPlaces) {
            GameObject* boss = engine.Instantiate(content::BossPrefab(place.id));
            ASSERT_NE(boss, nullptr);
            boss->GetComponent<EnemyBase>()->SetEnabled(false);  // its poses only, no fight
            std::vector<engine::Animator*> animators = boss->GetComponentsInChildren<engine::Animator>(true);
            std::vector<engine::SpriteRenderer*> parts =
                boss->GetComponentsInChildren<engine::SpriteRenderer>(true);
            for (engine::Animator* animator : animators)
                for (const std::string& state : animator->StateNames()) {
                    SCOPED_TRACE(std::string(s.name) + ", boss " + std::to_string(place.id) + ", " + state);
                    animator->Reset();
                    animator->Play(state);
                    const float length = animator->ClipOf(state)->length;
                    for (int frame = 0; frame <= static_cast<int>(length * 60) + 1; ++frame) {
                        const engine::Vec3 cam = camera->transform().position();
                        boss->transform.SetPosition({cam.x + place.frontOffset, cam.y + place.y, 20});
                        engine.RunFrames(1);
                        for (engine::SpriteRenderer* part : parts) {
                            if (!part->sprite) continue;
                            const Rect r = OnScreen(*part, *camera);
                            const std::string name = part->gameObject().name;
                            ASSERT_GE(r.x, -0.5f) << name;
                            ASSERT_GE(r.y, -0.5f) << name;
                            ASSERT_LE(r.x + r.w, s.w + 0.5f) << name;
                            ASSERT_LE(r.y + r.h, s.h + 0.5f) << name;
                            for (const auto& [what, hud] : topRow)
                                ASSERT_FALSE(Overlap(r, hud)) << name << " under the " << what;
                        }
                    }
                }
            engine.Destroy(boss);
            engine.RunFrames(1);
        }
    }
}

}  // namespace
