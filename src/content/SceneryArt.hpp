#pragma once
// The battle scenery's pictures, painted in code: the materials "Backgraunds/Sky_N", "Back_N",
// "Ground_N" and "Front_N" for the maps N = 1..4 (scrapyard, desert, ice, toxic wasteland). Each
// texture repeats seamlessly across its width, so a layer can scroll forever.
#include "engine/Engine.hpp"

namespace content {

// Registers the material provider with the engine's resources; later calls do nothing.
void RegisterSceneryArt(engine::Engine& e);

}  // namespace content
