/*
 * Publishes Init beside the shared timed operations and puts the effect's sorting group on a
 * numbered layer.
 */
#include "pool/IParticleEffect.hpp"

#include <string>

#include "engine/Renderer2D.hpp"

const engine::OpTable* IParticleEffect::GetOps() const {
    static const engine::OpTable ops = [] {
        engine::OpTable t = TimedOps();
        t["Init"] = engine::Op(&IParticleEffect::Init);
        return t;
    }();
    return &ops;
}

void IParticleEffect::InitObject() {
    sort = gameObject().GetComponent<engine::SortingGroup>();
}

void IParticleEffect::Init(int lay) {
    // With lay 2 the layer is "Layer_2"; without a sorting group nothing changes.
    if (auto* group = sort.get()) group->sortingLayerName = "Layer_" + std::to_string(lay);
}
