/*
 * Runs the object pool inside a real engine, from the entries in Pool to objects taken with
 * SpawnFromPool and given back with Despawn. Nothing can be handed out until a frame has run: that
 * frame turns the entries into a "Pool" root with one group per kind and a matching queue in
 * PoolDictionary. The tests compare those tables with the scene tree, and a recording component
 * logs the order of hooks into a journal owned by the fixture. Objects that return themselves go
 * through ObjectPooler::Instance, so they need the current pool to be alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "pool/IPooledObject.hpp"
#include "pool/ObjectPooler.hpp"
#include "pool/PooledObject.hpp"

using engine::Engine;
using engine::GameObject;
using engine::Prefab;
using engine::Vec3;

namespace {

// A pooled behaviour that writes every hook into a shared journal, with the object's state at
// the moment of the call.
class PoolRecorder final : public engine::Component, public IPooledObject {
public:
    explicit PoolRecorder(std::vector<std::string>& journal) : journal_(journal) {}
    const char* TypeName() const override { return "Recorder"; }
    void OnEnable() override { journal_.push_back("enable"); }
    void OnDisable() override { journal_.push_back("disable"); }

    PooledObjectType GetPoolType() const override { return PoolType; }
    void SetPoolType(PooledObjectType type) override { PoolType = type; }
    // The kind is read from PoolType here, so "init Bullet" in the journal also shows that
    // SetPoolType ran before InitObject.
    void InitObject() override { journal_.push_back(std::string("init ") + PooledObjectTypeName(PoolType)); }
    void OnObjectSpawn() override {
        // Read inside the hook to show that the object is already placed when it runs. The cast
        // drops fractions, so the positions used are whole numbers.
        const Vec3 p = transform().position();
        journal_.push_back("spawn active=" + std::to_string(gameObject().activeSelf()) + " at " +
                           std::to_string(static_cast<int>(p.x)) + "," +
                           std::to_string(static_cast<int>(p.y)));
    }
    void OnObjectDespawn() override {
        // "active=1" here means the hook runs before the object is switched off, so a behaviour
        // can still act as a live object.
        journal_.push_back("despawn active=" + std::to_string(gameObject().activeSelf()));
    }
    void Despawn() override { ObjectPooler::Instance->Despawn(&gameObject()); }

    // The default is a kind that no test here pools, so a missed SetPoolType would show.
    PooledObjectType PoolType = PooledObjectType::PopCrit;

private:
    // Kept by reference, so the vector must outlive each copy, including those the pool makes
    // later when a queue runs dry.
    std::vector<std::string>& journal_;
};

// Carries no pooled behaviour of its own, which leaves the pool to add a PooledObject to each
// copy.
Prefab PlainTemplate() {
    return {"Shot", [](Engine& e) { return e.CreateObject("Shot"); }};
}

class ObjectPoolerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Debug::SetEcho(false); }

    // A pool with the given entries; its first frame has not run yet.
    ObjectPooler& MakePool(std::vector<PoolObjects> entries) {
        // Adding the component does not build anything yet, so the entries can still be set
        // afterwards. The engine owns the pool; the reference is good only while its object lives.
        auto* pool = engine.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
        pool->Pool = std::move(entries);
        return *pool;
    }
    ObjectPooler& BuiltPool(std::vector<PoolObjects> entries) {
        ObjectPooler& pool = MakePool(std::move(entries));
        engine.RunFrames(1);
        return pool;
    }

    // Members are destroyed in reverse order of declaration, so this has to stay above the engine.
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still calls hooks
    Engine engine;
};

// An entry of size 0 still gets its group and an empty queue, so the kind counts as known. Groups
// follow the order of the entries: Scrap is the second one, so its index is 1 and its group is
// child 1 of the root.
TEST_F(ObjectPoolerTest, FirstFrameBuildsOneInactiveGroupPerKindUnderPool) {
    ObjectPooler& pool = MakePool({{PooledObjectType::Bullet, PlainTemplate(), 2},
                                   {PooledObjectType::Scrap, PlainTemplate(), 3},
                                   {PooledObjectType::Damage, PlainTemplate(), 0}});
    EXPECT_EQ(engine.Find("Pool"), nullptr);
    engine.RunFrames(1);

    GameObject* root = engine.Find("Pool");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform.parent(), nullptr);
    const struct {
        const char* name;
        PooledObjectType kind;
        size_t size;
    } expected[] = {{"Bullet", PooledObjectType::Bullet, 2},
                    {"Scrap", PooledObjectType::Scrap, 3},
                    {"Damage", PooledObjectType::Damage, 0}};
    ASSERT_EQ(root->transform.childCount(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        GameObject* master = root->transform.GetChild(i);
        EXPECT_EQ(master->name, expected[i].name);
        EXPECT_EQ(pool._poolMasters.at(expected[i].kind).get(), master);
        EXPECT_EQ(pool._poolIndexes.at(expected[i].kind), static_cast<int>(i));
        ASSERT_EQ(master->transform.childCount(), expected[i].size);
        ASSERT_EQ(pool.PoolDictionary.at(expected[i].kind).size(), expected[i].size);
        for (size_t k = 0; k < expected[i].size; ++k) {
            GameObject* copy = master->transform.GetChild(k);
            EXPECT_FALSE(copy->activeSelf());
            // The queue holds the copies in child order, which is why the next test can expect
            // child 0 to be handed out first.
            EXPECT_EQ(pool.PoolDictionary.at(expected[i].kind)[k].get(), copy);
        }
    }
}

// Two requests empty a queue of 2, and the third makes an object, places it like a reused one and
// lifts Size from 2 to 3. The new object is already in use, so the queue stays empty.
TEST_F(ObjectPoolerTest, RequestingOneMoreThanSizeMakesOneNewObjectAndRaisesSize) {
    ObjectPooler& pool = BuiltPool({{PooledObjectType::Bullet, PlainTemplate(), 2}});
    GameObject* master = pool._poolMasters.at(PooledObjectType::Bullet).get();
    GameObject* first = master->transform.GetChild(0);
    GameObject* second = master->transform.GetChild(1);

    EXPECT_EQ(pool.SpawnFromPool(PooledObjectType::Bullet, {1, 0}, 0), first);
    EXPECT_EQ(pool.SpawnFromPool(PooledObjectType::Bullet, {2, 0}, 0), second);
    GameObject* made = pool.SpawnFromPool(PooledObjectType::Bullet, {3, 4}, 90);

    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, first);
    EXPECT_NE(made, second);
    EXPECT_EQ(made->transform.parent(), master);
    EXPECT_TRUE(made->activeSelf());
    EXPECT_EQ(made->transform.position(), (Vec3{3, 4}));
    EXPECT_FLOAT_EQ(made->transform.rotation(), 90);
    EXPECT_EQ(pool.Pool[0].Size, 3);
    EXPECT_TRUE(pool.PoolDictionary.at(PooledObjectType::Bullet).empty());
}

TEST_F(ObjectPoolerTest, ReturnedObjectsComeBackInTheOrderReturned) {
    ObjectPooler& pool = BuiltPool({{PooledObjectType::Scrap, PlainTemplate(), 3}});
    GameObject* a = pool.SpawnFromPool(PooledObjectType::Scrap, {}, 0);
    GameObject* b = pool.SpawnFromPool(PooledObjectType::Scrap, {}, 0);
    GameObject* c = pool.SpawnFromPool(PooledObjectType::Scrap, {}, 0);
    // Returned as c, a, b, an order that matches neither the hand-out order a, b, c nor a
    // last-in-first-out stack, which would give b, a, c.
    pool.Despawn(c);
    pool.Despawn(a);
    pool.Despawn(b);
    EXPECT_FALSE(c->activeSelf());

    EXPECT_EQ(pool.SpawnFromPool(PooledObjectType::Scrap, {}, 0), c);
    EXPECT_EQ(pool.SpawnFromPool(PooledObjectType::Scrap, {}, 0), a);
    EXPECT_EQ(pool.SpawnFromPool(PooledObjectType::Scrap, {}, 0), b);
    EXPECT_EQ(pool.Pool[0].Size, 3);
}

// The position given is in world space even under a parent: with the holder at (10, 0), a spawn at
// (12, 3) means a local offset of (2, 3).
TEST_F(ObjectPoolerTest, ObjectHandedOutUnderAParentStaysThereAfterReturnAndNextHandOut) {
    ObjectPooler& pool = BuiltPool({{PooledObjectType::Damage, PlainTemplate(), 1}});
    GameObject* holder = engine.CreateObject("Enemy");
    holder->transform.localPosition = {10, 0};

    GameObject* obj = pool.SpawnFromPool(PooledObjectType::Damage, {12, 3}, 0, holder);
    EXPECT_EQ(obj->transform.parent(), holder);
    EXPECT_EQ(obj->transform.position(), (Vec3{12, 3}));  // world position kept

    pool.Despawn(obj);
    EXPECT_EQ(obj->transform.parent(), holder);
    EXPECT_FALSE(obj->activeSelf());

    // No parent is passed this time, and the object is not moved back to its group. The world
    // position (5, 1) still holds, now as local (-5, 1).
    EXPECT_EQ(pool.SpawnFromPool(PooledObjectType::Damage, {5, 1}, 0), obj);
    EXPECT_EQ(obj->transform.parent(), holder);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(obj->transform.position(), (Vec3{5, 1}));
}

TEST_F(ObjectPoolerTest, KindWithoutAPoolWarnsAndGivesNothing) {
    const struct {
        const char* name;
        bool built;
        PooledObjectType kind;
        const char* warning;
    } cases[] = {
        {"unconfigured kind", true, PooledObjectType::Rocket,
         "warning: PoolObjects with Tag Rocket doesn't exist .."},
        {"before the first frame", false, PooledObjectType::Bullet,
         "warning: PoolObjects with Tag Bullet doesn't exist .."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate engine per case keeps one case's pool and frames from affecting the other.
        Engine local;
        auto* pool = local.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
        pool->Pool = {{PooledObjectType::Bullet, PlainTemplate(), 1}};
        if (c.built) local.RunFrames(1);
        // Cleared after the pool is set up, so the comparison below sees just what the request
        // logs and a second line would fail it.
        engine::Debug::Clear();
        EXPECT_EQ(pool->SpawnFromPool(c.kind, {}, 0), nullptr);
        EXPECT_EQ(engine::Debug::LastLines(), std::vector<std::string>{c.warning});
    }
}

TEST_F(ObjectPoolerTest, HooksRunOnceAtCreationAndAroundEveryHandOut) {
    // The template captures the fixture to reach its journal, so it must not be used after the
    // test ends.
    auto recorded = Prefab{"Rec", [this](Engine& e) {
                               GameObject* go = e.CreateObject("Rec");
                               go->AddComponent<PoolRecorder>(journal);
                               return go;
                           }};
    ObjectPooler& pool = BuiltPool({{PooledObjectType::Bullet, recorded, 1}});
    // A copy is made active, told its kind, initialised and then switched off to wait, hence the
    // "disable" at the end.
    EXPECT_EQ(journal, (std::vector<std::string>{"enable", "init Bullet", "disable"}));

    journal.clear();
    GameObject* obj = pool.SpawnFromPool(PooledObjectType::Bullet, {3, 4}, 0);
    obj->GetComponent<PoolRecorder>()->Despawn();
    pool.SpawnFromPool(PooledObjectType::Bullet, {5, 6}, 0);
    // Activation and placement come before the spawn hook, and the despawn hook comes before
    // deactivation. With a pool of one, both hand-outs use the same object, and "init" does not
    // appear again.
    EXPECT_EQ(journal, (std::vector<std::string>{"enable", "spawn active=1 at 3,4", "despawn active=1",
                                                 "disable", "enable", "spawn active=1 at 5,6"}));

    journal.clear();  // the queue is dry: a new object is made already handed out
    pool.SpawnFromPool(PooledObjectType::Bullet, {7, 8}, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"enable", "init Bullet", "spawn active=1 at 7,8"}));
}

TEST_F(ObjectPoolerTest, PlainTemplateGetsAPooledObjectThatReturnsItself) {
    ObjectPooler& pool = BuiltPool({{PooledObjectType::Laser, PlainTemplate(), 1}});
    GameObject* obj = pool.SpawnFromPool(PooledObjectType::Laser, {}, 0);
    auto* pooled = obj->GetComponent<PooledObject>();
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->PoolType, PooledObjectType::Laser);

    pooled->Despawn();
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(pool.SpawnFromPool(PooledObjectType::Laser, {}, 0), obj);
    // Reuse must not add a second PooledObject to an object that already has one.
    EXPECT_EQ(obj->GetComponents<PooledObject>().size(), 1u);
}

// The doomed object is at the head of the queue when its parent takes it down, so the next request
// has to pass over a dead entry and return the other one. The queue is then dry and a new object
// is made; Size goes from 2 to 3, with nothing taken off for the lost object.
TEST_F(ObjectPoolerTest, IdleObjectDestroyedWithItsParentIsSkipped) {
    ObjectPooler& pool = BuiltPool({{PooledObjectType::Scrap, PlainTemplate(), 2}});
    GameObject* holder = engine.CreateObject("Enemy");
    GameObject* doomed = pool.SpawnFromPool(PooledObjectType::Scrap, {}, 0, holder);
    GameObject* other = pool.SpawnFromPool(PooledObjectType::Scrap, {}, 0);
    pool.Despawn(doomed);
    pool.Despawn(other);
    engine.Destroy(holder);
    engine.RunFrames(1);

    EXPECT_EQ(pool.SpawnFromPool(PooledObjectType::Scrap, {}, 0), other);
    GameObject* made = pool.SpawnFromPool(PooledObjectType::Scrap, {}, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, other);
    EXPECT_EQ(pool.Pool[0].Size, 3);
}

// Instance is set as soon as the component is added, without a frame. Destroying the newest pool
// leaves it null even though the older pool still exists: there is no fallback to the earlier one.
TEST_F(ObjectPoolerTest, InstanceIsTheNewestPoolUntilItIsDestroyed) {
    ObjectPooler& older = MakePool({});
    EXPECT_EQ(ObjectPooler::Instance, &older);
    ObjectPooler& newer = MakePool({});
    EXPECT_EQ(ObjectPooler::Instance, &newer);
    engine.Destroy(&newer.gameObject());
    engine.RunFrames(1);
    EXPECT_EQ(ObjectPooler::Instance, nullptr);
}

}  // namespace
