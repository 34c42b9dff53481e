#include "pool/PopDamage.hpp"

#include "engine/Renderer2D.hpp"
#include "engine/Tween.hpp"

namespace {
constexpr float kRise = 1.5f;          // world units
constexpr float kRiseSeconds = 0.9f;
constexpr float kGrowSeconds = 0.4f;
constexpr float kShrinkDelay = 0.6f;   // seconds after the start
constexpr float kShrinkSeconds = 0.2f;
}  // namespace

const engine::OpTable* PopDamage::GetOps() const {
    static const engine::OpTable ops = {
        {"Init", [](engine::Component& c, const engine::OpArgs& a) {
             static_cast<PopDamage&>(c).Init(a.Int(0), a.Str(1));
         }},
        {"Despawn", engine::Op(&PopDamage::Despawn)},
        {"Free", engine::Op(&PopDamage::Free)},
    };
    return &ops;
}

void PopDamage::InitObject() {
    sort = gameObject().GetComponent<engine::SortingGroup>();
    if (!txt) txt = gameObject().GetComponentInChildren<engine::TextMesh>(true);
}

void PopDamage::Despawn() {
    ReturnToPool(gameObject());
}

void PopDamage::Init(int n, const std::string& lay) {
    if (auto* text = txt.get()) text->text = "-" + std::to_string(n);
    engine::GameObject* go = &gameObject();
    go->transform.localScale = engine::Vec3::Zero();

    auto& tweens = engine().Sys<engine::TweenSystem>();
    tweens.MoveY(go, transform().position().y + kRise, kRiseSeconds)
        .SetEase(engine::EaseType::OutQuint)
        .OnComplete([this] { Despawn(); });
    tweens.Scale(go, scaleUp, kGrowSeconds);
    tweens.Scale(go, engine::Vec3::Zero(), kShrinkSeconds).SetDelay(kShrinkDelay);

    if (auto* group = sort.get()) group->sortingLayerName = lay;
}
