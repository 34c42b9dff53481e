// One engine frame of a busy scene: 500 objects with Update and FixedUpdate, 300 moving trigger
// colliders, 200 running tweens and 200 timed routines. Reported per frame.
#include <benchmark/benchmark.h>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Tween.hpp"

using namespace engine;

namespace {

class Walker final : public Component {
public:
    const char* TypeName() const override { return "Walker"; }
    void Update() override { counter_ += 1; }
    // Back and forth along x, in world units per fixed step, so colliders keep meeting.
    void FixedUpdate() override {
        Vec3& p = transform().localPosition;
        p.x += speed;
        // The sign flips only after a step has gone past the edge. The next step has the same
        // size, so it lands back inside and does not flip again: at 0.05, 19.98 goes to 20.03,
        // then back to 19.98.
        if (p.x > 20 || p.x < -20) speed = -speed;
    }
    void OnTriggerEnter2D(Collider2D&) override { ++contacts_; }
    float speed = 0.05f;

private:
    int counter_ = 0;
    int contacts_ = 0;
};

class Ticker final : public Component {
public:
    const char* TypeName() const override { return "Ticker"; }
    // Never returns: each resume counts one tick and suspends again for `wait` seconds, so the
    // routine is still pending however long the benchmark runs.
    Routine Tick(double wait) {
        for (;;) {
            ++ticks_;
            co_await WaitForSeconds(wait);
        }
    }

private:
    int ticks_ = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    Random& rnd = engine.random();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 500; ++i) {
        GameObject* go = engine.CreateObject("Obj" + std::to_string(i));
        go->transform.localPosition = {rnd.Range(-20.f, 20.f), rnd.Range(-3.f, 3.f), 0};
        auto* w = go->AddComponent<Walker>();
        w->speed = rnd.Range(-0.08f, 0.08f);
        if (i < 300) {
            // Alternating by index gives 150 boxes and 150 circles, so contacts can mix both
            // shapes.
            if (i % 2)
                go->AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f});
            else
                go->AddComponent<CircleCollider2D>(0.4f);
        }
        if (i < 200) {
            auto* t = go->AddComponent<Ticker>();
            // Waits run from 0.05 s (i = 0) to 0.249 s (i = 199), so the routines drift apart
            // instead of all resuming in the same frame.
            t->StartRoutine("tick", t->Tick(0.05 + 0.001 * i));
        }
        objects.push_back(go);
    }
    auto& tweens = engine.Sys<TweenSystem>();
    // Objects 300 to 499 are the ones without a collider, so no scaled object also takes part in
    // the trigger tests.
    for (int i = 0; i < 200; ++i) tweens.Scale(objects[300 + i], 1.5f, 1.0f).SetLoops(-1, true);
    engine.RunFrames(2);  // Start everything

    // A constant step, not measured time, keeps the simulated time per iteration the same on fast
    // and slow machines.
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["tweens"] = tweens.Count();
    state.counters["colliders"] = static_cast<double>(engine.Sys<Physics2D>().colliderCount());
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
