/*
 * Fires pooled bullets, bombs and the harpoon at motionless targets and checks who is hurt, which
 * counter is credited and whether the projectile goes back to its pool. The fixture builds a small
 * battle of game manager, sound, level, pool, switched-off player and gun, and runs one frame so
 * that the pool is filled before a test draws from it. A test then places targets, spawns and
 * initialises a projectile, lets time pass and reads the targets' notes. Spell damage is credited
 * by the name in the gun's slots, so the bomb and harpoon tests fill a slot first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/LevelManager.hpp"
#include "content/EffectTemplates.hpp"
#include "content/ProjectileTemplates.hpp"
#include "content/SoundManagerPrefab.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "player/BulletBase.hpp"
#include "player/Garpun.hpp"
#include "player/GunBomb.hpp"
#include "player/Player.hpp"
#include "player/WeaponController.hpp"
#include "pool/ObjectPooler.hpp"
#include "support/StatePrinting.hpp"
#include "support/TestSupport.hpp"

using engine::Engine;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// An enemy that stands still and remembers the blows and the contacts it gets.
class HitTarget final : public EnemyBase {
public:
    std::vector<std::pair<float, float>> hits;  // (damage, punch)
    // Counts touches whether or not they hurt, so the harpoon test can tell a harmless pass from a
    // missed one.
    int contacts = 0;
    void Damage_Physical(float n, float p) override { hits.emplace_back(n, p); }
    void FixedUpdate() override {}
    void OnTriggerEnter2D(engine::Collider2D&) override { ++contacts; }
};

// The controller without its battle set-up, so only Shake is left to watch.
class QuietLevel final : public LevelManager {
public:
    void Start() override {}
    void Update() override {}
    void LateUpdate() override {}
};

// The order of SetUp matters: the pool needs its list of kinds before the first frame, and the gun
// must hang under the player and be linked to it before gm gets the player.
class ProjectilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        sound = engine.Instantiate(content::SoundManagerPrefab())->GetComponent<SoundManager>();
        level = engine.CreateObject("Main Camera")->AddComponent<QuietLevel>();
        gm->LM = level;
        pool = engine.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
        pool->Pool = content::BattlePoolEntries();
        // Appends the projectile kinds to the battle's own. Both sets must be in the list before
        // the frame at the end of SetUp, because that is when the pool builds them.
        for (PoolObjects& entry : content::ProjectilePoolEntries()) pool->Pool.push_back(std::move(entry));

        engine.BeginBuild();
        GameObject* dino = engine.CreateObject("Player");
        player = dino->AddComponent<Player>();
        // The player is there to be found through gm and to hold the gun; switched off, it does
        // not walk or bite during a test. The gun itself is left on here.
        player->SetEnabled(false);
        weapon = engine.CreateObject("Gun", dino)->AddComponent<WeaponController>();
        player->weapon = weapon;
        engine.EndBuild();
        gm->player = player;

        engine.RunFrames(1);  // the pool builds its kinds
    }

    // The tag and the trigger box are what a projectile can meet. The target is not put in
    // gm->enemyArr here, so these tests cover hits by contact or area, not by going through that
    // list.
    HitTarget* MakeTarget(Vec2 at, Vec2 size = {1, 2}) {
        GameObject* go = engine.CreateObject("Target");
        go->tag = "Enemy";
        go->transform.localPosition = {at.x, at.y, 0};
        go->AddComponent<engine::BoxCollider2D>(size)->isTrigger = true;
        return go->AddComponent<HitTarget>();
    }

    // True only when the object is in the pool of this very kind and is inactive. An object that
    // is missing from that pool gives false, so a shot that was never pooled there cannot pass as
    // returned.
    bool Idle(PooledObjectType kind, const GameObject* obj) const {
        for (const auto& ref : pool->PoolDictionary.at(kind))
            if (ref.get() == obj) return !obj->activeSelf();
        return false;
    }

    int PlaysOf(int soundNumber) { return test_support::PlaysOf(engine, *sound, soundNumber); }

    Engine engine;
    GameManager* gm = nullptr;
    SoundManager* sound = nullptr;
    QuietLevel* level = nullptr;
    ObjectPooler* pool = nullptr;
    Player* player = nullptr;
    WeaponController* weapon = nullptr;
};

TEST_F(ProjectilesTest, BulletHitsOnlyTheFirstOfTwoEnemiesAndGoesBack) {
    // Boxes one unit wide at 1 and 1.2 span 0.5 to 1.5 and 0.7 to 1.7. They overlap, so the bullet
    // meets both almost at once and has to stop counting after the first; stat_bullet would be 14
    // otherwise.
    HitTarget* first = MakeTarget({1, 0});
    HitTarget* second = MakeTarget({1.2f, 0});
    GameObject* shot = pool->SpawnFromPool(PooledObjectType::Bullet, {0.6f, 0, 0}, 0);
    shot->GetComponent<BulletBase>()->Init(7);

    engine.RunFor(0.1);

    ASSERT_EQ(first->hits.size(), 1u);
    EXPECT_FLOAT_EQ(first->hits[0].first, 7);
    EXPECT_TRUE(second->hits.empty());
    EXPECT_EQ(gm->stat_bullet, 7);
    EXPECT_TRUE(Idle(PooledObjectType::Bullet, shot));
}

TEST_F(ProjectilesTest, EveryBulletKindThatMissesFliesRightAndGoesBackAfterThreeSeconds) {
    for (PooledObjectType kind : {PooledObjectType::Bullet, PooledObjectType::Plasma, PooledObjectType::Laser,
                                  PooledObjectType::Rocket, PooledObjectType::SpellBullet}) {
        SCOPED_TRACE(PooledObjectTypeName(kind));
        // The height of 50 keeps the flight well away from the other objects. The same value is
        // checked later to show that the shot does not drop.
        GameObject* shot = pool->SpawnFromPool(kind, {0, 50, 0}, 0);
        shot->GetComponent<BulletBase>()->Init(1);
        // 2.9 s and then 0.2 s more enclose the three seconds of life without depending on the
        // exact frame of the return.
        engine.RunFor(2.9);
        EXPECT_TRUE(shot->activeSelf());
        EXPECT_GT(shot->transform.position().x, 5);
        EXPECT_FLOAT_EQ(shot->transform.position().y, 50);
        engine.RunFor(0.2);
        EXPECT_TRUE(Idle(kind, shot));
    }
}

TEST_F(ProjectilesTest, BombPeaksHalfWaySixUnitsUpAndExplodesAtTheTarget) {
    GameObject* bombObject = pool->SpawnFromPool(PooledObjectType::GunBomb, {0, 0, 0}, 0);
    bombObject->GetComponent<GunBomb>()->Init({0, 0, 0}, {6, 0, 0}, 10);

    Vec3 top{0, -100, 0};
    Vec3 last{};
    for (int frame = 0; frame < 60 && bombObject->activeSelf(); ++frame) {
        // The position is read before each frame, while the bomb is still active, so last holds
        // the final point of the flight and not wherever the object is after its return. Being one
        // frame behind the explosion is why x is allowed 0.15 of error.
        last = bombObject->transform.position();
        if (last.y > top.y) top = last;
        engine.RunFrames(1);
    }

    EXPECT_NEAR(top.x, 3, 0.15);
    EXPECT_NEAR(top.y, 6, 0.05);
    EXPECT_NEAR(last.x, 6, 0.15);
    // Start and target both have z 0, yet the bomb is expected to fly at z 1.
    EXPECT_FLOAT_EQ(last.z, 1);
    EXPECT_TRUE(Idle(PooledObjectType::GunBomb, bombObject));
    EXPECT_EQ(PlaysOf(15), 1);
    EXPECT_TRUE(level->isShake);
    EXPECT_FLOAT_EQ(level->ampletuda, 0.2f);
}

TEST_F(ProjectilesTest, BlastHurtsAtMostFiveOfSixEnemies) {
    std::vector<HitTarget*> targets;
    // All six stand within half a unit of each other from 6.0 to 6.5, around the point of impact,
    // so the limit of five decides who is spared and not the distance.
    for (int i = 0; i < 6; ++i) targets.push_back(MakeTarget({6 + 0.1f * i, 0}));
    GameObject* bombObject = pool->SpawnFromPool(PooledObjectType::GunBomb, {5, 0, 0}, 0);
    bombObject->GetComponent<GunBomb>()->Init({5, 0, 0}, {6, 0, 0}, 10);
    // The blast looks up the slot when it credits its damage, so naming it after Init is early
    // enough. Five blows of 10 give the 50 checked below.
    weapon->spell_2 = "Bombardir";

    engine.RunFor(1.0);

    int hurt = 0;
    for (HitTarget* t : targets) {
        for (auto [damage, punch] : t->hits) {
            EXPECT_FLOAT_EQ(damage, 10);
            EXPECT_FLOAT_EQ(punch, 0);
        }
        hurt += static_cast<int>(t->hits.size());
    }
    EXPECT_EQ(hurt, 5);
    EXPECT_EQ(gm->stat_spell_2, 50);
}

TEST_F(ProjectilesTest, HarpoonHurtsOnTheWayOutOnlyAndResumesFireAfterThreeThrows) {
    GameObject* mount = engine.Instantiate(content::GarpunPrefab(), &weapon->gameObject());
    // The ASSERT below stops the test if no harpoon is found, since everything after it uses this
    // pointer.
    auto* garpun = mount->GetComponentInChildren<Garpun>(true);
    ASSERT_NE(garpun, nullptr);
    HitTarget* target = MakeTarget({4, 0}, {2, 2});
    weapon->spell_1 = "Garpun";

    garpun->Activate(9);
    EXPECT_TRUE(garpun->gameObject().activeSelf());
    EXPECT_TRUE(garpun->mask->activeSelf());
    engine.RunFor(1.0);  // one throw and a bit: the gun is still busy
    EXPECT_NE(weapon->state, WeaponState::NormalAttack);
    engine.RunFor(2.0);

    // Each throw touches the target twice, going out and coming back, but hurts it on the way out
    // alone: 6 contacts, 3 blows, and 3 x 9 = 27 credited to slot 1.
    EXPECT_EQ(target->contacts, 6);  // out and back, three times
    ASSERT_EQ(target->hits.size(), 3u);
    for (auto [damage, punch] : target->hits) {
        EXPECT_FLOAT_EQ(damage, 9);
        EXPECT_FLOAT_EQ(punch, 0.3f);
    }
    EXPECT_EQ(gm->stat_spell_1, 27);
    EXPECT_FLOAT_EQ(level->ampletuda, 0.3f);
    EXPECT_EQ(PlaysOf(28), 3);
    EXPECT_EQ(weapon->state, WeaponState::NormalAttack);
    EXPECT_FALSE(garpun->gameObject().activeSelf());
    EXPECT_FALSE(garpun->mask->activeSelf());
}

}  // namespace
