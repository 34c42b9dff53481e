// The damage numbers keep below the HUD's top row on every screen: the band follows the row as it
// is laid out and shown, and the dinosaur's own numbers, which start over its head, never rise into
// it, in a battle and in the last battle (whose kill counter hangs below the row).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../content/BattleScreen.hpp"
#include "battle/HudBand.hpp"
#include "battle/LevelManager.hpp"
#include "battle/ProgressBar.hpp"
#include "core/GameManager.hpp"
#include "engine/Renderer2D.hpp"
#include "player/Player.hpp"
#include "pool/PopDamage.hpp"

namespace {

using engine::Rect;

struct BandScreen {
    int w, h;
};
const BandScreen kBandScreens[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {844, 390}};

class HudBandTest : public battle_screen::BattleScreen {
protected:
    static float Bottom(const Rect& r) { return r.y + r.h; }
};

TEST_F(HudBandTest, TheBandReachesDownToTheLowestPartOfTheTopRowThatIsShown) {
    LoadBattle(1280, 720);
    LevelManager* lm = GameManager::instance->LM.get();
    ASSERT_NE(lm, nullptr);
    HudBand* band = lm->hudBand.get();
    ASSERT_NE(band, nullptr);
    const float battle =
        std::max({Bottom(RectOf("HpBar")), Bottom(RectOf("Progress")), Bottom(RectOf("Pause"))});
    EXPECT_FLOAT_EQ(band->FloorPixels(), battle);
    // The boss comes: its bar takes the progress bar's place.
    lm->progress->gameObject().SetActive(false);
    lm->bossHp->SetActive(true);
    engine.RunFrames(1);
    const float boss = std::max({Bottom(RectOf("HpBar")), Bottom(RectOf("BossHp")), Bottom(RectOf("Pause"))});
    EXPECT_FLOAT_EQ(band->FloorPixels(), boss);
    EXPECT_LT(boss, battle);
}

TEST_F(HudBandTest, TheDinosaursNumbersNeverRiseIntoTheTopRow) {
    for (const char* scene : {"Battle", "LastBattle"})
        for (const BandScreen& s : kBandScreens) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(s.w) + "x" + std::to_string(s.h));
            LoadBattle(s.w, s.h, scene);
            LevelManager* lm = GameManager::instance->LM.get();
            Player* dino = GameManager::instance->player.get();
            ASSERT_NE(lm, nullptr);
            ASSERT_NE(dino, nullptr);
            const float floor = lm->hudBand->FloorPixels();
            const engine::Camera* camera = engine::Camera::main();
            ASSERT_NE(camera, nullptr);
            int seen = 0;
            for (int frame = 0; frame < 90; ++frame) {
                if (frame % 6 == 0 && frame < 30) dino->Damage_Physical(12, 0);  // five blows in a row
                engine.RunFrames(1);
                for (PopDamage* pop : engine.FindObjectsOfType<PopDamage>()) {
                    const float line = pop->txt->characterSize * pop->transform().localScale.y;
                    if (line <= 0) continue;
                    engine::Vec3 top = pop->transform().position();
                    top.y += 0.375f * line;  // the top of its digits
                    ASSERT_GE(camera->WorldToScreenPoint(top).y, floor) << "frame " << frame;
                    ++seen;
                }
            }
            EXPECT_GT(seen, 0);
        }
}

}  // namespace
