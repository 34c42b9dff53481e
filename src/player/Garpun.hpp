#pragma once
// The harpoon fixed to the gun: three out-and-back throws along the gun, hurting enemies on the
// way out only, then it hides and the gun goes back to normal fire.
#include "engine/Object.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Collider2D;
}

// The harpoon's state: flying out along the gun, or reeling back in.
enum class GarpunState { Out, Back };
constexpr const char* NameOf(GarpunState s) {
    switch (s) {
        case GarpunState::Out:
            return "Out";
        case GarpunState::Back:
            return "Back";
    }
    return nullptr;
}

class Garpun final : public engine::Component {
public:
    const char* TypeName() const override { return "Garpun"; }

    // Shows harpoon and mask with three fresh throws at this damage.
    void Activate(int power);
    // Hides harpoon and mask at once; position, state and speed are kept.
    void Deactivate();

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    float acc = 0.05f;   // units per fixed step gained each step
    float punch = 0;     // knock-back of a hit
    float curSpeed = 0;  // units per fixed step
    int power = 0;       // damage
    GarpunState state = GarpunState::Out;
    int numShot = 0;                       // throws left
    engine::Ref<engine::GameObject> mask;  // shown and hidden with the harpoon

    // Look: the rope, a sibling of the harpoon stretched along local x from the muzzle to the head
    // (its sprite is one unit long, pivot at its left end), and the head's distance ahead of this
    // object's origin, world units (at the resting local x the head sits at the muzzle).
    engine::Ref<engine::GameObject> rope;
    float headOffset = 6.7f;

private:
    void UpdateRope();
};
