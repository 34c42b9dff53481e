#pragma once
// The dinosaur template (its part of the battle HUD: PlayerHud.hpp).
//
// PlayerPrefab() builds "Player" (tag "Player"): the Player component, its Animator with the clips
// "PlayerRun", "PlayerWait", "PlayerBack", "PlayerAttack", "PlayerPunch" and "PlayerBreathe" (keyframed
// bob, squash, recoil and follow-through; the bite and the punch land at their clip's snap), its
// HitFlash, a body collider, and
// the child "Rig" with the drawn parts (Tail, LegBack, Body with Armor and Radar, LegFront,
// Head with Jaw, Helmet and TeethFX, Arm, and Gun carrying WeaponController, WeaponFollow and its
// Animator with "GunIdle", "GunShot", "GunBombardir" and "GunLaser"; beside it the gun's aim "GunAim"
// with the muzzle "ShotPoint", its flash "ShotFX" and the harpoon, electro field and flame), plus
// "AttackBox", the melee reach in front of the head. The object's origin is at its feet.
#include "engine/Engine.hpp"

namespace content {

// The dinosaur draws between depth lines 1 and 2 (it walks at y -1), above line-1 enemies.
inline constexpr const char* kPlayerLayer = "Layer_1";

engine::Prefab PlayerPrefab();

}  // namespace content
