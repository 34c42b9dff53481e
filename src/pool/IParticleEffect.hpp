#pragma once
// A pooled timed effect that is not driven by this behaviour's particles (explosions whose parts
// play on their own when shown): returns itself `timer` seconds after it was handed out. Despite
// its name it is a behaviour, not an interface.
#include "pool/TimedPooledObject.hpp"

namespace engine {
class SortingGroup;
}

class IParticleEffect final : public TimedPooledObject {
public:
    IParticleEffect() : TimedPooledObject(1) {}  // 1 s out, unless the template says otherwise
    const char* TypeName() const override { return "IParticleEffect"; }
    const engine::OpTable* GetOps() const override;

    // Once, after the pool made the object: remembers its sorting group.
    void InitObject() override;

    // Draws the effect on the sorting layer "Layer_" + lay.
    void Init(int lay);

    engine::Ref<engine::SortingGroup> sort;
};
