#pragma once
// Fits the view to wide phone screens: on its first frame the main camera's half-height follows the
// screen's aspect ratio, so the battle lanes stay in view from 16:9 up to about 2:1. A window that
// is resized (or goes fullscreen) is fitted again in the same frame.
#include "engine/Engine.hpp"

// The orthographic half-height (world units) for a screen of `aspect` = width / height:
// (3 - aspect) * 4 below 2.1, else 5.
float CameraZoomSize(float aspect);

class CameraZoom final : public engine::Component {
public:
    const char* TypeName() const override { return "CameraZoom"; }
    // First frame: sets the main camera (or, without one, this object's camera).
    void Start() override;
    // Every frame: fits again when the screen's size has changed since the last fit.
    void LateUpdate() override;

private:
    void Fit();
    int fittedWidth_ = -1, fittedHeight_ = -1;  // pixels of the screen last fitted to
};
