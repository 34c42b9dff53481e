#pragma once
// The pictures of the menus (the map, craft, upgrade and boxes screens, the pop-ups, the pause and
// the report), painted with VectorArt in the battle HUD's look: ink outlines, rims, shading and a
// gloss. Each is a nine-slice plate (an Image with sliceBorder = its border) that keeps its corners
// on a rect of any size; the plates are light grey so an Image's colour tints them.
//   "Menu/Button", "Menu/ButtonHover", "Menu/ButtonPressed"  a raised button: resting, under the
//                                                           mouse, pushed in (kButtonBorder)
//   "Menu/Frame"   a pop-up's frame: a steel rim with rivets around a dark body (kFrameBorder)
//   "Menu/Well"    a dark recess for rows, tracks and pictures (kWellBorder)
//   "Menu/Plate"   a small dark plate under a title or a count, the HUD's plate (kPlateBorder)
//   "Menu/Bar"     a white glossy bar to tint (kBarBorder)
// and icons of 96 x 96 reference units: "Menu/Minus", "Menu/Plus", "Menu/Back" (an arrow left).
#include "engine/Engine.hpp"

namespace content {

inline constexpr float kButtonBorder = 36;  // reference units
inline constexpr float kFrameBorder = 56;
inline constexpr float kWellBorder = 24;
inline constexpr float kPlateBorder = 22;
inline constexpr float kBarBorder = 16;

// Registers the "Menu/" sprites with the engine's resources (once; later calls do nothing).
void RegisterMenuArt(engine::Engine& e);

}  // namespace content
