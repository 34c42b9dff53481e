#include "app/Autoplay.hpp"

#include "app/Buttons.hpp"
#include "engine/Engine.hpp"

namespace app {

namespace {
constexpr double kSampleTapInterval = 1.0;  // seconds of loop time between taps
}

void Autoplay::Step() {
    if (engine_.ActiveScene() == "Sample") PlaySample();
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
