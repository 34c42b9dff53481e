#pragma once
// The behaviour every pooled object carries. The pool talks to its objects only through it: when
// an object is made, handed out and taken back. A pooled behaviour is a component that also
// implements this interface:
//   class Bullet final : public engine::Component, public IPooledObject { ... };
#include "engine/Object.hpp"
#include "pool/PooledObjectType.hpp"

class IPooledObject {
public:
    IPooledObject() = default;
    IPooledObject(const IPooledObject&) = delete;
    IPooledObject& operator=(const IPooledObject&) = delete;
    virtual ~IPooledObject() = default;

    // PoolType, read and write: the kind the object belongs to. The pool sets it right after the
    // object is made; implementations keep it in a field of their own.
    virtual PooledObjectType GetPoolType() const = 0;
    virtual void SetPoolType(PooledObjectType type) = 0;

    // Once, after the object is made and its kind is set (look up own parts).
    virtual void InitObject() = 0;
    // Each time the object is handed out, after it was activated and placed (start timers, effects).
    virtual void OnObjectSpawn() = 0;
    // Each time the object is taken back, before it is deactivated (clean up).
    virtual void OnObjectDespawn() = 0;
    // Returns the object to ObjectPooler::Instance (through ReturnToPool below, after whatever the
    // kind cleans up); called by the object itself or by game code.
    virtual void Despawn() = 0;
};

// Hands `go` back to ObjectPooler::Instance: the shared end of every Despawn. Nothing happens when
// there is no pool.
void ReturnToPool(engine::GameObject& go);

// The object's pooled behaviour (the first live component implementing IPooledObject), or nullptr.
inline IPooledObject* FindPooled(const engine::GameObject& go) {
    for (const auto& c : go.components()) {
        if (c->isDestroying()) continue;
        if (auto* pooled = dynamic_cast<IPooledObject*>(c.get())) return pooled;
    }
    return nullptr;
}
