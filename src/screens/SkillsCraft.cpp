/*
 * Turns a weapon id into two icon names through WeaponSpellIcons, puts the shared icon folder in
 * front of each and sets the loaded sprites on skill_3 and skill_4, skipping an image that is not
 * set.
 */
#include "screens/SkillsCraft.hpp"

#include <string>

#include "engine/Graphics.hpp"
#include "engine/UI.hpp"
#include "screens/CraftItems.hpp"

void SkillsCraft::Init(int id) {
    const craft::WeaponSpells spells = craft::WeaponSpellIcons(id);
    engine::Resources& res = engine::Resources::Get();
    if (engine::Image* img = skill_3.get())
        img->sprite = res.LoadSprite(std::string(craft::kSpellIconFolder) + spells.first);
    if (engine::Image* img = skill_4.get())
        img->sprite = res.LoadSprite(std::string(craft::kSpellIconFolder) + spells.second);
}
