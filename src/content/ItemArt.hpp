#pragma once
// The pictures of the dinosaur's gear and of everything the player collects, all painted with
// VectorArt in one style:
//   "Helmets/Helmet_N", "Helmets/Jaw_N", "Armor/Armor_N", "Guns/Gun_N"      the worn gear (N 1..20)
//   "Icons_Helmet/h_N", "Icons_Armor/a_N", "Icons_Guns/g_N"                 the item icons (N 1..20)
//   "Icon_Spell/BtnSpellOn0001".."0010", "Icon_Spell/BtnSpellOff0001".."0010", "Icon_Spell/Spell_none"
// Item N has the id N - 1. Its rarity band (ids 0..3, 4..7, 8..11, 12..15, 16..19) gives the colour
// of its plates and of its icon's glow, the band of the craft dialog's line; within a band the
// pieces gain details step by step (rivets, crests, horns, spikes, gems, glowing cores), so every
// one of the twenty looks a little grander than the one before.
#include <array>
#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Math.hpp"

namespace content {

inline constexpr int kItemKinds = 20;  // items of each kind: ids 0..19
inline constexpr int kRarityBands = 5;

// The colour of each rarity band (ids 0..3, 4..7, 8..11, 12..15, 16..19): grey, green, blue,
// purple, gold. The one table: the icons' medallions, the craft tiles behind the items and the
// craft dialog's rarity line all read it.
inline constexpr std::array<engine::Color, kRarityBands> kRarityColors = {
    engine::Color::Rgb(150, 158, 172), engine::Color::Rgb(86, 190, 96), engine::Color::Rgb(70, 140, 235),
    engine::Color::Rgb(172, 92, 228), engine::Color::Rgb(250, 192, 48)};

// 0..4 for an item id (ids outside 0..19 take the nearest band).
int RarityBand(int id);
// kRarityColors of a band (bands outside 0..4 take the nearest one).
engine::Color RarityBandColor(int band);

// The gear and icon sprites of a resource path above, made on demand; null for other paths.
std::shared_ptr<engine::Sprite> MakeItemSprite(const std::string& path);

namespace art {
class Canvas;
}
// The dinosaur's own lower jaw ("Player/Jaw", 110 x 38 design units, hinge at the left) painted in
// its picture's coordinates; the game icon places it with Canvas::Place.
void PaintDinoJaw(art::Canvas& c);

// Registers every path above with the engine's resources (once per engine; later calls do nothing).
// The battle, the craft screen and the boxes all call it, so each shows these pictures.
void RegisterItemArt(engine::Engine& e);

}  // namespace content
