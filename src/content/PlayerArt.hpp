#pragma once
// Placeholder art of the dinosaur and its HUD, painted in code at 100 pixels per world unit:
// the body parts ("Player/Body", "Player/Head", "Player/Jaw", ...), the helmet, jaw and armour
// families ("Helmets/Helmet_N", "Helmets/Jaw_N", "Armor/Armor_N", N 1..20: colour ramps and small
// shape changes by tier), the guns ("Guns/Gun_N", N 1..20: one shape per gun kind, coloured by
// tier) and the action-button icons ("Icon_Spell/BtnSpellOn0001" ..
// "Icon_Spell/BtnSpellOff0010").
#include "engine/Engine.hpp"

namespace content {

// Registers the sprites (painted when first drawn) and providers with the engine's resources; a
// second call does nothing.
void RegisterPlayerArt(engine::Engine& e);

// The dinosaur's skin and belly.
inline const engine::Color kDinoSkin = engine::Color::Rgb(96, 180, 92);
inline const engine::Color kDinoBelly = engine::Color::Rgb(224, 230, 158);

namespace art {
class Canvas;
}
// The dinosaur's head ("Player/Head", 140 x 84 design units, snout to the right, the jaw's hinge at
// (38, 79)) painted in its picture's coordinates; the game icon places it with Canvas::Place.
void PaintDinoHead(art::Canvas& c);

}  // namespace content
