#pragma once
// Pictures shared by the overlay panels (the battle report, settings, the reset dialog, credits):
// the small icons of their buttons, painted in code when first drawn (deferred sprites, kept once
// painted). Their frames are MenuArt's.
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace content {

// Icons of 96 x 96 pixels: "gear" (scrap), "shield" (privacy), "star" (rate), "more" (four tiles),
// "bag" (store), "check", "cross", "lock", "close" (an X), "speaker", "note"; "logo" is the
// publisher's emblem, 300 x 110. Unknown names give a plain dot.
std::shared_ptr<engine::Sprite> PanelIcon(const std::string& name);

}  // namespace content
