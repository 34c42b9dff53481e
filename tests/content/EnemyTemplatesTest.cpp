// The enemy templates: the kinds table, what every regular template carries, and the bosses.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/EnemyKinds.hpp"
#include "content/EnemyTemplates.hpp"
#include "content/PlayerTemplate.hpp"
#include "enemies/Boss4gun.hpp"
#include "enemies/Boss_1.hpp"
#include "enemies/Boss_2.hpp"
#include "enemies/Boss_4.hpp"
#include "enemies/EnHp.hpp"
#include "enemies/En_13.hpp"
#include "enemies/En_14.hpp"
#include "enemies/En_16.hpp"
#include "enemies/EnemyBase.hpp"
#include "enemies/EnemyProjectiles.hpp"
#include "enemies/Enemy_Shooter.hpp"
#include "enemies/Enemy_Shooter_2.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/Particles.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Renderer2D.hpp"

namespace {

using content::EnemyBehaviour;
using content::KindOf;
using engine::Engine;
using engine::GameObject;

// The tests instantiate enemy prefabs by id and check the parts that their behaviours and the
// player's gun depend on. Ids run from 1 to 20 in four groups of five; the fifth of each group, 5,
// 10, 15 and 20, is a boss, and this list holds the sixteen others. Regular enemies are checked
// against the kinds table, bosses against a table of their own. No test runs a frame, so
// everything is seen in its starting state.
constexpr int kRegular[] = {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 19};

class EnemyTemplates : public ::testing::Test {
protected:
    void SetUp() override { engine::Debug::SetEcho(false); }
    // The new object belongs to the engine, and tests only borrow the pointer. Called without a
    // position, it leaves the enemy at the prefab's own place.
    GameObject* Make(int id) { return engine.Instantiate(content::EnemyPrefab(id)); }
    Engine engine;
};

// Walks the ids by group so that each map can be checked for at least one melee and one ranged
// enemy. It also ties the component on the prefab to the behaviour named in the table, so changing
// one without the other fails.
TEST_F(EnemyTemplates, EveryRegularIdHasItsTablesBehaviourAndEveryMapMixesMeleeAndRanged) {
    std::set<std::string> variants;
    for (int group = 0; group < 4; ++group) {
        bool melee = false, ranged = false;
        for (int type = 1; type <= 4; ++type) {
            // Group 2 with type 3 gives 5 * 2 + 3 = 13. Type stops at 4, which leaves out the
            // bosses.
            const int id = 5 * group + type;
            SCOPED_TRACE(id);
            GameObject* go = Make(id);
            ASSERT_NE(go, nullptr);
            auto* enemy = go->GetComponent<EnemyBase>();
            ASSERT_NE(enemy, nullptr);
            const EnemyBehaviour b = KindOf(id).behaviour;
            EXPECT_STREQ(enemy->TypeName(), content::BehaviourName(b));
            EXPECT_EQ(enemy->enemyId, id);
            (content::IsRanged(b) ? ranged : melee) = true;
            // Enemy_1 is the plain behaviour and isn't counted as a variant.
            if (b != EnemyBehaviour::Enemy_1) variants.insert(enemy->TypeName());
        }
        EXPECT_TRUE(melee) << "map " << group;
        EXPECT_TRUE(ranged) << "map " << group;
    }
    // The set must match exactly: a special behaviour that no regular enemy uses any more fails
    // here, and so does a new one that isn't listed.
    EXPECT_EQ(variants, (std::set<std::string>{"Enemy_Shooter", "Enemy_Shooter_2", "En_13", "En_14", "En_16",
                                               "En_17", "En_9"}));
    // The classes named after an id belong to it, and enemy 7 fires the aimed shot.
    const std::map<int, std::string> named = {{7, "Enemy_Shooter"}, {9, "En_9"},   {13, "En_13"},
                                              {14, "En_14"},        {16, "En_16"}, {17, "En_17"}};
    for (const auto& [id, name] : named)
        EXPECT_STREQ(content::BehaviourName(KindOf(id).behaviour), name.c_str());
}

// Covers what all regular enemies share. A new regular id belongs in `kRegular`, or this test
// won't see it.
TEST_F(EnemyTemplates, EveryRegularKindIsATriggerTaggedEnemyWithItsClipsABarAndTwoColours) {
    for (int id : kRegular) {
        SCOPED_TRACE(id);
        GameObject* go = Make(id);
        auto* enemy = go->GetComponent<EnemyBase>();
        EXPECT_EQ(go->tag, "Enemy");
        // The collider must be a trigger and must cover the gun's aiming point, or shots aimed at
        // the enemy could pass without touching it.
        auto* collider = go->GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger);
        // The gun aims 0.5 above the enemy's position: that point lies inside its collider.
        EXPECT_TRUE(collider->OverlapPoint({go->transform.position().x, go->transform.position().y + 0.5f}));
        EXPECT_NE(go->GetComponent<engine::SortingGroup>(), nullptr);
        auto* animator = go->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        const std::string prefix = "En_" + std::to_string(id);
        EXPECT_TRUE(animator->HasState(prefix + "_Wait"));
        // The kinds whose clips decide the attack have the attack clip; the others fire from routines.
        const EnemyBehaviour b = KindOf(id).behaviour;
        // The comparison below works both ways: a missing attack clip fails, and so does one on a
        // kind that should have none. En_13 counts as not clip driven because its attack state
        // sits on a separate weapon animator, not on the root one checked here.
        const bool clipDriven = b == EnemyBehaviour::Enemy_1 || b == EnemyBehaviour::En_14 ||
                                b == EnemyBehaviour::Enemy_Shooter || b == EnemyBehaviour::Enemy_Shooter_2;
        EXPECT_EQ(animator->HasState(prefix + "_Attack"), clipDriven);
        ASSERT_TRUE(enemy->hpLine);
        EXPECT_TRUE(enemy->hpLine->lineTransform);
        EXPECT_EQ(enemy->colorArr.size(), 2u);
        EXPECT_TRUE(go->transform.Find("Body")->GetComponent<engine::SpriteRenderer>()->sprite);
    }
    // Ids just outside 1 to 20 give an empty prefab instead of some default enemy.
    EXPECT_FALSE(content::EnemyPrefab(0));
    EXPECT_FALSE(content::EnemyPrefab(21));
}

TEST_F(EnemyTemplates, ShootersCarryTheirShotAndMuzzleAndTheSpecialKindsTheirParts) {
    // A shot's kind is told by its component, so the prefab is instantiated and searched:
    // BulletEn7 means aimed and BulletForward straight. A prefab that yields no object counts as
    // neither.
    auto aimed = [&](const engine::Prefab& p) {
        GameObject* shot = engine.Instantiate(p);
        return shot && shot->GetComponent<BulletEn7>() != nullptr;
    };
    auto straight = [&](const engine::Prefab& p) {
        GameObject* shot = engine.Instantiate(p);
        return shot && shot->GetComponent<BulletForward>() != nullptr;
    };
    auto* s7 = Make(7)->GetComponent<Enemy_Shooter>();
    EXPECT_TRUE(aimed(s7->shot));
    EXPECT_TRUE(s7->shotPoint);
    auto* s2 = Make(2)->GetComponent<Enemy_Shooter_2>();
    EXPECT_TRUE(straight(s2->shot));
    EXPECT_TRUE(s2->shotPoint);
    // En_9 and En_17 are fetched through Enemy_Shooter, the type they share with enemy 7. What
    // sets them apart here is the shot: 9 fires aimed, 17 straight.
    auto* s9 = Make(9)->GetComponent<Enemy_Shooter>();  // En_9: aimed
    EXPECT_TRUE(aimed(s9->shot));
    auto* s17 = Make(17)->GetComponent<Enemy_Shooter>();  // En_17: straight
    EXPECT_TRUE(straight(s17->shot));

    auto* tank = Make(13)->GetComponent<En_13>();
    EXPECT_TRUE(straight(tank->shot));
    ASSERT_TRUE(tank->weaponAnimator);
    EXPECT_TRUE(tank->weaponAnimator->HasState("En_13_Attack"));
    // Were both the same animator, playing the weapon's attack would also replace the body's
    // state.
    EXPECT_NE(tank->weaponAnimator, tank->animator);

    // The flamer and the bunker start in opposite states. The flamer's door is inactive and its
    // flame off, whereas the bunker's door is active and its gun hidden.
    auto* flamer = Make(14)->GetComponent<En_14>();
    ASSERT_TRUE(flamer->door);
    EXPECT_FALSE(flamer->door->activeSelf());
    ASSERT_TRUE(flamer->ps);
    EXPECT_FALSE(flamer->ps->isEmitting());

    auto* bunker = Make(16)->GetComponent<En_16>();
    EXPECT_TRUE(straight(bunker->shot));
    ASSERT_TRUE(bunker->door && bunker->gun);
    EXPECT_TRUE(bunker->door->activeSelf());
    EXPECT_FALSE(bunker->gun->activeSelf());
}

TEST_F(EnemyTemplates, StraightShotsLeaveAtAHeightTheDinosaursBodyCoversFromEveryLine) {
    // Straight shots keep their height: from each depth line they must cross the dinosaur's body.
    GameObject* dino = engine.Instantiate(content::PlayerPrefab(), {0, -1, 10});
    // Read once for all enemies, as no frame runs and the dinosaur stays where it was placed.
    const engine::Rect body = dino->GetComponent<engine::BoxCollider2D>()->bounds();
    for (int id : {2, 13, 16, 17}) {
        for (int line = 0; line < 3; ++line) {
            SCOPED_TRACE(std::to_string(id) + " on line " + std::to_string(line));
            // The lines lie at y -0.3, -0.7 and -1.1. A muzzle at a fixed height above its enemy
            // therefore shifts by 0.8 in all, and with the 0.1 margins below the dinosaur's body
            // must be more than 1.0 tall for it to fit on every line.
            GameObject* go = engine.Instantiate(content::EnemyPrefab(id), {20, line * -0.4f - 0.3f, 20});
            auto* enemy = go->GetComponent<EnemyBase>();
            engine::GameObject* muzzle = nullptr;
            // The muzzle field belongs to two different shooter types, so both are tried. An id
            // added to the list must be one of them, or the assert below stops the test.
            if (auto* s2 = dynamic_cast<Enemy_Shooter_2*>(enemy)) muzzle = s2->shotPoint.get();
            if (auto* s1 = dynamic_cast<Enemy_Shooter*>(enemy)) muzzle = s1->shotPoint.get();
            ASSERT_NE(muzzle, nullptr);
            const float y = muzzle->transform.position().y;
            EXPECT_GT(y, body.y + 0.1f);
            EXPECT_LT(y, body.y + body.h - 0.1f);
        }
    }
}

TEST_F(EnemyTemplates, EachKindLooksAndSoundsItsOwn) {
    // Both sets exist to expose duplicates: a repeated sound fails at its insert, a repeated
    // picture leaves the set smaller than the list.
    std::set<int> sounds;
    std::set<std::string> pictures;
    for (int id : kRegular) {
        SCOPED_TRACE(id);
        auto* enemy = Make(id)->GetComponent<EnemyBase>();
        const EnemyBehaviour b = KindOf(id).behaviour;
        // Enemy 9 fires silently and enemy 16 always sounds the laser: their own sound is unused.
        if (b != EnemyBehaviour::En_9 && b != EnemyBehaviour::En_16) {
            EXPECT_TRUE(sounds.insert(enemy->numSound).second);
        }
        const auto& sprite = enemy->transform().Find("Body")->GetComponent<engine::SpriteRenderer>()->sprite;
        // The raw pixels are compared, not the sprite references, so two enemies with separate but
        // identical textures still count as one picture. `pitch * h` takes in every row of the
        // surface with its padding.
        SDL_Surface* s = sprite->texture()->surface();
        pictures.insert(
            std::string(static_cast<const char*>(s->pixels), static_cast<size_t>(s->pitch * s->h)));
    }
    EXPECT_EQ(pictures.size(), std::size(kRegular));
}

// ------------------------------------------------------------------ bosses

// The clips' events are exercised by the bosses' own tests (their salvos, volleys and blows).
TEST_F(EnemyTemplates, EveryBossIsATaggedTriggerWithItsStates) {
    // `offset` is how far the boss's front lies to the left of its origin. Boss_4 lists only its
    // waiting state because its attack and death play on the animators of its gun and body.
    const struct {
        int id;
        const char* type;
        float offset;
        std::vector<std::string> states;
    } bosses[] = {
        {5, "Boss_1", 0, {"En_5_Wait", "En_5_Attack", "En_5_Return", "En_5_Die"}},
        {10, "Boss_2", 2, {"En_10_Wait", "En_10_Attack", "En_10_Die"}},
        {15, "Boss_3", 3, {"En_15_Wait", "En_15_Attack_1", "En_15_Attack_2", "En_15_Die"}},
        {20, "Boss_4", 3, {"En_20_Wait"}},
    };
    for (const auto& b : bosses) {
        SCOPED_TRACE(b.id);
        GameObject* go = Make(b.id);
        auto* boss = go->GetComponent<EnemyBase>();
        ASSERT_NE(boss, nullptr);
        EXPECT_STREQ(boss->TypeName(), b.type);
        EXPECT_EQ(boss->enemyId, b.id);
        EXPECT_EQ(go->tag, "Enemy");
        EXPECT_EQ(go->GetComponents<engine::BoxCollider2D>().size(), 1u);  // one collider: one hit per shot
        auto* collider = go->GetComponent<engine::BoxCollider2D>();
        EXPECT_TRUE(collider->isTrigger);
        // The front the dinosaur stops in front of, at the gun's height, is the boss's own body.
        EXPECT_TRUE(collider->OverlapPoint({-b.offset + 0.2f, 0.5f}));
        EXPECT_EQ(boss->colorArr.size(), 2u);
        auto* animator = go->GetComponent<engine::Animator>();
        for (const std::string& state : b.states) EXPECT_TRUE(animator->HasState(state)) << state;
    }
    // Each muzzle and rocket is a separate reference on the boss, so one left unset in the
    // template shows up here and not in the middle of a fight.
    auto* b2 = Make(10)->GetComponent<Boss_2>();
    EXPECT_TRUE(b2->shotPoint_1 && b2->shotPoint_2 && b2->shotPoint_3 && b2->shotPoint_4);
    EXPECT_TRUE(engine.Instantiate(b2->shot)->GetComponent<BulletEn7>());
    auto* b1 = Make(5)->GetComponent<Boss_1>();
    EXPECT_EQ(b1->rockets.size(), 5u);
    EXPECT_TRUE(engine.Instantiate(b1->rocket)->GetComponent<RocketEnemy>());
}

// Boss_4 is spread over three animators: the gun holds the attack, the body the death and the root
// object the waiting state. A state moved to another of them would still exist but fail here.
TEST_F(EnemyTemplates, BossFourHasItsGunBodyRocketsAndJets) {
    GameObject* go = Make(20);
    auto* boss = go->GetComponent<Boss_4>();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(go->GetComponent<engine::BoxCollider2D>()->OverlapPoint({-3 + 0.2f, 0.5f}));
    ASSERT_TRUE(boss->boss4Gun);
    ASSERT_TRUE(boss->boss4Gun->animator);
    EXPECT_TRUE(boss->boss4Gun->animator->HasState("En_20_Attack"));
    EXPECT_TRUE(engine.Instantiate(boss->boss4Gun->shot)->GetComponent<BulletEn7>());
    ASSERT_TRUE(boss->bodyAnimator);
    EXPECT_TRUE(boss->bodyAnimator->HasState("En_20_Die"));
    EXPECT_TRUE(boss->r_1 && boss->r_2 && boss->r_3);
    EXPECT_EQ(boss->rockets.size(), 3u);
    EXPECT_TRUE(boss->ps);
    EXPECT_TRUE(engine.Instantiate(boss->rocket)->GetComponent<RocketEnemy>());
    EXPECT_TRUE(go->GetComponent<engine::Animator>()->HasState("En_20_Wait"));
}

}  // namespace
