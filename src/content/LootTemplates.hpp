#pragma once
// Loot pictures and the two falling loot objects of a battle.
//
// The item icons "Icons_Helmet/h_N", "Icons_Armor/a_N" and "Icons_Guns/g_N" (N 1..20, the item id
// + 1; the colour climbs with the tier and pips count the step within it) are made on demand once
// registered, as are the crate "Loot/Box" and the chest "Loot/Chest". The craft screens use the
// same icons.
#include "engine/Engine.hpp"

namespace content {

inline constexpr int kItemIcons = 20;

// Registers the icon and loot picture providers with the engine's resources; later calls do nothing.
void RegisterLootSprites(engine::Engine& e);

// "Box": a Box under a SortingGroup (its layer follows the enemy's line), picture sitting on its
// bottom edge; Init puts the dropped item's icon on it.
engine::Prefab BoxPrefab();
// "Chest": a Chest with the chest picture.
engine::Prefab ChestPrefab();

}  // namespace content
