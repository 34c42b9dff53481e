#pragma once
// Placeholder art of the dinosaur and its HUD, painted in code at 100 pixels per world unit:
// the body parts ("Player/Body", "Player/Head", "Player/Jaw", ...), the helmet, jaw and armour
// families ("Helmets/Helmet_N", "Helmets/Jaw_N", "Armor/Armor_N", N 1..20: colour ramps and small
// shape changes by tier), the guns ("Guns/Gun_N", N 1..20: one shape per gun kind, coloured by
// tier) and the action-button icons ("Icon_Spell/BtnSpellOn0001" ..
// "Icon_Spell/BtnSpellOff0010").
#include "engine/Engine.hpp"

namespace content {

// Registers the sprites and providers with the engine's resources; a second call does nothing.
void RegisterPlayerArt(engine::Engine& e);

}  // namespace content
