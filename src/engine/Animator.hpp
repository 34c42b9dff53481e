#pragma once
// Keyframe animation: clips (shared data built by content) and the Animator component that plays
// them as named states.
//
// Playback rules:
// - Play(state) starts that state's clip from time 0 unless it is the state already playing, which
//   changes nothing. After Reset() the next Play of any state, the current one included, restarts.
// - Playback time counts scaled seconds (times `speed`) from the moment of Play, advanced in the
//   animation step of each frame (after tweens). A disabled animator, or one on an inactive object,
//   neither moves nor fires events; it resumes where it stopped.
// - An event fires when the playback time passes its moment: an advance from t0 to t1 fires the
//   events with t0 < time <= t1, in time order, and a clip's first advance includes time 0. Events
//   at the clip's end fire at the end of every cycle; a looping clip then starts its next cycle (its
//   time-0 events fire again, and a long advance may run through several cycles), a non-looping clip
//   stays on its last frame and fires nothing more.
// - An event calls gameObject().SendMessage(op, {arg}) on the animator's object. When a handler
//   switches the state (or switches the animator off), the old clip's remaining events are dropped.
// - After the events of an advance the tracks are applied at the new playback time. A sprite track
//   loads its key's path from the engine's Resources onto the part's SpriteRenderer when the key in
//   effect changes (and once when the clip starts); a missing path shows nothing (Resources warns),
//   a part without a SpriteRenderer is reported once per play.
// - Unwatched parts (SetUnwatched): an owner that knows nothing but the drawing looks at its parts
//   for a while (an enemy asleep ahead of the fight) says so, and the animator may then skip
//   applying its tracks. The promise is the owner's: while it holds, no game code reads or writes the
//   positions, turns and scales of the animated parts, and no collider or emitting particle system
//   sits on them. Only the tracks are deferred, never the clock or the events: time advances and
//   every event fires in the same frame as it would otherwise, so the handlers see the same game.
//   Only a clip that just moves, turns and scales parts is deferred (a sprite or active track
//   applies as usual), and the first application after each Play always happens (it finds the
//   parts and reports a missing one on time). The deferred tracks are applied at the playback time
//   of the advance that held them back, which is what they would show, before the parts can be
//   seen again: before any drawing (the frame's or a screenshot's: a drawn frame does the same work,
//   only later), when the owner withdraws the promise, before Play starts a clip, and when the
//   animator is switched off.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Object.hpp"
#include "engine/PlayedState.hpp"

namespace engine {

enum class AnimProperty {
    PositionX,  // local position x, world units
    PositionY,  // local position y, world units
    Rotation,   // local rotation about z, degrees
    ScaleX,     // local scale x
    ScaleY,     // local scale y
    Sprite,     // sprite resource path, shown by the part's SpriteRenderer
    Active,     // SetActive(value > 0.5)
};

struct Keyframe {
    float time = 0;  // seconds from the clip's start
    float value = 0;
};

struct SpriteKeyframe {
    float time = 0;  // seconds
    std::string sprite;
};

// One animated property of one part. Keys are kept in time order by the Add functions.
struct AnimationTrack {
    std::string path;  // part relative to the animator's object: "" = the object, "Head/Jaw" = descendant
    AnimProperty property = AnimProperty::PositionX;
    bool step = false;           // hold each key's value until the next key instead of interpolating linearly
    std::vector<Keyframe> keys;  // numeric properties
    std::vector<SpriteKeyframe> sprites;  // AnimProperty::Sprite (always held, never blended)

    AnimationTrack& Key(float time, float value);
    AnimationTrack& SpriteKey(float time, std::string sprite);
    // The value at a time: the first key before it, the last key after it, linear (or held) between.
    float Sample(float time) const;
    // Index of the sprite key in effect at a time (the first one before it); -1 without keys.
    int SpriteIndexAt(float time) const;
};

struct AnimationEvent {
    float time = 0;   // seconds from the clip's start
    std::string op;   // named operation sent to the animator's object
    std::string arg;  // optional single argument ("" = none)
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds per cycle
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order (AddEvent keeps it)

    // Builders. The returned track reference lasts until the next AddTrack.
    AnimationTrack& AddTrack(std::string path, AnimProperty property, bool step = false);
    AnimationClip& AddEvent(float time, std::string op, std::string arg = "");
};

class Animator final : public Component {
public:
    const char* TypeName() const override { return "Animator"; }

    void AddState(const std::string& name, std::shared_ptr<AnimationClip> clip);
    bool HasState(const std::string& name) const;
    // The clip of a state; nullptr for a name it does not have.
    const AnimationClip* ClipOf(const std::string& name) const;
    // Every state, in the order they were added.
    std::vector<std::string> StateNames() const;
    // Starts the state from its beginning unless it is already playing (see the rules above).
    // Unknown names log a warning and change nothing.
    void Play(const std::string& state);
    // The game's triggers name states: this plays the state of that name.
    void SetTrigger(const std::string& name) { Play(name); }
    // The next Play (of any state, the current one included) restarts from the beginning.
    void Reset() { restartNext_ = true; }
    void Rebind() { Reset(); }

    const std::string& CurrentState() const { return state_; }
    // Playback position in cycles: 0.5 = halfway through the first cycle, 2.25 = a quarter into the
    // third; a finished non-looping clip reads 1. 0 when nothing plays.
    float NormalizedTime() const;
    // Seconds into the current cycle.
    float PlaybackTime() const { return static_cast<float>(time_); }

    float speed = 1;  // playback rate multiplier (1 = clip time equals game time)

    // Called by AnimationSystem in the animation step.
    void Advance(double scaledSeconds);

    // The owner's promise that nothing but the drawing looks at the animated parts (see the rules
    // above); false (the default) applies the tracks every frame. Withdrawing it applies what waits.
    void SetUnwatched(bool unwatched);
    bool unwatched() const { return unwatched_; }
    // Applies tracks held back while unwatched, at the current playback time; nothing when none wait.
    void ApplyDeferredTracks();

    void OnEnable() override;   // registers with the AnimationSystem
    void OnDisable() override;  // unregisters

private:
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };
    const State* Find(const std::string& name) const;
    // The part track i animates (the animator's object for an empty path), or nullptr when missing.
    GameObject* Part(size_t i, const std::string& path);
    // Fires the events in (from, to] of the current clip; false when a handler changed the state or
    // switched the animator off.
    bool FireEvents(double from, double to);
    // The tracks at the current playback time, now or (unwatched) when next seen.
    void ApplyOrDeferTracks();
    void ApplyTracks();
    // Track i at time t (seconds into the cycle).
    void ApplyTrack(size_t i, const AnimationTrack& track, float t);
    // The per-track lists as long as the clip's tracks.
    void SizePerTrack();

    std::vector<State> states_;
    std::string state_;                    // "" until the first Play
    std::shared_ptr<AnimationClip> clip_;  // of state_
    double time_ = 0;                      // seconds into the current cycle
    int cycles_ = 0;                       // completed cycles
    bool fresh_ = false;                   // no advance yet since Play: time-0 events still due
    bool finished_ = false;                // a non-looping clip reached its end
    bool restartNext_ = false;             // set by Reset
    bool unwatched_ = false;               // the owner's promise (SetUnwatched)
    bool movesOnly_ = false;               // the clip has only position, rotation and scale tracks
    bool appliedThisPlay_ = false;         // the tracks were applied once since Play
    bool tracksDeferred_ = false;          // an application was held back and is still due
    double deferredAt_ = 0;                // seconds into the cycle of that application
    uint64_t playSerial_ = 0;              // counts Play calls that started a clip
    uint64_t playFrame_ = 0;               // frame count at Play; that frame advances by 0
    std::vector<int> spriteShown_;         // per track: sprite key last put on the part's renderer
    std::vector<bool> missingWarned_;      // per track: its missing part (or renderer) was reported this play
    std::vector<Ref<GameObject>> parts_;   // per track: the part found for its path, checked at each use
};

// Advances every enabled animator on an active object, in the animation step of the frame.
class AnimationSystem final : public Subsystem {
public:
    explicit AnimationSystem(Engine& e) : Subsystem(e) {}

    void Register(Animator* a);
    void Unregister(Animator* a);
    int Count() const;

    void Animate() override;     // step 6, after tweens
    void BeforeDraw() override;  // applies every unwatched animator's deferred tracks

private:
    std::vector<Animator*> animators_;  // unregistered entries become null until the next compaction
    bool walking_ = false;
};

}  // namespace engine
