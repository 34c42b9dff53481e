#pragma once
// Templates of the gun's spells and the drone, with their placeholder art (sprites under "Spells/").
#include <vector>

#include "engine/Engine.hpp"
#include "pool/ObjectPooler.hpp"

namespace content {

// The electric field, to be placed under the gun near its origin (local x along the gun); its centre
// lies 1.5 units ahead of that point. Starts hidden, so reach it with
// GetComponentInChildren<SpellElectro>(true) or keep the returned root.
engine::Prefab SpellElectroPrefab();
// The flame, to be placed under the gun at the muzzle; it reaches 6 units ahead. Starts hidden.
engine::Prefab SpellFirePrefab();
// The laser beam (a root object placed by the beam itself).
engine::Prefab SpellLaserPrefab();
// The mega bomb, to be created where it starts falling.
engine::Prefab SpellMegaBombPrefab();
// One plasma spike.
engine::Prefab SpellSpikePrefab();
// The drone, with its bullet template wired in.
engine::Prefab DronPrefab();
// One drone bullet.
engine::Prefab DronBulletPrefab();
// Pool kinds the spells add to the battle's pool: none, every spell object is made per use.
std::vector<PoolObjects> SpellPoolEntries();

}  // namespace content
