#pragma once
// The four boss templates: "En_5" (Boss_1), "En_10" (Boss_2), "En_15" (Boss_3) and "En_20"
// (Boss_4). Each is a root with its behaviour, the tag "Enemy", a SortingGroup, one trigger
// BoxCollider2D over its body and an Animator with its clips; its parts hang under "Rig", which the
// clips move (the behaviour places the root). The clips, each calling StopAnimation() at its end:
//   boss 1: "En_5_Wait", "En_5_Attack" (the pod opens), "En_5_Return" (it closes), "En_5_Die";
//   boss 2: "En_10_Wait", "En_10_Attack" (Soot_1 at 0.15 s, Soot_2 at 0.4 s), "En_10_Die";
//   boss 3: "En_15_Wait", "En_15_Attack_1" (the hand, AttackHand at 0.72 s), "En_15_Attack_2"
//           (the leg, AttackLeg at 0.52 s), "En_15_Die";
//   boss 4: the root hovers ("En_20_Wait"), the body animates on its own ("En_20_Body",
//           "En_20_Die") and the gun's clip "En_20_Attack" calls Shot at 0.04 s and
//           Boss4gun.StopAnimation at its end.
#include "engine/Engine.hpp"

namespace content {

// The boss of enemy id 5, 10, 15 or 20; an empty template for any other id.
engine::Prefab BossPrefab(int enemyId);

}  // namespace content
