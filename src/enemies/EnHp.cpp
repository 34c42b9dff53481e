/*
 * Keeps the bar's scale and copies it to the fill sprite, storing x even when none is linked.
 */
#include "enemies/EnHp.hpp"

const engine::OpTable* EnHp::GetOps() const {
    static const engine::OpTable ops = {{"UpdateHp", engine::Op(&EnHp::UpdateHp)}};
    return &ops;
}

void EnHp::UpdateHp(float n) {
    scale.x = n;
    engine::GameObject* line = lineTransform.get();
    if (!line) return;
    line->transform.localScale.x = scale.x;
    line->transform.localScale.y = scale.y;
}
