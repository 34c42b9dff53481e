#pragma once
// The game's icon, painted with the game's own art at any size: the dinosaur's head, jaw open, in
// front of a lightning bolt on a rounded night-blue tile. The desktop's icons (16 to 512 pixels) and
// the web app's are made from it at build time by the voltrex_icon tool (src/app/IconMain.cpp).
#include <memory>

#include "engine/Graphics.hpp"

namespace content {

// A square picture `pixels` wide (at least 1). Plain: the tile with transparent rounded corners.
// Maskable: the tile fills the square and the drawing keeps to its middle, inside the circle a
// phone's launcher may cut the icon to.
std::shared_ptr<engine::Texture> PaintGameIcon(int pixels, bool maskable = false);

}  // namespace content
