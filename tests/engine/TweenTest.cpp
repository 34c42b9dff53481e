/*
 * Runs an engine in steps of 1/60 s and checks what tweens have done to their targets after a
 * known number of frames. A test creates an object, starts a tween through the fixture's tween
 * system, chains options onto the returned handle, runs frames, then reads the transform, the
 * completion counter and the number of live tweens. Time advances just inside RunFrames, so the
 * frame counts are the clock: 30 frames are half a second at time scale 1. Several results are
 * compared without tolerance, because a tween has to land on its target value itself and not close
 * to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Tween.hpp"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own Engine and no tweens.
// That is why tests can compare Count() with absolute numbers.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetEcho(false); }
    TweenSystem& tweens() { return engine.Sys<TweenSystem>(); }
    // The position is written as the local one, which for an object without a parent is also its
    // world position; the tests rely on this when they read position(). Names need not be unique:
    // one test makes several objects called "Go". The pointer is not for the caller to delete,
    // since objects are removed through engine.Destroy.
    GameObject* Make(const std::string& name, Vec3 at = {}) {
        GameObject* go = engine.CreateObject(name);
        go->transform.localPosition = at;
        return go;
    }
    Engine engine;
};

TEST(TweenEase, MidpointsAndEnds) {
    struct Case {
        EaseType ease;
        float mid;
    };
    // Midpoints follow from the curve at 0.5: OutQuart gives 1 - 0.5^4 = 0.9375 and OutQuint 1 -
    // 0.5^5 = 0.96875. The Back curves leave the 0..1 range, so InBack is below zero halfway and
    // OutBack is above one by the same amount.
    const Case cases[] = {
        {EaseType::Linear, 0.5f},        {EaseType::InQuad, 0.25f},      {EaseType::OutQuad, 0.75f},
        {EaseType::InOutQuad, 0.5f},     {EaseType::InCubic, 0.125f},    {EaseType::OutCubic, 0.875f},
        {EaseType::OutQuart, 0.9375f},   {EaseType::OutQuint, 0.96875f}, {EaseType::InBack, -0.0876975f},
        {EaseType::OutBack, 1.0876975f}, {EaseType::InOutSine, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Ease(c.ease, 0.5f), c.mid, 1e-6f);
        EXPECT_NEAR(Ease(c.ease, 0.f), 0.f, 1e-6f);
        EXPECT_NEAR(Ease(c.ease, 1.f), 1.f, 1e-6f);
        // Outside 0..1 the progress is clamped.
        EXPECT_EQ(Ease(c.ease, -1.f), Ease(c.ease, 0.f));
        EXPECT_EQ(Ease(c.ease, 2.f), Ease(c.ease, 1.f));
    }
}

// Runs one tween of each kind through the same timeline. A duration of 0.37 s is 22.2 frames, so
// it falls between frames: after 22 the tween is still running, and the 23rd overshoots the end
// and has to be cut back to the exact target.
TEST_F(TweenTest, EveryKindEndsExactlyOnItsTargetAndCompletesOnce) {
    GameObject* parent = Make("Parent", {1.1f, 2.2f, 0});
    GameObject* go = Make("Go", {0.3f, -0.7f, 0});
    // The parent sits away from the origin, so local and world positions of the child differ. A
    // LocalMove that wrote the world position would leave a wrong localPosition and fail.
    go->transform.SetParent(parent, false);
    GameObject* root = Make("Root", {0.3f, -0.7f, 0.5f});
    // Setter-based cases write into these variables by reference, so they must outlive the tweens.
    // Value and Alpha share one float but end on different numbers, 0.73 and 0.13, so a leftover
    // from the first cannot satisfy the second.
    float value = 0;
    Color color;
    Vec3 vec;
    struct Case {
        const char* name;
        // Starting is deferred to a function so that each tween begins inside its own loop pass,
        // after root has been reset and the previous tween has gone.
        std::function<Tween()> start;
        std::function<bool()> atEnd;
    };
    const Vec3 target{3.3f, -1.7f, 0.9f};
    const Case cases[] = {
        {"Move", [&] { return tweens().Move(root, target, 0.37f); },
         [&] { return root->transform.position() == target; }},
        {"MoveX", [&] { return tweens().MoveX(root, 4.1f, 0.37f); },
         [&] {
             return root->transform.position() == Vec3{4.1f, -0.7f, 0.5f};
         }},
        {"MoveY", [&] { return tweens().MoveY(root, 4.1f, 0.37f); },
         [&] {
             return root->transform.position() == Vec3{0.3f, 4.1f, 0.5f};
         }},
        {"MoveZ", [&] { return tweens().MoveZ(root, 4.1f, 0.37f); },
         [&] {
             return root->transform.position() == Vec3{0.3f, -0.7f, 4.1f};
         }},
        {"LocalMove", [&] { return tweens().LocalMove(go, target, 0.37f); },
         [&] { return go->transform.localPosition == target; }},
        {"Scale", [&] { return tweens().Scale(go, target, 0.37f); },
         [&] { return go->transform.localScale == target; }},
        {"Rotate", [&] { return tweens().Rotate(go, 137.3f, 0.37f); },
         [&] { return go->transform.localRotation == 137.3f; }},
        {"Value", [&] { return tweens().Value(go, 0.1f, 0.73f, 0.37f, [&](float v) { value = v; }); },
         [&] { return value == 0.73f; }},
        {"Alpha", [&] { return tweens().Alpha(go, 1, 0.13f, 0.37f, [&](float v) { value = v; }); },
         [&] { return value == 0.13f; }},
        {"Color",
         [&] {
             return tweens().Color(go, Color::White(), Color(0.3f, 0.6f, 0.9f, 0.7f), 0.37f,
                                   [&](Color c) { color = c; });
         },
         [&] { return color == Color(0.3f, 0.6f, 0.9f, 0.7f); }},
        {"ValueVec3", [&] { return tweens().ValueVec3(go, {}, target, 0.37f, [&](Vec3 v) { vec = v; }); },
         [&] { return vec == target; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The single-axis cases expect the other two coordinates at their original values, so
        // whatever the previous case did to root has to be undone first.
        root->transform.localPosition = {0.3f, -0.7f, 0.5f};
        int done = 0;
        // InBack makes the last stretch steep, so the value one frame before the end is clearly
        // off the target and the check at frame 22 means something.
        Tween t = c.start().SetEase(EaseType::InBack).OnComplete([&] { ++done; });
        engine.RunFrames(22);  // 0.3667 s: one frame short of the end
        EXPECT_FALSE(c.atEnd());
        EXPECT_TRUE(t.IsAlive());
        engine.RunFrames(1);
        EXPECT_TRUE(c.atEnd());
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(t.IsAlive());
        // Half a second more shows that completion does not fire again. The count of zero also
        // proves the finished tween was removed, leaving the next case an empty system.
        engine.RunFrames(30);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(tweens().Count(), 0);
    }
}

// With no tolerance in the comparison, the progress after 30 frames must come out as 0.5 itself.
// Rounding error gathered by adding up thirty steps of 1/60 s would fail here. For InBack the
// expected x is 2 + 8 * -0.0877, about 1.3, which lies behind the starting point.
TEST_F(TweenTest, HalfwayThroughAOneSecondTweenAt60FpsIsTheEasedMidpointExactly) {
    for (EaseType ease :
         {EaseType::Linear, EaseType::OutQuad, EaseType::InOutQuad, EaseType::OutQuint, EaseType::InBack}) {
        SCOPED_TRACE(static_cast<int>(ease));
        const Vec3 from{2, 1, 0}, to{10, -4, 0};
        GameObject* go = Make("Go", from);
        tweens().Move(go, to, 1.f).SetEase(ease);
        engine.RunFrames(30);
        const float k = Ease(ease, 0.5f);
        EXPECT_EQ(go->transform.position().x, from.x + (to.x - from.x) * k);
        EXPECT_EQ(go->transform.position().y, from.y + (to.y - from.y) * k);
        engine.RunFrames(30);
        EXPECT_EQ(go->transform.position(), to);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    GameObject* go = Make("Go");
    tweens().MoveX(go, 8, 1.f);
    engine.RunFrames(30);
    // OutQuad at half time is 0.75, so x is 6; a linear default would give 4.
    EXPECT_EQ(go->transform.position().x, 8 * 0.75f);
}

TEST_F(TweenTest, DelayCountsScaledTimeAndTheStartIsReadWhenItEnds) {
    engine.SetTimeScale(0.5f);  // 1/120 s of game time per frame
    GameObject* go = Make("Go");
    int done = 0;
    // Delay and duration are both 0.5 s of game time, which at half speed is 60 frames each.
    tweens().MoveX(go, 10, 0.5f).SetDelay(0.5f).SetEase(EaseType::Linear).OnComplete([&] { ++done; });
    engine.RunFrames(30);  // 0.25 s of game time
    EXPECT_EQ(go->transform.position().x, 0);
    go->transform.localPosition.x = 4;  // moved by someone else while the tween waits
    engine.RunFrames(29);               // 0.4917 s
    EXPECT_EQ(go->transform.position().x, 4);
    engine.RunFrames(1);  // 0.5 s: the delay is over, the tween starts from where the object is
    EXPECT_EQ(go->transform.position().x, 4);
    engine.RunFrames(30);  // halfway
    // Halfway from 4 to 10 is 7. Had the start been read when the tween was created, at x = 0, the
    // result would be 5.
    EXPECT_FLOAT_EQ(go->transform.position().x, 7);
    engine.RunFrames(30);
    EXPECT_EQ(go->transform.position().x, 10);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndAtTheFirstUpdateAfterTheDelay) {
    GameObject* go = Make("Go");
    int done = 0;
    // The single number scales all three axes. Six frames make up the 0.1 s delay, and with no
    // duration to follow, the jump and the completion both happen on that sixth frame.
    tweens().Scale(go, 3.f, 0).SetDelay(0.1f).OnComplete([&] { ++done; });
    engine.RunFrames(5);  // 0.083 s
    EXPECT_EQ(go->transform.localScale, Vec3::One());
    engine.RunFrames(1);
    EXPECT_EQ(go->transform.localScale, (Vec3{3, 3, 3}));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillByTargetStopsItsTweensWhereTheyAreWithoutCompletion) {
    GameObject* go = Make("Go");
    GameObject* other = Make("Other");
    int done = 0;
    tweens().MoveX(go, 10, 1).OnComplete([&] { ++done; });
    // Kill must also find tweens that have not begun. This one would have turned the object to 90
    // within 3 s, and the 200 frames run below are 3.33 s, so a survivor would show in
    // localRotation.
    tweens().Rotate(go, 90, 1).SetDelay(2).OnComplete([&] { ++done; });  // still waiting
    tweens().MoveX(other, 10, 1).OnComplete([&] { ++done; });
    engine.RunFrames(30);
    const float stoppedAt = go->transform.position().x;
    // The return value is the number of tweens removed: the running move and the waiting rotation.
    EXPECT_EQ(tweens().Kill(go), 2);
    EXPECT_FALSE(tweens().IsTweening(go));
    EXPECT_TRUE(tweens().IsTweening(other));
    engine.RunFrames(200);
    EXPECT_EQ(go->transform.position().x, stoppedAt);
    EXPECT_EQ(go->transform.localRotation, 0);
    EXPECT_EQ(other->transform.position().x, 10);
    EXPECT_EQ(done, 1);  // only the other object's tween
}

TEST_F(TweenTest, KillByHandleAndAStaleHandleIsHarmless) {
    GameObject* go = Make("Go");
    int done = 0;
    Tween t = tweens().MoveX(go, 10, 1).OnComplete([&] { ++done; });
    // A handle refers to a tween and does not hold one. Both copies name the same tween, so
    // killing it through one makes the other report it dead.
    Tween copy = t;
    EXPECT_TRUE(copy == t);
    engine.RunFrames(10);
    tweens().Kill(t);
    EXPECT_FALSE(copy.IsAlive());
    const float stoppedAt = go->transform.position().x;
    // Every option on a dead handle still returns a handle, so a chain can be written without
    // checking IsAlive first. None of them may revive the tween or run the new callback.
    copy.SetDelay(1).SetEase(EaseType::Linear).SetLoops(3).OnComplete([&] { done += 10; }).Kill();
    engine.RunFrames(100);
    EXPECT_EQ(go->transform.position().x, stoppedAt);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(Tween{}.IsAlive());
}

TEST_F(TweenTest, DestroyedTargetTakesItsTweensWithItSilently) {
    GameObject* go = Make("Go");
    int done = 0, setterCalls = 0;
    Tween move = tweens().MoveX(go, 10, 1).OnComplete([&] { ++done; });
    // A second tween with its own setter shows that callbacks stop too, not just writes to the
    // transform. Setters often capture things that go away together with the object.
    tweens().Value(go, 0, 1, 1, [&](float) { ++setterCalls; }).OnComplete([&] { ++done; });
    engine.RunFrames(10);
    engine.Destroy(go);
    engine.RunFrames(1);  // the object is gone at the end of this frame
    // Read after the frame in which the object goes, because the setter may still be called during
    // that frame.
    const int callsBefore = setterCalls;
    engine.RunFrames(100);
    EXPECT_EQ(setterCalls, callsBefore);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(move.IsAlive());
    EXPECT_EQ(tweens().Count(), 0);
}

// Deactivating an object does not pause its tweens: they run on and complete on time, 30 frames
// for 0.5 s.
TEST_F(TweenTest, InactiveTargetKeepsTweening) {
    GameObject* go = Make("Go");
    int done = 0;
    tweens().MoveX(go, 10, 0.5f).OnComplete([&] { ++done; });
    go->SetActive(false);
    engine.RunFrames(30);
    EXPECT_EQ(go->transform.position().x, 10);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TimeScaleZeroHaltsScaledTweensButNotUnscaledOnes) {
    GameObject* go = Make("Go");
    GameObject* menu = Make("Menu");
    tweens().MoveX(go, 10, 1);
    engine.RunFrames(15);
    const float pausedAt = go->transform.position().x;
    engine.SetTimeScale(0);
    // Unscaled time applies to the delay as well as the motion: 15 frames of waiting, then 30 of
    // moving, all while the time scale is zero.
    tweens().MoveX(menu, 5, 0.5f).SetUnscaled().SetDelay(0.25f).SetEase(EaseType::Linear);
    engine.RunFrames(15);  // 0.25 s of real time: the menu's delay is over
    EXPECT_EQ(menu->transform.position().x, 0);
    engine.RunFrames(15);
    EXPECT_FLOAT_EQ(menu->transform.position().x, 2.5f);
    engine.RunFrames(100);
    EXPECT_EQ(go->transform.position().x, pausedAt);
    EXPECT_EQ(menu->transform.position().x, 5);
    engine.SetTimeScale(1);
    // A quarter of the move was done before the pause, so 45 frames finish it. The 130 frames
    // spent at scale zero must not count.
    engine.RunFrames(45);
    EXPECT_EQ(go->transform.position().x, 10);
}

TEST_F(TweenTest, CompletionMayStartTheNextTweenOnTheSameTarget) {
    GameObject* go = Make("Go");
    std::vector<std::string> journal;
    // A chain of legs; each completion queues the next one and a few bystanders, so the list of
    // tweens grows while it is being walked.
    std::function<void(int)> leg = [&](int i) {
        // The index is captured by value because the callback runs long after this call of leg has
        // returned. leg itself is captured by reference, so it has to stay in scope until the last
        // leg completes.
        tweens().MoveX(go, static_cast<float>(i + 1), 0.1f).OnComplete([&, i] {
            journal.push_back("leg" + std::to_string(i));
            // Each lasts 5 s, so all are still alive after the one second run below: three legs
            // with 20 each give the final count of 60.
            for (int k = 0; k < 20; ++k) tweens().Value(go, 0, 1, 5, [](float) {});
            if (i < 2) leg(i + 1);
        });
    };
    leg(0);
    engine.RunFrames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"leg0", "leg1", "leg2"}));
    EXPECT_EQ(go->transform.position().x, 3);
    EXPECT_EQ(tweens().Count(), 60);
}

TEST_F(TweenTest, YoyoLoopsRunBackAndEndWhereTheyBegan) {
    GameObject* go = Make("Go");
    int done = 0;
    // Each direction counts as one loop, so two loops are one trip out and one back, 0.5 s each.
    // Completion fires once, after the second, with the scale at its starting value.
    tweens().Scale(go, 2.f, 0.5f).SetEase(EaseType::Linear).SetLoops(2, true).OnComplete([&] { ++done; });
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(go->transform.localScale.x, 2);
    engine.RunFrames(15);
    EXPECT_FLOAT_EQ(go->transform.localScale.x, 1.5f);
    EXPECT_EQ(done, 0);
    engine.RunFrames(15);
    EXPECT_EQ(go->transform.localScale, Vec3::One());
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    GameObject* go = Make("Go");
    tweens().Rotate(go, 360, 1).SetEase(EaseType::Linear).SetLoops(-1);
    engine.RunFrames(60 * 5 + 15);  // five cycles and a quarter
    // Each cycle begins again from the starting angle, so the result is 90 and not the accumulated
    // 1890.
    EXPECT_NEAR(go->transform.localRotation, 90, 1e-3);
    EXPECT_TRUE(tweens().IsTweening(go));
    tweens().Kill(go);
    EXPECT_EQ(tweens().Count(), 0);
}

TEST_F(TweenTest, ShorthandsUseTheTargetsEngine) {
    GameObject* go = Make("Go");
    // The static forms take no system argument and have to reach it through the target. The tween
    // finishing under this fixture's frames shows that they found the right engine.
    Tweens::LocalMove(go, {1, 2, 0}, 0.5f);
    EXPECT_TRUE(Tweens::IsTweening(go));
    engine.RunFrames(30);
    EXPECT_EQ(go->transform.localPosition, (Vec3{1, 2, 0}));
    Tweens::Alpha(go, 1, 0, 1, [](float) {});
    // The finished LocalMove is no longer counted, so just the Alpha tween is killed.
    EXPECT_EQ(Tweens::Kill(go), 1);
}

TEST_F(TweenTest, NoTargetGivesAnEmptyHandle) {
    // A null target starts nothing and yields an empty handle, which accepts chained options like
    // a dead one.
    Tween t = tweens().Move(nullptr, {1, 1, 0}, 1).SetDelay(1);
    EXPECT_FALSE(t.IsAlive());
    EXPECT_EQ(tweens().Count(), 0);
}

}  // namespace
