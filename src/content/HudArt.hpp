#pragma once
// The pictures of the battle HUD, painted with VectorArt in reference units of the 1920 x 1080
// canvas (each at the size it is shown, so rounded corners stay round):
//   "Hud/HpFrame" (600 x 96), "Hud/Heart" (76 x 68), "Hud/Bar" and "Hud/BarBack" (480 x 52),
//   "Hud/Plate" (380 x 68), "Hud/ProgressFrame" (580 x 60), "Hud/ProgressBar" (560 x 44),
//   "Hud/Badge" (56 x 56), "Hud/Pause" (130 x 130), "Hud/BossFrame" (900 x 70).
// The bars are white with a gloss so an image's colour tints them.
#include "engine/Engine.hpp"

namespace content {

// Registers the "Hud/" sprites with the engine's resources (once; later calls do nothing).
void RegisterHudArt(engine::Engine& e);

}  // namespace content
