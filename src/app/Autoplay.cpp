#include "app/Autoplay.hpp"

#include "app/Buttons.hpp"
#include "engine/Engine.hpp"

namespace app {

namespace {
constexpr double kSampleTapInterval = 1.0;  // seconds of loop time between taps
constexpr double kThinkSeconds = 1.0;       // loop seconds a player looks at a screen before tapping
}  // namespace

void Autoplay::Step() {
    const std::string& scene = engine_.ActiveScene();
    if (scene == "Sample") PlaySample();
    // The consent pop-up, then past the intro; the map and the rest wait for their own routines.
    if (scene == "Loader") TapWhenReady("ScreenLoader.StartLoading");
    if (scene == "Intro") TapWhenReady("ScreenIntro.Skip");
}

void Autoplay::TapWhenReady(const std::string& binding) {
    if (engine_.unscaledTime() + 1e-7 < nextActionAt_) return;
    if (TapButton(binding)) nextActionAt_ = engine_.unscaledTime() + kThinkSeconds;
}

void Autoplay::PlaySample() {
    if (engine_.unscaledTime() + 1e-7 < nextActionAt_) return;
    nextActionAt_ = engine_.unscaledTime() + kSampleTapInterval;
    TapButton("SampleScene.Tap");
}

bool Autoplay::TapButton(const std::string& binding) {
    for (const ButtonEntry& entry : ActiveButtons(engine_)) {
        if (entry.binding != binding || !entry.button) continue;
        engine::Vec2 centre;
        if (!ButtonScreenCenter(engine_, *entry.button.get(), centre)) continue;
        engine_.input().QueuePointerMove(centre);
        engine_.input().QueuePointerDown(centre);
        engine_.input().QueuePointerUp(centre);
        ++taps_;
        return true;
    }
    return false;
}

}  // namespace app
