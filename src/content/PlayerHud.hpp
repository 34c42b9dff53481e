#pragma once
// The dinosaur's part of the battle HUD.
#include "engine/Engine.hpp"

class Player;

namespace content {

// Keys that press the action buttons, shown on them.
inline constexpr const char* kPunchKey = "1";
inline constexpr const char* kSpeedAttackKey = "2";
inline constexpr const char* kSpell1Key = "3";
inline constexpr const char* kSpell2Key = "4";

// Under the battle HUD canvas root: "HpBar" (top left), the action buttons "Punch", "SpeedAttack",
// "Spell_1" and "Spell_2" (lower right, right to left; their tags are these action names) and the
// statistics panel "Stats" (hidden until the pause screen shows it). Wires player->hpBar,
// player->btn_1 and the gun's btn_2..btn_4 when a player is given.
void BuildPlayerHud(engine::GameObject* canvasRoot, Player* player);

}  // namespace content
