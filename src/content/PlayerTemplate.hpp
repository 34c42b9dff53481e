#pragma once
// The dinosaur template and its part of the battle HUD.
//
// PlayerPrefab() builds "Player" (tag "Player"): the Player component, its Animator with the clips
// "PlayerRun", "PlayerWait", "PlayerBack", "PlayerAttack", "PlayerPunch" and "PlayerBreathe" (keyframed
// bob, squash, recoil and follow-through; the bite and the punch land at their clip's snap), its
// HitFlash, a body collider, and
// the child "Rig" with the drawn parts (Tail, LegBack, Body with Armor and Radar, LegFront,
// Head with Jaw, Helmet and TeethFX, Arm, and Gun carrying WeaponController, WeaponFollow and its
// Animator with "GunIdle", "GunShot", "GunBombardir" and "GunLaser"; under the gun the muzzle
// "ShotPoint" with its flash "ShotFX" and the harpoon, electro field and flame fixed to it), plus
// "AttackBox", the melee reach in front of the head. The object's origin is at its feet.
#include "engine/Engine.hpp"

class Player;

namespace content {

// Keys that press the action buttons, shown on them.
inline constexpr const char* kPunchKey = "1";
inline constexpr const char* kSpeedAttackKey = "2";
inline constexpr const char* kSpell1Key = "3";
inline constexpr const char* kSpell2Key = "4";

engine::Prefab PlayerPrefab();

// Under the battle HUD canvas root: "HpBar" (top left), the action buttons "Punch", "SpeedAttack",
// "Spell_1" and "Spell_2" (lower right, right to left; their tags are these action names) and the
// statistics panel "Stats" (hidden until the pause screen shows it). Wires player->hpBar,
// player->btn_1 and the gun's btn_2..btn_4 when a player is given.
void BuildPlayerHud(engine::GameObject* canvasRoot, Player* player);

}  // namespace content
