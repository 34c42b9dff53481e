#pragma once
// The pictures of the hub screens, one file a screen (MapArt.cpp, BoxArt.cpp, IntroArt.cpp) and one
// for the icons several screens' buttons share (HubIconArt.cpp); HubArt.cpp hands them out by name.
#include <memory>

#include "engine/Graphics.hpp"
#include "engine/Math.hpp"

namespace content::hubart {

inline constexpr engine::Color kInk = engine::Color::Rgb(20, 22, 30);
inline constexpr engine::Color kWhite = engine::Color::Rgb(250, 250, 246);
inline constexpr engine::Color kDinoSkin = engine::Color::Rgb(84, 172, 84);

// The map screen: the map, its stage points, the marker and the marks of its buttons.
std::shared_ptr<engine::Texture> MapTexture();
std::shared_ptr<engine::Texture> PointTexture();
std::shared_ptr<engine::Texture> BossPointTexture();
std::shared_ptr<engine::Texture> LastPointTexture();
std::shared_ptr<engine::Texture> DonePointTexture();
// A map pin; its tip is the bottom centre of the picture.
std::shared_ptr<engine::Texture> MarkerTexture();
std::shared_ptr<engine::Texture> IndicatorTexture();
std::shared_ptr<engine::Texture> GearTexture();
std::shared_ptr<engine::Texture> InfoTexture();

// Icons of several screens' buttons.
std::shared_ptr<engine::Texture> LockTexture();
std::shared_ptr<engine::Texture> CloseTexture();
// "Watch an ad": a screen with a play sign.
std::shared_ptr<engine::Texture> AdTexture();

// The boxes screen: the box, closed and open, and the pointer of the unlock bar.
std::shared_ptr<engine::Texture> BoxClosedTexture();
std::shared_ptr<engine::Texture> BoxOpenTexture();
// The pointer of an unlock bar: a triangle over a stem, pointing down at the bar.
std::shared_ptr<engine::Texture> ArrowTexture();

// The intro's four story pictures.
std::shared_ptr<engine::Texture> IntroDinosaur();
std::shared_ptr<engine::Texture> IntroRobots();
std::shared_ptr<engine::Texture> IntroScrapyard();
std::shared_ptr<engine::Texture> IntroWalkEast();

}  // namespace content::hubart
