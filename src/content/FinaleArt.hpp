#pragma once
// The art of the finale, painted in code: a dawn over a valley ("Final/Sky", "Final/Stars",
// "Final/Sun", "Final/Mountains", "Final/Hills", "Final/Ground", "Final/Grass"), the nest and the
// egg in two halves that part along a zigzag ("Final/Nest", "Final/EggTop", "Final/EggBottom"), its
// cracks ("Final/Crack_1", "Final/Crack_2") and glow ("Final/Glow"), the baby with open and closed
// eyes ("Final/Baby", "Final/BabyBlink") and the back button's arrow ("Final/Back").
#include "engine/Engine.hpp"

namespace content {

// World sizes the scene lays the pictures out by (world units).
inline constexpr float kFinaleEggHeight = 1.9f;
inline constexpr float kFinaleEggSplit = 0.98f;  // height of the zigzag above the egg's base

// Registers the pictures with the engine's resources; a second call does nothing.
void RegisterFinaleArt(engine::Engine& e);

}  // namespace content
