#pragma once
// The drag mechanics the craft cells and plain draggables share: what lies under the finger, the
// finger's point in the world, and keeping a picked-up object at its pick-up offset from the finger.
//
// The finger's point is the point at `distance` along the main camera's ray through the pointer.
// The camera is orthographic, so that is the world point under the pointer whatever the distance;
// the distance is still taken at pick-up, as a perspective camera would need it.
#include "engine/Engine.hpp"

class FingerDrag final {
public:
    // The pointer is over a UI element a finger would hit first (a button, the dialog, an ad).
    static bool IsOverUI(engine::Engine& e, engine::Vec2 px);
    // The world point under screen pixel `px` at `distance` from the main camera; false without one.
    static bool FingerPoint(engine::Vec2 px, float distance, engine::Vec3& out);

    // Takes the distance and the offset of `go` from the finger at `px`. False without a camera.
    bool PickUp(const engine::GameObject& go, engine::Vec2 px);
    // Puts `go` at the finger's point plus the offset, keeping its own z.
    void Follow(engine::GameObject& go, engine::Vec2 px) const;

    float distance = 0;  // world units from the camera, taken at pick-up
    engine::Vec2 delta;  // the object's (x, y) minus the finger's point, world units
};

// Draws `go` above its siblings: its sorting group (if any) takes an order above every sibling's.
void BringToFront(engine::GameObject& go);
