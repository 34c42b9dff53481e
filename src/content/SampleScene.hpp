#pragma once
// A small scene that shows the engine at work until the game's own scenes exist: a sky, the ground,
// a little dinosaur and a robot, the title, two Russian labels (one in the game's single-byte form)
// and a "Tap me" button that counts taps.
#include <string>

#include "engine/Engine.hpp"
#include "engine/UI.hpp"

namespace content {

inline constexpr const char* kSampleSceneName = "Sample";

// The scene's behaviour: counts taps of its button and shows the count.
class SampleScene final : public engine::Component {
public:
    const char* TypeName() const override { return "SampleScene"; }
    const engine::OpTable* GetOps() const override;

    // Bound to the "Tap me" button: one more tap, shown on the label and logged as "Taps: N".
    void Tap();
    int taps() const { return taps_; }

    engine::Ref<engine::Text> counterLabel;

private:
    int taps_ = 0;
};

void RegisterSampleScene(engine::Engine& engine);

}  // namespace content
