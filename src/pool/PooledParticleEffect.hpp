#pragma once
// A pooled particle effect (sparks, a death burst): plays its particles when handed out and returns
// itself once its particle effect's duration is over. Game code may return it earlier; the scheduled
// return is then cancelled so the object is never queued twice.
#include "pool/TimedPooledObject.hpp"

namespace engine {
class ParticleSystem;
}

class PooledParticleEffect final : public TimedPooledObject {
public:
    PooledParticleEffect() : TimedPooledObject(1) {}  // until InitObject takes the particles' duration
    const char* TypeName() const override { return "PooledParticleEffect"; }

    // Once, after the pool made the object: remembers its particle effect and takes its duration.
    void InitObject() override;
    // Handed out: schedules the return after `timer` and plays the particles from the start.
    void OnObjectSpawn() override;
    // Cancels the scheduled return, then goes back to the pool.
    void Despawn() override;

    engine::Ref<engine::ParticleSystem> ps;
};
