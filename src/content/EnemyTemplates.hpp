#pragma once
// The enemy templates of the battle, ids 1..20 (map group g holds the ids 5g + 1 .. 5g + 5; the
// fifth of each group is its boss), built from the kinds table (EnemyKinds.hpp).
#include "engine/Engine.hpp"

namespace content {

inline constexpr int kEnemyKinds = 20;

// "En_<id>". A regular enemy: the behaviour of its kind with that enemyId and two scrap colours, a
// SortingGroup, a trigger BoxCollider2D and the tag "Enemy", an Animator with "En_<id>_Wait" (a
// looping bob, 1 s) and, for the kinds whose clips attack, "En_<id>_Attack" (a lunge or a recoil;
// the blow or shot lands mid-clip), an EnHp bar above it, and the parts its kind moves: the muzzle
// "Body/Muzzle", En_13's turret "Body/Turret" with its own Animator, the hatch "Body/Door" and flame
// "Body/Flame" of En_14, the shutter "Body/Door" and barrel "Body/Gun" of En_16. The object's
// position is the enemy's foot line plus 0.9 (where the level puts it).
// A boss id gives its boss template (BossTemplates.hpp); ids outside 1..20 an empty template.
engine::Prefab EnemyPrefab(int enemyId);

}  // namespace content
