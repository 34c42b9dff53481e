#pragma once
// Templates of the enemies' shots and rockets: a glowing bolt with its trigger and a muzzle flash
// that stays where the shot was fired, and the homing rocket with its smoke trail.
#include <string>

#include "content/EnemyKinds.hpp"
#include "engine/Engine.hpp"

namespace content {

// A BulletEn7 (look.aimed) or a BulletForward, its bolt drawn in the look's colours and named
// "EnemyShots/<name>". The straight shot carries the look's speed and hit effect.
engine::Prefab EnemyShotPrefab(const std::string& name, const ShotLook& look);

// A RocketEnemy whose sprite child "Img" starts turned to `headingDeg` (its flight before it starts
// homing), drawn with a body of `colour` and named "EnemyShots/<name>".
engine::Prefab EnemyRocketPrefab(const std::string& name, float headingDeg, engine::Color colour);

}  // namespace content
