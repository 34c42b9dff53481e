/*
 * Returns the object through the shared ReturnToPool, without cleanup of its own.
 */
#include "pool/PooledObject.hpp"

void PooledObject::Despawn() {
    ReturnToPool(gameObject());
}
