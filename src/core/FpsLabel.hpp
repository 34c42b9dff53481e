#pragma once
// A small frames-per-second readout in the bottom-left corner of the safe area, refreshed twice a
// second from unscaled time (so it keeps counting while the game is paused). One is created per
// launch, right after the first scene has loaded, and kept across scene loads.
#include <string>

#include "engine/Deadline.hpp"
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class FpsLabel final : public engine::Component {
public:
    static constexpr double kRefreshSeconds = 0.5;  // unscaled seconds between readings

    const char* TypeName() const override { return "FpsLabel"; }
    // Every frame: counts the frame and, every kRefreshSeconds, shows the average rate.
    void Update() override;

    engine::Ref<engine::Text> label;
    // The rate shown last (frames per second), 0 before the first reading.
    int shownFps() const { return shownFps_; }

    // Builds the persistent "FPS Label" object (its own canvas drawn over every screen).
    static engine::GameObject* Create(engine::Engine& e);

private:
    int frames_ = 0;            // frames counted since the last reading
    engine::Deadline reading_;  // the next reading (unscaled time), started with its first frame
    int shownFps_ = 0;
};

// Arranges for the label: after the first scene load of `e`, an "FPS Label" is created unless a
// frame-rate label exists already. Later loads do nothing.
void InstallFpsLabel(engine::Engine& e);
