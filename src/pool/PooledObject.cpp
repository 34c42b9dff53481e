#include "pool/PooledObject.hpp"

#include "pool/ObjectPooler.hpp"

void PooledObject::Despawn() {
    if (ObjectPooler::Instance) ObjectPooler::Instance->Despawn(&gameObject());
}
