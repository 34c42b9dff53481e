#include "pool/PooledParticleEffect.hpp"

#include "engine/Particles.hpp"

const engine::OpTable* PooledParticleEffect::GetOps() const {
    static const engine::OpTable ops = {{"Despawn", engine::Op(&PooledParticleEffect::Despawn)}};
    return &ops;
}

void PooledParticleEffect::InitObject() {
    ps = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    if (auto* particles = ps.get()) timer = particles->duration;
}

void PooledParticleEffect::OnObjectSpawn() {
    InvokeFn([this] { Despawn(); }, timer, "Despawn");
    if (auto* particles = ps.get()) {
        // A reused effect starts over at its new place instead of carrying on its last burst.
        particles->Stop();
        particles->Clear();
        particles->Play();
    }
}

void PooledParticleEffect::Despawn() {
    CancelInvoke();
    ReturnToPool(gameObject());
}
