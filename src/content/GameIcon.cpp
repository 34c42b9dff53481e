#include "content/GameIcon.hpp"

#include <algorithm>

#include "content/ItemArt.hpp"
#include "content/PlayerArt.hpp"
#include "content/VectorArt.hpp"

namespace content {

namespace {

using art::Canvas;
using engine::Color;
using engine::Vec2;

constexpr float kIconSide = 200;  // design units across the icon
constexpr Vec2 kIconCentre{kIconSide / 2, kIconSide / 2};
// A maskable icon's drawing fits the circle of 80 % of the side that every launcher's mask keeps.
constexpr float kMaskableShrink = 0.74f;

const Color kIconTile = Color::Rgb(38, 54, 108);
const Color kIconBolt = Color::Rgb(255, 214, 80);
const Color kIconSpark = Color::Rgb(110, 210, 255);
const Color kIconMouth = Color::Rgb(122, 34, 44);

// Where the head's own coordinates sit in the icon, and the jaw's hinge on the head (the rig's
// placement of "Player/Jaw" under "Player/Head"), opened for a roar.
constexpr Vec2 kHeadAt{16, 38};
constexpr Vec2 kJawHinge{38, 79.2f};    // head coordinates
constexpr Vec2 kJawPivot{4.4f, 11.4f};  // jaw coordinates
constexpr float kJawOpenDegrees = 20;

}  // namespace

std::shared_ptr<engine::Texture> PaintGameIcon(int pixels, bool maskable) {
    Canvas c(kIconSide, kIconSide, static_cast<float>(std::max(pixels, 1)) / kIconSide, 0);
    const art::Path tile = maskable ? art::Rect(0, 0, kIconSide, kIconSide)
                                    : art::RoundRect(6, 6, kIconSide - 12, kIconSide - 12, 40);
    c.Shape(tile, {.fill = kIconTile, .outline = 0, .shade = maskable ? 0 : 0.3f, .shadeShift = {0, -14}});
    const float s = maskable ? kMaskableShrink : 1;
    // Everything below is drawn in icon coordinates, shrunk towards the centre when maskable.
    auto place = [&](Vec2 at, Vec2 pivot, float degrees, float scale) {
        c.Place(kIconCentre + (at - kIconCentre) * s, pivot, degrees, scale * s);
    };
    place(kIconCentre, kIconCentre, 0, 1);
    c.Glow({112, 96}, 100, art::WithAlpha(kIconSpark, 0.45f));
    c.Shape({{118, 6}, {62, 110}, {102, 110}, {78, 196}, {170, 76}, {128, 76}, {158, 6}},
            {.fill = kIconBolt, .outline = 3.5f, .light = 0.5f});
    // The neck, rising out of the tile's bottom-left corner to the head, the throat along its front.
    c.Unplace();  // the tile as it is, also when the drawing is shrunk
    c.PushClip(tile);
    place(kIconCentre, kIconCentre, 0, 1);
    c.Shape(art::Capsule({48, 110}, {24, 230}, 28), {.fill = kDinoSkin});
    c.Fill(art::Capsule({66, 128}, {50, 230}, 10), kDinoBelly);
    c.PopClip();
    // The open mouth, behind the jaws.
    place(kHeadAt, {0, 0}, 0, 1);
    c.Shape(art::Smooth({{34, 62}, {134, 54}, {132, 78}, {118, 100}, {40, 90}}, 1),
            {.fill = kIconMouth, .shade = 0.3f});
    const Vec2 hinge = kHeadAt + kJawHinge;
    place(hinge, kJawPivot, kJawOpenDegrees, 1);
    PaintDinoJaw(c);
    place(kHeadAt, {0, 0}, 0, 1);
    PaintDinoHead(c);
    c.Unplace();
    return c.texture();
}

}  // namespace content
