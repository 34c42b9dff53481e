#pragma once
// The icon of one item a box gave, flying out of the box.
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class BonusItem final : public engine::Component {
public:
    const char* TypeName() const override { return "BonusItem"; }

    // The picture of item `id` of kind `type` (0 helmet, 1 armour, 2 weapon); another kind keeps
    // the picture it has.
    void Init(int id, int type);

    engine::Ref<engine::Image> img;  // configured in the template
};
