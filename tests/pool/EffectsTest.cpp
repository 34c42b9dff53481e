#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/EffectTemplates.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/Particles.hpp"
#include "engine/Renderer2D.hpp"
#include "pool/GravityObject.hpp"
#include "pool/IParticleEffect.hpp"
#include "pool/ObjectPooler.hpp"
#include "pool/PooledObject.hpp"
#include "pool/PooledParticleEffect.hpp"
#include "pool/PopDamage.hpp"
#include "pool/Scrap.hpp"

using engine::Engine;
using engine::GameObject;
using engine::Vec3;

namespace {

// A battle scene's pool, built.
class EffectsTest : public ::testing::Test {
protected:
    // The entries must be in place before the frame runs, since that first frame turns them into
    // queues; SpawnAs, Idle and SizeOf all depend on the result.
    void SetUp() override {
        engine::Debug::SetEcho(false);
        pool = engine.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
        pool->Pool = content::BattlePoolEntries();
        engine.RunFrames(1);
    }

    // Hands out an object of the kind, unrotated, and returns its T. The result is null when the
    // pool gives nothing or the object carries no T, and the tests use it unchecked, so T has to
    // match what the kind's template brings.
    template <class T>
    T* SpawnAs(PooledObjectType kind, Vec3 at = {}) {
        GameObject* go = pool->SpawnFromPool(kind, at, 0);
        return go ? go->GetComponent<T>() : nullptr;
    }
    size_t Idle(PooledObjectType kind) const { return pool->PoolDictionary.at(kind).size(); }
    // Goes from kind to entry index to entry, so it reads the pool's current Size, which rises
    // when a dry queue forces an extra object.
    int SizeOf(PooledObjectType kind) const {
        return pool->Pool[static_cast<size_t>(pool->_poolIndexes.at(kind))].Size;
    }

    Engine engine;
    ObjectPooler* pool = nullptr;
};

TEST_F(EffectsTest, TheBattlePoolHoldsTheEffectKindsButNoProjectiles) {
    const struct {
        PooledObjectType kind;
        int size;
    } expected[] = {{PooledObjectType::DeathEffect, 10}, {PooledObjectType::Scrap, 60},
                    {PooledObjectType::Damage, 30},      {PooledObjectType::BulletEffect, 5},
                    {PooledObjectType::PlasmaEffect, 5}, {PooledObjectType::LaserEffect, 5},
                    {PooledObjectType::RocketEffect, 5}, {PooledObjectType::ExplosionBomb, 5},
                    {PooledObjectType::ExplosionBlue, 5}};
    ASSERT_EQ(pool->Pool.size(), std::size(expected));
    for (const auto& e : expected) {
        SCOPED_TRACE(PooledObjectTypeName(e.kind));
        EXPECT_EQ(SizeOf(e.kind), e.size);
        GameObject* sample = pool->_poolMasters.at(e.kind)->transform.GetChild(0);
        // The template brings its own pooled behaviour; the pool did not attach the plain one.
        EXPECT_NE(FindPooled(*sample), nullptr);
        EXPECT_EQ(sample->GetComponent<PooledObject>(), nullptr);
    }
    EXPECT_FALSE(pool->PoolDictionary.contains(PooledObjectType::Bullet));
}

// ------------------------------------------------------------------ scrap

TEST_F(EffectsTest, AScrapLaunchedRightSlowsToAStopAndStepsBackOnce) {
    auto* scrap = SpawnAs<Scrap>(PooledObjectType::Scrap, {0, 5});
    scrap->Init(-100, "Layer_0", engine::Color::White());  // far ground: no landing in this test
    scrap->isRight = true;
    // Starting from 0.10, the checks fit a loss of 0.008 a step taken before the move: step 12
    // still moves 0.10 - 12 * 0.008 = 0.004 forward, step 13 moves 0.004 back, and from step 14 on
    // x stays put.
    scrap->speedX = 0.10f;
    std::vector<float> moves;
    for (int step = 1; step <= 16; ++step) {
        const float before = scrap->transform().position().x;
        scrap->FixedUpdate();
        moves.push_back(scrap->transform().position().x - before);
    }
    for (int step = 1; step <= 12; ++step) EXPECT_GT(moves[step - 1], 0) << "step " << step;
    EXPECT_NEAR(moves[12], -0.004f, 1e-5);
    for (int step = 14; step <= 16; ++step) EXPECT_EQ(moves[step - 1], 0) << "step " << step;
}

TEST_F(EffectsTest, AScrapBouncesThreeTimesThenLiesStill) {
    auto* scrap = SpawnAs<Scrap>(PooledObjectType::Scrap, {0, -0.3f});
    scrap->Init(-1.2f, "Layer_2", engine::Color::White());
    std::vector<float> launches;
    int steps = 0;
    // The cap of 1000 steps keeps a scrap that never settles from hanging the test; the assertion
    // after the loop then tells settling from running out of steps.
    while (scrap->isMove && steps < 1000) {
        // Both values are read before the step because a landing changes them: a changed jumpY
        // marks the bounce, and the old rotation is needed to check that it was halved.
        const float rotation = scrap->rotationVec3.z;
        const float jump = scrap->jumpY;
        scrap->FixedUpdate();
        ++steps;
        // The step that ends the movement is left out, so launches holds just the bounces that
        // sent the scrap up again.
        if (scrap->jumpY != jump && scrap->isMove) {  // landed and bounced
            EXPECT_FLOAT_EQ(scrap->transform().position().y, -1.2f);
            launches.push_back(scrap->speedY);
            EXPECT_FLOAT_EQ(scrap->rotationVec3.z, rotation / 2);
        }
    }
    ASSERT_FALSE(scrap->isMove);
    ASSERT_EQ(launches.size(), 3u);
    // Each launch has half the speed of the one before, and the landing after the third stops the
    // piece and clears its rotation.
    EXPECT_FLOAT_EQ(launches[0], 0.1f);
    EXPECT_FLOAT_EQ(launches[1], 0.05f);
    EXPECT_FLOAT_EQ(launches[2], 0.025f);
    EXPECT_EQ(scrap->rotationVec3, Vec3::Zero());

    const Vec3 rest = scrap->transform().position();
    const float angle = scrap->transform().localRotation;
    for (int i = 0; i < 10; ++i) scrap->FixedUpdate();
    EXPECT_EQ(scrap->transform().position(), rest);
    EXPECT_EQ(scrap->transform().localRotation, angle);
    EXPECT_EQ(scrap->gameObject().GetComponent<engine::SortingGroup>()->sortingLayerName, "Layer_2");
}

TEST_F(EffectsTest, AScrapKeepsItsPictureForLifeButTakesEachNewColour) {
    auto* scrap = SpawnAs<Scrap>(PooledObjectType::Scrap);
    const std::string picture = scrap->sprite->sprite->name();
    EXPECT_TRUE(picture == "Scrap_1" || picture == "Scrap_2" || picture == "Scrap_3") << picture;
    scrap->Init(0, "Layer_0", engine::Color{1, 0, 0});
    EXPECT_EQ(scrap->sprite->color, (engine::Color{1, 0, 0}));

    // Run the queue round so this very piece is handed out again.
    scrap->Despawn();
    Scrap* again = nullptr;
    // The queue hands out its oldest entry. After the return this scrap stands behind the 59
    // others, so it is the 60th hand-out, the last one the loop allows, and no extra piece is made
    // on the way.
    for (int i = 0; i < SizeOf(PooledObjectType::Scrap) && again != scrap; ++i)
        again = SpawnAs<Scrap>(PooledObjectType::Scrap);
    ASSERT_EQ(again, scrap);
    scrap->Init(0, "Layer_1", engine::Color{0, 1, 0});
    EXPECT_EQ(scrap->sprite->sprite->name(), picture);
    EXPECT_EQ(scrap->sprite->color, (engine::Color{0, 1, 0}));
}

TEST_F(EffectsTest, AScrapReturnsAfterItsTimer) {
    auto* scrap = SpawnAs<Scrap>(PooledObjectType::Scrap);
    scrap->Init(0, "Layer_0", engine::Color::White());
    const size_t idle = Idle(PooledObjectType::Scrap);
    engine.RunFrames(179);  // 2.983 s
    EXPECT_TRUE(scrap->gameObject().activeSelf());
    engine.RunFrames(1);  // 3 s
    EXPECT_FALSE(scrap->gameObject().activeSelf());
    EXPECT_EQ(Idle(PooledObjectType::Scrap), idle + 1);
}

TEST_F(EffectsTest, AGravityObjectFliesLikeScrapOnANumberedLine) {
    GameObject* go = engine.CreateObject("Bit");
    go->transform.localPosition = {1, 2, 0};
    go->AddComponent<engine::SpriteRenderer>();
    auto* bit = go->AddComponent<GravityObject>();
    // No pool is involved here, so the test itself makes the InitObject call that a pool makes at
    // creation, with the sprite renderer already attached.
    bit->InitObject();
    bit->Init(0.5f, 2);
    EXPECT_EQ(bit->render->sortingLayerName, "Layer_2");
    EXPECT_GE(bit->speedY, 0.20f);
    EXPECT_LE(bit->speedY, 0.45f);
    EXPECT_EQ(bit->posVec3, (Vec3{1, 2, 0}));
    int steps = 0;
    while (bit->isMove && steps < 1000) {
        bit->FixedUpdate();
        ++steps;
    }
    EXPECT_FALSE(bit->isMove);
    EXPECT_FLOAT_EQ(go->transform.position().y, 0.5f);
}

// ------------------------------------------------------------------ damage number

TEST_F(EffectsTest, ADamageNumberGrowsRisesShrinksAndReturnsAtPointNineSeconds) {
    auto* pop = SpawnAs<PopDamage>(PooledObjectType::Damage, {2, 1});
    GameObject& go = pop->gameObject();
    pop->Init(12, "Layer_1");
    EXPECT_EQ(pop->txt->text, "-12");
    EXPECT_EQ(go.transform.localScale, Vec3::Zero());
    EXPECT_EQ(go.GetComponent<engine::SortingGroup>()->sortingLayerName, "Layer_1");

    const size_t idle = Idle(PooledObjectType::Damage);
    // The runs add up: 24, 12, 12, 5 and 1 make 54 frames, which is 0.9 s at 60 a second. The
    // number is thus seen one frame before its return and right at it.
    engine.RunFrames(24);  // 0.4 s: full size
    EXPECT_NEAR(go.transform.localScale.x, 1.3f, 1e-4);
    engine.RunFrames(12);  // 0.6 s: the shrink starts
    EXPECT_NEAR(go.transform.localScale.x, 1.3f, 1e-4);
    engine.RunFrames(12);  // 0.8 s: gone
    EXPECT_NEAR(go.transform.localScale.x, 0, 1e-4);
    EXPECT_TRUE(go.activeSelf());
    engine.RunFrames(5);  // 0.883 s
    EXPECT_TRUE(go.activeSelf());
    EXPECT_GT(go.transform.position().y, 2.45f);  // out-quint: nearly there
    engine.RunFrames(1);                          // 0.9 s
    EXPECT_FALSE(go.activeSelf());
    EXPECT_NEAR(go.transform.position().y, 2.5f, 1e-5);
    EXPECT_EQ(Idle(PooledObjectType::Damage), idle + 1);
}

// The number as a player sees it: its glyphs (a digit about 0.6 of a line wide, the minus 0.35,
// both 0.75 tall) at its size now, centred on its position.
engine::Rect Drawn(const PopDamage& pop) {
    const float line = pop.txt->characterSize * pop.transform().localScale.y;
    const float digits = static_cast<float>(pop.txt->text.size() - 1);
    const float w = (0.35f + 0.6f * digits) * line, h = 0.75f * line;
    const Vec3 at = pop.transform().position();
    return {at.x - w / 2, at.y - h / 2, w, h};
}

bool Cover(const engine::Rect& a, const engine::Rect& b) {
    return a.w > 0 && b.w > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Runs frames until every number of `numbers` has returned, failing when two drawn numbers meet.
void ExpectNeverCovered(Engine& engine, const std::vector<PopDamage*>& numbers) {
    for (int frame = 0; frame < 60; ++frame) {
        for (size_t i = 0; i < numbers.size(); ++i)
            for (size_t j = i + 1; j < numbers.size(); ++j) {
                if (!numbers[i]->gameObject().activeSelf() || !numbers[j]->gameObject().activeSelf())
                    continue;
                ASSERT_FALSE(Cover(Drawn(*numbers[i]), Drawn(*numbers[j])))
                    << "numbers " << i << " and " << j << " at frame " << frame;
            }
        engine.RunFrames(1);
    }
}

TEST_F(EffectsTest, NumbersStartedAtOnePlaceInOneFrameEndUpApart) {
    for (int count : {2, 5}) {
        SCOPED_TRACE(count);
        std::vector<PopDamage*> volley;
        for (int i = 0; i < count; ++i) {
            auto* pop = SpawnAs<PopDamage>(PooledObjectType::Damage, {2, 1});
            pop->Init(17, "Layer_0");
            volley.push_back(pop);
        }
        // The first, alone when it started, keeps its place; each rises as any other.
        EXPECT_EQ(volley[0]->transform().position(), (Vec3{2, 1, 0}));
        for (PopDamage* pop : volley) EXPECT_NE(&pop->gameObject(), nullptr);
        ExpectNeverCovered(engine, volley);
    }
}

TEST_F(EffectsTest, AStreamOfNumbersAtOnePlaceNeverCoversItself) {
    // A speed attack: ten hits a second on one enemy, for a second.
    std::vector<PopDamage*> stream;
    for (int i = 0; i < 10; ++i) {
        auto* pop = SpawnAs<PopDamage>(PooledObjectType::Damage, {2, 1});
        pop->Init(120, "Layer_0");
        stream.push_back(pop);
        for (int frame = 0; frame < 6; ++frame) {
            for (size_t a = 0; a < stream.size(); ++a)
                for (size_t b = a + 1; b < stream.size(); ++b)
                    if (stream[a]->gameObject().activeSelf() && stream[b]->gameObject().activeSelf())
                        ASSERT_FALSE(Cover(Drawn(*stream[a]), Drawn(*stream[b]))) << a << " and " << b;
            engine.RunFrames(1);
        }
    }
    ExpectNeverCovered(engine, stream);

    // Once the stream is over, a new number at that place has it to itself again.
    auto* late = SpawnAs<PopDamage>(PooledObjectType::Damage, {2, 1});
    late->Init(5, "Layer_0");
    EXPECT_EQ(late->transform().position(), (Vec3{2, 1, 0}));
}

TEST_F(EffectsTest, ANumberNeverRisesIntoTheBandAboveItsCeiling) {
    constexpr float kCeiling = 2;
    std::vector<PopDamage*> numbers;
    // One far below (it rises as it always does), one just under the ceiling and a volley there.
    for (float y : {-2.f, 1.9f, 1.5f, 1.5f, 1.5f}) {
        auto* pop = SpawnAs<PopDamage>(PooledObjectType::Damage, {2, y});
        pop->Init(42, "Layer_4", kCeiling);
        numbers.push_back(pop);
    }
    EXPECT_FLOAT_EQ(numbers[0]->transform().position().y, -2);
    for (int frame = 0; frame < 60; ++frame) {
        for (PopDamage* pop : numbers)
            if (pop->gameObject().activeSelf()) {
                ASSERT_LE(Drawn(*pop).y + Drawn(*pop).h, kCeiling) << frame;
                ASSERT_LE(pop->Box().y + pop->Box().h, kCeiling + 1e-4f) << frame;
            }
        engine.RunFrames(1);
    }
    EXPECT_NEAR(numbers[0]->transform().position().y, -0.5f, 1e-5);
}

TEST_F(EffectsTest, ADamageNumberHasAnOutlineAndForgetsAColourGivenToItsLastUse) {
    auto* pop = SpawnAs<PopDamage>(PooledObjectType::Damage);
    const engine::Color base = pop->txt->color;
    pop->Init(31, "Layer_4");
    // An empty outline would let the loop below pass without checking anything.
    ASSERT_FALSE(pop->outline.empty());
    for (auto& copy : pop->outline) EXPECT_EQ(copy->text, "-31");
    // Every number of the pool once shown red (as the dinosaur's own hits are)...
    pop->SetColor(engine::Color::Rgb(255, 0, 0));
    // Stopping when the queue is empty colours every existing number without making a new one, so
    // whichever the pool hands out next has been red.
    while (Idle(PooledObjectType::Damage) > 0) {
        auto* other = SpawnAs<PopDamage>(PooledObjectType::Damage);
        other->Init(1, "Layer_4");
        other->SetColor(engine::Color::Rgb(255, 0, 0));
    }
    engine.RunFrames(60);  // all returned
    // ...comes back in its own colour.
    auto* again = SpawnAs<PopDamage>(PooledObjectType::Damage);
    again->Init(5, "Layer_0");
    EXPECT_EQ(again->txt->color, base);
}

TEST_F(EffectsTest, ADamageNumberForZeroShowsMinusZero) {
    auto* pop = SpawnAs<PopDamage>(PooledObjectType::Damage);
    pop->Init(0, "Layer_0");
    EXPECT_EQ(pop->txt->text, "-0");
}

// ------------------------------------------------------------------ timed effects

TEST_F(EffectsTest, AParticleEffectPlaysAndReturnsAfterItsDuration) {
    auto* effect = SpawnAs<PooledParticleEffect>(PooledObjectType::DeathEffect, {3, 0});
    // No Init is called: the hand-out alone must leave the timer equal to the particle system's
    // duration and particles already alive.
    EXPECT_FLOAT_EQ(effect->timer, effect->ps->duration);
    EXPECT_GT(effect->ps->particleCount(), 0);
    const size_t idle = Idle(PooledObjectType::DeathEffect);
    // Turns seconds into frames by rounding, since truncation could lose a frame when the float
    // product falls just under a whole number; 1.5 s would give 90.
    const int frames = static_cast<int>(std::lround(effect->timer * 60));
    engine.RunFrames(frames - 1);
    EXPECT_TRUE(effect->gameObject().activeSelf());
    engine.RunFrames(1);
    EXPECT_FALSE(effect->gameObject().activeSelf());
    EXPECT_EQ(Idle(PooledObjectType::DeathEffect), idle + 1);
}

TEST_F(EffectsTest, AParticleEffectReturnedEarlyCancelsItsOwnReturn) {
    auto* effect = SpawnAs<PooledParticleEffect>(PooledObjectType::DeathEffect);
    const size_t idle = Idle(PooledObjectType::DeathEffect);
    engine.RunFor(0.2);
    effect->Despawn();
    EXPECT_EQ(Idle(PooledObjectType::DeathEffect), idle + 1);
    // A return left scheduled could queue the object a second time, and two later hand-outs would
    // then share it.
    engine.RunFor(2.0);  // past the time it had scheduled for itself
    EXPECT_EQ(Idle(PooledObjectType::DeathEffect), idle + 1);
}

TEST_F(EffectsTest, ATimedEffectReturnsAfterItsTimerOnTheLineItWasGiven) {
    auto* blast = SpawnAs<IParticleEffect>(PooledObjectType::ExplosionBomb, {1, 1});
    blast->Init(2);
    EXPECT_EQ(blast->sort->sortingLayerName, "Layer_2");
    const size_t idle = Idle(PooledObjectType::ExplosionBomb);
    // The timer is read from the effect itself, so the test follows the template's duration
    // instead of fixing one.
    const int frames = static_cast<int>(std::lround(blast->timer * 60));
    engine.RunFrames(frames - 1);
    EXPECT_TRUE(blast->gameObject().activeSelf());
    engine.RunFrames(1);
    EXPECT_FALSE(blast->gameObject().activeSelf());
    EXPECT_EQ(Idle(PooledObjectType::ExplosionBomb), idle + 1);
}

}  // namespace
