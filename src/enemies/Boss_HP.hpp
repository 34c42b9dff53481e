#pragma once
// The boss's health bar on the battle HUD: a horizontally filled image. Its object carries the tag
// "BossHP"; the level's boss warning shows it, the boss finds it when it enters.
#include "engine/Engine.hpp"

namespace engine {
class Image;
}

class Boss_HP final : public engine::Component {
public:
    const char* TypeName() const override { return "Boss_HP"; }
    const engine::OpTable* GetOps() const override;

    engine::Ref<engine::Image> line;  // the fill (template)

    // n: fraction of the boss's hit points left, 0..1.
    void UpdateLine(float n);
};
