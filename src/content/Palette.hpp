#pragma once
// The colours several of the game's pictures share, each once and named for what it is. A colour
// that one picture alone uses stays beside it.
#include "engine/Math.hpp"

namespace content::palette {

// The screens: their background, panels, buttons and texts (layout:: names them too).
inline constexpr engine::Color kBackground = engine::Color::Rgb(18, 22, 34);
inline constexpr engine::Color kPanel = engine::Color::Rgb(34, 40, 58);
inline constexpr engine::Color kButton = engine::Color::Rgb(52, 96, 170);
inline constexpr engine::Color kAccentButton = engine::Color::Rgb(214, 96, 40);
inline constexpr engine::Color kQuietButton = engine::Color::Rgb(70, 76, 94);
inline constexpr engine::Color kText = engine::Color::Rgb(236, 240, 248);
inline constexpr engine::Color kDimText = engine::Color::Rgb(170, 180, 200);

// The battle HUD's plates, worn by the menus' plates and the craft cells' level badges too: the rim
// and the dark body.
inline constexpr engine::Color kHudRim = engine::Color::Rgb(70, 80, 110);
inline constexpr engine::Color kHudPlate = engine::Color::Rgb(22, 26, 40, 235);

// Golds: four shades, each where it is seen; one for two of them would change the pictures.
// The report's title, the code lock's digits.
inline constexpr engine::Color kGoldText = engine::Color::Rgb(250, 204, 72);
// The hub's pictures: the box's bands and lock, the lock icon, the last stage's star.
inline constexpr engine::Color kHubGold = engine::Color::Rgb(250, 204, 60);
// A dropped chest's bands and lock, and its halo.
inline constexpr engine::Color kLootGold = engine::Color::Rgb(255, 206, 64);
// The glow behind a precious item on the craft board.
inline constexpr engine::Color kPreciousGlow = engine::Color::Rgb(255, 214, 90);

}  // namespace content::palette
