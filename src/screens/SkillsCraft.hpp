#pragma once
// The two spell icons of the equipped weapon on the craft screen.
#include "engine/Engine.hpp"

namespace engine {
class Image;
}

class SkillsCraft final : public engine::Component {
public:
    const char* TypeName() const override { return "SkillsCraft"; }

    // Shows the spells weapon `id` brings ("Spell_none" for an empty slot).
    void Init(int id);

    engine::Ref<engine::Image> skill_3, skill_4;
};
