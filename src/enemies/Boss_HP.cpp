/*
 * Publishes UpdateLine by name and turns its fraction into the fill amount of a linked image.
 */
#include "enemies/Boss_HP.hpp"

#include "engine/UI.hpp"

const engine::OpTable* Boss_HP::GetOps() const {
    static const engine::OpTable ops = {{"UpdateLine", engine::Op(&Boss_HP::UpdateLine)}};
    return &ops;
}

void Boss_HP::UpdateLine(float n) {
    if (engine::Image* fill = line.get()) fill->SetFillAmount(n);
}
