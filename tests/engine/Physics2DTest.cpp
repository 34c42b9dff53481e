/*
 * Runs small scenes of boxes and circles through whole engine frames and checks which trigger
 * callbacks the objects hear and what the overlap queries return. A logging component on the
 * objects appends one line per callback to a shared journal. A test sets up objects, runs frames,
 * and takes the journal, which empties it before the next phase; then it may move, switch or
 * destroy something and run again. Contacts change only in fixed steps, while queries can be asked
 * at any moment between frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes "Receiver kind Other" for every trigger callback its object gets.
class TriggerLog final : public Component {
public:
    explicit TriggerLog(Journal& journal) : journal_(journal) {}
    const char* TypeName() const override { return "TriggerLog"; }
    void OnTriggerEnter2D(Collider2D& other) override {
        Write("enter", other);
        // An empty std::function throws when called, and only two tests set a hook. The entry is
        // written first, so the journal keeps the order of the calls.
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D& other) override { Write("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("exit", other); }
    std::function<void(Collider2D&)> onEnter;

private:
    void Write(const char* kind, Collider2D& other) {
        // Both names are read during the call, so an exit caused by a destroyed object still needs
        // that object's name to be readable.
        journal_.push_back(gameObject().name + " " + kind + " " + other.gameObject().name);
    }
    Journal& journal_;
};

class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        engine.SetFps(50);  // one fixed step of 0.02 s per frame
    }

    GameObject* Box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, float rotation = 0) {
        GameObject* go = Object(name, pos, rotation);
        go->AddComponent<BoxCollider2D>(size);
        return go;
    }
    GameObject* Circle(const std::string& name, Vec2 pos, float radius = 0.5f) {
        GameObject* go = Object(name, pos, 0);
        go->AddComponent<CircleCollider2D>(radius);
        return go;
    }
    GameObject* Object(const std::string& name, Vec2 pos, float rotation) {
        GameObject* go = engine.CreateObject(name);
        go->transform.localPosition = pos;
        go->transform.localRotation = rotation;
        go->AddComponent<TriggerLog>(journal);
        return go;
    }
    static void MoveTo(GameObject* go, Vec2 pos) { go->transform.localPosition = pos; }
    // Hands over the entries and leaves the journal empty, so the next check sees only later
    // callbacks.
    Journal Take() { return std::exchange(journal, {}); }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject().name);
        return out;
    }
    Physics2D& physics() { return engine.Sys<Physics2D>(); }

    Journal journal;  // outlives the engine
    Engine engine;
};

TEST_F(Physics2DTest, EnterOnceThenStayEachFixedStepThenExitOnce) {
    Box("A", {0, 0});
    GameObject* b = Circle("B", {5, 0});
    engine.RunFrames(1);
    EXPECT_TRUE(Take().empty());

    // The circle now spans x 0.3 to 1.3 and the box ends at 0.5, so they overlap. Three steps give
    // one enter and two stays.
    MoveTo(b, {0.8f, 0});
    engine.RunFrames(3);
    EXPECT_EQ(Take(), (Journal{"A enter B", "B enter A", "A stay B", "B stay A", "A stay B", "B stay A"}));

    // The circle's left edge is at 2.5, clear of the box. The second step must add nothing.
    MoveTo(b, {3, 0});
    engine.RunFrames(2);
    EXPECT_EQ(Take(), (Journal{"A exit B", "B exit A"}));
}

TEST_F(Physics2DTest, ContactsFollowFixedStepsNotFrames) {
    Box("A", {0, 0});
    Box("B", {0.5f, 0});
    engine.SetFps(25);  // two fixed steps per frame
    engine.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"A enter B", "B enter A", "A stay B", "B stay A"}));
    // The boxes still overlap, so the silence comes from the missing fixed steps alone.
    engine.SetTimeScale(0);  // no fixed steps, so no contacts
    engine.RunFrames(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Physics2DTest, EventsFollowColliderOrderWhateverTheirAddresses) {
    Box("A", {0, 0});
    Box("B", {0.5f, 0});
    // C spans x -1 to 0 and B spans 0 to 1, so they only touch, which counts as contact. Pairs
    // come in creation order, A-B, A-C, B-C, and the earlier object hears first.
    Box("C", {-0.5f, 0});
    engine.RunFrames(1);
    EXPECT_EQ(Take(),
              (Journal{"A enter B", "B enter A", "A enter C", "C enter A", "B enter C", "C enter B"}));
}

// After one step in contact, B leaves in some way; only A hears the exit, once.
TEST_F(Physics2DTest, ExitGoesOnlyToTheSideStillActive) {
    struct Case {
        const char* name;
        std::function<void(Engine&, GameObject*)> leave;
    };
    const Case cases[] = {
        {"collider switched off",
         [](Engine&, GameObject* b) { b->GetComponent<Collider2D>()->SetEnabled(false); }},
        {"object deactivated", [](Engine&, GameObject* b) { b->SetActive(false); }},
        {"object destroyed", [](Engine& e, GameObject* b) { e.Destroy(b); }},
        {"collider destroyed", [](Engine& e, GameObject* b) { e.Destroy(b->GetComponent<Collider2D>()); }},
        {"deactivated then destroyed",
         [](Engine& e, GameObject* b) {
             b->SetActive(false);
             e.Destroy(b);
         }},
        {"destroyed while time stands still",
         [](Engine& e, GameObject* b) {
             // With time scale 0 the frame carries out the destruction but runs no fixed step; A
             // must still hear the exit.
             e.SetTimeScale(0);
             e.Destroy(b);
             e.RunFrames(1);  // gone before any further fixed step
             e.SetTimeScale(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the engine, so it is destroyed after it: the loggers inside the engine
        // hold a reference to it.
        Journal j;
        Engine e;
        e.SetFps(50);
        auto make = [&](const char* name, Vec2 pos) {
            GameObject* go = e.CreateObject(name);
            go->transform.localPosition = pos;
            go->AddComponent<BoxCollider2D>(Vec2{1, 1});
            go->AddComponent<TriggerLog>(j);
            return go;
        };
        make("A", {0, 0});
        GameObject* b = make("B", {0.5f, 0});
        e.RunFrames(1);
        j.clear();
        c.leave(e, b);
        // Three steps rather than one, so that a repeated exit or a late stay would show up in the
        // journal.
        e.RunFrames(3);
        EXPECT_EQ(j, (Journal{"A exit B"}));
        EXPECT_EQ(e.Sys<Physics2D>().contactCount(), 0u);
    }
}

TEST_F(Physics2DTest, ColliderSwitchedBackOnEntersAgain) {
    Box("A", {0, 0});
    GameObject* b = Box("B", {0.5f, 0});
    engine.RunFrames(1);
    auto* collider = b->GetComponent<Collider2D>();
    collider->SetEnabled(false);
    engine.RunFrames(1);
    // Drops the first enter and the exit, leaving only what follows the switch back on.
    Take();
    collider->SetEnabled(true);
    engine.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"A enter B", "B enter A"}));
}

TEST_F(Physics2DTest, HandlerDestroyingTheOtherSideNeverLeadsToACallIntoIt) {
    GameObject* a = Box("A", {0, 0});
    GameObject* b = Box("B", {0.5f, 0});
    a->GetComponent<TriggerLog>()->onEnter = [this](Collider2D& other) {
        engine.Destroy(&other.gameObject());
    };
    // A Ref turns false once its object is gone, so it can still be asked at the end, when the raw
    // pointer b would dangle.
    Ref<GameObject> bRef = b;
    engine.RunFrames(5);
    // B is only marked in A's handler, so it still hears this step's enter; from its destruction at
    // the end of the frame on, only A hears anything.
    EXPECT_EQ(Take(), (Journal{"A enter B", "B enter A", "A exit B"}));
    EXPECT_FALSE(bRef);
    EXPECT_EQ(physics().contactCount(), 0u);
}

TEST_F(Physics2DTest, HandlerDeactivatingTheOtherSideSkipsItsCallbacks) {
    GameObject* a = Box("A", {0, 0});
    Box("B", {0.5f, 0});
    // SetActive takes effect at once, unlike Destroy, which waits for the end of the frame. B's
    // own enter is next in the same step and must be dropped, while A still gets its exit.
    a->GetComponent<TriggerLog>()->onEnter = [](Collider2D& other) { other.gameObject().SetActive(false); };
    engine.RunFrames(3);
    EXPECT_EQ(Take(), (Journal{"A enter B", "A exit B"}));
}

struct ShapeSpec {
    enum Kind { Box, Circle } kind;
    Vec2 position;
    Vec2 size;           // box: width, height; circle: size.x is the radius
    float rotation = 0;  // degrees
    Vec2 offset{};
};

struct OverlapCase {
    const char* name;
    ShapeSpec a, b;
    bool overlap;
};

TEST_F(Physics2DTest, OverlapTableAgreesWithContactsAndQueries) {
    using K = ShapeSpec;
    // Many rows sit close to the limit. Circle at a box corner: the corner is (0.5, 0.5), so a
    // centre at 0.85 is 0.495 away, inside the radius 0.5, and one at 0.9 is 0.566 away. Rotated
    // box against box: 0.707 + 0.5 = 1.207, between 1.2 and 1.25. Corner gap: the diamond's
    // slanted side lies 0.5 from its centre and the circle's centre 0.778 on the same diagonal,
    // leaving 0.278, more than the radius 0.1.
    const OverlapCase cases[] = {
        {"boxes overlapping", {K::Box, {0, 0}, {1, 1}}, {K::Box, {0.9f, 0}, {1, 1}}, true},
        {"boxes apart", {K::Box, {0, 0}, {1, 1}}, {K::Box, {1.1f, 0}, {1, 1}}, false},
        {"boxes touching edges", {K::Box, {0, 0}, {1, 1}}, {K::Box, {1, 0}, {1, 1}}, true},
        {"circles overlapping", {K::Circle, {0, 0}, {0.5f, 0}}, {K::Circle, {0.99f, 0}, {0.5f, 0}}, true},
        {"circles apart", {K::Circle, {0, 0}, {0.5f, 0}}, {K::Circle, {1.01f, 0}, {0.5f, 0}}, false},
        {"circle reaching a box corner",
         {K::Box, {0, 0}, {1, 1}},
         {K::Circle, {0.85f, 0.85f}, {0.5f, 0}},
         true},
        {"circle short of a box corner",
         {K::Box, {0, 0}, {1, 1}},
         {K::Circle, {0.9f, 0.9f}, {0.5f, 0}},
         false},
        {"circle inside a box", {K::Box, {0, 0}, {4, 4}}, {K::Circle, {1, 1}, {0.1f, 0}}, true},
        // A 45° unit box reaches 0.707 along x.
        {"rotated box reaching a box", {K::Box, {0, 0}, {1, 1}, 45}, {K::Box, {1.2f, 0}, {1, 1}}, true},
        {"rotated box short of a box", {K::Box, {0, 0}, {1, 1}, 45}, {K::Box, {1.25f, 0}, {1, 1}}, false},
        // Inside the rotated box's bounds but off the diamond itself.
        {"circle in a rotated box's corner gap",
         {K::Box, {0, 0}, {1, 1}, 45},
         {K::Circle, {0.55f, 0.55f}, {0.1f, 0}},
         false},
        {"thin diagonal bar missing a box",
         {K::Box, {0, 0}, {2, 0.2f}, 45},
         {K::Box, {0.6f, -0.6f}, {0.2f, 0.2f}},
         false},
        {"thin diagonal bar crossing a box",
         {K::Box, {0, 0}, {2, 0.2f}, 45},
         {K::Box, {0.6f, 0.6f}, {0.2f, 0.2f}},
         true},
        {"two rotated boxes", {K::Box, {0, 0}, {2, 0.2f}, 30}, {K::Box, {0.5f, 0.6f}, {2, 0.2f}, -60}, true},
        {"circle offset onto a box",
         {K::Circle, {0, 0}, {0.5f, 0}, 0, {2, 0}},
         {K::Box, {2, 0}, {1, 1}},
         true},
        // The offset turns with the object: local (1, 0) at 90° is world (0, 1).
        {"offset box on a turned object",
         {K::Box, {0, 0}, {0.5f, 0.5f}, 90, {1, 0}},
         {K::Circle, {0, 1}, {0.1f, 0}},
         true},
        {"offset box on a turned object, old side",
         {K::Box, {0, 0}, {0.5f, 0.5f}, 90, {1, 0}},
         {K::Circle, {1, 0}, {0.1f, 0}},
         false},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        e.SetFps(50);
        auto make = [&](const char* name, const ShapeSpec& s) -> Collider2D* {
            GameObject* go = e.CreateObject(name);
            go->transform.localPosition = s.position;
            go->transform.localRotation = s.rotation;
            if (s.kind == ShapeSpec::Box) return go->AddComponent<BoxCollider2D>(s.size, s.offset);
            return go->AddComponent<CircleCollider2D>(s.size.x, s.offset);
        };
        Collider2D* a = make("A", c.a);
        Collider2D* b = make("B", c.b);
        // The answer must not depend on which collider asks.
        EXPECT_EQ(a->Overlaps(*b), c.overlap);
        EXPECT_EQ(b->Overlaps(*a), c.overlap);
        // Asked before any fixed step has run, so the query cannot lean on contacts found in a
        // step.
        EXPECT_EQ(e.Sys<Physics2D>().OverlapCollider(*a, 4).size(), c.overlap ? 1u : 0u);
        e.RunFrames(1);
        EXPECT_EQ(e.Sys<Physics2D>().contactCount(), c.overlap ? 1u : 0u);
    }
}

TEST_F(Physics2DTest, QueryWithRoomForFiveOverSixOverlapsReturnsTheFirstFive) {
    // Centres run from 0 to 0.5 with radius 0.5, so all six cover x = 0.2; the last one starts at
    // 0. When room is short, the first created are returned.
    for (int i = 0; i < 6; ++i) Circle("E" + std::to_string(i), {0.1f * i, 0});
    Circle("Far", {10, 0});
    EXPECT_EQ(Names(physics().OverlapCircle({0, 0}, 1, 5)),
              (std::vector<std::string>{"E0", "E1", "E2", "E3", "E4"}));
    EXPECT_EQ(physics().OverlapBox({0, 0}, {2, 2}, 5).size(), 5u);
    EXPECT_EQ(physics().OverlapPoint({0.2f, 0}, 5).size(), 5u);
    EXPECT_EQ(physics().OverlapCircle({0, 0}, 1, 10).size(), 6u);
    EXPECT_TRUE(physics().OverlapCircle({0, 0}, 1, 0).empty());
}

TEST_F(Physics2DTest, QueryFiltersByTag) {
    // Even numbers become Player and odd ones Enemy, all on one spot, so only the tag can tell
    // them apart.
    for (int i = 0; i < 4; ++i) Circle("E" + std::to_string(i), {0, 0})->tag = i % 2 ? "Enemy" : "Player";
    EXPECT_EQ(Names(physics().OverlapPoint({0, 0}, 5, "Enemy")), (std::vector<std::string>{"E1", "E3"}));
    EXPECT_EQ(Names(physics().OverlapBox({0, 0}, {1, 1}, 1, "Player")), (std::vector<std::string>{"E0"}));
}

TEST_F(Physics2DTest, OverlapColliderSkipsItsOwnObjectAndSeesCurrentPositions) {
    GameObject* self = Box("Self", {0, 0});
    // The probe reaches x 0.8 and Near starts at 0.5. Self's own box overlaps too, but it shares
    // the probe's object and is left out.
    auto* probe = self->AddComponent<CircleCollider2D>(0.8f);
    Box("Near", {1, 0});
    GameObject* later = Box("Later", {5, 0});
    EXPECT_EQ(Names(physics().OverlapCollider(*probe, 10)), (std::vector<std::string>{"Near"}));
    // Later now spans x -1.5 to -0.5, within the probe's reach, and must be found from its new
    // position at once.
    MoveTo(later, {-1, 0});  // no fixed step in between
    EXPECT_EQ(Names(physics().OverlapCollider(*probe, 10)), (std::vector<std::string>{"Near", "Later"}));
    // "Untagged" matches objects that were never given a tag.
    EXPECT_EQ(Names(physics().OverlapCollider(*probe, 10, "Untagged")),
              (std::vector<std::string>{"Near", "Later"}));
}

TEST_F(Physics2DTest, SameObjectAndSolidPairsAreNotReported) {
    GameObject* both = Box("Both", {0, 0});
    both->AddComponent<CircleCollider2D>(1.f);
    GameObject* s1 = Box("Solid1", {5, 0});
    GameObject* s2 = Box("Solid2", {5.5f, 0});
    // Colliders start as triggers, which is why the other tests do not set this flag; two solid
    // ones report nothing.
    s1->GetComponent<Collider2D>()->isTrigger = false;
    s2->GetComponent<Collider2D>()->isTrigger = false;
    engine.RunFrames(2);
    EXPECT_TRUE(Take().empty());
    // The boxes overlapped all along, so the switch gives a fresh enter, and the side that stays
    // solid hears it too.
    s2->GetComponent<Collider2D>()->isTrigger = true;  // one trigger is enough
    engine.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"Solid1 enter Solid2", "Solid2 enter Solid1"}));
}

TEST_F(Physics2DTest, TriggersOnAnInactiveObjectDoNothing) {
    Box("A", {0, 0});
    GameObject* b = engine.CreateObject("B");
    b->SetActive(false);
    b->AddComponent<BoxCollider2D>(Vec2{1, 1});
    b->AddComponent<TriggerLog>(journal);
    engine.RunFrames(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Names(physics().OverlapPoint({0, 0}, 5)), (std::vector<std::string>{"A"}));
    b->SetActive(true);
    engine.RunFrames(1);
    EXPECT_EQ(Take(), (Journal{"A enter B", "B enter A"}));
}

TEST_F(Physics2DTest, ScaledParentScalesTheCollider) {
    GameObject* parent = engine.CreateObject("Parent");
    parent->transform.localScale = {3, 3, 1};
    GameObject* box = engine.CreateObject("Box", parent);
    box->AddComponent<BoxCollider2D>(Vec2{1, 1});  // 3 x 3 in the world
    GameObject* shifted = engine.CreateObject("Shifted", parent);
    shifted->AddComponent<BoxCollider2D>(Vec2{0.2f, 0.2f}, Vec2{2, 0});  // offset scales too: world x 6
    GameObject* tall = engine.CreateObject("Tall");
    tall->transform.SetParent(parent, false);
    tall->transform.localPosition = {0, 10, 0};
    tall->transform.localScale = {1, 0.25f, 1};  // world scale (3, 0.75): the larger one wins
    tall->AddComponent<CircleCollider2D>(0.5f);  // world radius 1.5 around (0, 30)

    // The scaled box reaches 1.5 from its centre: 1.4 is inside, 1.6 outside.
    EXPECT_EQ(Names(physics().OverlapPoint({1.4f, 1.4f}, 5)), (std::vector<std::string>{"Box"}));
    EXPECT_TRUE(physics().OverlapPoint({1.6f, 0}, 5).empty());
    // The half width is 0.1 x 3 = 0.3, so the box covers x 5.7 to 6.3. With the offset scaled but
    // not the size, it would end at 6.1 and miss this point.
    EXPECT_EQ(Names(physics().OverlapPoint({6.25f, 0}, 5)), (std::vector<std::string>{"Shifted"}));
    // The circle's top is at 30 + 1.5 = 31.5, between the two points asked. Taking the smaller
    // scale 0.75 would give radius 0.375 and miss 31.4.
    EXPECT_EQ(Names(physics().OverlapPoint({0, 31.4f}, 5)), (std::vector<std::string>{"Tall"}));
    EXPECT_TRUE(physics().OverlapPoint({0, 31.6f}, 5).empty());
}

}  // namespace
