#pragma once
// The hub screens are drawn on the screen canvas, but a few of their rules are written in world
// units: the unlock arrow's speed per fixed step, how far and how long a box's items fly. On the
// canvas a position is a transform position in reference units (what tweens move); one world unit
// is kCanvasUnitsPerWorld of them, the 1080 units of the canvas's height standing for the 10 units
// the default camera shows. The figure is fixed rather than read from the camera, so an arrow takes
// as long to cross its bar on every screen shape.
#include "engine/Math.hpp"

namespace engine {
class GameObject;
}

namespace hub {

inline constexpr float kCanvasUnitsPerWorld = 108.f;

// The object's position in world units.
engine::Vec3 WorldPosition(const engine::GameObject& go);
// Moves the object to a position given in world units.
void SetWorldPosition(engine::GameObject& go, engine::Vec3 world);
// A world position as the canvas position tweens and transforms take.
constexpr engine::Vec3 ToCanvas(engine::Vec3 world) {
    return world * kCanvasUnitsPerWorld;
}

}  // namespace hub
