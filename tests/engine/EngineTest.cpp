/*
 * Runs the engine one frame at a time and checks what components, routines and input do in each
 * phase. Most lifecycle tests hang probes on objects, let them append their callbacks to a shared
 * journal, and compare that journal with the exact expected order; clearing it between frames
 * isolates the frame under test. Routine tests instead read the times a component recorded,
 * counting frames at sixty a second. The remaining tests call operations by name or feed an input
 * queue frame by frame.
 */
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

using namespace engine;

namespace {

// Records every callback it receives into a shared journal.
class Probe : public Component {
public:
    // The journal is held by reference, so the vector must outlive the probe, including the
    // callbacks it gets during engine shutdown.
    Probe(std::vector<std::string>& journal, std::string id) : journal_(journal), id_(std::move(id)) {}
    const char* TypeName() const override { return "Probe"; }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        // Logged before the hook runs, so entries caused by the hook come after this probe's own
        // Update.
        Log("Update");
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    // Empty unless a test sets it. It lets a test act in the middle of the update pass, for
    // example by destroying an object or asking for a scene.
    std::function<void()> onUpdate;

private:
    void Log(const char* what) { journal_.push_back(id_ + "." + what); }
    std::vector<std::string>& journal_;
    std::string id_;
};

// Matches by substring, so "Fixed" drops "a.FixedUpdate" but keeps "a.Update", while "Update"
// would drop all three frame hooks. Tests use it to ignore callbacks that are not their subject.
std::vector<std::string> Filter(const std::vector<std::string>& j, const std::string& drop) {
    std::vector<std::string> out;
    for (auto& s : j)
        if (s.find(drop) == std::string::npos) out.push_back(s);
    return out;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetEcho(false); }
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still logs
    // Must stay declared after the journal: members are destroyed in reverse order, so the engine
    // goes first and its last callbacks still find a live vector.
    Engine engine;
};

TEST_F(EngineTest, AwakeAtOnceStartBeforeFirstUpdateThenFrameOrder) {
    GameObject* go = engine.CreateObject("A");
    go->AddComponent<Probe>(journal, "a");
    // No frame has run yet. Outside a scene builder, adding a component to an active object wakes
    // and enables it within the call.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    // Two frames at 50 fps: exactly one fixed step each, before Start in the first frame.
    engine.SetFps(50);
    engine.RunFrames(2);
    // The first frame shows no FixedUpdate because the fixed step comes before Start, and a
    // component that has not started is passed over. In the second frame the step reaches it,
    // ahead of Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate",
                                                 "a.Update", "a.LateUpdate"}));
}

// The frame walks only the components whose class has each hook; found from the class, a hook
// declared private or in a base class counts, and the walk keeps creation order across classes.
class Journaled : public Component {
public:
    // Overrides no frame hook, so it is the zero case for the mask checks below and can be added
    // to an object without ever showing up in the journal.
    Journaled(std::vector<std::string>& journal, std::string id) : journal_(journal), id_(std::move(id)) {}

protected:
    void Log(const char* what) { journal_.push_back(id_ + "." + what); }

private:
    std::vector<std::string>& journal_;
    std::string id_;
};
class UpdateOnly final : public Journaled {
public:
    using Journaled::Journaled;
    void Update() override { Log("Update"); }
};
class PrivateLateUpdate final : public Journaled {
public:
    using Journaled::Journaled;

private:
    // Access is checked on the type named in a call, so being private here does not stop a virtual
    // call through the base class. The hook detection has to see it all the same.
    void LateUpdate() override { Log("LateUpdate"); }
};
class FixedBase : public Journaled {
public:
    using Journaled::Journaled;
    void FixedUpdate() override { Log("FixedUpdate"); }
};
// Declares nothing itself; its FixedUpdate hook is inherited, so detection that looked at the
// class's own members alone would miss it.
class FixedFromBase final : public FixedBase {
public:
    using FixedBase::FixedBase;
};
// The masks are compile-time constants, so a wrong one breaks the build instead of failing a test.
// Zero means no frame pass needs to visit the class.
static_assert(FrameHooksOf<Journaled>() == 0);
static_assert(FrameHooksOf<UpdateOnly>() == kUpdateHook);
static_assert(FrameHooksOf<PrivateLateUpdate>() == kLateUpdateHook);
static_assert(FrameHooksOf<FixedFromBase>() == kFixedUpdateHook);
// The hooks combine as bit flags. Probe also overrides Awake, Start and others, but these are not
// part of the mask.
static_assert(FrameHooksOf<Probe>() == (kUpdateHook | kFixedUpdateHook | kLateUpdateHook));

TEST_F(EngineTest, EachHookReachesTheClassesThatHaveItInCreationOrder) {
    GameObject* go = engine.CreateObject("A");
    go->AddComponent<Probe>(journal, "a");
    go->AddComponent<UpdateOnly>(journal, "b");
    // Created on a second object between components of the first, to show that order follows
    // component creation and not object grouping: c.LateUpdate must come before e.LateUpdate,
    // although e sits on the older object.
    engine.CreateObject("B")->AddComponent<PrivateLateUpdate>(journal, "c");
    go->AddComponent<Journaled>(journal, "none");
    go->AddComponent<FixedFromBase>(journal, "d");
    go->AddComponent<Probe>(journal, "e");
    engine.SetFps(50);  // one fixed step a frame
    // The first frame holds the Start calls and lacks FixedUpdate, so it is run and thrown away;
    // the second is the first complete one.
    engine.RunFrames(1);
    journal.clear();
    engine.RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.FixedUpdate", "d.FixedUpdate", "e.FixedUpdate",
                                                 "a.Update", "b.Update", "e.Update", "a.LateUpdate",
                                                 "c.LateUpdate", "e.LateUpdate"}));
}

TEST_F(EngineTest, GetComponentFindsAFinalClassByItsTypeAndABaseByAnyClassBelowIt) {
    GameObject* go = engine.CreateObject("A");
    go->AddComponent<Journaled>(journal, "plain");
    auto* fixed = go->AddComponent<FixedFromBase>(journal, "fixed");
    auto* update = go->AddComponent<UpdateOnly>(journal, "update");
    EXPECT_EQ(go->GetComponent<UpdateOnly>(), update);
    EXPECT_EQ(go->GetComponent<FixedFromBase>(), fixed);
    // FixedBase is not final, so the lookup must also accept a derived class; here the match is
    // the FixedFromBase instance.
    EXPECT_EQ(go->GetComponent<FixedBase>(), fixed);
    EXPECT_EQ(go->GetComponent<PrivateLateUpdate>(), nullptr);
    EXPECT_EQ(go->GetComponents<Journaled>().size(), 3u);
    // The cast keeps const, gives null for a component of another class, and passes a null pointer
    // through as null.
    EXPECT_EQ(ComponentCast<const UpdateOnly>(static_cast<const Component*>(update)), update);
    EXPECT_EQ(ComponentCast<UpdateOnly>(static_cast<Component*>(fixed)), nullptr);
    EXPECT_EQ(ComponentCast<UpdateOnly>(static_cast<Component*>(nullptr)), nullptr);
}

// While a builder runs, waking is held back: "built-a" is logged after the component was added,
// yet before a.Awake. The builder can therefore finish wiring objects before their callbacks run.
// Afterwards each component gets Awake and OnEnable together, in creation order.
TEST_F(EngineTest, BuildBatchAwakesTogetherAfterTheBuilder) {
    engine.RegisterScene("S", [this](Engine& e) {
        auto* a = e.CreateObject("A");
        a->AddComponent<Probe>(journal, "a");
        journal.push_back("built-a");
        auto* b = e.CreateObject("B", a);
        b->AddComponent<Probe>(journal, "b");
    });
    engine.LoadSceneNow("S");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"built-a", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(engine.ActiveScene(), "S");
}

TEST_F(EngineTest, SceneLoadDestroysOldSceneKeepsSurvivorsAndStartsNewBeforeItsFirstUpdate) {
    engine.RegisterScene("One", [this](Engine& e) {
        e.CreateObject("Old")->AddComponent<Probe>(journal, "old");
        auto* keep = e.CreateObject("Keep");
        keep->AddComponent<Probe>(journal, "keep");
        e.DontDestroyOnLoad(keep);
    });
    engine.RegisterScene("Two",
                         [this](Engine& e) { e.CreateObject("New")->AddComponent<Probe>(journal, "new"); });
    engine.LoadSceneNow("One");
    // A frame lasts 0.01 s here, half the step that 50 fps matches one to one, so a fixed step
    // falls in every second frame.
    engine.SetFps(100);  // no fixed step in the first frame
    engine.RunFrames(1);
    journal.clear();
    Probe* old = engine.Find("Old")->GetComponent<Probe>();
    // The request is made from inside a component that the load will destroy. This works because
    // the switch waits until the update pass is over, as keep.Update after old.Update shows. The
    // pointer to the old probe is dead once that frame ends.
    old->onUpdate = [this] { engine.LoadScene("Two"); };
    engine.RunFrames(1);
    auto j = Filter(Filter(journal, "LateUpdate"), "Fixed");
    EXPECT_EQ(j, (std::vector<std::string>{"old.Update", "keep.Update", "old.OnDisable", "old.OnDestroy",
                                           "new.Awake", "new.OnEnable"}));
    journal.clear();
    engine.RunFrames(1);
    j = Filter(Filter(journal, "LateUpdate"), "Fixed");
    // All pending Start calls come before the Update pass, so new.Start precedes even the older
    // survivor's Update. Within the pass the survivor goes first, being created earlier.
    EXPECT_EQ(j, (std::vector<std::string>{"new.Start", "keep.Update", "new.Update"}));
    EXPECT_NE(engine.Find("Keep"), nullptr);
    EXPECT_EQ(engine.Find("Old"), nullptr);
}

TEST_F(EngineTest, DestroyIsDeferredToEndOfFrameAndRefsReadNull) {
    GameObject* parent = engine.CreateObject("P");
    GameObject* child = engine.CreateObject("C", parent);
    auto* probe = child->AddComponent<Probe>(journal, "c");
    Ref<GameObject> refParent(parent);
    Ref<Probe> refProbe(probe);
    engine.RunFrames(1);
    bool seenDuringFrame = false;
    // Destroying the parent marks the child as well, but both references must still read as set
    // for the rest of this frame; they turn null once the objects are really gone.
    probe->onUpdate = [&] {
        engine.Destroy(parent);
        seenDuringFrame = static_cast<bool>(refProbe) && static_cast<bool>(refParent);
    };
    journal.clear();
    engine.RunFrames(1);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refProbe);
    // There is no c.LateUpdate: after Destroy the object gets no further frame hooks, just
    // OnDisable and OnDestroy at the end of the frame.
    EXPECT_EQ(Filter(journal, "Fixed"), (std::vector<std::string>{"c.Update", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(engine.objects().size(), 0u);
}

TEST_F(EngineTest, DeactivationCallsOnDisableAndSkipsCallbacksUntilReactivated) {
    GameObject* go = engine.CreateObject("A");
    go->AddComponent<Probe>(journal, "a");
    engine.RunFrames(1);
    journal.clear();
    go->SetActive(false);
    engine.RunFrames(3);
    go->SetActive(true);
    // Both entries come straight from the SetActive calls; the three frames between them add
    // nothing. Awake is not repeated on reactivation.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(EngineTest, InactiveTemplateAwakesOnFirstActivation) {
    Prefab p{"Pooled", [this](Engine& e) {
                 auto* go = e.CreateObject("Pooled");
                 go->AddComponent<Probe>(journal, "p");
                 // Switched off before the builder returns, while waking is still held back, so
                 // the probe gets neither Awake nor OnDisable. Its first activation then delivers
                 // Awake and OnEnable.
                 go->SetActive(false);
                 return go;
             }};
    GameObject* go = engine.Instantiate(p, Vec3{3, 4, 0});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(go->transform.position(), (Vec3{3, 4, 0}));
    go->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST(TransformTest, WorldPositionThroughRotatedScaledParent) {
    Engine engine;
    GameObject* p = engine.CreateObject("P");
    p->transform.localPosition = {10, 0, 0};
    p->transform.localRotation = 90;
    p->transform.localScale = {2, 2, 1};
    GameObject* c = engine.CreateObject("C", p);
    c->transform.localPosition = {1, 0, 0};
    // Scale, then rotate, then translate: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2),
    // and moves by (10, 0) to (10, 2).
    Vec3 w = c->transform.position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // The inverse path: (10, 4) less the parent's (10, 0) is (0, 4), turned back by 90 degrees is
    // (4, 0), and halved is (2, 0).
    c->transform.SetPosition({10, 4, 0});
    EXPECT_NEAR(c->transform.localPosition.x, 2, 1e-5);
    EXPECT_NEAR(c->transform.localPosition.y, 0, 1e-5);
    EXPECT_EQ(p->transform.Find("C"), c);
    EXPECT_EQ(engine.Find("P/C"), c);
}

// ---------------------------------------------------------------- routines

class Stepper : public Component {
public:
    const char* TypeName() const override { return "Stepper"; }
    std::vector<double> steps;
    // Waits after the last step too, so the routine outlives its final entry by one wait: with 0.5
    // and 3 it steps at 0, 0.5 and 1.0 and ends at 1.5.
    Routine Every(double wait, int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back(engine().time());
            co_await WaitForSeconds(wait);
        }
    }
    Routine Inner(std::vector<std::string>* log) {
        log->push_back("inner-start");
        co_await WaitForSeconds(0.1);
        log->push_back("inner-end");
    }
    Routine Outer(std::vector<std::string>* log) {
        log->push_back("outer-start");
        co_await Inner(log);
        log->push_back("outer-end");
    }
    // Counts its resumes outside the component, and marks when its frame is released, so both
    // can be read after the component is gone.
    Routine CountsFrames(int* resumes, bool* released) {
        // Its destructor runs when the coroutine frame is destroyed, even while suspended. As the
        // loop below never ends, that is the one way the flag gets set.
        struct Release {
            bool* flag;
            ~Release() { *flag = true; }
        } release{released};
        for (;;) {
            ++*resumes;
            co_await NextFrame();
        }
    }
    Routine StopsItself() {
        steps.push_back(engine().time());
        co_await NextFrame();
        // The name must match the one given to StartRoutine. A running coroutine cannot be torn
        // down under itself, so the stop takes effect when it next suspends.
        StopRoutine("self");
        steps.push_back(-1);  // still runs to the next suspension
        co_await NextFrame();
        steps.push_back(-2);  // never reached
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        go = engine.CreateObject("R");
        s = go->AddComponent<Stepper>();
    }
    Engine engine;
    // The engine owns the object and the component; these are plain pointers and must not be used
    // after a test has destroyed the object and run the frame.
    GameObject* go;
    Stepper* s;
};

TEST_F(RoutineTest, HalfSecondWaitsStepAtZeroHalfAndOneSecond) {
    s->StartRoutine("tick", s->Every(0.5, 3));
    ASSERT_EQ(s->steps.size(), 1u);  // first step at once
    engine.RunFrames(29);
    EXPECT_EQ(s->steps.size(), 1u);
    // Thirty added sixtieths can land just short of 0.5, so a wait that compared without tolerance
    // would step one frame late and fail here.
    engine.RunFrames(1);  // frame 30: t = 0.5
    ASSERT_EQ(s->steps.size(), 2u);
    EXPECT_NEAR(s->steps[1], 0.5, 1e-9);
    engine.RunFrames(30);
    ASSERT_EQ(s->steps.size(), 3u);
    EXPECT_NEAR(s->steps[2], 1.0, 1e-9);
    engine.RunFrames(60);
    EXPECT_FALSE(s->IsRoutineRunning("tick"));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesWaitsInvokesAndFixedSteps) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* counter = go->AddComponent<Counter>();
    int invoked = 0;
    s->StartRoutine("tick", s->Every(0.5, 3));
    s->InvokeFn([&] { ++invoked; }, 0.2f);
    engine.RunFrames(1);
    int fixedBefore = counter->fixed;
    engine.SetTimeScale(0);
    engine.RunFrames(120);
    EXPECT_EQ(s->steps.size(), 1u);
    EXPECT_EQ(invoked, 0);
    EXPECT_EQ(counter->fixed, fixedBefore);
    EXPECT_DOUBLE_EQ(engine.time(), 1.0 / 60);
    EXPECT_NEAR(engine.unscaledTime(), 121.0 / 60, 1e-9);
    engine.SetTimeScale(1);
    // Game time stood at 1/60 through the pause, so it now reaches 31/60, about 0.517 s. That
    // passes the 0.2 s call and the 0.5 s step, but not the third step at 1.0.
    engine.RunFrames(30);
    EXPECT_EQ(invoked, 1);
    EXPECT_EQ(s->steps.size(), 2u);
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatNameAndDeactivationEndsAll) {
    auto* other = go->AddComponent<Stepper>();
    s->StartRoutine("a", s->Every(0.1, 100));
    s->StartRoutine("b", s->Every(0.1, 100));
    // Same name on a second component of the same object: names are kept per component, so
    // stopping "a" on the first leaves this one running.
    other->StartRoutine("a", other->Every(0.1, 100));
    s->StopRoutine("a");
    EXPECT_FALSE(s->IsRoutineRunning("a"));
    EXPECT_TRUE(s->IsRoutineRunning("b"));
    EXPECT_TRUE(other->IsRoutineRunning("a"));
    go->SetActive(false);
    EXPECT_FALSE(s->IsRoutineRunning("b"));
    EXPECT_FALSE(other->IsRoutineRunning("a"));
    size_t before = s->steps.size();
    go->SetActive(true);
    // Reactivating does not revive routines ended by the deactivation; they would have to be
    // started again.
    engine.RunFrames(60);
    EXPECT_EQ(s->steps.size(), before);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAChild) {
    std::vector<std::string> log;
    s->StartRoutine("outer", s->Outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner-start"}));
    engine.RunFrames(6);  // 0.1 s
    // The outer routine continues in the same frame in which the inner one ends, without losing a
    // frame to the hand-over.
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
    EXPECT_FALSE(s->IsRoutineRunning("outer"));
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    s->StartRoutine("self", s->StopsItself());
    engine.RunFrames(5);
    EXPECT_EQ(s->steps, (std::vector<double>{0.0, -1}));
    EXPECT_FALSE(s->IsRoutineRunning("self"));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesAtTheEndOfThatFrame) {
    int resumes = 0;
    bool released = false;
    s->StartRoutine("tick", s->CountsFrames(&resumes, &released));
    engine.RunFrames(3);
    EXPECT_EQ(resumes, 4);  // at once, then once a frame
    engine.Destroy(go);
    EXPECT_FALSE(released) << "the destroy is deferred to the end of the frame";
    // Unlike the frame hooks, a routine still gets its turn in the frame after Destroy was called,
    // hence the fifth resume before the release.
    engine.RunFrames(1);  // the routine still resumes in this frame; the flush ends it
    EXPECT_EQ(resumes, 5);
    EXPECT_TRUE(released) << "the routine's frame is freed with its owner";
    engine.RunFrames(20);
    EXPECT_EQ(resumes, 5) << "a routine of a destroyed owner never resumes";
}

TEST_F(RoutineTest, DelayedCallsRunInDueOrderAndCancel) {
    std::vector<int> order;
    s->InvokeFn([&] { order.push_back(2); }, 0.5f, "two");
    s->InvokeFn([&] { order.push_back(1); }, 0.25f, "one");
    // Due at the same moment as "two", so the tie must fall to the order of scheduling. "one" was
    // scheduled later than "two" but runs first because it is due earlier.
    s->InvokeFn([&] { order.push_back(3); }, 0.5f, "three");
    s->InvokeFn([&] { order.push_back(9); }, 0.3f, "nine");
    EXPECT_TRUE(s->IsInvoking("nine"));
    s->CancelInvoke("nine");
    EXPECT_FALSE(s->IsInvoking("nine"));
    engine.RunFrames(15);  // 0.25 s
    EXPECT_EQ(order, (std::vector<int>{1}));
    engine.RunFrames(15);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    s->InvokeFn([&] { order.push_back(4); }, 0.1f);
    // Without a name it cancels every pending call of the component, including the unnamed one
    // just made.
    s->CancelInvoke();
    engine.RunFrames(30);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// ---------------------------------------------------------------- operations

class EngineScreen final : public Component {
public:
    // Operations are addressed by this name, not by the class name, so bindings read
    // "ScreenTest.Go".
    const char* TypeName() const override { return "ScreenTest"; }
    const OpTable* GetOps() const override {
        // Static, so the table is built on the first call and shared by all instances; the
        // returned pointer stays valid.
        static const OpTable ops = {{"Go", Op(&EngineScreen::Go)}, {"Add", Op(&EngineScreen::Add)}};
        return &ops;
    }
    void Go() { ++went; }
    void Add(int n) { total += n; }
    int went = 0, total = 0;
};

TEST(OpsTest, CallByBindingAndSendMessage) {
    Debug::SetEcho(false);
    Engine engine;
    auto* go = engine.CreateObject("S");
    auto* sc = go->AddComponent<EngineScreen>();
    EXPECT_TRUE(engine.CallOperation("ScreenTest.Go"));
    // Arguments arrive as text and are converted to the method's parameter type, so "5" adds 5 to
    // the total.
    EXPECT_TRUE(engine.CallOperation("ScreenTest.Add", OpArgs{{"5"}}));
    // An unknown operation, an unknown component and a name without a dot each yield false and
    // leave the counters alone.
    EXPECT_FALSE(engine.CallOperation("ScreenTest.Nope"));
    EXPECT_FALSE(engine.CallOperation("Missing.Go"));
    EXPECT_FALSE(engine.CallOperation("NoDot"));
    EXPECT_EQ(go->SendMessage("Go"), 1);
    EXPECT_EQ(sc->went, 2);
    EXPECT_EQ(sc->total, 5);
    go->SetActive(false);
    // The component still exists, but an inactive object is not a target for operations.
    EXPECT_FALSE(engine.CallOperation("ScreenTest.Go"));
}

TEST(InputTest, PressAndReleaseQueuedTogetherSpanTwoFramesInArrivalOrder) {
    Input in;
    in.QueuePointerDown({5, 6});
    in.QueuePointerUp({5, 6});
    in.QueueKeyDown("Escape");
    in.QueueKeyUp("Escape");
    // The release cannot share a frame with its own press, so reading stops there. The Escape
    // press waits behind it although it is unrelated, because pointer and keys share one ordered
    // queue.
    in.BeginFrame();
    EXPECT_TRUE(in.PointerDown());
    EXPECT_FALSE(in.PointerUp());
    EXPECT_FALSE(in.GetKeyDown("escape"));  // queued behind the release
    // Takes the pointer release and the Escape press together, then stops at the Escape release,
    // which is left for the third frame. Key names match whatever their case.
    in.BeginFrame();
    EXPECT_TRUE(in.PointerUp());
    EXPECT_FALSE(in.PointerHeld());
    EXPECT_TRUE(in.GetKeyDown("ESCAPE"));
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp("Escape"));
    EXPECT_FALSE(in.GetKey("Escape"));
}

TEST(InputTest, GameControllerButtonsStandForTheBattleKeys) {
    const std::pair<GamepadButton, const char*> cases[] = {{GamepadButton::A, "1"},
                                                           {GamepadButton::B, "2"},
                                                           {GamepadButton::X, "3"},
                                                           {GamepadButton::Y, "4"},
                                                           {GamepadButton::Start, "Escape"}};
    for (const auto& [button, key] : cases) {
        // A fresh Input for each button, so no held key or queued event carries over from the case
        // before.
        Input in;
        in.QueueGamepadButton(button, true);
        in.BeginFrame();
        EXPECT_TRUE(in.GetKeyDown(key)) << key;
        in.QueueGamepadButton(button, false);
        in.BeginFrame();
        EXPECT_TRUE(in.GetKeyUp(key)) << key;
    }
    Input in;
    in.QueueGamepadButton(GamepadButton::Back, true);  // no key of its own
    in.BeginFrame();
    EXPECT_FALSE(in.AnyKeyDown());
}

}  // namespace
