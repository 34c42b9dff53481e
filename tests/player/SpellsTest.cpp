/*
 * Casts each spell and the drone against motionless enemies and checks their timing, aim, damage
 * and clean-up. The fixture supplies the game manager, the battle's pool and a gun whose two slots
 * are already named, so damage done by those spells lands in the matching counters. With one fixed
 * step per frame, expected positions and moments can be worked out by counting frames. A new
 * object misses the fixed step of its first frame, which is why several tests run one frame more
 * than the steps they count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/EffectTemplates.hpp"
#include "content/SoundManagerPrefab.hpp"
#include "content/SpellTemplates.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "player/Dron.hpp"
#include "player/DronBullet.hpp"
#include "player/Player.hpp"
#include "player/SpellElectro.hpp"
#include "player/SpellLaser.hpp"
#include "player/SpellMegaBomb.hpp"
#include "player/SpellSpike.hpp"
#include "player/WeaponController.hpp"
#include "pool/ObjectPooler.hpp"
#include "support/StatePrinting.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {

// Stands still and notes every blow.
class TargetEnemy final : public EnemyBase {
public:
    std::vector<float> hits;
    void Damage_Physical(float n, float punch) override {
        hits.push_back(n);
        // The comparison gives 0 or 1, so this counts the blows that carry knock-back, whatever
        // their strength or sign.
        punches += punch != 0;
    }
    void FixedUpdate() override {}
    int punches = 0;
};

// The game state, the sound object, the battle's pool and a dinosaur whose gun keeps "Electro" in
// slot 1 and "Laser" in slot 2 (both switched off: only their state and slots count). 50 frames per
// second, so each frame is one fixed step of 0.02 s.
class SpellsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine.SetFps(50);
        gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        engine.Instantiate(content::SoundManagerPrefab());
        pool = engine.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
        pool->Pool = content::BattlePoolEntries();

        engine.BeginBuild();
        GameObject* dino = engine.CreateObject("Player");
        player = dino->AddComponent<Player>();
        // Player and gun are switched off while they are being built, before EndBuild, so neither
        // acts on its own in the frame that ends SetUp. A change of the gun's state seen in a test
        // then comes from the spell or from the test.
        player->SetEnabled(false);
        weapon = engine.CreateObject("Gun", dino)->AddComponent<WeaponController>();
        weapon->SetEnabled(false);
        engine.EndBuild();
        weapon->spell_1 = "Electro";
        weapon->spell_2 = "Laser";
        player->weapon = weapon;
        gm->player = player;

        engine.RunFrames(1);  // the pool builds its kinds
    }

    // The box is 1.6 high and its centre lies 0.8 above the position, so y marks the feet: at -0.7
    // the enemy covers -0.7 to 0.9. With listed set to false the enemy has a collider but is
    // absent from gm->enemyArr, which suits tests of contact alone.
    TargetEnemy* AddEnemy(float x, float y = -0.7f, bool listed = true) {
        GameObject* go = engine.CreateObject("Enemy");
        go->tag = "Enemy";
        go->transform.SetPosition({x, y, 20});
        go->AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 1.6f}, engine::Vec2{0, 0.8f});
        auto* enemy = go->AddComponent<TargetEnemy>();
        if (listed) gm->enemyArr.push_back(enemy);
        return enemy;
    }

    // The pool keeps the objects of one kind under a common parent, used and idle alike, so those
    // that are active are the effects showing right now.
    std::vector<GameObject*> ActiveEffects(PooledObjectType kind) {
        std::vector<GameObject*> out;
        for (GameObject* child : pool->_poolMasters.at(kind)->transform.children())
            if (child->activeSelf()) out.push_back(child);
        return out;
    }

    engine::Engine engine;
    GameManager* gm = nullptr;
    ObjectPooler* pool = nullptr;
    Player* player = nullptr;
    WeaponController* weapon = nullptr;
};

TEST_F(SpellsTest, ElectroShocksFourEnemiesThreeTimesThenHandsTheGunBack) {
    GameObject* field = engine.Instantiate(content::SpellElectroPrefab(), Vec3{0, 0, 0});
    std::vector<TargetEnemy*> enemies;
    for (float x : {0.5f, 1.5f, 2.5f, 3.5f}) enemies.push_back(AddEnemy(x));
    // Set by hand to a state other than the expected one, so that NormalAttack at the end proves
    // the spell gave the gun back.
    weapon->state = WeaponState::Spell;

    field->GetComponent<SpellElectro>()->Activate(7);
    engine.RunFor(2);

    for (TargetEnemy* enemy : enemies) {
        EXPECT_EQ(enemy->hits, (std::vector<float>{7, 7, 7}));
        EXPECT_EQ(enemy->punches, 0);
    }
    EXPECT_FALSE(field->activeSelf());
    EXPECT_EQ(weapon->state, WeaponState::NormalAttack);
    // Four enemies, three shocks, 7 damage: 84, credited to slot 1 because that slot holds
    // "Electro".
    EXPECT_EQ(gm->stat_spell_1, 4 * 3 * 7);
}

TEST_F(SpellsTest, LaserWithoutEnemiesStaysAndSways) {
    gm->camPosX = 3;
    GameObject* beam = engine.Instantiate(content::SpellLaserPrefab());
    auto* laser = beam->GetComponent<SpellLaser>();
    laser->Init(5);
    engine.RunFrames(21);  // a new object's first fixed step comes in its second frame

    // The beam starts one unit ahead of the camera, 3 + 1 = 4. posX is the centre and stays there;
    // the sway is added to the drawn position alone.
    EXPECT_FLOAT_EQ(laser->posX, 4);
    // 21 frames hold 20 steps, and the angle grows by 0.1 in each: 4 + sin(2) is about 4.909.
    EXPECT_NEAR(beam->transform.position().x, 4 + std::sin(20 * 0.1f), 1e-4f);
    EXPECT_FLOAT_EQ(beam->transform.position().y, -2.36f);
}

TEST_F(SpellsTest, LaserFollowsTheFirstEnemyOfTheListNotTheNearest) {
    // The farther enemy goes into the list first on purpose. A beam that chose the nearest would
    // settle near 6.
    AddEnemy(20);
    AddEnemy(6);
    auto* laser = engine.Instantiate(content::SpellLaserPrefab())->GetComponent<SpellLaser>();
    laser->Init(5);  // starts at x 1
    engine.RunFrames(101);

    // Each step closes 5% of the distance left. From 1 to 20 that is 19 units, and after 100 steps
    // 19 x 0.95^100, about 0.11, remains, so posX is near 19.89.
    EXPECT_NEAR(laser->posX, 20 - 19 * std::pow(0.95f, 100), 1e-3f);
}

// The gun's own clip ends the laser's spell; the beam leaves the gun's state alone (the cast and a
// later action are in WeaponControllerTest).
TEST_F(SpellsTest, LaserBurnsTwelveTimesClosesAndGoesWithoutTouchingTheGun) {
    gm->camPosX = 3;
    TargetEnemy* enemy = AddEnemy(4);
    weapon->state = WeaponState::NormalAttack;
    GameObject* beam = engine.Instantiate(content::SpellLaserPrefab());
    beam->GetComponent<SpellLaser>()->Init(5);

    // The phases end at 1.5, 5 and 6.5 s. Looking at 6.4 and again at 6.6 s shows the beam still
    // there during the closing and gone right after it, with no thirteenth burn.
    engine.RunFor(6.4);  // open 1.5 s, burn until 5 s, close over 1.5 s
    EXPECT_EQ(enemy->hits.size(), 12u);
    EXPECT_NE(engine.Find("SpellLaser"), nullptr);
    engine.RunFor(0.2);
    // 12 x 5 = 60, credited to slot 2 because that slot holds "Laser".
    EXPECT_EQ(gm->stat_spell_2, 12 * 5);
    EXPECT_TRUE(engine.Find("SpellLaser") == nullptr);
    EXPECT_EQ(weapon->state, WeaponState::NormalAttack);
    EXPECT_FALSE(weapon->IsRoutineRunning("NormalAttack"));  // nothing started the gun
}

TEST_F(SpellsTest, SpikeDivesAtTheNearestEnemyOrTenAhead) {
    struct Case {
        float enemyAhead;
        float minLanding, maxLanding;  // x ahead of the start
    };
    // An enemy 25 ahead is too far, so the spike lands exactly 10 ahead, at x 12. One 15 ahead
    // stands at 17 and is a valid aim; the landing point may then lie anywhere from 18 to 20.
    for (const Case& c : {Case{25, 10, 10}, Case{15, 16, 18}}) {
        SCOPED_TRACE(c.enemyAhead);
        const Vec3 start{2, 0.56f, 10};
        gm->enPos = start.x + c.enemyAhead;
        GameObject* go = engine.Instantiate(content::SpellSpikePrefab());
        go->GetComponent<SpellSpike>()->Init(start, 3.6f, 9);
        // The raw pointer must not be used after the spike destroys itself. The Ref can still be
        // asked, and the check below accepts both an empty reference and an object that is on its
        // way out.
        const engine::Ref<GameObject> spike(go);  // the spike destroys itself after the blast
        engine.RunFor(1.2);                       // 0.3 s wait, 0.3 s rise, 0.5 s dive

        // The blast is taken from the pool, so its position is a lasting record of where the spike
        // came down.
        const std::vector<GameObject*> blasts = ActiveEffects(PooledObjectType::ExplosionBlue);
        ASSERT_EQ(blasts.size(), 1u);
        const Vec3 landed = blasts[0]->transform.position();
        EXPECT_GE(landed.x - start.x, c.minLanding - 1e-3f);
        EXPECT_LE(landed.x - start.x, c.maxLanding + 1e-3f);
        EXPECT_NEAR(landed.y, -1.8f, 1e-4f);
        EXPECT_TRUE(!spike || spike->isDestroying());
        // Returned by hand, or the next case would count this blast together with its own.
        pool->Despawn(blasts[0]);
    }
}

TEST_F(SpellsTest, MegaBombLandsAfterFortyFiveStepsAndHitsTenOfEleven) {
    std::vector<TargetEnemy*> enemies;
    // Eleven enemies stand half a unit apart from -2.5 to 2.5, centred on the bomb's x of 0, so
    // that one more is in reach than it may hit.
    for (int i = 0; i < 11; ++i) enemies.push_back(AddEnemy(-2.5f + 0.5f * i));
    GameObject* go = engine.Instantiate(content::SpellMegaBombPrefab(), Vec3{0, 8.8f, 10});
    auto* bomb = go->GetComponent<SpellMegaBomb>();
    bomb->Init(40);

    // 45 frames are 44 steps, one short of the landing. The single frame after them makes the 45th
    // step, and the blows are expected in that same frame.
    engine.RunFrames(45);  // its first fixed step comes in the second frame
    EXPECT_FALSE(bomb->isFree);
    engine.RunFrames(1);
    EXPECT_TRUE(bomb->isFree);
    int hit = 0;
    for (TargetEnemy* enemy : enemies) hit += static_cast<int>(enemy->hits.size());
    EXPECT_EQ(hit, 10);

    engine.RunFor(2.1);
    EXPECT_TRUE(engine.Find("SpellMegaBomb") == nullptr);
}

TEST_F(SpellsTest, DroneHoldsFireWhileTheNearestEnemyIsTwelveAway) {
    auto* dron = engine.Instantiate(content::DronPrefab())->GetComponent<Dron>();
    dron->Init(3);  // starts at x -15; the dinosaur 1 unit right of it keeps it there
    player->transform().SetPosition({-14, -1, 10});
    // The enemy is at -3, exactly 12 from the drone at -15, which is already too far to fire.
    // numShot counts the shots left, so it stays at 15.
    gm->enPos = -15 + 12;
    engine.RunFor(2);

    EXPECT_EQ(dron->numShot, 15);
    EXPECT_TRUE(engine.FindObjectOfType<DronBullet>() == nullptr);
}

TEST_F(SpellsTest, DroneLeavesThreeTenthsOfASecondAfterItsFifteenthShot) {
    auto* dron = engine.Instantiate(content::DronPrefab())->GetComponent<Dron>();
    player->transform().SetPosition({-14, -1, 10});
    // Both positions are set before Init, since the first shot is fired inside it and needs a
    // target in range: -10 is 5 away from -15. That shot is why numShot is 14 straight after the
    // call.
    gm->enPos = -10;
    dron->Init(3);  // first shot at once, then one every 0.3 s
    EXPECT_EQ(dron->numShot, 14);

    // The other 14 shots take 14 x 0.3 = 4.2 s, which is 210 frames at 50 per second.
    engine.RunFrames(210);  // 4.2 s: the fifteenth shot
    EXPECT_EQ(dron->numShot, 0);
    // 14 frames are 0.28 s, still too early; the 15th completes the 0.3 s.
    engine.RunFrames(14);
    EXPECT_FALSE(dron->isLeaving);
    engine.RunFrames(1);
    EXPECT_TRUE(dron->isLeaving);
    engine.RunFor(2.1);
    EXPECT_TRUE(engine.Find("Dron") == nullptr);
}

TEST_F(SpellsTest, DroneBulletHurtsOnlyOneOfTwoEnemiesInItsWay) {
    // Both stand on the same spot, so either may be the one that is hit, and the check below adds
    // up their blows. They are not listed, so the bullet has to find them by contact.
    TargetEnemy* a = AddEnemy(3, -0.7f, false);
    TargetEnemy* b = AddEnemy(3, -0.7f, false);
    GameObject* go = engine.Instantiate(content::DronBulletPrefab());
    go->GetComponent<DronBullet>()->Init({0, 0, 0}, {10, -0.5f, 0}, 6, 0);  // flies level at y 0
    engine.RunFor(0.3);

    EXPECT_EQ(a->hits.size() + b->hits.size(), 1u);
    EXPECT_EQ(ActiveEffects(PooledObjectType::LaserEffect).size(), 1u);
    EXPECT_TRUE(engine.FindObjectOfType<DronBullet>() == nullptr);
}

TEST_F(SpellsTest, DroneBulletThatMissesIsFreedBelowTheGroundLine) {
    GameObject* go = engine.Instantiate(content::DronBulletPrefab());
    auto* bullet = go->GetComponent<DronBullet>();
    bullet->Init({0, 0, 0}, {3, -3.5f, 0}, 6, 0);  // straight down and right
    float lastY = 0;
    // The search comes before the position is read, so go is not touched once the bullet is gone.
    // The limit of 100 frames, 2 s, ends the loop if it is never freed.
    for (int i = 0; i < 100 && engine.FindObjectOfType<DronBullet>(); ++i) {
        lastY = go->transform.position().y;
        engine.RunFrames(1);
    }

    EXPECT_TRUE(engine.FindObjectOfType<DronBullet>() == nullptr);
    EXPECT_GE(lastY, -2.3f);  // still flying above the line
    const std::vector<GameObject*> effects = ActiveEffects(PooledObjectType::LaserEffect);
    ASSERT_EQ(effects.size(), 1u);
    // With the last position seen still above the line, an effect below it shows that the bullet
    // went off on the first step that crossed.
    EXPECT_LT(effects[0]->transform.position().y, -2.3f);
}

}  // namespace
