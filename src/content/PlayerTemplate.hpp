#pragma once
// The dinosaur template and its part of the battle HUD.
//
// PlayerPrefab() builds "Player" (tag "Player"): the Player component, its Animator with the clips
// "PlayerRun", "PlayerWait", "PlayerBack", "PlayerAttack" and "PlayerPunch", a body collider, and
// the child "Rig" with the drawn parts (Tail, LegBack, Body with Armor and Radar, LegFront,
// Head with Jaw, Helmet and TeethFX, Arm, and Gun carrying WeaponController and WeaponFollow),
// plus "AttackBox", the melee reach in front of the head. The object's origin is at its feet.
#include "engine/Engine.hpp"

class Player;

namespace content {

// Key that presses the punch button, and the one shown on it.
inline constexpr const char* kPunchKey = "1";

engine::Prefab PlayerPrefab();

// Under the battle HUD canvas root: "HpBar" (top left), the punch button "Punch" (lower right) and
// the statistics panel "Stats" (hidden until the pause screen shows it). Wires player->hpBar and
// player->btn_1 when a player is given.
void BuildPlayerHud(engine::GameObject* canvasRoot, Player* player);

}  // namespace content
