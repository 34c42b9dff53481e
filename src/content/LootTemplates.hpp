#pragma once
// Loot pictures and the two falling loot objects of a battle.
//
// The item icons "Icons_Helmet/h_N", "Icons_Armor/a_N" and "Icons_Guns/g_N" (ItemArt.hpp), the
// crate "Loot/Box", the chest "Loot/Chest" and the golden halo "Loot/Halo" a drop stands in are
// made on demand once registered. The craft screens use the same icons.
#include "engine/Engine.hpp"

namespace content {

inline constexpr int kItemIcons = 20;

// Registers the icon and loot picture providers with the engine's resources; later calls do nothing.
void RegisterLootSprites(engine::Engine& e);

// "Box": a Box under a SortingGroup (its layer follows the enemy's line): a pulsing golden halo
// ("Halo"), the picture ("Picture", sitting on its bottom edge; Init puts the dropped item's icon
// on it) and rising sparkles, so a drop reads as treasure from anywhere on the field.
engine::Prefab BoxPrefab();
// "Chest": a Chest built the same way with the chest picture.
engine::Prefab ChestPrefab();

}  // namespace content
