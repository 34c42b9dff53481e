#pragma once
// Scrolls the texture of a scenery layer with the camera target: the larger `delay`, the slower the
// layer seems to pass (parallax).
#include <memory>

#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"
#include "engine/Math.hpp"

namespace engine {
struct Material;
}

class ScrollTexture final : public engine::Component {
public:
    const char* TypeName() const override { return "ScrollTexture"; }

    GameStateRef GM{*this};                 // the game state (where the camera target is)
    std::shared_ptr<engine::Material> mat;  // taken from the layer's renderer on the first frame
    engine::Vec2 offset{0, 0};              // texture repeats
    float delay = 1;                        // world units of camera travel per texture repeat

    // First frame: the layer's material.
    void Start() override;
    // Every frame: the horizontal offset follows the camera target.
    void Update() override;
};
