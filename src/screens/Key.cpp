/*
 * Runs one arrow back and forth along a bar and judges where the player stops it. Init sizes and
 * places the target window, FixedUpdate moves the arrow in world space, and Stop compares local
 * positions and reports to the Unlocker. Launch sets the arrow going again from the stored pos,
 * while a miss's marking is taken back by a timer of its own.
 */
#include "screens/Key.hpp"

#include "content/SoundNumbers.hpp"
#include "core/SoundManager.hpp"
#include "engine/Random.hpp"
#include "screens/CanvasWorld.hpp"
#include "screens/Unlocker.hpp"

namespace {

const engine::Color kHitColour = engine::Color::Rgb(96, 230, 110);
const engine::Color kMissColour = engine::Color::Rgb(236, 70, 60);
const engine::Color kMissBarColour = engine::Color::Rgb(120, 36, 40);
constexpr const char* kHideMiss = "HideMiss";

float LocalX(const engine::Ref<engine::GameObject>& go) {
    const engine::GameObject* g = go.get();
    return g ? g->transform.localPosition.x : 0.f;
}

float WorldX(const engine::Ref<engine::GameObject>& go) {
    const engine::GameObject* g = go.get();
    return g ? hub::WorldPosition(*g).x : 0.f;
}

void SetLocalX(const engine::Ref<engine::GameObject>& go, float x) {
    if (engine::GameObject* g = go.get()) g->transform.localPosition = {x, 0, 0};
}

}  // namespace

const engine::OpTable* Key::GetOps() const {
    static const engine::OpTable ops = {
        {"Stop", engine::Op(&Key::Stop)},
        {"Launch", engine::Op(&Key::Launch)},
    };
    return &ops;
}

void Key::Init(int part, float mSpeed) {
    speed = mSpeed;
    const float l1 = LocalX(p1), l2 = LocalX(p2);
    // k is the bar's width relative to the reference one. With ends at -130 and 130, k is 1, and a
    // part of 5 gives w = 260 / 5 = 52. The left edge r is then drawn from -104 to 52, so at least
    // half a window stays free at either end.
    const float k = (l2 - l1) / kReferenceBarWidth;
    const float w = (l2 - l1) / static_cast<float>(part) * k;
    const float r = engine().random().Range(l1 + 0.5f * w, l2 - 1.5f * w);
    if (engine::RectTransform* window = line.get()) {
        window->sizeDelta = {w, kWindowHeight};
        window->transform().localPosition = {k * r, 0, 0};
    }
    const float windowX = line ? line->transform().localPosition.x : 0.f;
    SetLocalX(p3, windowX);
    SetLocalX(p4, w + windowX);
}

void Key::Start() {
    if (const engine::GameObject* a = arrow.get()) pos = hub::WorldPosition(*a);
}

void Key::FixedUpdate() {
    if (!isMove) return;
    if (isRight) {
        pos.x += speed;
        if (const float right = WorldX(p2); pos.x >= right) {
            // Clamping to the end drops the overshoot: at 4.9 with speed 0.3 and the end at 5.0,
            // the arrow stands at 5.0, not 5.2, and the next step heads back.
            pos.x = right;
            isRight = false;
        }
    } else {
        pos.x -= speed;
        if (const float left = WorldX(p1); pos.x <= left) {
            pos.x = left;
            isRight = true;
        }
    }
    if (engine::GameObject* a = arrow.get()) hub::SetWorldPosition(*a, pos);
}

void Key::Stop() {
    if (!isMove) return;
    isMove = false;
    const float x = LocalX(arrow);
    // Both edges count as a hit.
    const bool inside = x >= LocalX(p3) && x <= LocalX(p4);
    ShowStop(inside);
    if (SoundManager* sm = SoundManager::instance)
        sm->PlaySound(inside ? sounds::kKeyInZone : sounds::kKeyOutOfZone);
    Unlocker* u = unlocker.get();
    if (!u) return;
    if (inside)
        u->Unlock();
    else
        u->Fail();
}

void Key::Launch() {
    isMove = true;
    if (engine::Image* a = arrowImage.get()) a->color = engine::Color::White();
    // A hit's mark goes with the restart; a miss's stays a moment longer (HideMiss).
    if (!missShown_)
        if (engine::Image* m = mark.get()) m->gameObject().SetActive(false);
}

void Key::ShowStop(bool inside) {
    const engine::Color c = inside ? kHitColour : kMissColour;
    if (engine::Image* a = arrowImage.get()) a->color = c;
    if (engine::Image* m = mark.get()) {
        m->color = c;
        m->transform().localPosition.x = LocalX(arrow);
        m->gameObject().SetActive(true);
    }
    if (inside) return;
    if (engine::Image* b = bar.get()) {
        // On a second miss during the flash the bar is already red, so saving its colour again
        // would lose the real one.
        if (!missShown_) barColour_ = b->color;
        b->color = kMissBarColour;
    }
    missShown_ = true;
    // Restarts the timer, so a repeated miss is shown for its full time.
    CancelInvoke(kHideMiss);
    InvokeFn([this] { HideMiss(); }, kMissShownSeconds, kHideMiss);
}

void Key::HideMiss() {
    missShown_ = false;
    if (engine::Image* b = bar.get()) b->color = barColour_;
    // Stopped again meanwhile: that stop's mark stays.
    if (isMove)
        if (engine::Image* m = mark.get()) m->gameObject().SetActive(false);
}
