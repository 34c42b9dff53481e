/*
 * Paints small button icons, and a wider emblem, from filled circles, polygons, lines and rounded
 * boxes. PanelIcon is the way in: it looks a name up in a cache and, on a first request, stores a
 * deferred sprite whose callback runs Icon. Icon picks the shapes by name and most branches then
 * fall through to a shared ink outline. The shapes are laid down back to front, so the order of
 * the fill calls decides what stays visible.
 */
#include "content/PanelArt.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "content/VectorArt.hpp"
#include "engine/Graphics.hpp"

namespace content {

namespace {

using engine::Color;
using engine::Texture;

// The centre of the gear, the star and the fallback dot follows from this size; the other icons
// use literal points on a 96-pixel square, as do the radii. Changing the number alone would not
// rescale them.
constexpr int kIconPx = 96;
const Color kIconInk = Color::Rgb(20, 22, 30);
const Color kIconLight = Color::Rgb(240, 244, 252);

// Two crossing bars and a disc in each corner make the shape. The radius is held between 0 and
// half the shorter side, so the discs cannot reach past the box. For the box 2, 2 to 298, 108 with
// radius 22, the bars are 252 x 106 and 296 x 62, and the discs sit at x 24 and 276, y 24 and 86.
// Bar coordinates are cut to whole pixels.
void RoundedRect(Texture& t, float x0, float y0, float x1, float y1, float r, Color c) {
    r = std::max(0.f, std::min({r, (x1 - x0) / 2, (y1 - y0) / 2}));
    t.FillRect(static_cast<int>(x0 + r), static_cast<int>(y0), static_cast<int>(x1 - x0 - 2 * r),
               static_cast<int>(y1 - y0), c);
    t.FillRect(static_cast<int>(x0), static_cast<int>(y0 + r), static_cast<int>(x1 - x0),
               static_cast<int>(y1 - y0 - 2 * r), c);
    for (float cx : {x0 + r, x1 - r})
        for (float cy : {y0 + r, y1 - r}) t.FillCircle(cx, cy, r, c);
}

// The publisher's emblem: a badge with the dinosaur's head and the bolt the game is named for.
std::shared_ptr<Texture> LogoTexture() {
    auto t = Texture::Create(300, 110);
    RoundedRect(*t, 2, 2, 298, 108, 22, Color::Rgb(250, 204, 72));
    // Inset by 5 pixels on each side, so the gold box beneath shows as a rim.
    RoundedRect(*t, 7, 7, 293, 103, 18, Color::Rgb(24, 30, 50));
    // The middle star is lifted against its neighbours: the centres come out at (220, 67), (246,
    // 41) and (272, 67).
    for (int k = 0; k < 3; ++k)  // stars beside the bolt
        t->FillPolygon(art::Star({220.f + k * 26, 55.f + (k % 2 ? -14.f : 12.f)}, 5, 11, 5),
                       Color::Rgb(120, 220, 255));
    t->FillPolygon({{150, 10}, {118, 60}, {146, 60}, {132, 100}, {182, 44}, {154, 44}, {172, 10}},
                   Color::Rgb(255, 214, 80));
    // The head, facing the bolt: skull, snout, eye, teeth.
    const Color skin = Color::Rgb(96, 190, 96);
    t->FillEllipse(62, 50, 36, 28, skin);
    t->FillRect(62, 40, 46, 26, skin);
    t->FillCircle(58, 40, 6, Color::Rgb(255, 255, 255));
    t->FillCircle(60, 41, 3, Color::Rgb(20, 22, 30));
    // The teeth start at y 66, exactly where the snout's rectangle ends (40 + 26), and step 8
    // pixels, their own width, so they touch without gaps.
    for (int k = 0; k < 5; ++k)
        t->FillPolygon({{70.f + k * 8, 66}, {78.f + k * 8, 66}, {74.f + k * 8, 74}},
                       Color::Rgb(250, 248, 232));
    t->FillRect(30, 20, 40, 10, Color::Rgb(90, 110, 150));  // the helmet's rim
    t->Outline(kIconInk, 2);
    return t;
}

std::shared_ptr<Texture> Icon(const std::string& name) {
    // The emblem leaves first because it has its own canvas size and a thinner outline.
    if (name == "logo") return LogoTexture();
    auto t = Texture::Create(kIconPx, kIconPx);
    const float c = kIconPx / 2.f;
    if (name == "gear") {
        const Color steel = Color::Rgb(190, 196, 210);
        // Eight discs, 45 degrees apart, sit on the rim of the wheel drawn next, which covers
        // their inner halves and leaves the teeth. They reach 32 + 10 = 42 pixels from the centre,
        // leaving 6 to the edge for the outline.
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * engine::Mathf::Pi / 4;
            t->FillCircle(c + 32 * std::cos(a), c + 32 * std::sin(a), 10, steel);
        }
        t->FillCircle(c, c, 32, steel);
        t->FillCircle(c, c, 20, Color::Rgb(150, 156, 172));
        t->FillCircle(c, c, 10, Color::Rgb(30, 36, 54));
    } else if (name == "shield") {
        t->FillPolygon({{48, 8}, {84, 20}, {80, 56}, {48, 88}, {16, 56}, {12, 20}}, Color::Rgb(90, 170, 240));
        t->FillPolygon({{48, 18}, {74, 27}, {71, 54}, {48, 77}}, Color::Rgb(150, 210, 255));
    } else if (name == "star") {
        t->FillPolygon(art::Star({c, c + 4}, 5, 42, 18), Color::Rgb(250, 204, 72));
    } else if (name == "more") {
        const Color tiles[] = {Color::Rgb(236, 96, 90), Color::Rgb(96, 200, 110), Color::Rgb(90, 160, 240),
                               Color::Rgb(250, 200, 70)};
        // k % 2 gives the column and k / 2 the row. Tiles are 34 pixels wide on a step of 38, so a
        // gap of 4 remains; the last one spans 50 to 84 both ways.
        for (int k = 0; k < 4; ++k)
            RoundedRect(*t, 12.f + (k % 2) * 38, 12.f + (k / 2) * 38, 46.f + (k % 2) * 38,
                        46.f + (k / 2) * 38, 8, tiles[k]);
    } else if (name == "bag") {
        t->DrawLine({32, 34}, {36, 14}, 6, Color::Rgb(200, 120, 60));
        t->DrawLine({64, 34}, {60, 14}, 6, Color::Rgb(200, 120, 60));
        t->DrawLine({36, 14}, {60, 14}, 6, Color::Rgb(200, 120, 60));
        RoundedRect(*t, 14, 30, 82, 88, 10, Color::Rgb(240, 150, 70));
        t->FillCircle(48, 58, 10, Color::Rgb(255, 230, 180));
    } else if (name == "check") {
        t->DrawLine({16, 50}, {40, 74}, 14, Color::Rgb(96, 214, 92));
        t->DrawLine({40, 74}, {82, 22}, 14, Color::Rgb(96, 214, 92));
    } else if (name == "cross" || name == "close") {
        const Color col = name == "cross" ? Color::Rgb(236, 72, 64) : kIconLight;
        t->DrawLine({20, 20}, {76, 76}, 14, col);
        t->DrawLine({76, 20}, {20, 76}, 14, col);
    } else if (name == "lock") {
        t->DrawLine({30, 44}, {30, 28}, 9, Color::Rgb(200, 206, 220));
        t->DrawLine({66, 44}, {66, 28}, 9, Color::Rgb(200, 206, 220));
        t->FillEllipse(48, 28, 18, 16, Color::Clear());
        // Thirteen overlapping dots trace half an ellipse from (30, 28) over (48, 12) to (66, 28),
        // the upper ends of the two straight bars, so the shackle is continuous.
        for (int k = 0; k <= 12; ++k) {
            const float a = engine::Mathf::Pi + static_cast<float>(k) * engine::Mathf::Pi / 12;
            t->FillCircle(48 + 18 * std::cos(a), 28 + 16 * std::sin(a), 4.5f, Color::Rgb(200, 206, 220));
        }
        // Drawn after the shackle, whose bars run to y 44, so the body hides their ends.
        RoundedRect(*t, 16, 42, 80, 88, 8, Color::Rgb(250, 196, 64));
        t->FillCircle(48, 60, 7, kIconInk);
        t->FillRect(45, 60, 6, 16, kIconInk);
    } else if (name == "speaker" || name == "note") {
        if (name == "speaker") {
            t->FillPolygon({{14, 36}, {32, 36}, {54, 16}, {54, 80}, {32, 60}, {14, 60}}, kIconLight);
            // Two sound waves, each of seven dots spread from -0.75 to 0.75 radians to the right
            // of the cone.
            for (float r : {14.f, 26.f})
                for (int k = -3; k <= 3; ++k) {
                    const float a = static_cast<float>(k) * 0.25f;
                    t->FillCircle(58 + r * std::cos(a), 48 + r * std::sin(a), 3, kIconLight);
                }
        } else {
            t->FillEllipse(30, 72, 14, 11, kIconLight);
            t->FillEllipse(70, 64, 14, 11, kIconLight);
            t->FillRect(40, 16, 6, 58, kIconLight);
            t->FillRect(80, 10, 6, 56, kIconLight);
            t->FillPolygon({{40, 16}, {86, 8}, {86, 22}, {40, 30}}, kIconLight);
        }
        // These two return before the shared outline below and stay plain light shapes.
        return t;
    } else {
        t->FillCircle(c, c, 30, kIconLight);
    }
    t->Outline(kIconInk, 3);
    return t;
}

}  // namespace

// Callers asking for the same name share one sprite. An unknown name gets an entry too, holding
// the fallback dot.
std::shared_ptr<engine::Sprite> PanelIcon(const std::string& name) {
    // One per name, shared, painted when first drawn.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    // operator[] inserts an empty pointer for a new name; the reference lets the code below fill
    // that very entry.
    auto& sprite = cache[name];
    if (!sprite) {
        const std::string path = "Panel/" + name;
        // The lambda runs after this function has returned, so it holds copies of both strings
        // rather than references.
        sprite =
            engine::Sprite::Deferred(path, [name, path] { return engine::Sprite::Create(Icon(name), path); });
    }
    return sprite;
}

}  // namespace content
