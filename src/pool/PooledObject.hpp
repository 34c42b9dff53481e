#pragma once
// The plain pooled behaviour: keeps its kind, does nothing on the pool's hooks and returns its own
// object to the pool. The pool attaches it to copies whose template carries no pooled behaviour.
// Not final: a template may use a subclass that overrides the hooks.
#include "engine/Object.hpp"
#include "pool/IPooledObject.hpp"

class PooledObject : public engine::Component, public IPooledObject {
public:
    const char* TypeName() const override { return "PooledObject"; }

    PooledObjectType GetPoolType() const override { return PoolType; }
    void SetPoolType(PooledObjectType type) override { PoolType = type; }

    void InitObject() override {}
    void OnObjectSpawn() override {}
    void OnObjectDespawn() override {}
    // Hands this object back to the current pool; nothing happens when there is none.
    void Despawn() override;

    PooledObjectType PoolType = PooledObjectType::PopCrit;
};
