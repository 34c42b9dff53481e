#include "core/FpsLabel.hpp"

#include <cmath>
#include <memory>

namespace {
constexpr int kCanvasOrder = 1100;  // above every screen, the info pop-up and the fade
}  // namespace

void FpsLabel::Update() {
    ++frames_;
    elapsed_ += engine().unscaledDeltaTime();
    if (elapsed_ + 1e-9 < kRefreshSeconds) return;
    shownFps_ = static_cast<int>(std::lround(frames_ / elapsed_));
    frames_ = 0;
    elapsed_ = 0;
    if (auto* text = label.get()) text->text = "FPS: " + std::to_string(shownFps_);
}

engine::GameObject* FpsLabel::Create(engine::Engine& e) {
    namespace UI = engine::UI;
    engine::GameObject* go = UI::CreateCanvas(e, "FPS Label", kCanvasOrder);
    engine::Text* text = UI::CreateText(go, "Text", "FPS: --", 28, engine::Color{1, 1, 1, 0.8f}, {0, 0},
                                        {220, 40}, engine::TextAnchor::UpperLeft);
    text->raycastTarget = false;  // never blocks a tap on what lies below
    if (auto* rt = text->gameObject().GetComponent<engine::RectTransform>()) {
        UI::SetAnchors(rt, {0, 1}, {0, 1});
        rt->pivot = {0, 1};
        rt->anchoredPosition = {12, -8};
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
        if (!e.FindObjectOfType<FpsLabel>(true)) FpsLabel::Create(e);
    });
}
