#include "engine/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Due.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer2D.hpp"

namespace engine {

namespace {
// A huge frame on a tiny looping clip would otherwise loop for a long time; whole cycles beyond this
// many in one advance are skipped without their events.
constexpr int kMaxCyclesPerAdvance = 64;
constexpr double kBeforeStart = -std::numeric_limits<double>::infinity();
}  // namespace

// ---------------- clip data ----------------

AnimationTrack& AnimationTrack::Key(float time, float value) {
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys.insert(at, Keyframe{time, value});
    return *this;
}

AnimationTrack& AnimationTrack::SpriteKey(float time, std::string sprite) {
    auto at = std::upper_bound(sprites.begin(), sprites.end(), time,
                               [](float t, const SpriteKeyframe& k) { return t < k.time; });
    sprites.insert(at, SpriteKeyframe{time, std::move(sprite)});
    return *this;
}

float AnimationTrack::Sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (step || b.time <= a.time) return a.value;
    return Mathf::Lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

int AnimationTrack::SpriteIndexAt(float time) const {
    if (sprites.empty()) return -1;
    auto next = std::upper_bound(sprites.begin(), sprites.end(), time,
                                 [](float t, const SpriteKeyframe& k) { return t < k.time; });
    return next == sprites.begin() ? 0 : static_cast<int>(next - sprites.begin()) - 1;
}

AnimationTrack& AnimationClip::AddTrack(std::string path, AnimProperty property, bool step) {
    AnimationTrack& t = tracks.emplace_back();
    t.path = std::move(path);
    t.property = property;
    t.step = step;
    return t;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string op, std::string arg) {
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, AnimationEvent{time, std::move(op), std::move(arg)});
    return *this;
}

// ---------------- Animator ----------------

void Animator::AddState(const std::string& name, std::shared_ptr<AnimationClip> clip) {
    if (!clip) {
        Debug::LogWarning("Animator on '" + gameObject().name + "': state '" + name + "' has no clip");
        return;
    }
    for (auto& s : states_)
        if (s.name == name) {
            s.clip = std::move(clip);
            return;
        }
    states_.push_back(State{name, std::move(clip)});
}

bool Animator::HasState(const std::string& name) const {
    return Find(name) != nullptr;
}

const AnimationClip* Animator::ClipOf(const std::string& name) const {
    const State* s = Find(name);
    return s ? s->clip.get() : nullptr;
}

std::vector<std::string> Animator::StateNames() const {
    std::vector<std::string> names;
    for (const State& s : states_) names.push_back(s.name);
    return names;
}

const Animator::State* Animator::Find(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Play(const std::string& name) {
    const State* s = Find(name);
    if (!s) {
        Debug::LogWarning("Animator on '" + gameObject().name + "': no state '" + name + "'");
        return;
    }
    if (name == state_ && !restartNext_) return;
    ApplyDeferredTracks();  // the old clip's last pose, as it stood before the switch
    restartNext_ = false;
    state_ = name;
    clip_ = s->clip;
    time_ = 0;
    cycles_ = 0;
    fresh_ = true;
    finished_ = false;
    ++playSerial_;
    playFrame_ = engine().frameCount();
    spriteShown_.assign(clip_->tracks.size(), -1);
    missingWarned_.assign(clip_->tracks.size(), false);
    parts_.assign(clip_->tracks.size(), nullptr);
    appliedThisPlay_ = false;
}

void Animator::SetUnwatched(bool unwatched) {
    unwatched_ = unwatched;
    if (!unwatched) ApplyDeferredTracks();
}

void Animator::ApplyOrDeferTracks() {
    if (unwatched_ && appliedThisPlay_ && movesOnly_) {
        tracksDeferred_ = true;
        deferredAt_ = time_;
        return;
    }
    if (!appliedThisPlay_) {
        appliedThisPlay_ = true;
        movesOnly_ = std::all_of(clip_->tracks.begin(), clip_->tracks.end(), [](const AnimationTrack& t) {
            return t.property != AnimProperty::Sprite && t.property != AnimProperty::Active;
        });
    }
    ApplyTracks();
}

void Animator::ApplyDeferredTracks() {
    if (!tracksDeferred_) return;
    tracksDeferred_ = false;
    // At the time it was held back: an event handler may play another state after this frame's
    // clock has moved on (into a new cycle) but before its tracks were due.
    const float t = static_cast<float>(deferredAt_);
    // Moves only (see ApplyOrDeferTracks): no track runs game code, so nothing can stop the walk.
    SizePerTrack();
    for (size_t i = 0; i < clip_->tracks.size(); ++i) ApplyTrack(i, clip_->tracks[i], t);
}

void Animator::SizePerTrack() {
    const size_t n = clip_->tracks.size();
    spriteShown_.resize(n, -1);
    missingWarned_.resize(n, false);
    parts_.resize(n);
}

float Animator::NormalizedTime() const {
    if (!clip_) return 0;
    if (clip_->length <= 0 || finished_) return finished_ ? 1.f : 0.f;
    return static_cast<float>(cycles_ + time_ / clip_->length);
}

void Animator::Advance(double scaledSeconds) {
    if (!clip_) return;
    // Playback counts from the moment of Play: a Play earlier in this frame has no time to catch up.
    double dt = fresh_ && engine().frameCount() == playFrame_ ? 0.0 : scaledSeconds * std::max(0.f, speed);
    double from = fresh_ ? kBeforeStart : time_;
    fresh_ = false;
    if (finished_) {
        ApplyOrDeferTracks();
        return;
    }
    const double length = clip_->length;
    double to = time_ + dt;
    if (length <= 0) {  // a clip without duration: its events once, then it is over
        if (!FireEvents(from, 0)) return;
        time_ = 0;
        finished_ = true;
        ApplyOrDeferTracks();
        return;
    }
    for (int cycle = 0;; ++cycle) {
        if (!IsDue(to, length)) {
            if (!FireEvents(from, to)) return;
            time_ = to;
            break;
        }
        if (!FireEvents(from, length)) return;
        if (!clip_->loop) {
            time_ = length;
            finished_ = true;
            break;
        }
        ++cycles_;
        to = std::max(0.0, to - length);
        if (cycle >= kMaxCyclesPerAdvance) {
            double skipped = std::floor(to / length);
            cycles_ += static_cast<int>(skipped);
            to -= skipped * length;
        }
        from = kBeforeStart;  // the new cycle's time-0 events are due
        time_ = 0;
    }
    ApplyOrDeferTracks();
}

bool Animator::FireEvents(double from, double to) {
    // A handler may switch clips: the walk stops at once when it does, so the clip (which the
    // states keep alive) is never read after a switch and needs no reference of its own.
    const AnimationClip* clip = clip_.get();
    const uint64_t serial = playSerial_;
    for (const AnimationEvent& e : clip->events) {
        if (IsDue(from, e.time) || !IsDue(to, e.time)) continue;  // due in (from, to]
        OpArgs args;
        if (!e.arg.empty()) args.values.push_back(e.arg);
        gameObject().SendMessage(e.op, args);
        if (playSerial_ != serial || !isActiveAndEnabled() || gameObject().isDestroying()) return false;
    }
    return true;
}

void Animator::ApplyTracks() {
    // A track may switch the state or hide the object (an active track's handlers): the walk then
    // stops at once, so the clip is never read after a switch (the states keep it alive).
    const AnimationClip* clip = clip_.get();
    const float t = static_cast<float>(time_);
    SizePerTrack();
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        ApplyTrack(i, clip->tracks[i], t);
        // A track may hide the animator's own object.
        if (!isActiveAndEnabled() || clip_.get() != clip) return;
    }
}

namespace {
// The transform value a position, rotation or scale track sets.
float* MovedValue(Transform& tr, AnimProperty property) {
    switch (property) {
        case AnimProperty::PositionX:
            return &tr.localPosition.x;
        case AnimProperty::PositionY:
            return &tr.localPosition.y;
        case AnimProperty::Rotation:
            return &tr.localRotation;
        case AnimProperty::ScaleX:
            return &tr.localScale.x;
        case AnimProperty::ScaleY:
        default:  // not a moved value: never asked
            return &tr.localScale.y;
    }
}
}  // namespace

void Animator::ApplyTrack(size_t i, const AnimationTrack& track, float t) {
    GameObject* part = Part(i, track.path);
    if (!part) {
        if (!missingWarned_[i]) {
            missingWarned_[i] = true;
            Debug::LogWarning("Animator on '" + gameObject().name + "': clip '" + clip_->name +
                              "' animates a missing part '" + track.path + "'");
        }
        return;
    }
    switch (track.property) {
        case AnimProperty::PositionX:
        case AnimProperty::PositionY:
        case AnimProperty::Rotation:
        case AnimProperty::ScaleX:
        case AnimProperty::ScaleY:
            *MovedValue(part->transform, track.property) = track.Sample(t);
            break;
        case AnimProperty::Active:
            if (!track.keys.empty()) part->SetActive(track.Sample(t) > 0.5f);
            break;
        case AnimProperty::Sprite: {
            const int shown = track.SpriteIndexAt(t);
            if (shown < 0 || shown == spriteShown_[i]) break;
            spriteShown_[i] = shown;
            auto* renderer = part->GetComponent<SpriteRenderer>();
            if (!renderer) {
                if (!missingWarned_[i]) {
                    missingWarned_[i] = true;
                    Debug::LogWarning("Animator on '" + gameObject().name + "': clip '" + clip_->name +
                                      "' sets a sprite on '" + part->name +
                                      "', which has no sprite renderer");
                }
                break;
            }
            renderer->sprite = engine().Sys<Resources>().LoadSprite(track.sprites[shown].sprite);
            break;
        }
    }
}

namespace {
// Does `part` still sit at `path` below `root`: each name on the way up matches the path's segments
// from its end, and the last step up reaches `root`?
bool SitsAt(const GameObject& part, std::string_view path, const GameObject& root) {
    const GameObject* g = &part;
    for (;;) {
        const size_t slash = path.rfind('/');
        const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (g->name != name) return false;
        g = g->transform.parent();
        if (!g) return false;
        if (slash == std::string_view::npos) return g == &root;
        path = path.substr(0, slash);
    }
}
}  // namespace

GameObject* Animator::Part(size_t i, const std::string& path) {
    if (path.empty()) return &gameObject();
    // Found once per play and kept while it stays where the path says: a lookup for every track
    // of every animator each frame was a measurable part of a battle frame. A part that went away,
    // moved or was renamed is looked up again. (Of two siblings with one name a lookup takes the
    // first; the kept one stays kept if they swap places.)
    if (GameObject* kept = parts_[i].get(); kept && SitsAt(*kept, path, gameObject())) return kept;
    GameObject* found = transform().Find(path);
    parts_[i] = found;
    return found;
}

void Animator::OnEnable() {
    engine().Sys<AnimationSystem>().Register(this);
}

void Animator::OnDisable() {
    ApplyDeferredTracks();  // left as it stood when it stopped
    if (auto* sys = engine().FindSys<AnimationSystem>()) sys->Unregister(this);
}

// ---------------- AnimationSystem ----------------

void AnimationSystem::Register(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimationSystem::Unregister(Animator* a) {
    auto it = std::find(animators_.begin(), animators_.end(), a);
    if (it == animators_.end()) return;
    if (walking_)
        *it = nullptr;  // compacted after the walk
    else
        animators_.erase(it);
}

int AnimationSystem::Count() const {
    return static_cast<int>(std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a; }));
}

void AnimationSystem::Animate() {
    // A paused game holds every animator where it is, events included.
    if (engine_.timeScale() <= 0) return;
    const double dt = engine_.deltaTime();
    walking_ = true;
    // Animators registered during the walk (spawned by an event) start with the next frame.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    walking_ = false;
    std::erase(animators_, nullptr);
}

void AnimationSystem::BeforeDraw() {
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->ApplyDeferredTracks();
}

}  // namespace engine
