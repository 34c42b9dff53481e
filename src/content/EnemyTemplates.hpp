#pragma once
// The enemy templates of the battle, ids 1..20 (map group g holds the ids 5g + 1 .. 5g + 5; the
// fifth of each group is its boss): placeholder robot art, the health bar, the collider and the
// wait and attack clips every enemy plays.
#include "engine/Engine.hpp"

namespace content {

inline constexpr int kEnemyKinds = 20;

// The enemy pictures "Enemies/En_1".."Enemies/En_20" and the health bar parts "Enemies/HpBack",
// "Enemies/HpLine", made on demand once registered; later calls do nothing.
void RegisterEnemySprites(engine::Engine& e);

// "En_<id>": an Enemy_1 with that enemyId and two scrap colours, a SortingGroup, a trigger
// BoxCollider2D and the tag "Enemy", an Animator with the states "En_<id>_Wait" (looping bob, 1 s)
// and "En_<id>_Attack" (a lunge to the left, 0.6 s; the blow lands at 0.3 s), and an EnHp bar
// above it. The object's position is the enemy's foot line plus 0.9 (where the level puts it).
// Ids outside 1..20 give an empty template.
engine::Prefab EnemyPrefab(int enemyId);

}  // namespace content
