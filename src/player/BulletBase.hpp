#pragma once
// The straight-flying shot of every gun kind and of the speed attack. Pooled: taken from the pool
// by the gun, returned by itself on its first enemy hit or when its life time runs out.
#include "engine/Object.hpp"
#include "engine/Ref.hpp"
#include "pool/IPooledObject.hpp"
#include "pool/PooledObjectType.hpp"

class BulletBase : public engine::Component, public IPooledObject {
public:
    const char* TypeName() const override { return "BulletBase"; }

    // Sets the damage and makes the bullet live again.
    void Init(int power);

    PooledObjectType GetPoolType() const override { return PoolType; }
    void SetPoolType(PooledObjectType type) override { PoolType = type; }
    void InitObject() override {}
    void OnObjectSpawn() override;
    void OnObjectDespawn() override {}
    // Cancels the timed return, marks the bullet free and hands it back to the pool.
    void Despawn() override;

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    PooledObjectType PoolType = PooledObjectType::Bullet;
    float speed = 0.3f;  // units per fixed step, at spawn (template)
    float acc = 0;       // units per fixed step, added each fixed step (template)
    float punch = 0.1f;  // knock-back given to the enemy hit (template)
    float timer = 3;     // seconds of life
    float curSpeed = 0;  // units per fixed step
    int power = 0;       // damage
    bool isFree = true;  // back in the pool: contacts are ignored
    PooledObjectType fx_type = PooledObjectType::BulletEffect;  // effect shown at the hit (template)
    int sound_id = 0;                                           // sound played at the hit (template)
};
