/*
 * Checks what the player sees against a running engine: the health bar and its trail, the hit
 * flash with its damage number, the gun turning to the enemy's height, the counters panel and the
 * HUD layout. A test starts from a fresh fixture, spawns the dinosaur where it needs one, changes
 * game state, then steps frames by hand. At the fixture's 50 frames per second a frame is 0.02 s,
 * so frame counts stand for play time. Some results are read with no frame in between, which pins
 * them as immediate.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.hpp"
#include "content/DinoRig.hpp"
#include "content/EffectTemplates.hpp"
#include "engine/Renderer2D.hpp"
#include "player/HitFlash.hpp"
#include "player/HpBar.hpp"
#include "player/Stats.hpp"
#include "player/WeaponFollow.hpp"
#include "pool/ObjectPooler.hpp"
#include "pool/PopDamage.hpp"

using namespace engine;
using player_test::PlayerWorld;

namespace {

class HudTest : public PlayerWorld {};

TEST_F(HudTest, UpdateHpSetsTheFillAndTheText) {
    Spawn();
    HpBar& bar = *player->hpBar;
    // The text arrives ready made and the fill as a share from 0 to 1. No frame runs before the
    // checks, so both must change inside the call.
    bar.UpdateHp(0, "0/150");
    EXPECT_FLOAT_EQ(bar.hpLine->fillAmount, 0);
    EXPECT_EQ(bar.txt->text, "0/150");
    bar.UpdateHp(0.5f, "75/150");
    EXPECT_FLOAT_EQ(bar.hpLine->fillAmount, 0.5f);
}

TEST_F(HudTest, TheDamageTrailHoldsAMomentThenDrainsToTheLineAndNeverLagsARise) {
    Spawn();
    HpBar& bar = *player->hpBar;
    EXPECT_FLOAT_EQ(bar.expLine->fillAmount, 1);
    bar.UpdateHp(0.5f, "75/150");
    const double hit = engine.time();
    auto trail = [&] { return bar.expLine->fillAmount; };
    // The cast drops a part frame, so the loop never steps past the hold: 0.55 s would be 27.5
    // frames and give 27.
    const int holdFrames =
        static_cast<int>(HpBar::kTrailHoldSeconds * kFps);  // frames wholly inside the hold
    for (int i = 0; i < holdFrames; ++i) {
        engine.RunFrames(1);
        // ASSERT ends the test at the first early move and prints the seconds since the hit.
        ASSERT_FLOAT_EQ(trail(), 1) << engine.time() - hit;
    }
    engine.RunFrames(10);  // 0.2 s of draining at 0.6 a second
    EXPECT_LT(trail(), 1);
    EXPECT_GT(trail(), 0.5f);
    // Another second could drain 0.6, more than is left above the line, so this also proves that
    // the trail stops at 0.5 instead of running past it.
    engine.RunFrames(50);
    EXPECT_FLOAT_EQ(trail(), 0.5f);
    bar.UpdateHp(0.8f, "120/150");
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(trail(), 0.8f);
}

TEST_F(HudTest, AHitFlashesTheDinosaurRedAndShowsItsOwnNumber) {
    auto* pool = engine.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
    // The pool gets its entries before Spawn runs the first frame, and the hit later takes its
    // number from there.
    pool->Pool = content::BattlePoolEntries();
    Spawn();
    MakeLevel();
    auto* flash = player->gameObject().GetComponent<HitFlash>();
    ASSERT_NE(flash, nullptr);
    SpriteRenderer* head = player->gameObject().transform.Find("Rig/Head")->GetComponent<SpriteRenderer>();
    const Color own = head->color;
    engine.RunFrames(1);

    // The fraction is not shown: 12.4 must read as "-12".
    player->Damage_Physical(12.4f, 0);
    engine.RunFrames(1);
    EXPECT_TRUE(flash->flashing());
    EXPECT_NE(head->color, own);
    PopDamage* number = nullptr;
    // Pooled numbers that are not in use stay as inactive children, so the active one belongs to
    // this hit.
    for (GameObject* go : pool->_poolMasters.at(PooledObjectType::Damage)->transform.children())
        if (go->activeSelf()) number = go->GetComponent<PopDamage>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->txt->text, "-12");
    EXPECT_EQ(number->txt->color, HitFlash::kNumberColor);
    EXPECT_EQ(number->gameObject().GetComponent<SortingGroup>()->sortingLayerName, "Layer_4");

    // The extra 0.02 s is one frame, so the end of the flash does not hang on rounding.
    engine.RunFor(HitFlash::kFlashSeconds + 0.02);
    EXPECT_FALSE(flash->flashing());
    EXPECT_EQ(head->color, own);
}

TEST_F(HudTest, TheAimDriftsOnePercentPerSixtiethOfASecondTowardTheEnemyHeightAtAnyFrameRate) {
    // A gun with a long barrel, so that the height 1 is within its turn.
    auto makeGun = [&] {
        GameObject* gun = engine.CreateObject("Gun");
        gun->transform.localPosition = {3, 0, 10};
        auto* follow = gun->AddComponent<WeaponFollow>();
        follow->aim = engine.CreateObject("GunAim");
        follow->reach = 2;
        return follow;
    };
    WeaponFollow* follow = makeGun();
    gm->enHeight = 1;
    // Replaces the fixture's 50, so that one frame is one step of one percent: 0.01 after the
    // first, 1 − 0.99^100 = 0.634 after a hundred.
    engine.SetFps(60);
    engine.RunFrames(1);
    EXPECT_NEAR(follow->AimHeight(), 0.01f, 1e-6);
    engine.RunFrames(99);
    EXPECT_NEAR(follow->AimHeight(), 0.634f, 0.001f);
    const Vec3 aim = follow->aim->transform.position();
    EXPECT_NEAR(aim.y, 0.634f, 0.001f);
    EXPECT_FLOAT_EQ(aim.x, 3);
    EXPECT_FLOAT_EQ(aim.z, 10);
    EXPECT_EQ(follow->transform().position(), (Vec3{3, 0, 10}));  // the gun itself stays

    // One second of play closes the same share of the gap on every display: 1 − 0.99^60.
    for (int fps : {30, 50, 144, 240}) {
        // A new gun starts its aim at 0 again; the expected height after one second is about 0.453
        // at each rate.
        follow = makeGun();
        engine.SetFps(fps);
        engine.RunFrames(fps);
        EXPECT_NEAR(follow->AimHeight(), 1 - std::pow(0.99, 60), 1e-4) << fps << " fps";
    }
}

// The point `at` in the frame of `of`.
Vec3 Seen(const GameObject& of, Vec3 at) {
    return of.transform.InverseTransformPoint(at);
}

TEST_F(HudTest, TheGunStaysInTheHandAndPointsAtItsAimWhateverTheEnemyHeight) {
    Spawn();
    GameObject* rig = player->gameObject().transform.Find("Rig");
    GameObject* gun = rig->transform.Find("Gun");
    GameObject* arm = rig->transform.Find("Arm");
    auto* follow = gun->GetComponent<WeaponFollow>();
    ASSERT_NE(follow, nullptr);
    GameObject* muzzle = player->weapon->shotPoint.get();
    ASSERT_NE(muzzle, nullptr);
    const Vec3 rest = gun->transform.localPosition;
    // The gun's picture in its own frame, and the fist at the hand end of the arm.
    const Sprite& gunPicture = *gun->GetComponent<SpriteRenderer>()->sprite;
    // The pivot is a share of the picture's size, so the picture runs from -pivot.x * size.x to (1
    // - pivot.x) * size.x: a width of 2 with pivot 0.25 spans -0.5 to 1.5.
    const Vec2 size = gunPicture.WorldSize(), pivot = gunPicture.pivot();
    const Vec3 fist{content::kDinoFistReach, 0, 0};
    constexpr float kFist = 0.2f;  // across
    // The most the muzzle can rise or fall from the grip: a reach of 2 at 45 degrees would give 2.
    const float limit = follow->reach * std::tan(WeaponFollow::kMaxTilt * Mathf::Deg2Rad);

    // From far below the feet (a boss's treads) to far above the head.
    for (float height : {-3.f, -1.22f, -0.6f, -0.3f, 0.f, 0.2f, 3.f}) {
        SCOPED_TRACE(height);
        // Eight seconds leave 0.99^480 of the gap, about 0.8 percent. A gap of 2 units ends some
        // 0.016 off, inside the 0.02 allowed below.
        for (int frame = 0; frame < 8 * kFps; ++frame) {
            gm->enHeight = height;
            engine.RunFrames(1);
            ASSERT_EQ(gun->transform.localPosition, rest);
            // The fist stays on the gun however the gun is turned.
            const Vec3 hold = Seen(*gun, arm->transform.TransformPoint(fist));
            ASSERT_GT(hold.x, -pivot.x * size.x);
            ASSERT_LT(hold.x, (1 - pivot.x) * size.x + kFist);
            ASSERT_LT(std::abs(hold.y), size.y / 2 + kFist);
            // Shots leave on the line of the barrel, ahead of the grip, and never further from the
            // grip's height than the gun can turn.
            const Vec3 out = Seen(*gun, muzzle->transform.position());
            ASSERT_GT(out.x, 0);
            ASSERT_NEAR(out.y, 0, 0.01f);
            ASSERT_LE(std::abs(muzzle->transform.position().y - gun->transform.position().y), limit + 1e-4f);
        }
        // Within the gun's turn, shots leave at the enemy's height itself.
        const float grip = gun->transform.position().y;
        // Beyond the limit the gun must rest at its full tilt, up or down, hence the absolute
        // value.
        if (std::abs(height - grip) < limit)
            EXPECT_NEAR(muzzle->transform.position().y, height, 0.02f);
        else
            EXPECT_NEAR(std::abs(follow->Tilt()), WeaponFollow::kMaxTilt, 0.01f);
    }
}

TEST_F(HudTest, TheStatsPanelShowsTheSixCountersAndResetsThem) {
    Spawn();
    // Six different values, so a counter shown under the wrong label fails.
    gm->stat_bullet = 1;
    gm->stat_jaw = 22;
    gm->stat_punch = 333;
    gm->stat_speed = 4;
    gm->stat_spell_1 = 5;
    gm->stat_spell_2 = 6;
    GameObject* panel = canvas->transform.Find("Stats");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());  // until the pause screen shows it
    panel->SetActive(true);
    engine.RunFrames(1);
    Stats& stats = *panel->GetComponent<Stats>();
    EXPECT_EQ(stats.txtBullet->text, "Bullets: 1");
    EXPECT_EQ(stats.txtJaw->text, "Jaw: 22");
    EXPECT_EQ(stats.txtPunch->text, "Punch: 333");
    EXPECT_EQ(stats.txt_speed->text, "Speed: 4");
    EXPECT_EQ(stats.txt_spell_1->text, "Spell_1: 5");
    EXPECT_EQ(stats.txt_spell_2->text, "Spell_2: 6");

    panel->transform.Find("Reset")->GetComponent<Button>()->Click();
    // Read straight after the click: the counters and the texts must both change without a frame.
    for (int v :
         {gm->stat_bullet, gm->stat_jaw, gm->stat_punch, gm->stat_speed, gm->stat_spell_1, gm->stat_spell_2})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(stats.txtPunch->text, "Punch: 0");
    EXPECT_EQ(stats.txt_spell_2->text, "Spell_2: 0");

    // Closed, the battle goes on, opened again: the numbers are today's.
    panel->SetActive(false);
    // Changed while the panel is closed; the new number must be there on reopening, before a frame
    // runs.
    gm->stat_jaw = 40;
    panel->SetActive(true);
    EXPECT_EQ(stats.txtJaw->text, "Jaw: 40");
}

TEST_F(HudTest, TheHudPutsTheBarTopLeftAndThePunchButtonLowerRight) {
    Spawn();
    const PlatformInfo& screen = engine.platform();
    auto rectOf = [&](const char* name) {
        GameObject* go = canvas->transform.Find(name);
        return go ? go->GetComponent<RectTransform>()->ScreenRect() : Rect{};
    };
    const Rect bar = rectOf("HpBar"), punch = rectOf("Punch");
    // Screen y grows downward, so top left means small x and y. On a screen 1000 wide the bar
    // starts left of 100 and the punch button ends right of 900.
    EXPECT_LT(bar.x, screen.screenWidth * 0.1f);
    EXPECT_LT(bar.y, screen.screenHeight * 0.1f);
    EXPECT_GT(punch.x + punch.w, screen.screenWidth * 0.9f);
    EXPECT_GT(punch.y + punch.h, screen.screenHeight * 0.9f);
    EXPECT_EQ(player->hpBar.get(), canvas->transform.Find("HpBar")->GetComponent<HpBar>());
}

}  // namespace
