#pragma once
// The templates of the craft screen.
//
// CellPrefab(): "Cell", an item on a board (the Cell component and its drawing, under "Art", scaled
// so that inside it one unit is one world unit: "Precious" (glow and sparkles of the best band),
// "Frame" (the rarity tile), "Icon", "Badge" with "Level" (id + 1), "Flash" and "Rewarded", the
// reward cell's ad mark). The cell itself lives in board units; it grabs a 116-unit square.
// HandPrefab(): "Hand", the pointing glove whose fingertip is the object's position.
// BuildDinoPreview(): "Dino", the dinosaur with DinoCraft and its clips "DinoWait_1" and "DinoJump_1"
// (which ends with EndAnimation), its feet at the object's position.
#include "engine/Engine.hpp"

class DinoCraft;

namespace content {

inline constexpr float kBoardScale = 0.01f;  // world units per board unit (slots are 132 units apart)
inline constexpr int kCellOrder = 10;        // sorting order of resting cells (picked-up ones go above)
inline constexpr int kHandOrder = 5000;      // the hand, above the cells at rest

engine::Prefab CellPrefab();
engine::Prefab HandPrefab();
DinoCraft* BuildDinoPreview(engine::Engine& e, engine::Vec3 feet, float scale);

}  // namespace content
