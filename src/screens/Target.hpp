#pragma once
// A plain draggable object: the craft cells' drag without any drop rule. Touched, it comes to the
// front and follows the finger at its pick-up offset; released, it stays where it is.
#include "engine/Engine.hpp"
#include "screens/FingerDrag.hpp"

class Target final : public engine::Component {
public:
    const char* TypeName() const override { return "Target"; }

    bool isMoved = false;
    float distance = 0;            // world units from the camera, taken at pick-up
    engine::Vec2 delta;            // offset from the finger, world units
    engine::Vec2 touchSize{1, 1};  // local units a finger can grab, centred on the object

    // Each frame: picks up on a touch, follows while dragged, ends on release.
    void Update() override;
    // Ends the drag where the object is.
    void Release();

private:
    FingerDrag drag_;
};
