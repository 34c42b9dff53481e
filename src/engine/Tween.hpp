#pragma once
// Tweens: values that glide from a start to an end over a duration, driven by the game clock.
//
//   auto t = engine.Sys<TweenSystem>().Move(go, {3, 0, 0}, 0.5f);
//   t.SetDelay(0.2f).SetEase(EaseType::InBack).OnComplete([] { ... });
//
// Rules the game relies on:
// - Time is scaled game time (a tween halts while the game is paused); SetUnscaled(true) moves one
//   tween, delay included, on unscaled time instead.
// - The delay counts from the moment the tween was created. The start value is read when the delay
//   is over, so a tween queued behind another one starts from wherever the first one left the object.
// - At elapsed e (seconds after the delay) the value is start + (end - start) * Ease(e / duration);
//   the last update sets the end value exactly, then calls the completion callback once. A duration
//   of 0 jumps to the end at the first update after the delay.
// - Killing a tween leaves the value where it is and skips the completion callback.
// - Every tween has an owner object. When the owner is destroyed the tween dies silently; while the
//   owner is merely inactive the tween keeps running (the owner kills it where it must stop).
// - Callbacks may start or kill tweens, on the same target too; a tween started from a callback gets
//   its first update in the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace engine {

enum class EaseType {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    OutQuart,
    OutQuint,
    InBack,
    OutBack,
    InOutSine,
};

// Eased progress for t in 0..1 (clamped). Ease(e, 0) == 0 and Ease(e, 1) == 1 up to rounding; the
// back eases overshoot below 0 (InBack) or above 1 (OutBack) in between.
float Ease(EaseType ease, float t);

namespace detail {
struct TweenState;
}

// A handle to one tween. Copies refer to the same tween; once the tween has finished or was killed
// every method is a no-op and IsAlive() is false, so keeping a handle around is always safe.
// Setters return a copy of the handle for chaining (bind it with `auto t = ...`, not `auto& t`).
class Tween {
public:
    Tween() = default;

    // Seconds to wait, counted from creation, before the tween starts. Ignored once it has started.
    Tween SetDelay(float seconds) const;
    Tween SetEase(EaseType ease) const;
    // Runs on unscaled (real) time, delay included, so it moves while the game is paused.
    Tween SetUnscaled(bool unscaled = true) const;
    // Number of cycles (-1 = forever; 1 is the default). With yoyo every second cycle runs back from
    // the end to the start, so an even count ends where it began. The completion callback runs after
    // the last cycle.
    Tween SetLoops(int cycles, bool yoyo = false) const;
    Tween OnComplete(std::function<void()> fn) const;

    // Stops the tween where it is, without completion.
    void Kill() const;
    bool IsAlive() const;
    explicit operator bool() const { return IsAlive(); }
    bool operator==(const Tween& o) const;

private:
    friend class TweenSystem;
    explicit Tween(std::weak_ptr<detail::TweenState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::TweenState> Live() const;
    std::weak_ptr<detail::TweenState> state_;
};
using TweenHandle = Tween;

class TweenSystem final : public Subsystem {
public:
    explicit TweenSystem(Engine& e);
    ~TweenSystem() override;

    // Transform tweens; the start is the value when the delay ends. A null object gives an empty handle.
    Tween Move(GameObject* go, Vec3 to, float seconds);            // world position
    Tween MoveX(GameObject* go, float to, float seconds);          // world x only
    Tween MoveY(GameObject* go, float to, float seconds);          // world y only
    Tween MoveZ(GameObject* go, float to, float seconds);          // world z only
    Tween LocalMove(GameObject* go, Vec3 to, float seconds);       // local position
    Tween Scale(GameObject* go, Vec3 to, float seconds);           // local scale
    Tween Scale(GameObject* go, float to, float seconds);          // uniform local scale
    Tween Rotate(GameObject* go, float toDegrees, float seconds);  // local rotation about z, degrees

    // Generic tweens: `setter` receives each value, the owner bounds the tween's life (the setter
    // must only touch things that live as long as the owner). From/to are fixed at creation.
    Tween Value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> setter);
    Tween ValueColor(GameObject* owner, engine::Color from, engine::Color to, float seconds,
                     std::function<void(engine::Color)> setter);
    Tween ValueVec3(GameObject* owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> setter);
    // Colour and alpha, for the renderers' and UI's own helpers to build on.
    Tween Color(GameObject* owner, engine::Color from, engine::Color to, float seconds,
                std::function<void(engine::Color)> setter);
    Tween Alpha(GameObject* owner, float from, float to, float seconds, std::function<void(float)> setter);

    // True when a live tween (waiting or running) is owned by this object.
    bool IsTweening(const GameObject* go) const;
    // Kills every tween owned by this object, without completion. Returns how many.
    int Kill(const GameObject* go);
    void Kill(const Tween& t) { t.Kill(); }
    void KillAll();
    // Live tweens (waiting or running).
    int Count() const;

    void Tweens() override;  // step 6 of the frame

private:
    Tween Add(GameObject* owner, std::shared_ptr<detail::TweenState> s);
    void Step(detail::TweenState& s);

    std::vector<std::shared_ptr<detail::TweenState>> tweens_;  // creation order
};

// Shorthands on the owner's engine (Engine::Current() when the object is null).
namespace Tweens {
Tween Move(GameObject* go, Vec3 to, float seconds);
Tween MoveX(GameObject* go, float to, float seconds);
Tween MoveY(GameObject* go, float to, float seconds);
Tween MoveZ(GameObject* go, float to, float seconds);
Tween LocalMove(GameObject* go, Vec3 to, float seconds);
Tween Scale(GameObject* go, Vec3 to, float seconds);
Tween Scale(GameObject* go, float to, float seconds);
Tween Rotate(GameObject* go, float toDegrees, float seconds);
Tween Value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> setter);
Tween ValueColor(GameObject* owner, engine::Color from, engine::Color to, float seconds,
                 std::function<void(engine::Color)> setter);
Tween ValueVec3(GameObject* owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> setter);
Tween Color(GameObject* owner, engine::Color from, engine::Color to, float seconds,
            std::function<void(engine::Color)> setter);
Tween Alpha(GameObject* owner, float from, float to, float seconds, std::function<void(float)> setter);
bool IsTweening(const GameObject* go);
int Kill(const GameObject* go);
}  // namespace Tweens

}  // namespace engine
