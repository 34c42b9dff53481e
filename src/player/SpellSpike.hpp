#pragma once
// A plasma spike: rises from behind the gun, tilts forward, dives at the nearest enemy (or 10 units
// ahead when none is within 20) and explodes on the ground.
#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Collider2D;
}

class SpellSpike final : public engine::Component {
public:
    const char* TypeName() const override { return "SpellSpike"; }

    // Starts at `start`, rises to height `height` (world y) and then dives; `power` per enemy caught.
    void Init(engine::Vec3 start, float height, int power);

    engine::Vec3 pos{};
    int power = 0;
    engine::Ref<engine::Collider2D> col;  // the blast area

private:
    void Launch();
    void Explode();
};
