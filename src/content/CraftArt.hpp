#pragma once
// Placeholder art of the craft screen, painted in code (100 pixels per world unit unless noted):
//   "Craft/Slot", "Craft/Board", "Craft/Backdrop", "Craft/Stage"      the workshop and its 25 slots
//   "Craft/Frame_0" .. "Craft/Frame_4"                                the rarity tiles behind items
//   "Craft/Glow", "Craft/Flash", "Craft/Badge", "Craft/AdBadge"       glow of the best band, merge
//                                                                     burst, number plate, ad mark
//   "Craft/Hand", "Craft/Trash", "Box"                                the pointing hand, the trash,
//                                                                     the reward box
//   "UI/BtnHelmet_on" / "_off", "UI/BtnArmor_…", "UI/BtnWeapon_…"     the tab pictures
//   "Craft/SortIcon", "Craft/BackIcon", "Craft/Mark"                  button pictures, the pair mark
//   "Icon_Spell/Spell_none"                                           an empty spell slot
#include "content/ItemArt.hpp"
#include "engine/Engine.hpp"

namespace content {

// Registers the sprites with the engine's resources; a second call does nothing.
void RegisterCraftArt(engine::Engine& e);

}  // namespace content
