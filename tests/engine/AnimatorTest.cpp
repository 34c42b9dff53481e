/*
 * Steps an Animator through hand-built clips frame by frame and checks which clip events arrive,
 * in which frame, and what pose the animated parts hold. A Recorder on the animator's object
 * receives the events through its op table and stores them with the engine's frame number, so
 * timing is compared as whole lists of calls. The tests add events and tracks to a clip, register
 * it as a state, play it, then run a chosen number of frames. A second fixture drives an unwatched
 * animator and a watched twin with the same clips and compares their events and poses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer2D.hpp"

using namespace engine;

namespace {

// Receives the clip events sent to its object and notes the frame each one arrived in.
class Recorder final : public Component {
public:
    // One received event. The defaulted comparison lets a test check a whole run, frames and
    // arguments included, with a single EXPECT_EQ on the vectors.
    struct Call {
        std::string op;
        uint64_t frame;
        std::string arg;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    // While this is empty, "StopAnimation" is only recorded, so clips may carry that event without
    // any change of state.
    std::string stopPlays;  // the state "StopAnimation" switches to ("" = none)

    const char* TypeName() const override { return "Recorder"; }
    const OpTable* GetOps() const override {
        // The table is static and so shared by all Recorders. The handlers therefore hold no
        // object of their own and cast the component they are given.
        static const OpTable ops = {
            {"Begin", Note("Begin")},
            {"Hit", Note("Hit")},
            {"End", Note("End")},
            {"StopAnimation",
             [](Component& c, const OpArgs& a) {
                 auto& r = static_cast<Recorder&>(c);
                 // Recorded before the switch, so the call is in the list whatever Play does next.
                 r.Add("StopAnimation", a);
                 if (!r.stopPlays.empty()) r.gameObject().GetComponent<Animator>()->Play(r.stopPlays);
             }},
        };
        return &ops;
    }
    std::vector<std::string> Ops() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.op);
        return out;
    }

private:
    // The lambda keeps the bare pointer, not a copy of the text, so op must outlive the static
    // table. The string literals passed above do.
    static OpFn Note(const char* op) {
        return [op](Component& c, const OpArgs& a) { static_cast<Recorder&>(c).Add(op, a); };
    }
    // Notes the frame in which the event is delivered, not the clip time it was set at. An event
    // added without an argument shows up as "" in the expected lists.
    void Add(const char* op, const OpArgs& a) { calls.push_back({op, engine().frameCount(), a.Str(0)}); }
};

// Builds a clip without events or tracks, its length in seconds. It is shared, so several
// animators can play the same clip, as the twins further down do.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->loop = loop;
    return c;
}

// Base fixture with one object that carries both the animator and the recorder of its events.
// SetUp runs no frame, so a test's first frame is number 1, and a clip played before it reaches t
// seconds in frame 60 * t: 0.25 s is frame 15.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        go = engine.CreateObject("Enemy");
        rec = go->AddComponent<Recorder>();
        anim = go->AddComponent<Animator>();
    }

    Engine engine;  // 60 fps
    GameObject* go = nullptr;
    Recorder* rec = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, LoopingClipFiresEachEventOncePerCycleAndItsEndEventAtEveryCycleEnd) {
    auto walk = Clip("walk", 1, true);
    // Added latest first, yet the calls are expected in order of time. The event at the clip's
    // full length belongs to the cycle that ends, so in frame 60 "End" comes before the next
    // cycle's "Begin".
    walk->AddEvent(1, "End").AddEvent(0.25f, "Hit", "3").AddEvent(0, "Begin");
    anim->AddState("Walk", walk);
    anim->Play("Walk");
    engine.RunFrames(180);  // three cycles
    using C = Recorder::Call;
    EXPECT_EQ(rec->calls, (std::vector<C>{
                              {"Begin", 1, ""},
                              {"Hit", 15, "3"},
                              {"End", 60, ""},
                              {"Begin", 60, ""},
                              {"Hit", 75, "3"},
                              {"End", 120, ""},
                              {"Begin", 120, ""},
                              {"Hit", 135, "3"},
                              {"End", 180, ""},
                              {"Begin", 180, ""},
                          }));
    // The normalized time goes on counting over the cycles and is not wrapped back into 0..1:
    // three cycles of 1 s give 3.
    EXPECT_NEAR(anim->NormalizedTime(), 3, 1e-5);
}

TEST_F(AnimatorTest, OneLongFrameRunsThroughEveryCycleItCovers) {
    auto spin = Clip("spin", 0.25f, true);
    spin->AddEvent(0.1f, "Hit").AddEvent(0.25f, "End");
    anim->AddState("Spin", spin);
    anim->Play("Spin");
    // One frame now lasts 1 s, which is four cycles of the 0.25 s clip. The single advance must
    // deliver Hit and End four times, in turn, with no cycle skipped or merged.
    engine.SetFps(1);
    engine.RunFrames(1);
    EXPECT_EQ(rec->Ops(), (std::vector<std::string>{"Hit", "End", "Hit", "End", "Hit", "End", "Hit", "End"}));
}

TEST_F(AnimatorTest, NonLoopingClipFiresItsEndEventOnceAndStaysAtTheEnd) {
    auto attack = Clip("attack", 0.5f, false);
    attack->AddEvent(0.5f, "End");
    // The empty path means the animator's own object, so this track moves go itself.
    attack->AddTrack("", AnimProperty::PositionX).Key(0, 0).Key(0.5f, 3);
    anim->AddState("Attack", attack);
    anim->Play("Attack");
    // 2 s for a clip of 0.5 s. The event comes in frame 30 and must not repeat in the 90 frames
    // after it, while the time stays at exactly 1 and x at its last key.
    engine.RunFrames(120);
    EXPECT_EQ(rec->calls, (std::vector<Recorder::Call>{{"End", 30, ""}}));
    EXPECT_EQ(anim->NormalizedTime(), 1);
    EXPECT_EQ(go->transform.localPosition.x, 3);
    EXPECT_EQ(anim->CurrentState(), "Attack");
}

TEST_F(AnimatorTest, PlayingTheCurrentStateChangesNothingUnlessResetFirst) {
    auto attack = Clip("attack", 0.5f, false);
    attack->AddEvent(0.1f, "Hit");
    anim->AddState("Attack", attack);
    anim->Play("Attack");
    engine.RunFrames(20);
    const float before = anim->NormalizedTime();
    // At 20 frames the clip is still running, and a Play of the state it is in must not rewind it.
    anim->Play("Attack");
    EXPECT_EQ(anim->NormalizedTime(), before);
    engine.RunFrames(20);  // past the end
    // By frame 40 the clip has been over for 10 frames. Triggering the state it stands in does not
    // start it again either, so the list still holds just the Hit of frame 6.
    anim->SetTrigger("Attack");
    engine.RunFrames(20);
    EXPECT_EQ(rec->calls, (std::vector<Recorder::Call>{{"Hit", 6, ""}}));

    anim->Reset();
    anim->Play("Attack");  // restarts from 0 at frame 60
    EXPECT_EQ(anim->NormalizedTime(), 0);
    // Counted from the restart at frame 60, the event at 0.1 s is due 6 frames later, in frame 66.
    engine.RunFrames(10);
    EXPECT_EQ(rec->calls, (std::vector<Recorder::Call>{{"Hit", 6, ""}, {"Hit", 66, ""}}));
    // The reset is used up: the next Play of the current state changes nothing again.
    anim->Play("Attack");
    EXPECT_GT(anim->NormalizedTime(), 0);
}

TEST_F(AnimatorTest, PlayInsideAFrameCountsFromThatMoment) {
    auto idle = Clip("idle", 1, true);
    idle->AddEvent(0, "Begin").AddEvent(0.5f, "Hit");
    anim->AddState("Idle", idle);
    engine.RunFrames(10);
    // Played from an Update in frame 11: its time-0 event fires in that same frame.
    GameObject* driver = engine.CreateObject("Driver");
    struct Player final : Component {
        Animator* target = nullptr;
        void Update() override {
            // frameCount already holds the number of the running frame during Update, so this is
            // the first of the 50 frames run below.
            if (engine().frameCount() == 11) target->Play("Idle");
        }
    };
    driver->AddComponent<Player>()->target = anim;
    engine.RunFrames(50);
    // The frame that calls Play does not move the clip on: frame 11 is time 0, and 0.5 s is
    // reached 30 frames later, in frame 41. A clip played between frames is one step further, with
    // 1/60 s done at the end of its first frame.
    EXPECT_EQ(rec->calls, (std::vector<Recorder::Call>{{"Begin", 11, ""}, {"Hit", 41, ""}}));
}

TEST_F(AnimatorTest, TracksInterpolateChildPartsAtMidTime) {
    GameObject* body = engine.CreateObject("Body", go);
    GameObject* head = engine.CreateObject("Head", body);
    auto nod = Clip("nod", 1, false);
    // Paths run from the animator's object down through the children by name.
    nod->AddTrack("Body/Head", AnimProperty::PositionX).Key(0, 0).Key(1, 2);
    nod->AddTrack("Body/Head", AnimProperty::Rotation).Key(0, 0).Key(1, 90);
    // A step track holds a key's value until the next key instead of blending: 5 up to 0.5 s, then
    // 7.
    nod->AddTrack("Body/Head", AnimProperty::PositionY, /*step=*/true).Key(0, 5).Key(0.5f, 7);
    // The keys need not span the clip. The value is 1 at the first key, 0.25 s, and halfway to the
    // second, at 0.5 s, it is 2.
    nod->AddTrack("Body", AnimProperty::ScaleY).Key(0.25f, 1).Key(0.75f, 3);
    anim->AddState("Nod", nod);
    anim->Play("Nod");
    engine.RunFrames(15);  // 0.25 s
    EXPECT_EQ(head->transform.localPosition.y, 5);
    EXPECT_FLOAT_EQ(body->transform.localScale.y, 1);
    engine.RunFrames(15);  // 0.5 s
    EXPECT_NEAR(head->transform.localPosition.x, 1, 1e-5);
    EXPECT_NEAR(head->transform.localRotation, 45, 1e-4);
    EXPECT_NEAR(body->transform.localScale.y, 2, 1e-5);
    // Checked at 0.583 s, clear of the key at 0.5 s, where rounding of the summed frame times
    // could decide which value holds.
    engine.RunFrames(5);
    EXPECT_EQ(head->transform.localPosition.y, 7);
}

// Parts are found once per play; one that is replaced, moved or renamed meanwhile is found again.
TEST_F(AnimatorTest, APartReplacedMovedOrRenamedDuringAPlayIsFoundAgain) {
    GameObject* body = engine.CreateObject("Body", go);
    GameObject* head = engine.CreateObject("Head", body);
    auto slide = Clip("slide", 10, true);
    // One unit per second, so a part that is being moved has an x equal to the seconds played. A
    // part left behind keeps the number of the second in which it was lost.
    slide->AddTrack("Body/Head", AnimProperty::PositionX).Key(0, 0).Key(10, 10);
    anim->AddState("Slide", slide);
    anim->Play("Slide");
    engine.RunFrames(60);  // 1 s
    EXPECT_NEAR(head->transform.localPosition.x, 1, 1e-4);

    engine.Destroy(head);
    // Same name under the same parent, so the path "Body/Head" now has to lead to the new object,
    // not to the one found at the start of the play.
    GameObject* newHead = engine.CreateObject("Head", body);
    engine.RunFrames(60);
    EXPECT_NEAR(newHead->transform.localPosition.x, 2, 1e-4);

    GameObject* other = engine.CreateObject("Other", go);
    newHead->transform.SetParent(other, false);  // no longer at Body/Head
    GameObject* third = engine.CreateObject("Head", body);
    engine.RunFrames(60);
    EXPECT_NEAR(third->transform.localPosition.x, 3, 1e-4);
    // Moved away after 2 s, it keeps its 2 while the third head takes over at Body/Head.
    EXPECT_NEAR(newHead->transform.localPosition.x, 2, 1e-4);

    third->name = "Neck";  // renamed: the path names nothing now
    engine.RunFrames(60);
    EXPECT_NEAR(third->transform.localPosition.x, 3, 1e-4);
    // Back under Body and still named "Head", it fits the path again. The clip's clock ran on
    // during the second without a target, so the part goes straight from 2 to 5.
    newHead->transform.SetParent(body, false);
    engine.RunFrames(60);
    EXPECT_NEAR(newHead->transform.localPosition.x, 5, 1e-4);
}

TEST_F(AnimatorTest, SpriteAndActiveTracksReachTheirParts) {
    GameObject* eye = engine.CreateObject("Eye", go);
    auto* sr = eye->AddComponent<SpriteRenderer>();
    auto& res = engine.Sys<Resources>();
    auto open = Sprite::Create(Texture::Create(4, 4), "Eyes/Open");
    auto shut = Sprite::Create(Texture::Create(4, 4), "Eyes/Shut");
    res.RegisterSprite("Eyes/Open", open);
    res.RegisterSprite("Eyes/Shut", shut);
    auto blink = Clip("blink", 1, true);
    blink->AddTrack("Eye", AnimProperty::Sprite).SpriteKey(0, "Eyes/Open").SpriteKey(0.5f, "Eyes/Shut");
    // Hidden from 0.75 s to the end of the cycle, frames 45 to 59, and shown again when the loop
    // starts over in frame 60.
    blink->AddTrack("Eye", AnimProperty::Active, /*step=*/true).Key(0, 1).Key(0.75f, 0);
    anim->AddState("Blink", blink);
    anim->Play("Blink");
    // Frame by frame: which sprite the eye shows, noted whenever it changes.
    std::vector<std::string> shown;
    std::string last;
    for (int frame = 1; frame <= 110; ++frame) {
        engine.RunFrames(1);
        const std::string now = sr->sprite == open ? "open" : sr->sprite == shut ? "shut" : "none";
        if (now != last) shown.push_back(now + "@" + std::to_string(frame));
        last = now;
        if (frame == 40 || frame == 60) {
            EXPECT_TRUE(eye->activeSelf()) << frame;
        }
    }
    // Frame 110 is 0.833 s into the second cycle, past the key that hides the eye.
    EXPECT_FALSE(eye->activeSelf());
    // A sprite key takes effect in the very frame that reaches it: 0.5 s is frame 30, the wrap
    // frame 60, and the second cycle's key frame 90.
    EXPECT_EQ(shown, (std::vector<std::string>{"open@1", "shut@30", "open@60", "shut@90"}));
}

TEST_F(AnimatorTest, ASpriteKeyWithoutAPictureOrARendererShowsNothingAndNeverCrashes) {
    GameObject* eye = engine.CreateObject("Eye", go);
    auto* sr = eye->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(Texture::Create(4, 4), "Eyes/Open");
    engine.CreateObject("Lid", go);  // no renderer
    auto blink = Clip("blink", 1, true);
    blink->AddTrack("Eye", AnimProperty::Sprite).SpriteKey(0.5f, "Eyes/NoSuchPicture");
    blink->AddTrack("Lid", AnimProperty::Sprite).SpriteKey(0, "Eyes/NoSuchPicture");
    anim->AddState("Blink", blink);
    anim->Play("Blink");
    const size_t before = Debug::LineCount();
    // Two and a half cycles, so the bad keys are met more than once.
    engine.RunFrames(150);
    // A picture that can't be found clears the sprite; the one set before the play does not stay.
    EXPECT_EQ(sr->sprite, nullptr);
    size_t noRenderer = 0;
    for (const std::string& line : Debug::LastLines(Debug::LineCount() - before))
        noRenderer += line.find("'Lid', which has no sprite renderer") != std::string::npos;
    EXPECT_EQ(noRenderer, 1u);  // once per play, not every cycle
}

TEST_F(AnimatorTest, SwitchedOffAnimatorNeitherMovesNorFiresAndResumesWhereItStopped) {
    auto walk = Clip("walk", 1, true);
    walk->AddEvent(0.5f, "Hit");
    walk->AddTrack("", AnimProperty::PositionX).Key(0, 0).Key(1, 1);
    anim->AddState("Walk", walk);
    anim->Play("Walk");
    engine.RunFrames(15);
    anim->SetEnabled(false);
    const float x = go->transform.localPosition.x;
    const float t = anim->NormalizedTime();
    engine.RunFrames(120);
    EXPECT_EQ(go->transform.localPosition.x, x);
    EXPECT_EQ(anim->NormalizedTime(), t);
    EXPECT_TRUE(rec->calls.empty());
    anim->SetEnabled(true);
    engine.RunFrames(15);
    // 15 frames before the pause, 120 switched off and 15 after it: the clip has played only 30
    // frames, 0.5 s, when frame 150 fires the event.
    EXPECT_EQ(rec->calls, (std::vector<Recorder::Call>{{"Hit", 150, ""}}));
}

TEST_F(AnimatorTest, TimeScaleZeroHaltsItAndSpeedScalesIt) {
    auto walk = Clip("walk", 1, true);
    walk->AddEvent(0.5f, "Hit");
    anim->AddState("Walk", walk);
    anim->Play("Walk");
    engine.RunFrames(10);
    engine.SetTimeScale(0);
    // Frames are still counted at time scale 0, though the clip stands still. That is why the Hit
    // below falls in frame 10 + 100 + 10 = 120.
    engine.RunFrames(100);
    EXPECT_NEAR(anim->NormalizedTime(), 10 / 60.0, 1e-5);
    EXPECT_TRUE(rec->calls.empty());
    engine.SetTimeScale(1);
    anim->speed = 2;  // the remaining 0.333 s of clip time take 10 frames
    engine.RunFrames(10);
    EXPECT_EQ(rec->calls, (std::vector<Recorder::Call>{{"Hit", 120, ""}}));
}

TEST_F(AnimatorTest, HandlerThatSwitchesStateDropsTheRestOfTheOldClip) {
    rec->stopPlays = "Idle";
    auto attack = Clip("attack", 0.25f, true);
    // Two events at the same time fire in the order they were added, so StopAnimation switches the
    // state while Hit is still due.
    attack->AddEvent(0.25f, "StopAnimation").AddEvent(0.25f, "Hit");
    auto idle = Clip("idle", 1, true);
    idle->AddEvent(0, "Begin");
    anim->AddState("Attack", attack);
    anim->AddState("Idle", idle);
    anim->Play("Attack");
    engine.SetFps(1);  // one advance covers four cycles of the attack
    engine.RunFrames(1);
    EXPECT_EQ(rec->Ops(), (std::vector<std::string>{"StopAnimation"}));
    EXPECT_EQ(anim->CurrentState(), "Idle");
    // The rest of the long frame is not handed on to the new state. Idle waits at 0 and its
    // "Begin" has not fired yet.
    EXPECT_EQ(anim->NormalizedTime(), 0);
    engine.RunFrames(1);
    // The next 1 s frame covers Idle's start and also its wrap at 1 s, hence two "Begin" from one
    // advance.
    EXPECT_EQ(rec->Ops(), (std::vector<std::string>{"StopAnimation", "Begin", "Begin"}));
}

// An unwatched animator against a watched twin playing the same clips: the same events in the
// same frames, and the same pose whenever the parts can be seen (a drawing, the promise withdrawn,
// a switch of clips, switched off); in between its parts wait.
class UnwatchedAnimatorTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        body = engine.CreateObject("Body", go);
        GameObject* twinGo = engine.CreateObject("Twin");
        twinRec = twinGo->AddComponent<Recorder>();
        twin = twinGo->AddComponent<Animator>();
        twinBody = engine.CreateObject("Body", twinGo);
        auto bob = Clip("bob", 1, true);
        bob->AddTrack("Body", AnimProperty::PositionY).Key(0, 0).Key(0.5f, 1).Key(1, 0);
        bob->AddTrack("Body", AnimProperty::ScaleY).Key(0, 1).Key(0.5f, 2).Key(1, 1);
        // The event at 0 marks the start of a cycle. It changes the state only once a test sets
        // stopPlays.
        bob->AddEvent(0, "StopAnimation").AddEvent(0.25f, "Hit");
        auto lunge = Clip("lunge", 0.5f, true);  // moves x only: y and the scale keep the bob's last pose
        lunge->AddTrack("Body", AnimProperty::PositionX).Key(0, 0).Key(0.5f, 2);
        for (Animator* a : {anim, twin}) {
            a->AddState("Bob", bob);
            a->AddState("Lunge", lunge);
            a->Play("Bob");
        }
        anim->SetUnwatched(true);
    }
    // Compares exactly, without a tolerance, the three values the two clips move. Both animators
    // get the same clips and the same frames, so even a pose applied late must come out identical.
    void ExpectSamePose(const char* when) {
        EXPECT_EQ(body->transform.localPosition.x, twinBody->transform.localPosition.x) << when;
        EXPECT_EQ(body->transform.localPosition.y, twinBody->transform.localPosition.y) << when;
        EXPECT_EQ(body->transform.localScale.y, twinBody->transform.localScale.y) << when;
    }

    GameObject* body = nullptr;
    Recorder* twinRec = nullptr;
    Animator* twin = nullptr;
    GameObject* twinBody = nullptr;
};

TEST_F(UnwatchedAnimatorTest, ItsEventsKeepTheirFramesAndItsPoseIsTheTwinsWhenSeen) {
    engine.RunFrames(1);
    const float first = body->transform.localPosition.y;  // the first application after Play
    engine.RunFrames(19);
    EXPECT_EQ(body->transform.localPosition.y, first);  // held since
    EXPECT_GT(twinBody->transform.localPosition.y, first);
    // Preparing a drawing brings the waiting parts up to the current clip time, here 20 frames or
    // 0.333 s into the bob.
    engine.PrepareDraw();
    ExpectSamePose("before a drawing");
    engine.RunFrames(45);
    EXPECT_NE(Renderer2D::RenderToSurface(engine, 8, 8), nullptr);
    ExpectSamePose("in a screenshot");
    engine.RunFrames(7);
    anim->SetUnwatched(false);
    ExpectSamePose("promise withdrawn");
    anim->SetUnwatched(true);
    engine.RunFrames(10);
    // The lunge never writes y or the scale. The bob's held pose must therefore be applied before
    // the switch, or the body would keep the values of an earlier frame for good.
    for (Animator* a : {anim, twin}) a->Play("Lunge");
    ExpectSamePose("after a switch of clips");
    engine.RunFrames(13);
    anim->SetEnabled(false);
    twin->SetEnabled(false);
    ExpectSamePose("switched off");
    EXPECT_EQ(rec->calls, twinRec->calls);
    // Frames 1, 15, 60 and 75. The bob is left in frame 82, and the lunge has no events.
    EXPECT_EQ(rec->calls.size(), 4u);  // StopAnimation and Hit in each of the bob's two cycles
}

// A handler playing another state at the start of a new cycle, after the clock has wrapped: the
// old clip's pose is the one of the frame before, as the twin shows it.
TEST_F(UnwatchedAnimatorTest, ASwitchAtTheTurnOfACycleKeepsThePoseOfTheFrameBefore) {
    engine.RunFrames(30);
    // Set only after the first cycle's StopAnimation has passed, so the switch comes at the second
    // one, in frame 60.
    rec->stopPlays = twinRec->stopPlays = "Lunge";
    engine.RunFrames(30);  // the bob's second cycle starts with StopAnimation, which plays the lunge
    EXPECT_EQ(anim->CurrentState(), "Lunge");
    EXPECT_EQ(twin->CurrentState(), "Lunge");
    ExpectSamePose("the lunge played");
    // The frame before is 59, where y is about 0.033 on its way down to 0. A pose taken from the
    // wrapped clock would give exactly 0, the value at the start of the cycle.
    EXPECT_NE(body->transform.localPosition.y, 0);
}

// A clip that changes sprites or activity applies at once: its tracks may run game code.
TEST_F(AnimatorTest, AnUnwatchedClipThatShowsOrHidesPartsIsNotHeldBack) {
    GameObject* eye = engine.CreateObject("Eye", go);
    auto blink = Clip("blink", 1, true);
    blink->AddTrack("Eye", AnimProperty::PositionX).Key(0, 0).Key(1, 1);
    blink->AddTrack("Eye", AnimProperty::Active, /*step=*/true).Key(0, 1).Key(0.5f, 0);
    anim->AddState("Blink", blink);
    anim->Play("Blink");
    anim->SetUnwatched(true);
    engine.RunFrames(30);
    EXPECT_FALSE(eye->activeSelf());
    // The position track is up to date as well, with no drawing asked for: one track of this sort
    // keeps the whole clip from being held back.
    EXPECT_NEAR(eye->transform.localPosition.x, 0.5f, 1e-5);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndKeepsPlaying) {
    anim->AddState("Idle", Clip("idle", 1, true));
    anim->Play("Idle");
    const size_t lines = Debug::LineCount();
    anim->Play("Fly");
    // Some line must be logged; its wording is left open.
    EXPECT_GT(Debug::LineCount(), lines);
    EXPECT_EQ(anim->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, RegistersOnlyWhileEnabledAndActive) {
    auto& sys = engine.Sys<AnimationSystem>();
    // An animator counts as soon as it is added, before it has a state or a frame has run.
    EXPECT_EQ(sys.Count(), 1);
    go->SetActive(false);
    EXPECT_EQ(sys.Count(), 0);
    // Switched on again so that the destruction, not the earlier deactivation, is what takes it
    // out of the count. Destroy is followed by a frame before the check, while SetActive works at
    // once.
    go->SetActive(true);
    engine.Destroy(go);
    engine.RunFrames(1);
    EXPECT_EQ(sys.Count(), 0);
}

}  // namespace
