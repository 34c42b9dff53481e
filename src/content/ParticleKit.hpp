#pragma once
// The one particle set-up the content's effects share: a one-shot burst (muzzle flashes, bites,
// explosions, the hatching egg). Each effect sets its own look on the emitter this returns.
#include "engine/Object.hpp"
#include "engine/Particles.hpp"

namespace content {

// An emitter on `go` that throws `count` particles at once when it plays and then nothing more: one
// cycle of `seconds`, no steady emission, no loop.
inline engine::ParticleSystem* OneShotBurst(engine::GameObject* go, int count, float seconds) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->duration = seconds;
    ps->emissionRate = 0;
    ps->burstCount = count;
    return ps;
}

}  // namespace content
