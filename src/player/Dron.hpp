#pragma once
// The drone: flies in from the left, hovers above and a little behind the dinosaur with a gentle
// bob, turns its gun toward a point beyond the nearest enemy, fires 15 shots (only while an enemy
// is within 10 units), then rises out of view and destroys itself.
#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Animator;
}

class Dron final : public engine::Component {
public:
    const char* TypeName() const override { return "Dron"; }

    // Starts the drone off screen to the left with 15 shots of `power` damage.
    void Init(int power);
    // Hover and aim, until the departure takes over.
    void FixedUpdate() override;

    float posY = 2.3f;       // hover height, world y
    float ang = 0;           // bob phase, radians
    float ampletuda = 0.4f;  // bob amplitude, world units
    engine::Vec3 pos{};
    engine::Ref<engine::Animator> gunAnimation;  // the gun's own loop, not driven from here
    engine::Ref<engine::GameObject> gun;         // turns toward the target
    engine::Ref<engine::GameObject> shotPoint;   // where bullets start
    engine::Vec3 target{};                       // aim point; z stays 0
    float mangle = 0;                            // gun angle, degrees
    engine::Prefab bulletPrefab;                 // a DronBullet
    int numShot = 0;
    int power = 0;
    bool isLeaving = false;  // the departure tween moves the drone now

private:
    engine::Routine Shooting();
    void Aim();
};
