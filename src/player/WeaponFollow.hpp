#pragma once
// Lets the gun's aim drift toward the aim height of the nearest enemy, 1 % of the way each 60 Hz
// frame, while the gun itself stays in the dinosaur's hand.
//
// The aim is an object of its own beside the gun on the rig (`aim`): it carries the muzzle and the
// spells fixed to the gun, so everything the gun fires leaves from there, at the followed height.
// It keeps to the gun's x and to the gun's own clip turn (recoil, toss, raise); its height keeps
// within `reach` × tan(kMaxTilt) of the gun's grip, so a shot never leaves from the dinosaur's feet.
// The gun turns about its grip to point at the aim's muzzle, and the arm that holds it turns about
// the shoulder toward where its fist holds the gun, so the fist stays on the barrel; both turns are
// laid over whatever pose their clips set.
#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"

class WeaponFollow final : public engine::Component {
public:
    const char* TypeName() const override { return "WeaponFollow"; }

    // The steepest the gun turns up or down to point at its aim, degrees.
    static constexpr float kMaxTilt = 36;

    engine::Vec3 gunPos;                  // world position of the aim, working copy
    engine::Ref<engine::GameObject> aim;  // the muzzle and the fixed spells hang here (template)
    engine::Ref<engine::GameObject> arm;  // the arm that holds the gun (template)
    float reach = 0.84f;                  // world units from the gun's grip to its muzzle
    engine::Vec3 hand{0.84f, 0, 0};       // where the fist holds the gun at rest, in the gun's frame

    // The followed height, world y: where the aim would be without the tilt limit.
    float AimHeight() const;
    // How far the gun is turned to point at its aim, degrees (up is positive).
    float Tilt() const { return tilt_; }

    // Every frame: the followed height moves toward the game state's enHeight and the aim is placed.
    void Update() override;
    // Every frame, after the clips: the gun and the arm turn toward the aim.
    void LateUpdate() override;

private:
    // A turn laid over the pose a clip sets: a pose the clip did not write again this frame is the
    // last one it wrote.
    struct AddedTurn {
        bool applied = false;
        float written = 0;  // degrees, what was set last
        float base = 0;     // degrees, the clip's own
    };
    static void Turn(engine::Transform& t, AddedTurn& turn, float degrees);
    float RigY() const;  // world y of the rig the gun hangs on
    // Degrees the arm turns so its fist follows the hold on the gun as the gun turns by the tilt.
    float ArmTurn(const engine::Transform& armTransform) const;

    bool started_ = false;
    float heightOnRig_ =
        0;            // the followed height above the rig's origin: it rides on the rig as the gun does
    float rise_ = 0;  // world units from the grip up to the aim, within the gun's turn
    float tilt_ = 0;
    AddedTurn gunTurn_, armTurn_;
};
