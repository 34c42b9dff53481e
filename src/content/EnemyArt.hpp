#pragma once
// Pictures of the regular enemies, drawn in code: one body per enemy id ("Enemies/En_<id>"), the
// separate parts some kinds move ("Enemies/En_13_Turret", "Enemies/En_14_Door",
// "Enemies/En_16_Door", "Enemies/En_16_Gun"), and the small health bar ("Enemies/HpBack",
// "Enemies/HpLine"). Everything faces left, towards the dinosaur; bodies have their pivot at the feet.
#include "content/EnemyKinds.hpp"
#include "engine/Engine.hpp"
#include "engine/Math.hpp"

namespace content {

inline constexpr float kEnemyPixelsPerUnit = 100;

// Where things sit on a body picture. Pixels: origin top-left, y down.
struct EnemyPicture {
    engine::Vec2 size;    // pixels
    float scale = 1;      // drawn size relative to the picture
    engine::Vec2 muzzle;  // where the shots leave (shooting kinds)
    engine::Vec2 part;    // where the turret, the hatch or the gun port sits
};
const EnemyPicture& PictureOf(EnemyLook look);

// A picture pixel as a position relative to the feet pivot, in the body's own (unscaled) units.
engine::Vec2 PixelToLocal(const EnemyPicture& picture, engine::Vec2 px);

// The colours of a map group (0..3): body, dark parts, accent.
struct EnemyPalette {
    engine::Color body, dark, accent;
};
const EnemyPalette& PaletteOf(int group);

// Registers the "Enemies/" pictures with the engine's resources, made on demand; later calls do
// nothing.
void RegisterEnemySprites(engine::Engine& e);

}  // namespace content
