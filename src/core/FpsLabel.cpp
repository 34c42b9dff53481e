#include "core/FpsLabel.hpp"

#include <cmath>
#include <memory>

namespace {
constexpr int kCanvasOrder = 1100;  // above every screen, the info pop-up and the fade
// Small, in the bottom-left corner of the safe area: every screen keeps its own things in the top
// row (the HP bar, the Back and settings buttons), and nothing of any screen lies that low there.
constexpr int kFontSize = 24;                        // reference units
constexpr engine::Vec2 kLabelSize{180, 32};          // reference units
constexpr engine::Vec2 kCornerOffset{10, 6};         // reference units from the safe area's corner
constexpr engine::Color kLabelColor{1, 1, 1, 0.7f};  // readable, yet quiet over any picture
}  // namespace

void FpsLabel::Update() {
    const double now = engine().unscaledTime();
    // A reading covers whole frames: it counts from the start of its first one.
    if (frames_ == 0) reading_.Start(now - engine().unscaledDeltaTime(), kRefreshSeconds);
    ++frames_;
    if (!reading_.IsDue(now)) return;
    shownFps_ = static_cast<int>(std::lround(frames_ / reading_.Elapsed(now)));
    frames_ = 0;
    if (auto* text = label.get()) text->text = "FPS: " + std::to_string(shownFps_);
}

engine::GameObject* FpsLabel::Create(engine::Engine& e) {
    namespace UI = engine::UI;
    engine::GameObject* go = UI::CreateCanvas(e, "FPS Label", kCanvasOrder);
    engine::RectTransform* safe = UI::CreateRect(go, "SafeArea");
    safe->Stretch();
    safe->gameObject().AddComponent<engine::SafeArea>();
    engine::Text* text = UI::CreateText(&safe->gameObject(), "Text", "FPS: --", kFontSize, kLabelColor,
                                        {0, 0}, kLabelSize, engine::TextAnchor::LowerLeft);
    text->raycastTarget = false;  // never blocks a tap on what lies below
    text->wrap = false;
    if (auto* rt = text->gameObject().GetComponent<engine::RectTransform>()) {
        UI::SetAnchors(rt, {0, 0}, {0, 0});
        rt->pivot = {0, 0};
        rt->anchoredPosition = kCornerOffset;
    }
    auto* fps = go->AddComponent<FpsLabel>();
    fps->label = text;
    e.DontDestroyOnLoad(go);
    return go;
}

void InstallFpsLabel(engine::Engine& e) {
    auto done = std::make_shared<bool>(false);
    e.sceneLoaded.push_back([&e, done](const std::string&) {
        if (*done) return;
        *done = true;
        // Searched for, once: the label keeps no instance field, and a scene may bring its own.
        if (!e.FindObjectOfType<FpsLabel>(true)) FpsLabel::Create(e);
    });
}
