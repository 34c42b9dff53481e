#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayerFixture.hpp"
#include "content/SpellTemplates.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Renderer2D.hpp"
#include "engine/UI.hpp"
#include "player/ActionBtnBase.hpp"
#include "player/BulletBase.hpp"
#include "player/Garpun.hpp"
#include "player/SpellLaser.hpp"
#include "player/WeaponController.hpp"
#include "pool/ObjectPooler.hpp"
#include "support/TestSupport.hpp"

using namespace engine;
using player_test::PlayerWorld;

namespace {

// What the pool handed out: when, which kind, where, and the object (to read the damage later).
struct Spawned {
    // Engine time in seconds since the engine began, not since the test's own starting point;
    // ShotTimes does the subtraction.
    double time;
    PooledObjectType type;
    Vec3 pos;
    Ref<BulletBase> bullet;  // null for bombs
};
// The pool creates the probes from templates, so they have no link to the fixture and reach its
// list through this pointer. They use it unchecked, so it must be set before the first shot.
std::vector<Spawned>* g_spawns = nullptr;

// A shot that stays where it was fired and notes its spawn.
class ProbeBullet final : public BulletBase {
public:
    void InitObject() override {}
    void OnObjectSpawn() override {
        // The position is taken at the moment of the spawn, so it is the place the gun fired from.
        g_spawns->push_back({engine().time(), GetPoolType(), transform().position(), this});
    }
    // With this step and the contact handler below empty, a probe neither flies nor hurts anyone,
    // and the gun alone decides what the tests see.
    void FixedUpdate() override {}
    void OnTriggerEnter2D(Collider2D&) override {}
};

// A bomb that only notes its spawn.
class ProbeBomb final : public Component, public IPooledObject {
public:
    const char* TypeName() const override { return "ProbeBomb"; }
    PooledObjectType GetPoolType() const override { return type; }
    void SetPoolType(PooledObjectType t) override { type = t; }
    void InitObject() override {}
    void OnObjectSpawn() override {
        // The last member stays an empty reference, because this probe is not a BulletBase and has
        // no power to read.
        g_spawns->push_back({engine().time(), type, transform().position(), {}});
    }
    void OnObjectDespawn() override {}
    void Despawn() override {}
    // Kept here because the probe implements the pool interface directly, without a base class
    // that stores the kind.
    PooledObjectType type = PooledObjectType::GunBomb;
};

// A pool template: one object called `name` carrying a T.
template <class T>
Prefab ProbeOf(const std::string& name) {
    // The name is captured by value: the pool calls this function later, when the caller's string
    // may be gone.
    return {name, [name](Engine& e) {
                GameObject* go = e.CreateObject(name);
                go->AddComponent<T>();
                return go;
            }};
}

// A stand-in for a spell template: an empty object tagged "Marker" named after the spell.
Prefab Marker(const std::string& name) {
    // The object carries no script, so it cannot hurt anyone or end a spell. Any return to normal
    // fire seen with a marker is the gun's own doing.
    return {name, [name](Engine& e) {
                GameObject* go = e.CreateObject(name);
                go->tag = "Marker";
                return go;
            }};
}

class WeaponControllerTest : public PlayerWorld {
protected:
    void SetUp() override {
        // The base set-up comes first, since the lines below use the engine and the game state.
        // The dinosaur is left to Arm, so a test can still change levels or god mode before the
        // gun reads them.
        PlayerWorld::SetUp();
        g_spawns = &spawns;
        auto* pool = engine.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
        for (PooledObjectType t :
             {PooledObjectType::Bullet, PooledObjectType::Plasma, PooledObjectType::Laser,
              PooledObjectType::Rocket, PooledObjectType::SpellBullet})
            pool->Pool.push_back({t, ProbeOf<ProbeBullet>("Probe"), 2});
        pool->Pool.push_back({PooledObjectType::GunBomb, ProbeOf<ProbeBomb>("ProbeBomb"), 2});
        // Level 0 is the first learned level; -1 would mean not learned and leave the spells
        // without power.
        gm->spell_levels_arr.fill(0);
    }
    // The list belongs to the fixture, so the pointer is cleared before the list is destroyed.
    void TearDown() override { g_spawns = nullptr; }

    // The dinosaur with weapon `id`, held in place (no walking, no drift of the gun), the spell
    // templates replaced by markers.
    WeaponController* Arm(int id) {
        // Must be set before Spawn, because the gun chooses its kind, slots and buttons from it
        // while being set up.
        gm->weapon_id = id;
        Spawn();
        player->speedX = 0;
        gun = player->weapon.get();
        // The height to aim for becomes the gun's present height. The muzzle then stays in place
        // and can be compared with shots fired earlier.
        gm->enHeight = gun->transform().position().y;
        // Replaced after Spawn, so that the markers are what a later cast finds.
        gun->dronPrefab = Marker("Dron");
        gun->laserPrefab = Marker("Laser");
        gun->megaBombPrefab = Marker("MegaBomb");
        gun->spikePrefab = Marker("Spike");
        return gun;
    }

    // Times are absolute, so callers subtract their own start. Clips are logged as "s" and the
    // number: sound 13 is "s13".
    std::vector<double> SoundTimes(int n) {
        std::vector<double> out;
        for (const AudioEvent& e : engine.Sys<AudioSystem>().Events())
            if (e.action == "Play" && e.clip == "s" + std::to_string(n)) out.push_back(e.time);
        return out;
    }
    std::vector<GameObject*> Markers(const std::string& name) {
        std::vector<GameObject*> out;
        for (GameObject* go : engine.FindGameObjectsWithTag("Marker"))
            if (go->name == name) out.push_back(go);
        return out;
    }
    // Spawn times of a kind from `since` on, in seconds after it.
    std::vector<double> ShotTimes(PooledObjectType type, double since) {
        std::vector<double> out;
        // Frame times are sums of small steps. The margin keeps a shot fired in the very frame of
        // since from being lost to rounding.
        for (const Spawned& s : spawns)
            if (s.type == type && s.time >= since - 1e-9) out.push_back(s.time - since);
        return out;
    }
    void ExpectTimes(const std::vector<double>& got, const std::vector<double>& want) {
        // A failed ASSERT leaves this helper but not the calling test; it keeps the loop from
        // reading past the shorter list.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
    }
    // Runs until `seconds` after `since`.
    void RunUntil(double since, double seconds) {
        while (engine.time() < since + seconds - 1e-9) engine.RunFrames(1);
    }
    // Normal fire, then `action` queued; the next frame starts it. Returns that frame's time.
    double Cast(const char* action) {
        // Normal fire has to be on, or the action would stay in the queue. It opens with a reload
        // pause, so no ordinary shot falls before the action starts in the next frame.
        gun->To_Normal_Attack();
        gun->AddSpell(action);
        engine.RunFrames(1);
        return engine.time();
    }

    std::vector<Spawned> spawns;
    // Empty until Arm has run, and borrowed from the player afterwards.
    WeaponController* gun = nullptr;
};

// The fixture of a table of cases of type Case.
template <class Case>
class WeaponControllerWith : public WeaponControllerTest, public ::testing::WithParamInterface<Case> {};

// ------------------------------------------------------------------ set-up by weapon

struct WeaponCase {
    const char* name;
    // Counted from 0, while the sprite files count from 1: id 18 shows "Guns/Gun_19".
    int id;
    int kind;
    PooledObjectType bullet;
    int sound, shots;
    // The pause before a full burst in seconds, not the gap between two shots of a burst.
    float delay;
    int power;
    // "no" marks a slot without a spell.
    const char *spell1, *spell2;
    const char *icon3, *icon4;  // "" = the slot's button is hidden
};
// GoogleTest calls this to print a parameter; without it a failure would show the raw bytes of the
// struct.
void PrintTo(const WeaponCase& c, std::ostream* os) {
    *os << c.name;
}

using WeaponControllerById = WeaponControllerWith<WeaponCase>;

TEST_P(WeaponControllerById, TheWeaponIdDecidesKindBurstSlotsAndButtons) {
    const WeaponCase& c = GetParam();
    auto& res = engine.Sys<Resources>();
    Arm(c.id);
    EXPECT_EQ(gun->typeWeapon, c.kind);
    EXPECT_EQ(gun->bullet_type, c.bullet);
    EXPECT_EQ(gun->idSound, c.sound);
    EXPECT_EQ(gun->maxShot, c.shots);
    EXPECT_FLOAT_EQ(gun->shotDelay, c.delay);
    EXPECT_EQ(gun->gunPower, c.power);
    EXPECT_EQ(gun->spell_1, c.spell1);
    EXPECT_EQ(gun->spell_2, c.spell2);
    EXPECT_EQ(gun->gunSprite->sprite, res.LoadSprite("Guns/Gun_" + std::to_string(c.id + 1)));

    EXPECT_EQ(gun->btn_2->iconOn->sprite, res.LoadSprite("Icon_Spell/BtnSpellOn0002"));
    EXPECT_FLOAT_EQ(gun->btn_2->maxTime, 15);
    // Each slot's button is paired with its expected icon number, so one loop serves both.
    const std::pair<ActionBtnBase*, const char*> slots[] = {{gun->btn_3.get(), c.icon3},
                                                            {gun->btn_4.get(), c.icon4}};
    // The reload depends on the slot and not on the spell: 20 s for slot 1 and 30 s for slot 2,
    // against 15 s for the speed attack.
    const float reloads[] = {20, 30};
    for (int k = 0; k < 2; ++k) {
        auto [btn, icon] = slots[k];
        const std::string num = icon;
        EXPECT_EQ(btn->gameObject().activeSelf(), !num.empty()) << k;
        // A hidden button has no expected icon or reload, so the remaining checks are passed over.
        if (num.empty()) continue;
        EXPECT_EQ(btn->iconOn->sprite, res.LoadSprite("Icon_Spell/BtnSpellOn" + num)) << k;
        EXPECT_EQ(btn->iconOff->sprite, res.LoadSprite("Icon_Spell/BtnSpellOff" + num)) << k;
        EXPECT_FLOAT_EQ(btn->maxTime, reloads[k]) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WeaponController, WeaponControllerById,
    ::testing::Values(
        WeaponCase{"Gun0_NoSpells", 0, 1, PooledObjectType::Bullet, 3, 4, 1.0f, 2, "no", "no", "", ""},
        WeaponCase{"Gun6_Drone", 6, 3, PooledObjectType::Laser, 6, 3, 2.0f, 18, "Dron", "no", "0007", ""},
        WeaponCase{"Gun18_DroneAndLaser", 18, 3, PooledObjectType::Laser, 6, 3, 2.0f, 115, "Dron", "Laser",
                   "0007", "0008"},
        WeaponCase{"Gun13_ElectroAndSpike", 13, 2, PooledObjectType::Plasma, 4, 2, 1.5f, 70, "Electro",
                   "PlasmaSpike", "0005", "0006"},
        WeaponCase{"Gun11_FireAndMegaBomb", 11, 4, PooledObjectType::Rocket, 11, 1, 2.5f, 130, "Fire",
                   "MegaBomb", "0009", "0010"}),
    test_support::CaseName());

TEST_F(WeaponControllerTest, EveryGunKindHasItsOwnLook) {
    auto& res = engine.Sys<Resources>();
    Arm(0);
    std::vector<std::shared_ptr<Sprite>> looks;
    for (int n = 1; n <= 20; ++n) {
        auto s = res.LoadSprite("Guns/Gun_" + std::to_string(n));
        // Stops at a sprite that did not load, since its texture is read further down.
        ASSERT_NE(s, nullptr) << n;
        looks.push_back(s);
    }
    // The sprites of guns 2, 3 and 4 are compared with that of gun 1 by texture, so the same
    // picture under another sprite object would not pass.
    for (int n = 1; n < 4; ++n) EXPECT_NE(looks[0]->texture(), looks[n]->texture());
}

struct SpellPowerCase {
    const char* name;
    // Index into the bite table, given to every spell alike; -1 stands for not learned.
    int level;
    bool god;
    // Speed, harpoon and electro take the table value B as it is, the bomb twice and the mega bomb
    // five times: with B = 137 that is 137, 274 and 685. gunPower does not follow the spell level
    // and stays 2 in both learned cases.
    int speed, garpun, bomb, electro, spike, dron, laser, fire, mega, gunPower;
};
void PrintTo(const SpellPowerCase& c, std::ostream* os) {
    *os << c.name;
}

using WeaponControllerSpellPower = WeaponControllerWith<SpellPowerCase>;

TEST_P(WeaponControllerSpellPower, SpellDamageComesFromTheBiteTableAtTheSpellLevelCutTowardZero) {
    const SpellPowerCase& c = GetParam();
    // Levels and god mode go in before Arm, because the gun works out its powers while it is being
    // set up.
    gm->spell_levels_arr.fill(c.level);
    gm->isGod = c.god;
    Arm(0);
    EXPECT_EQ(gun->powerSpeedSpell, c.speed);
    EXPECT_EQ(gun->garpunPower, c.garpun);
    EXPECT_EQ(gun->bombPower, c.bomb);
    EXPECT_EQ(gun->electroPower, c.electro);
    EXPECT_EQ(gun->spikePower, c.spike);
    EXPECT_EQ(gun->dronPower, c.dron);
    EXPECT_EQ(gun->laserPower, c.laser);
    EXPECT_EQ(gun->firePower, c.fire);
    EXPECT_EQ(gun->megaPower, c.mega);
    // God mode multiplies the gun's 2 by 1000, while the unlearned spells beside it stay at 0.
    EXPECT_EQ(gun->gunPower, c.gunPower);
}

INSTANTIATE_TEST_SUITE_P(
    WeaponController, WeaponControllerSpellPower,
    ::testing::Values(
        // B[0] = 10: 10 x 0.7 = 7, 10 / 2.4 = 4.17, 10 / 2.5 = 4.
        SpellPowerCase{"Level0", 0, false, 10, 10, 20, 10, 15, 7, 4, 4, 50, 2},
        // B[13] = 137: 205.5, 95.9, 57.08 and 54.8 are cut.
        SpellPowerCase{"Level13", 13, false, 137, 137, 274, 137, 205, 95, 57, 54, 685, 2},
        // Not learned: nothing is worked out. God mode scales the gun only.
        SpellPowerCase{"NotLearnedInGodMode", -1, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2000}),
    test_support::CaseName());

TEST_F(WeaponControllerTest, SlotOfNamesTheSlotOfASpellOnTheEquippedGun) {
    Arm(18);
    EXPECT_EQ(gun->SlotOf("Dron"), 1);
    EXPECT_EQ(gun->SlotOf("Laser"), 2);
    // A real spell that this gun does not carry gives 0, just as the word for an empty slot does.
    EXPECT_EQ(gun->SlotOf("Garpun"), 0);
    EXPECT_EQ(gun->SlotOf("no"), 0);
}

// ------------------------------------------------------------------ normal fire

TEST_F(WeaponControllerTest, BurstsStartWithTheReloadPauseAndFireFromTheMuzzle) {
    Arm(0);  // 4 shots, 1.0 s pause, 2 damage
    const double t0 = engine.time();
    gun->To_Normal_Attack();
    EXPECT_EQ(gun->state, WeaponState::NormalAttack);
    RunUntil(t0, 3.45);  // the last recoil is over, the next shot not yet due
    ExpectTimes(ShotTimes(PooledObjectType::Bullet, t0), {1.0, 1.3, 1.6, 1.9, 3.2});
    std::vector<double> reloads = SoundTimes(13);
    for (double& t : reloads) t -= t0;
    ExpectTimes(reloads, {0, 2.2});
    EXPECT_EQ(SoundTimes(3).size(), 5u);
    const Vec3 muzzle = gun->shotPoint->transform.position();
    for (const Spawned& s : spawns) {
        EXPECT_NEAR(s.pos.x, muzzle.x, 1e-4);
        EXPECT_NEAR(s.pos.y, muzzle.y, 1e-4);
        EXPECT_EQ(s.bullet->power, 2);
    }
    EXPECT_EQ(gun->gunAnimation->CurrentState(), "GunShot");
}

TEST_F(WeaponControllerTest, AStoppedBurstGoesOnWithTheShotsItHadLeft) {
    Arm(0);
    const double t0 = engine.time();
    gun->To_Normal_Attack();
    RunUntil(t0, 1.4);  // two of four shots out
    gun->Stop();
    EXPECT_EQ(gun->state, WeaponState::Stop);
    EXPECT_EQ(gun->curShot, 2);
    RunUntil(t0, 5);
    EXPECT_EQ(spawns.size(), 2u);

    const double t1 = engine.time();
    gun->To_Normal_Attack();
    RunUntil(t1, 0.65);
    ExpectTimes(ShotTimes(PooledObjectType::Bullet, t1), {0, 0.3});
    EXPECT_NEAR(SoundTimes(13).back() - t1, 0.6, 1e-6);  // the burst is spent: reload
}

TEST_F(WeaponControllerTest, ASecondToNormalAttackDoesNotDoubleTheRateOfFire) {
    Arm(0);
    const double t0 = engine.time();
    gun->To_Normal_Attack();
    engine.RunFrames(3);
    // The call comes during the first pause. The times match those of a single call, so it neither
    // adds a second stream of shots nor begins the pause again.
    gun->To_Normal_Attack();
    RunUntil(t0, 2.0);
    ExpectTimes(ShotTimes(PooledObjectType::Bullet, t0), {1.0, 1.3, 1.6, 1.9});
}

// ------------------------------------------------------------------ the queue

TEST_F(WeaponControllerTest, SpeedAttackThenSlot1RunOneAfterTheOtherWithOneNormalStepBetween) {
    Arm(4);  // harpoon in slot 1
    gun->To_Normal_Attack();
    gun->btn_2->Action();
    engine.RunFrames(1);
    const double t1 = engine.time();
    EXPECT_EQ(gun->state, WeaponState::Spell);
    EXPECT_TRUE(gun->btn_2->IsRoutineRunning("MyTimer"));
    engine.RunFrames(2);
    gun->btn_3->Action();
    EXPECT_EQ(gun->spellArr, std::vector<std::string>{"Spell_1"});

    RunUntil(t1, 1.0);
    ExpectTimes(ShotTimes(PooledObjectType::SpellBullet, t1), {0, .1, .2, .3, .4, .5, .6, .7, .8, .9});
    ExpectTimes(ShotTimes(PooledObjectType::Bullet, t1), {1.0});  // the one normal step
    EXPECT_EQ(gun->state, WeaponState::NormalAttack);
    EXPECT_FALSE(gun->garpun->gameObject().activeInHierarchy());
    for (const Spawned& s : spawns)
        EXPECT_EQ(s.bullet->power, s.type == PooledObjectType::SpellBullet ? 10 : 6);

    engine.RunFrames(1);
    EXPECT_EQ(gun->state, WeaponState::Spell);
    EXPECT_TRUE(gun->garpun->gameObject().activeInHierarchy());
    EXPECT_TRUE(gun->btn_3->IsRoutineRunning("MyTimer"));
    EXPECT_TRUE(gun->spellArr.empty());
    EXPECT_EQ(ShotTimes(PooledObjectType::Bullet, t1).size(), 1u);
}

TEST_F(WeaponControllerTest, APressWaitsLockedAndEmptyUntilItsActionStarts) {
    Arm(0);
    ActionBtnBase& btn = *gun->btn_2;
    // The press locks the button and empties its icon at once, although the gun has not been
    // started yet.
    btn.Action();
    btn.Action();  // locked: nothing more is queued
    EXPECT_EQ(gun->spellArr, std::vector<std::string>{"SpeedAttack"});
    engine.RunFor(3);  // the gun is stopped: the request waits
    EXPECT_EQ(gun->spellArr.size(), 1u);
    EXPECT_FALSE(btn.isAvaliable);
    EXPECT_FLOAT_EQ(btn.iconOn->fillAmount, 0);
    EXPECT_FALSE(btn.IsRoutineRunning("MyTimer"));

    gun->To_Normal_Attack();
    engine.RunFrames(1);
    const double start = engine.time();
    EXPECT_TRUE(btn.IsRoutineRunning("MyTimer"));
    while (!btn.isAvaliable && engine.time() < start + 20) engine.RunFrames(1);
    // The 15 s run from the start of the action; the three seconds of waiting do not count. The
    // loop's limit of 20 s keeps a stuck button from hanging the test.
    EXPECT_NEAR(engine.time() - start, 15, 1e-6);
}

TEST_F(WeaponControllerTest, TheKeys2To4PressTheSpeedAndSlotButtons) {
    Arm(8);
    const std::pair<const char*, const char*> buttons[] = {
        {"2", "SpeedAttack"}, {"3", "Spell_1"}, {"4", "Spell_2"}};
    std::vector<std::string> expected;
    for (auto [key, action] : buttons) {
        // Each button's object is named after the action it queues, so one string finds the button
        // and checks the request.
        GameObject* go = canvas->transform.Find(action);
        ASSERT_NE(go, nullptr) << action;
        auto* btn = go->GetComponent<ActionBtnBase>();
        EXPECT_EQ(btn->btnTag, action);
        EXPECT_EQ(btn->keyLabel->text, key);
        engine.input().QueueKeyDown(key);
        engine.RunFrames(1);
        expected.push_back(action);
        // The gun is stopped, so nothing leaves the queue and the requests pile up in the order of
        // the keys.
        EXPECT_EQ(gun->spellArr, expected);
    }
}

TEST_F(WeaponControllerTest, AnUnknownActionLeavesNormalFireOffUntilTheNextReturn) {
    Arm(0);
    Cast("Nonsense");
    EXPECT_EQ(gun->state, WeaponState::Spell);
    EXPECT_TRUE(gun->spellArr.empty());
    engine.RunFor(5);
    EXPECT_TRUE(spawns.empty());
}

// ------------------------------------------------------------------ spells with a timed return

struct TimedReturnCase {
    const char* name;
    int id;
    const char* action;
    const char* marker;
    // Counted from the frame in which the action starts, as Cast returns it.
    double back;  // seconds
    // True for a gun stopped 0.5 s into the wait, before its return is due.
    bool stop;
};
void PrintTo(const TimedReturnCase& c, std::ostream* os) {
    *os << c.name;
}

using WeaponControllerTimedReturn = WeaponControllerWith<TimedReturnCase>;

TEST_P(WeaponControllerTimedReturn, DroneAndMegaBombHandBackNormalFireAfterTheirDelayUnlessStopped) {
    const TimedReturnCase& c = GetParam();
    Arm(c.id);
    const double t1 = Cast(c.action);
    EXPECT_EQ(gun->state, WeaponState::Spell);
    ASSERT_EQ(Markers(c.marker).size(), 1u);
    if (std::string(c.marker) == "MegaBomb") {
        const Vec3 p = Markers(c.marker)[0]->transform.position();
        EXPECT_NEAR(p.x, player->transform().position().x + 6, 1e-4);
        EXPECT_NEAR(p.y, 8.8f, 1e-4);
        EXPECT_NEAR(p.z, 10, 1e-4);
    }
    if (c.stop) {
        RunUntil(t1, 0.5);
        gun->Stop();
        RunUntil(t1, c.back + 1);
        EXPECT_EQ(gun->state, WeaponState::Stop);  // a stopped gun does not start again by itself
    } else {
        RunUntil(t1, c.back - 0.02);
        EXPECT_EQ(gun->state, WeaponState::Spell);
        engine.RunFrames(1);
        EXPECT_EQ(gun->state, WeaponState::NormalAttack);
    }
}

INSTANTIATE_TEST_SUITE_P(WeaponController, WeaponControllerTimedReturn,
                         ::testing::Values(TimedReturnCase{"Drone", 6, "Spell_1", "Dron", 1.0, false},
                                           TimedReturnCase{"MegaBomb", 11, "Spell_2", "MegaBomb", 2.0, false},
                                           TimedReturnCase{"MegaBombStopped", 11, "Spell_2", "MegaBomb", 2.0,
                                                           true},
                                           TimedReturnCase{"DroneStopped", 6, "Spell_1", "Dron", 1.0, true}),
                         test_support::CaseName());

TEST_F(WeaponControllerTest, TheLaserAnimationCallsTheBeamThenEndsTheSpellUnlessStopped) {
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        Arm(18);
        const double t1 = Cast("Spell_2");
        EXPECT_EQ(gun->gunAnimation->CurrentState(), "GunLaser");
        if (stop) {
            RunUntil(t1, 0.2);
            gun->Stop();
            RunUntil(t1, 3);
            EXPECT_TRUE(Markers("Laser").empty());
            EXPECT_EQ(gun->state, WeaponState::Stop);
        } else {
            RunUntil(t1, 0.5);
            EXPECT_EQ(Markers("Laser").size(), 1u);
            EXPECT_EQ(SoundTimes(44).size(), 1u);
            EXPECT_EQ(gun->state, WeaponState::Spell);
            RunUntil(t1, 1.3);
            EXPECT_EQ(gun->state, WeaponState::NormalAttack);
        }
        for (GameObject* go : engine.FindGameObjectsWithTag("Marker")) engine.Destroy(go);
        engine.Destroy(&player->gameObject());
        engine.Destroy(canvas);
        engine.RunFrames(1);
        engine.Sys<AudioSystem>().ClearEvents();
    }
}

// The "GunLaser" clip alone ends the laser's spell state; the beam, still out for seconds after that,
// must not end a later action. Weapon 18: the beam is cast, a speed attack starts 6.5 s later, and the
// beam goes (about 6.9 s) in the middle of that volley; a drone queued meanwhile waits for the volley.
TEST_F(WeaponControllerTest, TheLaserBeamGoingDoesNotCutALaterSpeedAttack) {
    Arm(18);
    gun->laserPrefab = content::SpellLaserPrefab();  // the real beam
    const double cast = Cast("Spell_2");
    RunUntil(cast, 1.2);
    EXPECT_EQ(gun->state, WeaponState::NormalAttack);  // the clip has ended the spell
    const Ref<SpellLaser> beam(engine.FindObjectOfType<SpellLaser>());
    ASSERT_TRUE(beam);

    RunUntil(cast, 6.5);
    gun->AddSpell("SpeedAttack");
    engine.RunFrames(1);
    const double volley = engine.time();
    ASSERT_EQ(gun->state, WeaponState::Spell);
    gun->AddSpell("Spell_1");  // the drone

    RunUntil(volley, 1.0 - 0.02);  // the last frame before the volley's own return
    EXPECT_FALSE(beam) << "the beam should be gone within the volley";
    EXPECT_EQ(gun->state, WeaponState::Spell);
    EXPECT_TRUE(ShotTimes(PooledObjectType::Laser, volley).empty());
    EXPECT_TRUE(Markers("Dron").empty());
    EXPECT_EQ(gun->spellArr, std::vector<std::string>{"Spell_1"});

    engine.RunFrames(1);
    EXPECT_EQ(gun->state, WeaponState::NormalAttack);
    ExpectTimes(ShotTimes(PooledObjectType::SpellBullet, volley), {0, .1, .2, .3, .4, .5, .6, .7, .8, .9});
    for (double t : ShotTimes(PooledObjectType::Laser, volley)) EXPECT_NEAR(t, 1.0, 1e-6);
    engine.RunFrames(1);
    EXPECT_EQ(Markers("Dron").size(), 1u);
    EXPECT_EQ(gun->state, WeaponState::Spell);
}

struct VolleyCase {
    const char* name;
    int id;
    PooledObjectType type;  // GunBomb from the pool, or none for the spikes
    // Empty when the shots come from the pool and are read from the spawn list; otherwise the name
    // of the marker to count.
    const char* marker;
    // The number of throws and the sound that goes with each of them.
    int count, sound;
};
void PrintTo(const VolleyCase& c, std::ostream* os) {
    *os << c.name;
}

using WeaponControllerVolley = WeaponControllerWith<VolleyCase>;

TEST_P(WeaponControllerVolley, BombardmentThrowsFiveBombsAndSpikesRiseThreeTimes) {
    const VolleyCase& c = GetParam();
    Arm(c.id);
    const double t1 = Cast("Spell_2");
    RunUntil(t1, 0.2 * c.count - 0.02);
    EXPECT_EQ(gun->state, WeaponState::Spell);
    std::vector<double> want;
    for (int k = 0; k < c.count; ++k) want.push_back(0.2 * k);
    if (*c.marker) {
        EXPECT_EQ(Markers(c.marker).size(), static_cast<size_t>(c.count));
    } else {
        ExpectTimes(ShotTimes(c.type, t1), want);
    }
    std::vector<double> sounds = SoundTimes(c.sound);
    for (double& t : sounds) t -= t1;
    ExpectTimes(sounds, want);
    engine.RunFrames(1);
    EXPECT_EQ(gun->state, WeaponState::NormalAttack);
}

// The pool kind in the spike case is not read, because its marker is set.
INSTANTIATE_TEST_SUITE_P(WeaponController, WeaponControllerVolley,
                         ::testing::Values(VolleyCase{"Bombardment", 8, PooledObjectType::GunBomb, "", 5, 5},
                                           VolleyCase{"PlasmaSpikes", 9, PooledObjectType::PopCrit, "Spike",
                                                      3, 40}),
                         test_support::CaseName());

// ------------------------------------------------------------------ spells fixed to the gun

struct FixedSpellCase {
    const char* name;
    int id;
};
void PrintTo(const FixedSpellCase& c, std::ostream* os) {
    *os << c.name;
}

using WeaponControllerFixedSpell = WeaponControllerWith<FixedSpellCase>;

TEST_P(WeaponControllerFixedSpell, TheSpellsFixedToTheGunReachAnEnemyInFrontAndCountForSlot1) {
    Arm(GetParam().id);
    player_test::RecordingEnemy* enemy = AddEnemy(3.5f);
    gm->stat_spell_1 = 0;
    gun->To_Normal_Attack();
    gun->AddSpell("Spell_1");
    engine.RunFor(4);
    EXPECT_FALSE(enemy->hits.empty());
    EXPECT_GT(gm->stat_spell_1, 0);
    EXPECT_EQ(gun->state, WeaponState::NormalAttack);  // the spell handed normal fire back
}

INSTANTIATE_TEST_SUITE_P(WeaponController, WeaponControllerFixedSpell,
                         ::testing::Values(FixedSpellCase{"Garpun", 4}, FixedSpellCase{"Electro", 5},
                                           FixedSpellCase{"Fire", 7}),
                         test_support::CaseName());

}  // namespace
