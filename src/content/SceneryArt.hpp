#pragma once
// The battle scenery's pictures, painted in code: the materials "Backgraunds/Sky_N", "Back_N",
// "Ground_N" and "Front_N" for the maps N = 1..4 (scrapyard, desert, ice, toxic wasteland). Each
// texture repeats seamlessly across its width, so a layer can scroll forever; each map has a mood
// of its own (a junkyard by day, a desert sunset, a cold bright noon on the ice, a toxic night).
#include "engine/Engine.hpp"

namespace content {

// How many times a layer's picture repeats across its object (3: a layer of 23 units shows 69,
// enough for a 21:9 screen); the layer objects are drawn that many times wider.
float SceneryRepeats();

// Registers the material provider with the engine's resources; later calls do nothing.
void RegisterSceneryArt(engine::Engine& e);

}  // namespace content
