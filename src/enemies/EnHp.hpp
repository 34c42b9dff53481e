#pragma once
// The small health bar above an enemy: a fill sprite scaled horizontally by the fraction of hit
// points left.
#include "engine/Engine.hpp"
#include "engine/Math.hpp"

class EnHp final : public engine::Component {
public:
    const char* TypeName() const override { return "EnHp"; }
    const engine::OpTable* GetOps() const override;

    engine::Ref<engine::GameObject>
        lineTransform;         // the fill sprite (template); its pivot sits at its left end
    engine::Vec2 scale{1, 1};  // the fill's scale: x follows the health, y is configured

    // n: fraction of health left, 0..1. Stored as the horizontal scale and given to the fill.
    void UpdateHp(float n);
};
