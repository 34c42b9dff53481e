/*
 * Runs a particle emitter from birth to drawing. Once OnEnable has registered it with Renderer2D,
 * Simulate ages and moves the living particles, removes the expired ones and then calls Emit, so
 * newborns first move on the next step. Play and Simulate share the cycle clock and the
 * accumulator, which turns a rate into whole particles. Draw derives colour and size from age
 * alone and changes no particle.
 */
#include "engine/Particles.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kDotTexturePx = 32;
constexpr float kRateSlack = 1e-4f;  // particles

// A white disc whose alpha falls off towards the rim, shared by every circle particle.
const std::shared_ptr<Texture>& SoftDot() {
    static std::shared_ptr<Texture> dot = [] {
        auto t = Texture::Create(kDotTexturePx, kDotTexturePx);
        const float r = kDotTexturePx / 2.f;
        for (int y = 0; y < kDotTexturePx; ++y)
            for (int x = 0; x < kDotTexturePx; ++x) {
                float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
                float a = Mathf::Clamp01(1 - d);
                // The root lifts the falloff: halfway out, alpha is about 0.71 instead of 0.5.
                // Corners lie beyond the rim, so the clamp above keeps the root's input from going
                // negative.
                t->SetPixel(x, y, Color{1, 1, 1, std::sqrt(a)});
            }
        return t;
    }();
    return dot;
}

}  // namespace

void ParticleSystem::OnEnable() {
    WorldRenderer::OnEnable();
    engine().Sys<Renderer2D>().AddParticles(this);
    if (playOnAwake) {
        Clear();
        // Play returns early while both flags are set, which would skip the restart and its burst.
        playing_ = emitting_ = false;
        Play();
    }
}

void ParticleSystem::OnDisable() {
    WorldRenderer::OnDisable();
    if (auto* r = engine().FindSys<Renderer2D>()) r->RemoveParticles(this);
}

void ParticleSystem::Play() {
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    emitAccumulator_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    playing_ = emitting_ = false;
}

void ParticleSystem::Emit(int count) {
    Random& rnd = engine().random();
    Vec2 origin = worldSpace ? transform().position().xy() : Vec2{};
    // Angle 0 points along +x, so 90 degrees turns the cone's centre to up.
    float baseAngle = (worldSpace ? transform().rotation() : 0) + 90;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // The floor keeps Draw's age / lifetime from dividing by zero.
        p.lifetime = std::max(rnd.Range(startLifetime.min, startLifetime.max), 0.001f);
        float speed = rnd.Range(startSpeed.min, startSpeed.max);
        p.size = rnd.Range(startSize.min, startSize.max);
        float angle = (baseAngle + rnd.Range(-coneAngle, coneAngle)) * Mathf::Deg2Rad;
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        float spreadAngle = rnd.Range(0.f, 2 * Mathf::Pi);
        // The root evens out density by area: a draw of 0.25 lands at half the radius, which
        // encloses a quarter of the disc.
        float spread = shapeRadius * std::sqrt(rnd.Value());
        p.position = origin + Vec2{std::cos(spreadAngle), std::sin(spreadAngle)} * spread;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float cycle = std::max(duration, 0.001f);
        // A one-shot emits only for what is left of its cycle: at 0.95 of 1 s, a 0.1 s step counts
        // as 0.05 s.
        float emitDt = loop ? dt : std::clamp(cycle - cycleTime_, 0.f, dt);
        cycleTime_ += dt;
        emitAccumulator_ += emissionRate * emitDt;
        // The slack keeps a rate that divides the frame rate exact despite float sums.
        int n = static_cast<int>(std::floor(emitAccumulator_ + kRateSlack));
        // May dip just below zero when the slack rounded up, so the borrowed sliver is repaid
        // later.
        emitAccumulator_ -= n;
        Emit(n);
        if (cycleTime_ >= cycle) {
            if (loop) {
                // Carries the overshoot into the next cycle, so loops don't drift.
                cycleTime_ = std::fmod(cycleTime_, cycle);
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(RenderContext& ctx, const CameraView& view) {
    if (particles_.empty()) return;
    // World-space positions already include the emitter's origin from Emit.
    Vec2 origin = worldSpace ? Vec2{} : transform().position().xy();
    float scale = std::fabs(transform().lossyScale().x);
    for (const auto& p : particles_) {
        float t = Mathf::Clamp01(p.age / p.lifetime);
        Color c = Color::Lerp(startColor, endColor, t);
        float sizePx = p.size * Mathf::Lerp(1, endSizeFactor, t) * scale * view.pixelsPerUnit;
        if (sizePx <= 0 || c.a <= 0) continue;
        Vec2 s = view.WorldToScreen(origin + p.position);
        Rect dst{s.x - sizePx / 2, s.y - sizePx / 2, sizePx, sizePx};
        if (particleShape == Shape::Square) {
            ctx.FillRect(dst, c);
        } else {
            const auto& dot = SoftDot();
            ctx.DrawTexture(dot, Rect{0, 0, kDotTexturePx, kDotTexturePx}, dst, c);
        }
    }
}

}  // namespace engine
