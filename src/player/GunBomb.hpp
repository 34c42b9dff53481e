#pragma once
// The bomber spell's bomb: flies a parabola from the muzzle to a landing point and blows up there,
// hurting up to five enemies inside its own trigger collider. Pooled.
#include <vector>

#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Ref.hpp"
#include "pool/IPooledObject.hpp"
#include "pool/PooledObjectType.hpp"

namespace engine {
class Collider2D;
}

class GunBomb final : public engine::Component, public IPooledObject {
public:
    const char* TypeName() const override { return "GunBomb"; }

    // Damage and the flight curve through start, the top (6 units above the landing height half
    // way) and target.
    void Init(engine::Vec3 start, engine::Vec3 target, int power);

    PooledObjectType GetPoolType() const override { return PoolType; }
    void SetPoolType(PooledObjectType type) override { PoolType = type; }
    void InitObject() override {}
    void OnObjectSpawn() override;
    void OnObjectDespawn() override {}
    // Cancels the timed return and hands the bomb back to the pool.
    void Despawn() override;

    void FixedUpdate() override;

    PooledObjectType PoolType = PooledObjectType::GunBomb;
    float timer = 3;                             // seconds of life
    float a = 0, b = 0, c = 0;                   // flight curve y = a*x^2 + b*x + c (world units)
    float dx = 0;                                // current x on the curve
    float speed = 10;                            // horizontal units per second
    float stopX = 0;                             // landing x
    engine::Vec3 posVec3{0, 0, 1};               // current position; z stays 1
    engine::Ref<engine::GameObject> bomb;        // the sprite spun in flight
    engine::Collider2D* col = nullptr;           // own trigger: the blast area (set by Init)
    std::vector<engine::Collider2D*> colliders;  // blast query results (room for 5), during the blast only
    int power = 0;                               // damage

private:
    void Explode();
};
