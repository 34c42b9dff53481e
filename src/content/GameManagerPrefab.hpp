#pragma once
// The persistent game-state template: the GameManager with its fade image and info pop-up.
#include "engine/Engine.hpp"

namespace content {

// Canvas order of the fade and the pop-up: above every screen of every scene.
constexpr int kGameManagerCanvasOrder = 1000;

// "GameManager": the GameManager component and a child canvas holding the info pop-up
// ("ScreenInfo", hidden) and, drawn over it, the full-screen black fade image ("BlackScreen",
// alpha 0, hidden).
engine::Prefab GameManagerPrefab();

}  // namespace content
