/*
 * Runs timed value changes on game objects, from the easing curves to the per-frame update. A
 * factory method fills a TweenState and passes it to Add, which stamps both clocks and appends it
 * to the system's list. The list holds the owning pointers while a Tween handle holds a weak one,
 * so a handle never keeps a tween alive. Each frame Tweens() calls Step on the live states, and
 * Step works out progress from absolute times and writes the value through Apply. Killing and
 * finishing only set a dead flag; the states leave the list at the end of the update.
 */
#include "engine/Tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Due.hpp"
#include "engine/Log.hpp"

namespace engine {

namespace {
constexpr float kBackOvershoot = 1.70158f;  // the classic "back" constant (about 10% overshoot)

// Integer power by repeated multiplication; n of 0 gives 1.
float Pow(float base, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= base;
    return r;
}
}  // namespace

float Ease(EaseType ease, float t) {
    // Clamping the input does not clamp the result, so the back curves can still leave 0..1.
    t = Mathf::Clamp01(t);
    switch (ease) {
        case EaseType::Linear:
            return t;
        case EaseType::InQuad:
            return t * t;
        case EaseType::OutQuad:
            // The Out curves are the In curves mirrored, 1 - In(1 - t): t = 0.25 gives 1 - 0.75 *
            // 0.75 = 0.4375, so most of the way is covered early.
            return 1 - Pow(1 - t, 2);
        case EaseType::InOutQuad:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump where they meet.
            return t < 0.5f ? 2 * t * t : 1 - Pow(-2 * t + 2, 2) / 2;
        case EaseType::InCubic:
            return t * t * t;
        case EaseType::OutCubic:
            return 1 - Pow(1 - t, 3);
        case EaseType::OutQuart:
            return 1 - Pow(1 - t, 4);
        case EaseType::OutQuint:
            return 1 - Pow(1 - t, 5);
        case EaseType::InBack:
            // The squared term outweighs the cubed one early on: t = 0.5 gives about 0.338 - 0.425
            // = -0.088, a step behind the start.
            return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
        case EaseType::OutBack: {
            float u = t - 1;
            // InBack mirrored: t = 0.5 makes u = -0.5 and the result about 1.088, past the end
            // before it settles on 1.
            return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
        }
        case EaseType::InOutSine:
            return -(std::cos(Mathf::Pi * t) - 1) / 2;
    }
    // Reached only by a number that is no EaseType value; it then acts as Linear.
    return t;
}

namespace detail {

// Everything one tween needs between frames. The handle's setters change it in place, so a change
// takes effect at the next Step.
struct TweenState {
    // Selects which fields ReadStart and Apply use, and so what the tween writes to. A new kind
    // needs a case in both switches.
    enum class Kind {
        Position,
        PositionX,
        PositionY,
        PositionZ,
        LocalPosition,
        LocalScale,
        LocalRotation,
        Float,
        Colour,
        Vector
    };
    Kind kind = Kind::Position;
    Ref<GameObject> owner;
    // Start and end. Vectors use all of from/to, single values (rotation in degrees, axis moves,
    // generic floats) use .x; colour tweens use the colour pair.
    Vec3 from, to;
    Color colorFrom, colorTo;
    std::function<void(float)> floatSetter;
    std::function<void(Color)> colorSetter;
    std::function<void(Vec3)> vecSetter;
    std::function<void()> onComplete;

    // Both clocks are stamped because SetUnscaled may still pick the other one after creation;
    // Step must subtract a time from the same clock it reads.
    double createdScaled = 0;    // engine time at creation, scaled seconds
    double createdUnscaled = 0;  // unscaled seconds
    float delay = 0;             // seconds
    float duration = 0;          // seconds per cycle
    EaseType ease = EaseType::OutQuad;
    int loops = 1;  // cycles; negative = forever
    bool yoyo = false;
    bool unscaled = false;
    bool started = false;  // start value read (delay over)
    bool dead = false;     // finished or killed; removed after the current update
};

}  // namespace detail

using detail::TweenState;

// ---------------- Tween (handle) ----------------

std::shared_ptr<TweenState> Tween::Live() const {
    // A dead state can stay in the list until the update ends, so a successful lock is not enough;
    // the flag makes a handle go empty at once.
    auto s = state_.lock();
    return s && !s->dead ? s : nullptr;
}

Tween Tween::SetDelay(float seconds) const {
    // Replaces the earlier delay rather than adding to it, and a negative one counts as 0. After
    // the start a new delay would shift the elapsed time and make the value jump.
    if (auto s = Live(); s && !s->started) s->delay = std::max(0.f, seconds);
    return *this;
}

Tween Tween::SetEase(EaseType ease) const {
    // Allowed while running too; the next update puts the same progress through the new curve, so
    // the value may jump.
    if (auto s = Live()) s->ease = ease;
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    // Switching clocks mid-run would make the tween jump, so only a waiting tween may switch.
    if (auto s = Live(); s && !s->started) s->unscaled = unscaled;
    return *this;
}

Tween Tween::SetLoops(int cycles, bool yoyo) const {
    if (auto s = Live()) {
        // Step treats any count that is not positive as endless, so 0 is turned into a single
        // cycle here.
        s->loops = cycles == 0 ? 1 : cycles;
        s->yoyo = yoyo;
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    // One callback per tween: a second call replaces the first.
    if (auto s = Live()) s->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill() const {
    // Only flags the state, because the call may come from a callback while Tweens() is walking
    // the list.
    if (auto s = Live()) s->dead = true;
}

bool Tween::IsAlive() const {
    return Live() != nullptr;
}

bool Tween::operator==(const Tween& o) const {
    // Compares the identity of the shared state, not its address, so it still works after the
    // tween is gone. Two copies of a finished handle stay equal, and so do two default handles.
    return !state_.owner_before(o.state_) && !o.state_.owner_before(state_);
}

// ---------------- TweenSystem ----------------

namespace {

using Kind = TweenState::Kind;

// Called once by Step, at the first update after the delay. Single-axis kinds store their start in
// from.x whatever the axis, to pair with to.x in Apply.
void ReadStart(TweenState& s, GameObject& go) {
    Transform& tr = go.transform;
    switch (s.kind) {
        case Kind::Position:
            s.from = tr.position();
            break;
        case Kind::PositionX:
            s.from.x = tr.position().x;
            break;
        case Kind::PositionY:
            s.from.x = tr.position().y;
            break;
        case Kind::PositionZ:
            s.from.x = tr.position().z;
            break;
        case Kind::LocalPosition:
            s.from = tr.localPosition;
            break;
        case Kind::LocalScale:
            s.from = tr.localScale;
            break;
        case Kind::LocalRotation:
            s.from.x = tr.localRotation;
            break;
        case Kind::Float:
        case Kind::Colour:
        case Kind::Vector:
            break;  // fixed at creation
    }
}

// Writes the value at eased progress k, or exactly the start/end when `exact` names one.
enum class Exact { No, Start, End };
// The exact cases skip Lerp, so the last value carries no rounding error from interpolation.
void Apply(TweenState& s, GameObject& go, float k, Exact exact) {
    Vec3 v = exact == Exact::End ? s.to : exact == Exact::Start ? s.from : Vec3::Lerp(s.from, s.to, k);
    Transform& tr = go.transform;
    auto setAxis = [&](int axis) {
        // Reads the position afresh and changes one axis, so a MoveX and a MoveY can run on the
        // same object without undoing each other.
        Vec3 p = tr.position();
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v.x;
        tr.SetPosition(p);
    };
    switch (s.kind) {
        case Kind::Position:
            tr.SetPosition(v);
            break;
        case Kind::PositionX:
            setAxis(0);
            break;
        case Kind::PositionY:
            setAxis(1);
            break;
        case Kind::PositionZ:
            setAxis(2);
            break;
        case Kind::LocalPosition:
            tr.localPosition = v;
            break;
        case Kind::LocalScale:
            tr.localScale = v;
            break;
        case Kind::LocalRotation:
            tr.localRotation = v.x;
            break;
        case Kind::Float:
            // Calling an empty std::function throws, so a tween without a setter just runs out its
            // time.
            if (s.floatSetter) s.floatSetter(v.x);
            break;
        case Kind::Vector:
            if (s.vecSetter) s.vecSetter(v);
            break;
        case Kind::Colour: {
            Color c = exact == Exact::End     ? s.colorTo
                      : exact == Exact::Start ? s.colorFrom
                                              : Color::Lerp(s.colorFrom, s.colorTo, k);
            if (s.colorSetter) s.colorSetter(c);
            break;
        }
    }
}

std::shared_ptr<TweenState> MakeState(Kind kind, float seconds) {
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    // A negative duration becomes 0, which Step finishes at its first update after the delay.
    s->duration = std::max(0.f, seconds);
    return s;
}

// A tween of the object's own transform towards `to` (one axis or an angle: in to.x).
std::shared_ptr<TweenState> MakeTransformState(Kind kind, Vec3 to, float seconds) {
    auto s = MakeState(kind, seconds);
    s->to = to;
    return s;
}

}  // namespace

TweenSystem::TweenSystem(Engine& e) : Subsystem(e) {}
TweenSystem::~TweenSystem() = default;

// The single way into the list for all factory methods.
Tween TweenSystem::Add(GameObject* owner, std::shared_ptr<TweenState> s) {
    if (!owner) {
        Debug::LogWarning("Tween: no target object; tween not started");
        // The state is dropped here and the empty handle ignores every later call, so a chain of
        // setters on it does no harm.
        return {};
    }
    s->owner = owner;
    s->createdScaled = engine_.time();
    s->createdUnscaled = engine_.unscaledTime();
    // This copy keeps the state alive after the local pointer goes; the returned handle does not.
    tweens_.push_back(s);
    return Tween(s);
}

Tween TweenSystem::Move(GameObject* go, Vec3 to, float seconds) {
    return Add(go, MakeTransformState(Kind::Position, to, seconds));
}

Tween TweenSystem::MoveX(GameObject* go, float to, float seconds) {
    return Add(go, MakeTransformState(Kind::PositionX, {to, 0, 0}, seconds));
}

Tween TweenSystem::MoveY(GameObject* go, float to, float seconds) {
    return Add(go, MakeTransformState(Kind::PositionY, {to, 0, 0}, seconds));
}

Tween TweenSystem::MoveZ(GameObject* go, float to, float seconds) {
    return Add(go, MakeTransformState(Kind::PositionZ, {to, 0, 0}, seconds));
}

Tween TweenSystem::LocalMove(GameObject* go, Vec3 to, float seconds) {
    return Add(go, MakeTransformState(Kind::LocalPosition, to, seconds));
}

Tween TweenSystem::Scale(GameObject* go, Vec3 to, float seconds) {
    return Add(go, MakeTransformState(Kind::LocalScale, to, seconds));
}

Tween TweenSystem::Scale(GameObject* go, float to, float seconds) {
    return Scale(go, Vec3{to, to, to}, seconds);
}

Tween TweenSystem::Rotate(GameObject* go, float toDegrees, float seconds) {
    return Add(go, MakeTransformState(Kind::LocalRotation, {toDegrees, 0, 0}, seconds));
}

Tween TweenSystem::Value(GameObject* owner, float from, float to, float seconds,
                         std::function<void(float)> setter) {
    // The start is set here, and ReadStart leaves this kind alone, so a delay does not change
    // where it begins.
    auto s = MakeState(Kind::Float, seconds);
    s->from.x = from;
    s->to.x = to;
    s->floatSetter = std::move(setter);
    return Add(owner, std::move(s));
}

Tween TweenSystem::ValueColor(GameObject* owner, engine::Color from, engine::Color to, float seconds,
                              std::function<void(engine::Color)> setter) {
    auto s = MakeState(Kind::Colour, seconds);
    s->colorFrom = from;
    s->colorTo = to;
    s->colorSetter = std::move(setter);
    return Add(owner, std::move(s));
}

Tween TweenSystem::ValueVec3(GameObject* owner, Vec3 from, Vec3 to, float seconds,
                             std::function<void(Vec3)> setter) {
    auto s = MakeState(Kind::Vector, seconds);
    s->from = from;
    s->to = to;
    s->vecSetter = std::move(setter);
    return Add(owner, std::move(s));
}

Tween TweenSystem::Color(GameObject* owner, engine::Color from, engine::Color to, float seconds,
                         std::function<void(engine::Color)> setter) {
    return ValueColor(owner, from, to, seconds, std::move(setter));
}

Tween TweenSystem::Alpha(GameObject* owner, float from, float to, float seconds,
                         std::function<void(float)> setter) {
    return Value(owner, from, to, seconds, std::move(setter));
}

bool TweenSystem::IsTweening(const GameObject* go) const {
    // A destroyed owner reads as null, so without this check a null argument would match tweens
    // whose owner is gone.
    if (!go) return false;
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [go](const auto& s) { return !s->dead && s->owner.get() == go; });
}

int TweenSystem::Kill(const GameObject* go) {
    if (!go) return 0;
    int n = 0;
    for (auto& s : tweens_)
        if (!s->dead && s->owner.get() == go) {
            s->dead = true;
            ++n;
        }
    return n;
}

void TweenSystem::KillAll() {
    // During an update, the tweens later in the list see the flag and are not stepped.
    for (auto& s : tweens_) s->dead = true;
}

int TweenSystem::Count() const {
    // Also leaves out tweens whose owner is gone but which Step has not yet marked dead.
    return static_cast<int>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->dead && s->owner.get() != nullptr; }));
}

void TweenSystem::Tweens() {
    // Index loop over the tweens that existed when the update began: callbacks may add tweens
    // (updated from the next frame on) or kill any tween (only flagged here, removed below).
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // Copies the pointer instead of taking a reference: a callback that adds a tween can make
        // the vector reallocate.
        std::shared_ptr<TweenState> s = tweens_[i];
        if (!s->dead) Step(*s);
    }
    std::erase_if(tweens_, [](const auto& s) { return s->dead; });
}

// Advances one tween to the current time. Progress comes from absolute times rather than summed
// frame steps, so a long frame may skip whole cycles without drift.
void TweenSystem::Step(TweenState& s) {
    GameObject* go = s.owner.get();
    if (!go) {  // the owner was destroyed: die without a word
        s.dead = true;
        return;
    }
    const double now = s.unscaled ? engine_.unscaledTime() : engine_.time();
    const double created = s.unscaled ? s.createdUnscaled : s.createdScaled;
    // Created at 2.0 with a delay of 0.5, at time 2.75 this is 0.25.
    double active = now - created - s.delay;  // seconds since the delay ended
    if (!IsDue(active, 0)) return;
    // A value just below zero that got past IsDue would otherwise floor to cycle -1 and show
    // progress close to the end.
    active = std::max(0.0, active);
    // Read only once, so with several cycles each one runs between the same two values.
    if (!s.started) {
        ReadStart(s, *go);
        s.started = true;
    }

    const double duration = s.duration;
    const bool finite = s.loops > 0;
    // A zero duration ends here even for an endless tween, which also keeps the divisions below
    // from dividing by zero.
    if (duration <= 0 || (finite && IsDue(active, duration * s.loops))) {
        // With yoyo, 2 cycles go there and back and end on the start value, while 3 end on the end
        // value. An endless tween with no duration takes the end value.
        const bool endsAtStart = s.yoyo && finite && s.loops % 2 == 0;
        Apply(s, *go, 1, endsAtStart ? Exact::Start : Exact::End);
        if (s.dead) return;  // the setter killed it
        // Set before the callback runs, so inside it the handle is no longer alive and a Kill on
        // the owner does not count this tween.
        s.dead = true;
        // Moved into a local, so whatever the callback captured is released soon after it returns,
        // even if a handle's copy of the state lives on.
        if (auto done = std::move(s.onComplete)) done();
        return;
    }
    // With a duration of 0.5 and 1.25 seconds elapsed, two full cycles are over and p is (1.25 -
    // 1.0) / 0.5 = 0.5.
    const double cycle = std::floor(active / duration);
    const float p = static_cast<float>((active - cycle * duration) / duration);
    // Odd cycles run back: at 0.6 seconds of a 0.5 second yoyo, cycle is 1, p is 0.2, and Ease
    // gets 0.8, so the same curve is retraced in reverse.
    const bool backwards = s.yoyo && std::fmod(cycle, 2.0) == 1.0;
    Apply(s, *go, Ease(s.ease, backwards ? 1 - p : p), Exact::No);
}

// ---------------- shorthands ----------------

namespace Tweens {
namespace {
// A null object still reaches a system, so the factory methods below end in Add's warning and an
// empty handle instead of a null dereference.
TweenSystem& SystemOf(const GameObject* go) {
    return (go ? go->engine() : Engine::Current()).Sys<TweenSystem>();
}
}  // namespace

Tween Move(GameObject* go, Vec3 to, float seconds) {
    return SystemOf(go).Move(go, to, seconds);
}
Tween MoveX(GameObject* go, float to, float seconds) {
    return SystemOf(go).MoveX(go, to, seconds);
}
Tween MoveY(GameObject* go, float to, float seconds) {
    return SystemOf(go).MoveY(go, to, seconds);
}
Tween MoveZ(GameObject* go, float to, float seconds) {
    return SystemOf(go).MoveZ(go, to, seconds);
}
Tween LocalMove(GameObject* go, Vec3 to, float seconds) {
    return SystemOf(go).LocalMove(go, to, seconds);
}
Tween Scale(GameObject* go, Vec3 to, float seconds) {
    return SystemOf(go).Scale(go, to, seconds);
}
Tween Scale(GameObject* go, float to, float seconds) {
    return SystemOf(go).Scale(go, to, seconds);
}
Tween Rotate(GameObject* go, float toDegrees, float seconds) {
    return SystemOf(go).Rotate(go, toDegrees, seconds);
}
Tween Value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> setter) {
    return SystemOf(owner).Value(owner, from, to, seconds, std::move(setter));
}
Tween ValueColor(GameObject* owner, engine::Color from, engine::Color to, float seconds,
                 std::function<void(engine::Color)> setter) {
    return SystemOf(owner).ValueColor(owner, from, to, seconds, std::move(setter));
}
Tween ValueVec3(GameObject* owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> setter) {
    return SystemOf(owner).ValueVec3(owner, from, to, seconds, std::move(setter));
}
Tween Color(GameObject* owner, engine::Color from, engine::Color to, float seconds,
            std::function<void(engine::Color)> setter) {
    return SystemOf(owner).Color(owner, from, to, seconds, std::move(setter));
}
Tween Alpha(GameObject* owner, float from, float to, float seconds, std::function<void(float)> setter) {
    return SystemOf(owner).Alpha(owner, from, to, seconds, std::move(setter));
}
bool IsTweening(const GameObject* go) {
    // Null is answered here, before SystemOf would turn to the current engine for nothing; Kill
    // below does the same.
    return go && SystemOf(go).IsTweening(go);
}
int Kill(const GameObject* go) {
    return go ? SystemOf(go).Kill(go) : 0;
}
}  // namespace Tweens

}  // namespace engine
