#pragma once
#include "engine/Engine.hpp"

namespace engine {

// Keeps its RectTransform fitted to the platform's safe area (notches, rounded corners).
class SafeArea final : public Component {
public:
    const char* TypeName() const override { return "SafeArea"; }
    // Fits the rect if the safe area or the screen changed since the last fit.
    void Apply();
    void OnEnable() override;
    void OnDisable() override;

private:
    Rect applied_{-1, -1, -1, -1};
    int appliedW_ = -1, appliedH_ = -1;
};

}  // namespace engine
