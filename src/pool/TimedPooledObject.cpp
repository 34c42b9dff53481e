/*
 * Each hand-out starts a timer that ends in Despawn, the same call that game code can reach by
 * name to return the object early.
 */
#include "pool/TimedPooledObject.hpp"

const engine::OpTable& TimedPooledObject::TimedOps() {
    static const engine::OpTable ops = {{"Despawn", engine::Op(&TimedPooledObject::Despawn)}};
    return ops;
}

const engine::OpTable* TimedPooledObject::GetOps() const {
    return &TimedOps();
}

void TimedPooledObject::OnObjectSpawn() {
    InvokeFn([this] { Despawn(); }, timer, "Despawn");
}

void TimedPooledObject::Despawn() {
    ReturnToPool(gameObject());
}
