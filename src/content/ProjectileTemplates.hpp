#pragma once
// Templates of the player's projectiles: the five bullet kinds, the bomber's bomb and the harpoon.
#include <vector>

#include "engine/Engine.hpp"
#include "pool/ObjectPooler.hpp"

namespace content {

// Pool kinds Bullet, Plasma, Laser, Rocket, SpellBullet and GunBomb.
std::vector<PoolObjects> ProjectilePoolEntries();
// The harpoon's mount, to be placed under the gun at the muzzle (local x points along the gun):
// children "Mask" (the muzzle ring and the rope) and "Garpun" (the harpoon, with its Garpun
// component and trigger). Both children start hidden, so reach the component with
// GetComponentInChildren<Garpun>(true).
engine::Prefab GarpunPrefab();

}  // namespace content
