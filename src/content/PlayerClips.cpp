/*
 * Builds the dinosaur's body animations as looping clips of keyed tracks on the parts under "Rig".
 * Each public function passes offsets to a ClipBuilder, which adds them to the rest pose, places
 * named events and finally fills in the parts that were left alone. The running and backing clips
 * share Stride for their gait. Cycle lengths and blow moments come from PlayerClipTimes.hpp, so a
 * blow's event and the pose that shows it use the same constant. A clip's moves must be added
 * before Build, since Build decides from the existing tracks what still has to be held.
 */
#include "content/PlayerClips.hpp"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "content/ClipKit.hpp"
#include "content/DinoRig.hpp"
#include "content/PlayerClipTimes.hpp"

namespace content::playerparts {

namespace {

using engine::AnimProperty;

// ------------------------------------------------------------------ rest pose (world units, degrees)

const DinoPose kRestPose[] = {
    {"Rig", AnimProperty::ScaleX, 1},
    {"Rig", AnimProperty::PositionY, 0},
    {"Rig/Body", AnimProperty::PositionY, kDinoBodyY},
    {"Rig/Body", AnimProperty::Rotation, 0},
    {"Rig/Body", AnimProperty::ScaleX, 1},
    {"Rig/Body", AnimProperty::ScaleY, 1},
    {"Rig/Head", AnimProperty::PositionX, kDinoHeadX},
    {"Rig/Head", AnimProperty::PositionY, kDinoHeadY},
    {"Rig/Head", AnimProperty::Rotation, 0},
    {"Rig/Head/Jaw", AnimProperty::Rotation, 0},
    {"Rig/Head/Helmet", AnimProperty::Rotation, 0},
    {"Rig/Arm", AnimProperty::PositionX, kDinoArmX},
    {"Rig/Arm", AnimProperty::Rotation, kDinoArmRotation},
    {"Rig/Arm", AnimProperty::ScaleX, 1},
    {"Rig/LegFront", AnimProperty::Rotation, 0},
    {"Rig/LegBack", AnimProperty::Rotation, 0},
    {"Rig/Tail", AnimProperty::Rotation, 0},
};

// Builds a looping clip whose keys are offsets from the rest pose; every posed property the clip
// does not move is held at rest, so no clip inherits another's leftovers.
class ClipBuilder {
public:
    // Looping: events at the end fire every cycle; the attack decision needs that.
    ClipBuilder(const std::string& name, float length) : clip_(anim::NewClip(name, length, true)) {}

    // Keys are stored as absolute values, rest plus offset: an offset of -2 on the rig's ScaleX,
    // which rests at 1, is stored as -1. Returning the builder lets calls be chained.
    ClipBuilder& Move(const char* path, AnimProperty property,
                      std::initializer_list<std::pair<float, float>> keys) {
        const float rest = Rest(path, property);
        engine::AnimationTrack& track = clip_->AddTrack(path, property);
        for (auto [t, offset] : keys) track.Key(t, rest + offset);
        return *this;
    }
    ClipBuilder& Event(float time, const char* op) {
        clip_->AddEvent(time, op);
        return *this;
    }
    // Comes last in a chain. It compares the tracks so far with the rest table and gives each
    // missing property a single key at time 0. WaitClip, for example, moves 5 of the 17
    // properties, so 12 are added here. A Move made afterwards could land on a property already
    // held at rest.
    std::shared_ptr<engine::AnimationClip> Build() {
        for (const DinoPose& p : kRestPose)
            if (!Moves(p.path, p.property)) clip_->AddTrack(p.path, p.property).Key(0, p.rest);
        return clip_;
    }

private:
    // Path and property must both match a row exactly. Without a match the rest is 0, so the
    // offsets act as absolute values, and Build has no row by which other clips would hold that
    // property. A newly animated part therefore needs its own row in kRestPose.
    static float Rest(const std::string& path, AnimProperty property) {
        for (const DinoPose& p : kRestPose)
            if (path == p.path && property == p.property) return p.rest;
        return 0;
    }
    bool Moves(const std::string& path, AnimProperty property) const {
        for (const auto& t : clip_->tracks)
            if (t.path == path && t.property == property) return true;
        return false;
    }
    // Build returns this same shared pointer, so the clip outlives the builder.
    std::shared_ptr<engine::AnimationClip> clip_;
};

// Two steps per cycle. Each footfall squashes the body a little (it lands), mid-stride stretches it
// (it pushes off); the head follows the body a beat late and the tail sways against the stride,
// so the walk reads as weight rather than sliding.
ClipBuilder& Stride(ClipBuilder& b, float cycle, float swing, float bob) {
    // Times are fractions of the cycle, so one gait fits different lengths. For the 0.5 s run, the
    // body peaks at 0.125 and 0.375 s and the head 0.05 s later, at 0.175 and 0.425. The lag must
    // stay under a quarter cycle, or the head's peak would pass the next footfall key. First and
    // last keys are equal in each track, so the loop closes without a jump.
    const float h = cycle / 2, q = cycle / 4, lag = cycle / 10;
    return b.Move("Rig/LegFront", AnimProperty::Rotation, {{0, swing}, {h, -swing}, {cycle, swing}})
        .Move("Rig/LegBack", AnimProperty::Rotation, {{0, -swing}, {h, swing}, {cycle, -swing}})
        .Move("Rig/Body", AnimProperty::PositionY,
              {{0, -bob * 0.4f}, {q, bob}, {h, -bob * 0.4f}, {h + q, bob}, {cycle, -bob * 0.4f}})
        .Move("Rig/Body", AnimProperty::ScaleY,
              {{0, -0.04f}, {q, 0.025f}, {h, -0.04f}, {h + q, 0.025f}, {cycle, -0.04f}})
        .Move("Rig/Body", AnimProperty::ScaleX,
              {{0, 0.03f}, {q, -0.015f}, {h, 0.03f}, {h + q, -0.015f}, {cycle, 0.03f}})
        .Move("Rig/Head", AnimProperty::PositionY,
              {{0, 0}, {q + lag, bob * 1.2f}, {h, 0}, {h + q + lag, bob * 1.2f}, {cycle, 0}})
        .Move("Rig/Head", AnimProperty::Rotation,
              {{0, 1.5f}, {q + lag, -2}, {h, 1.5f}, {h + q + lag, -2}, {cycle, 1.5f}})
        .Move("Rig/Tail", AnimProperty::Rotation, {{0, 6}, {h, -6}, {cycle, 6}})
        .Move("Rig/Arm", AnimProperty::Rotation, {{0, -8}, {h, 8}, {cycle, -8}});
}

}  // namespace

// The wider of the two gaits: legs swing 25 degrees either way in opposition, and the body moves
// between -0.028 and 0.07 units around its rest height.
std::shared_ptr<engine::AnimationClip> RunClip() {
    // A named builder is needed because Stride takes a non-const reference, which cannot bind to a
    // temporary.
    ClipBuilder b("PlayerRun", kRunCycle);
    return Stride(b, kRunCycle, 25, 0.07f).Event(kRunCycle, "StopAnimation").Build();
}

// A small idle: halfway through, the body is 3.5% taller and slightly narrower, the head rises and
// the jaw opens by 4 degrees. Negative jaw angles open the mouth, as the attack clip shows, where
// 0 is shut.
std::shared_ptr<engine::AnimationClip> WaitClip() {
    const float h = kWaitCycle / 2;
    // The temporary builder lives until the end of this whole statement, long enough for the
    // chain, and Build hands out a shared pointer.
    return ClipBuilder("PlayerWait", kWaitCycle)
        .Move("Rig/Body", AnimProperty::ScaleY, {{0, 0}, {h, 0.035f}, {kWaitCycle, 0}})
        .Move("Rig/Body", AnimProperty::ScaleX, {{0, 0}, {h, -0.012f}, {kWaitCycle, 0}})
        .Move("Rig/Head", AnimProperty::PositionY, {{0, 0}, {h, 0.035f}, {kWaitCycle, 0}})
        .Move("Rig/Head/Jaw", AnimProperty::Rotation, {{0, 0}, {h, -4}, {kWaitCycle, 0}})
        .Move("Rig/Tail", AnimProperty::Rotation, {{0, 0}, {h, 4}, {kWaitCycle, 0}})
        .Event(kWaitCycle, "StopAnimation")
        .Build();
}

// The shared gait with a shorter swing and a lower bob than the run, played with the rig turned
// round.
std::shared_ptr<engine::AnimationClip> BackClip() {
    ClipBuilder b("PlayerBack", kBackCycle);
    // The rig's ScaleX becomes 1 - 2 = -1, which mirrors the dinosaur. One key is enough to hold
    // that for the whole cycle. The other clips do not move this property, so their Build sets it
    // to 1 again and the dinosaur turns back.
    Stride(b, kBackCycle, 18, 0.04f)
        .Move("Rig", AnimProperty::ScaleX, {{0, -2}})
        .Move("Rig/Head", AnimProperty::Rotation, {{0, -10}, {kBackCycle / 2, -13}, {kBackCycle, -10}})
        .Move("Rig/Tail", AnimProperty::Rotation, {{0, -8}, {kBackCycle / 2, -12}, {kBackCycle, -8}});
    // Stride returned b itself, so the moves chained above are already in it.
    return b.Event(kBackCycle, "StopAnimation").Build();
}

// The bite in stages: the head draws back 0.14 units and the jaw opens 40 degrees by 0.2 s, the
// head lunges to 0.42 ahead as the jaw shuts at 0.35 s, then the parts settle to rest by 0.7 s.
std::shared_ptr<engine::AnimationClip> PlayerAttackClip() {
    // These mark the stages around kBiteMoment, and the keys are listed in time order. The jaw
    // also has a key 0.03 s before the bite, so kBiteMoment has to stay above 0.23 and below 0.41
    // for that order to hold.
    constexpr float kWindUp = 0.2f, kJolt = 0.41f, kRecover = 0.52f;
    // The jaw eases from -40 to -30 degrees over 0.12 s, then covers the last 30 in 0.03 s, which
    // makes the snap. The helmet keeps still until the bite and rocks 6 degrees forward and 3 back
    // afterwards, as if shaken by it. "TeethAttack" fires at the same kBiteMoment as the closed
    // jaw, so changing the constant moves both.
    return ClipBuilder("PlayerAttack", kAttackCycle)
        .Move("Rig/Head", AnimProperty::PositionX,
              {{0, 0},
               {kWindUp, -0.14f},
               {kBiteMoment, 0.42f},
               {kJolt, 0.34f},
               {kRecover, 0.2f},
               {kAttackCycle, 0}})
        .Move("Rig/Head", AnimProperty::PositionY,
              {{0, 0}, {kWindUp, 0.08f}, {kBiteMoment, -0.05f}, {kAttackCycle, 0}})
        .Move("Rig/Head", AnimProperty::Rotation,
              {{0, 0}, {kWindUp, 12}, {kBiteMoment, -8}, {kJolt, -3}, {kRecover, -5}, {kAttackCycle, 0}})
        .Move("Rig/Head/Jaw", AnimProperty::Rotation,
              {{0, 0},
               {kWindUp, -40},
               {kBiteMoment - 0.03f, -30},
               {kBiteMoment, 0},
               {kJolt, 3},
               {kAttackCycle, 0}})
        .Move("Rig/Head/Helmet", AnimProperty::Rotation,
              {{0, 0}, {kBiteMoment, 0}, {kJolt, 6}, {kRecover, -3}, {kAttackCycle, 0}})
        .Move("Rig/Body", AnimProperty::Rotation,
              {{0, 0}, {kWindUp, 3}, {kBiteMoment, -5}, {kAttackCycle, 0}})
        .Move("Rig/Body", AnimProperty::ScaleX,
              {{0, 0}, {kWindUp, -0.03f}, {kBiteMoment, 0.05f}, {kRecover, 0}, {kAttackCycle, 0}})
        .Move("Rig/Body", AnimProperty::ScaleY,
              {{0, 0}, {kWindUp, 0.03f}, {kBiteMoment, -0.04f}, {kRecover, 0}, {kAttackCycle, 0}})
        .Move("Rig/Tail", AnimProperty::Rotation,
              {{0, 0}, {kWindUp, -6}, {kBiteMoment, 8}, {kAttackCycle, 0}})
        .Event(kBiteMoment, "TeethAttack")
        .Event(kAttackCycle, "StopAnimation")
        .Build();
}

// The arm pulls back 0.12 units, then shoots 0.34 forward while stretching to 1 + 0.9 = 1.9 times
// its length at 0.3 s. The body leans the opposite way during the coil and goes with the blow.
std::shared_ptr<engine::AnimationClip> PunchClip() {
    // Both must keep their places around kPunchMoment: the coil before it, the follow-through
    // between it and the cycle's end.
    constexpr float kCoil = 0.15f, kFollow = 0.42f;
    // "PunchAttack" shares kPunchMoment with the arm's longest reach, so the blow and the picture
    // stay together. The rig's small hop is over by kFollow, before the arm has fully returned.
    return ClipBuilder("PlayerPunch", kPunchCycle)
        .Move("Rig/Arm", AnimProperty::PositionX,
              {{0, 0}, {kCoil, -0.12f}, {kPunchMoment, 0.34f}, {kFollow, 0.2f}, {kPunchCycle, 0}})
        .Move("Rig/Arm", AnimProperty::Rotation, {{0, 0}, {kCoil, 25}, {kPunchMoment, 38}, {kPunchCycle, 0}})
        .Move("Rig/Arm", AnimProperty::ScaleX,
              {{0, 0}, {kCoil, -0.1f}, {kPunchMoment, 0.9f}, {kPunchCycle, 0}})
        .Move("Rig/Body", AnimProperty::Rotation, {{0, 0}, {kCoil, 4}, {kPunchMoment, -7}, {kPunchCycle, 0}})
        .Move("Rig/Body", AnimProperty::ScaleY,
              {{0, 0}, {kCoil, -0.05f}, {kPunchMoment, 0.03f}, {kPunchCycle, 0}})
        .Move("Rig/Head", AnimProperty::PositionX,
              {{0, 0}, {kCoil, -0.06f}, {kPunchMoment, 0.15f}, {kPunchCycle, 0}})
        .Move("Rig/Head", AnimProperty::Rotation, {{0, 0}, {kCoil, 4}, {kPunchMoment, -4}, {kPunchCycle, 0}})
        .Move("Rig", AnimProperty::PositionY,
              {{0, 0}, {kCoil, -0.03f}, {kPunchMoment, 0.06f}, {kFollow, 0}, {kPunchCycle, 0}})
        .Event(kPunchMoment, "PunchAttack")
        .Event(kPunchCycle, "StopAnimation")
        .Build();
}

// The slowest loop here, 1.6 s, with the fullest breath at 0.8 s, when the body is 5% taller.
// Head, jaw and tail start away from rest, the head 5 degrees turned and the jaw 2 open; their
// last keys repeat those values, so the loop stays smooth. Its closing event comes once per 1.6 s,
// against 0.5 s in the waiting clip.
std::shared_ptr<engine::AnimationClip> BreatheClip() {
    const float h = kBreatheCycle / 2;
    return ClipBuilder("PlayerBreathe", kBreatheCycle)
        .Move("Rig/Body", AnimProperty::ScaleY, {{0, 0}, {h, 0.05f}, {kBreatheCycle, 0}})
        .Move("Rig/Body", AnimProperty::ScaleX, {{0, 0}, {h, -0.015f}, {kBreatheCycle, 0}})
        .Move("Rig/Head", AnimProperty::PositionY, {{0, -0.03f}, {h, 0.04f}, {kBreatheCycle, -0.03f}})
        .Move("Rig/Head", AnimProperty::Rotation, {{0, -5}, {h, -8}, {kBreatheCycle, -5}})
        .Move("Rig/Head/Jaw", AnimProperty::Rotation, {{0, -2}, {h, -8}, {kBreatheCycle, -2}})
        .Move("Rig/Tail", AnimProperty::Rotation, {{0, -3}, {h, 5}, {kBreatheCycle, -3}})
        .Event(kBreatheCycle, "StopAnimation")
        .Build();
}

}  // namespace content::playerparts
