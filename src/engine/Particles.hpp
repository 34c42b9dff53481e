#pragma once
// A small particle emitter for hit sparks, dust and magic: particles start at the emitter inside a
// cone around its up direction, fall with gravity, fade from startColor to endColor and die after
// their lifetime. Simulated in scaled time (a paused game freezes them) with the engine's seeded
// generator, so runs repeat exactly.
#include <vector>

#include "engine/Renderer2D.hpp"

namespace engine {

struct MinMax {
    float min = 0, max = 0;  // a value drawn uniformly from min..max, both included
};

class ParticleSystem final : public WorldRenderer {
public:
    enum class Shape { Circle, Square };
    struct Particle {
        Vec2 position;                // world units (local to the emitter when not worldSpace)
        Vec2 velocity;                // world units per second
        float age = 0, lifetime = 1;  // seconds
        float size = 0.1f;            // world units at birth
    };

    const char* TypeName() const override { return "ParticleSystem"; }

    float duration = 1;  // seconds of emission per cycle
    bool loop = true;
    bool playOnAwake = true;       // plays each time the component is enabled
    MinMax startLifetime{1, 1};    // seconds
    MinMax startSpeed{1, 2};       // world units per second
    MinMax startSize{0.1f, 0.2f};  // world units
    float endSizeFactor = 1;       // size at death relative to birth
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float gravity = 0;        // world units per second², pulling down
    float emissionRate = 10;  // particles per second while emitting
    int burstCount = 0;       // emitted at once at the start of each cycle
    float coneAngle = 25;     // degrees either side of the emitter's up direction
    float shapeRadius = 0;    // world units; birth points spread over this circle
    int maxParticles = 1000;
    Shape particleShape = Shape::Circle;
    bool worldSpace = true;  // particles stay where they were born when the emitter moves

    void Play();
    // Ends emission; the living particles finish their lives.
    void Stop();
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by `dt` seconds of scaled time (Renderer2D calls it every frame).
    void Simulate(float dt);

    // When enabled: registers and, with playOnAwake, restarts.
    void OnEnable() override;
    void OnDisable() override;
    void Draw(RenderContext& ctx, const CameraView& view) override;

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false;
    float cycleTime_ = 0;        // seconds into the current cycle
    float emitAccumulator_ = 0;  // fractional particles owed by the emission rate
};

}  // namespace engine
