#include "pool/PopDamage.hpp"

#include <cmath>

#include "engine/Renderer2D.hpp"
#include "engine/Tween.hpp"

namespace {
constexpr float kRise = 1.5f;  // world units
constexpr float kRiseSeconds = 0.9f;
constexpr float kGrowSeconds = 0.4f;
constexpr float kShrinkDelay = 0.6f;  // seconds after the start
constexpr float kShrinkSeconds = 0.2f;
// A crowding number is one started within kCrowdSeconds this close to the new one (world units).
constexpr float kCrowdReachX = 0.8f, kCrowdReachY = 0.8f;
constexpr float kSideStep = 0.55f;  // world units of drift per neighbour pair
constexpr int kMaxShift = 6;        // beyond this many neighbours the pattern starts over
}  // namespace

const engine::OpTable* PopDamage::GetOps() const {
    static const engine::OpTable ops = {
        {"Init", [](engine::Component& c,
                    const engine::OpArgs& a) { static_cast<PopDamage&>(c).Init(a.Int(0), a.Str(1)); }},
        {"Despawn", engine::Op(&PopDamage::Despawn)},
        {"Free", engine::Op(&PopDamage::Free)},
    };
    return &ops;
}

void PopDamage::InitObject() {
    sort = gameObject().GetComponent<engine::SortingGroup>();
    if (!txt) txt = gameObject().GetComponentInChildren<engine::TextMesh>(true);
    if (auto* text = txt.get()) baseColor_ = text->color;
}

bool PopDamage::Crowds() const {
    return !crowdEnd_.IsDue(engine().time());
}

float PopDamage::Drift(engine::Vec3 at) const {
    const engine::GameObject* parent = gameObject().transform.parent();
    if (!parent) return 0;
    int near = 0;
    for (const engine::GameObject* other : parent->transform.children()) {
        if (other == &gameObject() || !other->activeSelf()) continue;
        const auto* pop = other->GetComponent<PopDamage>();
        if (!pop || !pop->Crowds()) continue;
        if (std::abs(pop->origin_.x - at.x) < kCrowdReachX && std::abs(pop->origin_.y - at.y) < kCrowdReachY)
            ++near;
    }
    const int k = near % (kMaxShift + 1);
    if (k == 0) return 0;
    return (k % 2 == 1 ? 1.f : -1.f) * kSideStep * static_cast<float>((k + 1) / 2);
}

void PopDamage::SetColor(engine::Color c) {
    if (auto* text = txt.get()) text->color = c;
}

void PopDamage::Despawn() {
    ReturnToPool(gameObject());
}

void PopDamage::Init(int n, const std::string& lay) {
    const std::string shown = "-" + std::to_string(n);
    if (auto* text = txt.get()) {
        text->text = shown;
        text->color = baseColor_;
    }
    for (auto& ref : outline)
        if (auto* copy = ref.get()) copy->text = shown;
    engine::GameObject* go = &gameObject();
    origin_ = transform().position();
    const float drift = Drift(origin_);
    crowdEnd_.Start(engine().time(), kCrowdSeconds);
    go->transform.localScale = engine::Vec3::Zero();

    auto& tweens = engine().Sys<engine::TweenSystem>();
    tweens.MoveY(go, transform().position().y + kRise, kRiseSeconds)
        .SetEase(engine::EaseType::OutQuint)
        .OnComplete([this] { Despawn(); });
    if (drift != 0) tweens.MoveX(go, origin_.x + drift, kRiseSeconds).SetEase(engine::EaseType::OutQuint);
    tweens.Scale(go, scaleUp, kGrowSeconds);
    tweens.Scale(go, engine::Vec3::Zero(), kShrinkSeconds).SetDelay(kShrinkDelay);

    if (auto* group = sort.get()) group->sortingLayerName = lay;
}
