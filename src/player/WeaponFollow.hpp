#pragma once
// Lets the gun drift toward the aim height of the nearest enemy: 1 % of the way each frame.
#include "engine/Engine.hpp"

class WeaponFollow final : public engine::Component {
public:
    const char* TypeName() const override { return "WeaponFollow"; }

    engine::Vec3 gunPos;  // world position, working copy

    // Every frame: world y moves toward the game state's enHeight; x and z stay.
    void Update() override;
};
