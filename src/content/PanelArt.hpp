#pragma once
// Pictures shared by the overlay panels (the battle report, settings, the reset dialog, credits):
// the framed plate with rounded corners and the small icons of their buttons, painted in code when
// first drawn (deferred sprites, kept once painted).
#include <memory>
#include <string>

#include "engine/Math.hpp"

namespace engine {
class Sprite;
}

namespace content {

// A plate for a panel of `size` reference units (painted at half that size, so it stretches evenly):
// a bright rim, a dark body and a lighter band at the top where the title sits. Shared per size and
// rim (callers must not paint on it).
std::shared_ptr<engine::Sprite> PanelPlateSprite(engine::Vec2 size, engine::Color rim);

// Icons of 96 x 96 pixels: "gear" (scrap), "shield" (privacy), "star" (rate), "more" (four tiles),
// "bag" (store), "check", "cross", "lock", "close" (an X), "speaker", "note"; "logo" is the
// publisher's emblem, 300 x 110. Unknown names give a plain dot.
std::shared_ptr<engine::Sprite> PanelIcon(const std::string& name);

}  // namespace content
