#pragma once
// The battle's pooled effects: scrap debris, the floating damage number, the death burst and the
// impact and explosion effects, with the pool entries that make them at scene start.
#include <vector>

#include "engine/Engine.hpp"
#include "pool/ObjectPooler.hpp"
#include "pool/PooledObjectType.hpp"

namespace content {

// The scrap pictures "Scrap_1".."Scrap_3" (small white metal bits; the piece's colour tints them),
// registered with the engine's resources on the first call; later calls do nothing.
void RegisterEffectSprites(engine::Engine& e);

// A Scrap piece (returned 3 s after it was thrown), drawn above the enemies of its line.
engine::Prefab ScrapPrefab();
// A PopDamage number (world text "-12"), drawn above the enemies and scrap of the layer it is given.
engine::Prefab DamagePrefab();
// The burst of an enemy's death: a PooledParticleEffect returned after its particles' duration.
engine::Prefab DeathEffectPrefab();
// A short timed effect of one of the kinds BulletEffect, PlasmaEffect, LaserEffect
// (PooledParticleEffect sparks), RocketEffect, ExplosionBomb or ExplosionBlue (IParticleEffect
// blasts). Other kinds give an empty template. All draw in front of the lines and of a boss.
engine::Prefab EffectPrefab(PooledObjectType kind);

// The pool entries of a battle scene, in order: DeathEffect, Scrap, Damage and the six effects.
std::vector<PoolObjects> BattlePoolEntries();

}  // namespace content
