#include "pool/PooledParticleEffect.hpp"

#include "engine/Particles.hpp"

void PooledParticleEffect::InitObject() {
    ps = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    if (auto* particles = ps.get()) timer = particles->duration;
}

void PooledParticleEffect::OnObjectSpawn() {
    TimedPooledObject::OnObjectSpawn();
    if (auto* particles = ps.get()) {
        // A reused effect starts over at its new place instead of carrying on its last burst.
        particles->Stop();
        particles->Clear();
        particles->Play();
    }
}

void PooledParticleEffect::Despawn() {
    CancelInvoke();
    TimedPooledObject::Despawn();
}
