#pragma once
// The pictures of the hub screens, painted in code: the map of the four regions with its stage path,
// the stage points and the marker, the marks and icons of the buttons, the box, the unlock arrow and
// the four pictures of the intro. All of them are sprites under "Hub/" (see HubArt.cpp for the
// list), made on first use once registered.
#include <array>

#include "core/GameShape.hpp"
#include "engine/Engine.hpp"
#include "engine/Math.hpp"

namespace content {

inline constexpr int kMapPoints = shape::kLastBattleStage + 1;  // stages 0..19, then the last battle
inline constexpr float kMapWidth = 1300;                        // reference units (and pixels of "Hub/Map")
inline constexpr float kMapHeight = 640;

// Where each stage point lies on the map, 0..1 of its width (from the left) and height (from the
// bottom). The path of "Hub/Map" runs through them.
const std::array<engine::Vec2, kMapPoints>& MapPointPositions();

// Registers the "Hub/" sprite provider with the engine's resources; later calls do nothing.
void RegisterHubArt(engine::Engine& e);

}  // namespace content
