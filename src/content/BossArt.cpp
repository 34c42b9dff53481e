/*
 * Paints the pictures of the bosses' parts from filled shapes and hands each out as a sprite when
 * its path is asked for. RegisterBossSprites ties the path prefix to BossSprite, which cuts the
 * prefix off, looks the rest up in the table from Parts() and calls that part's painter with its
 * group's colours. A painter fills a fresh texture from back to front, since later shapes cover
 * earlier ones, then goes through BossArtMake for finishing and pivot; Boss4Core alone skips that
 * step. Picture sizes and pivots are matched by positions in BossTemplates.cpp, so the two change
 * together.
 */
#include "content/BossArt.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "content/EnemyArt.hpp"
#include "content/PainterTable.hpp"
#include "content/VectorArt.hpp"
#include "engine/Graphics.hpp"

namespace content {

namespace {

using engine::Color;
using engine::Texture;
using engine::Vec2;

// Has to stay equal to kBossSprites in BossTemplates.cpp, which puts the same prefix in front of
// the part names it asks for.
constexpr const char* kBossPrefix = "Bosses/";
// These colours stay the same whatever the palette; body, dark and accent come from the
// EnemyPalette handed to each painter.
const Color kBossOutline = Color::Rgb(18, 18, 26);
const Color kBossShadow = Color::Rgb(26, 26, 34);
const Color kBossSteel = Color::Rgb(206, 210, 220);
const Color kHazard = Color::Rgb(250, 200, 40);
// Texture pixels per picture pixel (the bosses are laid out in picture pixels, 100 per world unit).
constexpr float kBossDetail = 1.6f;

using Painter = art::DetailPainter;

// Coordinates count from the picture's top left with y growing downwards. The casts drop
// fractions, so 254.48 lands on 254 and a height of 5.52 becomes 5; circles and polygons keep
// their float coordinates.
void Rect(Painter& t, float x, float y, float w, float h, Color c) {
    t.FillRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h), c);
}

// A panel with a lit top edge and a shaded bottom edge.
void Plate(Painter& t, float x, float y, float w, float h, Color c) {
    // The edges take 12% of the height but at least 2 picture pixels, so a thin plate still shows
    // them: a height of 170 gives 20.4, a height of 10 gives 2 rather than 1.2.
    const float edge = std::max(2.f, h * 0.12f);
    Rect(t, x, y, w, h, c);
    Rect(t, x, y, w, edge, art::Lighter(c));
    Rect(t, x, y + h - edge, w, edge, art::Shade(c));
}

// Spreads n rivets evenly with the first on x0 and the last on x1: ten between 224 and 516 sit 292
// / 9, about 32.4, apart. The max() keeps n = 1 from dividing by zero, which puts the single rivet
// on x0; n = 0 draws nothing.
void Rivets(Painter& t, float x0, float x1, float y, int n, Color c) {
    for (int i = 0; i < n; ++i) t.FillCircle(x0 + (x1 - x0) * i / std::max(1, n - 1), y, 3.5f, c);
}

// A light source: a bright centre in rings of falling brightness.
void Glow(Painter& t, float cx, float cy, float r, Color c) {
    // Largest and faintest first, because each smaller circle has to land on top of the one
    // before. The halo reaches 1.8 times r, so a glow of 26 needs 46.8 picture pixels of room on
    // every side.
    t.FillCircle(cx, cy, r * 1.8f, art::WithAlpha(c, 0.15f));
    t.FillCircle(cx, cy, r * 1.35f, art::WithAlpha(c, 0.3f));
    t.FillCircle(cx, cy, r, c);
    t.FillCircle(cx, cy, r * 0.55f, art::Lighter(c, 0.7f));
}

// Yellow and black bands across a rectangle.
void HazardBand(Painter& t, float x, float y, float w, float h) {
    Rect(t, x, y, w, h, kBossShadow);
    // Each yellow band is 0.8 h wide and the step is 1.6 h, so yellow and black come out equally
    // wide: for h = 24 that is 19.2 each. Starting at x - h lets a band that begins left of the
    // rectangle still fill its top left corner.
    for (float sx = x - h; sx < x + w; sx += h * 1.6f) {
        std::vector<Vec2> band = {
            {sx, y + h}, {sx + h * 0.8f, y + h}, {sx + h * 1.6f, y}, {sx + h * 0.8f, y}};
        // Pulls points that stick out back to the sides, so nothing is painted past the rectangle.
        // The first band of a strip at x = 0 with h = 30 has its bottom points at -30 and -6, both
        // moved to 0, and so shrinks to a triangle.
        for (Vec2& p : band) p.x = std::clamp(p.x, x, x + w);
        t.FillPolygon(band, kHazard);
    }
}

// The kit's shaded crescent and lit rim, then the ink rim `rim` picture pixels wide.
std::shared_ptr<engine::Sprite> BossArtMake(std::shared_ptr<Texture> t, const std::string& path, Vec2 pivot,
                                            int rim = 3) {
    // Finishing has to come before the sprite is made, as the texture pointer is moved away on the
    // next line. Pixels per unit are multiplied by the same detail factor the texture was made
    // with, so the finer texture doesn't make the part bigger: 300 picture pixels stay 3 world
    // units.
    art::FinishDetailPicture(*t, kBossDetail, {2, 5}, static_cast<float>(rim), kBossOutline);
    return engine::Sprite::Create(std::move(t), path, kEnemyPixelsPerUnit * kBossDetail, pivot);
}

// A rocket standing upright, nose up; pivot at its middle.
std::shared_ptr<engine::Sprite> UprightRocket(const std::string& path, Color nose) {
    // Both rocket entries in Parts() share this painter and differ only in the nose colour. At 48
    // by 156 picture pixels it is 0.48 by 1.56 units; the rim is 2 instead of the usual 3 because
    // the shape is so slim.
    auto tex = art::DetailTexture(48, 156, kBossDetail);
    Painter t(*tex, kBossDetail);
    Rect(t, 14, 32, 20, 100, Color::Rgb(214, 218, 228));
    Rect(t, 14, 32, 6, 100, Color::White());
    t.FillPolygon({{14, 34}, {24, 2}, {34, 34}}, nose);
    Rect(t, 14, 60, 20, 6, nose);
    t.FillPolygon({{14, 108}, {2, 150}, {14, 136}}, nose);
    t.FillPolygon({{34, 108}, {46, 150}, {34, 136}}, nose);
    Rect(t, 17, 132, 14, 14, kBossShadow);
    return BossArtMake(tex, path, {0.5f, 0.5f}, 2);
}

// ------------------------------------------------------------------ boss 1: the rocket carrier

std::shared_ptr<engine::Sprite> Boss1Treads(const std::string& path, const EnemyPalette& p) {
    // 600 by 130 picture pixels, as wide as boss 1's collider box. Its pivot is the lower left
    // corner, so BuildBoss1 can place it straight on the corner of that box.
    auto tex = art::DetailTexture(600, 130, kBossDetail);
    Painter t(*tex, kBossDetail);
    t.FillCircle(65, 65, 62, p.dark);
    t.FillCircle(535, 65, 62, p.dark);
    Rect(t, 65, 3, 470, 124, p.dark);
    for (int i = 0; i < 24; ++i) {
        Rect(t, 60.f + 20 * i, 0, 10, 7, art::Shade(p.dark));
        Rect(t, 60.f + 20 * i, 123, 10, 7, art::Shade(p.dark));
    }
    for (int i = 0; i < 7; ++i) {
        // Seven wheels run from x = 70 to 529.6. They are 88 across but only 76.6 apart, so each
        // one covers the right rim of its left neighbour.
        const float cx = 70 + 76.6f * i;
        t.FillCircle(cx, 65, 44, p.body);
        t.FillCircle(cx, 65, 32, art::Shade(p.body, 0.8f));
        t.FillCircle(cx, 65, 12, p.dark);
        for (int k = 0; k < 5; ++k) {
            // Five bolts, 72 degrees apart, on a circle of radius 22; that lies between the hub's
            // 12 and the inner disc's 32, so they show up on the disc.
            const float a = 72.f * k * engine::Mathf::Deg2Rad;
            t.FillCircle(cx + 22 * std::cos(a), 65 + 22 * std::sin(a), 3.5f, kBossSteel);
        }
    }
    return BossArtMake(tex, path, {0, 0});
}

std::shared_ptr<engine::Sprite> Boss1Hull(const std::string& path, const EnemyPalette& p) {
    auto tex = art::DetailTexture(560, 290, kBossDetail);
    Painter t(*tex, kBossDetail);
    // Exhaust stacks behind the cabin.
    Rect(t, 470, 0, 22, 70, p.dark);
    Rect(t, 500, 12, 18, 60, p.dark);
    t.FillPolygon({{0, 290}, {0, 170}, {70, 50}, {300, 24}, {540, 44}, {560, 90}, {560, 290}}, p.body);
    t.FillPolygon({{70, 50}, {300, 24}, {540, 44}, {536, 60}, {300, 40}, {78, 66}}, art::Lighter(p.body));
    // The armoured prow with its visor: the boss's face.
    t.FillPolygon({{0, 170}, {70, 50}, {140, 58}, {100, 210}, {0, 240}}, p.dark);
    // The visor is built in layers: the dark slot, then the glow, then a flat ellipse across it
    // and a thin bright streak. Painting the slot later would put the eye out.
    t.FillPolygon({{60, 96}, {190, 84}, {196, 128}, {72, 140}}, kBossShadow);
    Glow(t, 128, 112, 12, p.accent);
    t.FillEllipse(128, 112, 52, 9, p.accent);
    t.FillEllipse(128, 110, 40, 3, art::Lighter(p.accent, 0.7f));
    // A grille of teeth under it.
    Rect(t, 10, 200, 130, 66, kBossShadow);
    // The upper teeth hang from y = 200 and the lower ones rise from y = 266, and both rows have
    // their tips at y = 236 and the same x, so the jaws meet point to point. The seventh tooth
    // ends at 138, just inside the opening, which ends at 140.
    for (int i = 0; i < 7; ++i)
        t.FillPolygon({{14.f + 18 * i, 200}, {30.f + 18 * i, 200}, {22.f + 18 * i, 236}}, kBossSteel);
    for (int i = 0; i < 7; ++i)
        t.FillPolygon({{14.f + 18 * i, 266}, {30.f + 18 * i, 266}, {22.f + 18 * i, 236}}, kBossSteel);
    // Side armour, a skull emblem, hazard bands.
    Plate(t, 210, 110, 320, 118, art::Shade(p.body, 0.85f));
    Rivets(t, 224, 516, 122, 10, p.dark);
    Rivets(t, 224, 516, 216, 10, p.dark);
    t.FillCircle(370, 168, 36, p.accent);
    t.FillCircle(356, 160, 9, kBossShadow);
    t.FillCircle(384, 160, 9, kBossShadow);
    for (int i = 0; i < 4; ++i) Rect(t, 350.f + 11 * i, 184, 7, 14, kBossShadow);
    HazardBand(t, 160, 246, 400, 24);
    return BossArtMake(tex, path, {0, 0});
}

// The same 300 by 170 as Boss1Cover, so the shut cover hides the whole base and the rockets in it.
// Change both sizes together.
std::shared_ptr<engine::Sprite> Boss1PodBase(const std::string& path, const EnemyPalette& p) {
    auto tex = art::DetailTexture(300, 170, kBossDetail);
    Painter t(*tex, kBossDetail);
    Rect(t, 0, 0, 300, 170, p.dark);
    Rect(t, 14, 14, 272, 142, kBossShadow);
    for (int i = 0; i < 5; ++i) Rect(t, 34.f + 55 * i, 20, 6, 130, art::Shade(p.dark));
    return BossArtMake(tex, path, {0, 0});
}

// The pivot sits in the corner the cover turns about, so a clip only has to turn the part and
// never move it.
std::shared_ptr<engine::Sprite> Boss1Cover(const std::string& path, const EnemyPalette& p) {
    auto tex = art::DetailTexture(300, 170, kBossDetail);
    Painter t(*tex, kBossDetail);
    Plate(t, 0, 0, 300, 170, p.body);
    HazardBand(t, 0, 70, 300, 30);
    Rivets(t, 16, 284, 16, 9, p.dark);
    Rivets(t, 16, 284, 154, 9, p.dark);
    // A rocket sign.
    t.FillPolygon({{130, 140}, {150, 112}, {170, 140}}, p.accent);
    Rect(t, 144, 118, 12, 26, p.accent);
    return BossArtMake(tex, path, {1, 1});  // hinged at its top back corner
}

// ------------------------------------------------------------------ boss 2: the four-gun walker

std::shared_ptr<engine::Sprite> Boss2Leg(const std::string& path, const EnemyPalette& p) {
    auto tex = art::DetailTexture(130, 270, kBossDetail);
    Painter t(*tex, kBossDetail);
    t.FillPolygon({{38, 30}, {92, 30}, {86, 140}, {44, 140}}, p.body);
    t.FillPolygon({{42, 140}, {88, 140}, {98, 232}, {32, 232}}, p.body);
    Rect(t, 44, 40, 10, 90, art::Lighter(p.body));
    t.FillCircle(65, 30, 30, p.dark);
    t.FillCircle(65, 30, 10, p.accent);
    t.FillCircle(65, 140, 24, p.dark);
    t.FillPolygon({{0, 232}, {118, 232}, {128, 270}, {0, 270}}, p.dark);
    for (int i = 0; i < 3; ++i)
        t.FillPolygon({{0, 240.f + 10 * i}, {-1, 246.f + 10 * i}, {12, 246.f + 10 * i}}, kBossSteel);
    // The pivot is the middle of the top edge, so the leg hangs down from where it is attached. It
    // is 2.7 units tall: attached at y = 1.8, its sole stands at -0.9.
    return BossArtMake(tex, path, {0.5f, 1});
}

std::shared_ptr<engine::Sprite> Boss2Torso(const std::string& path, const EnemyPalette& p) {
    auto tex = art::DetailTexture(390, 290, kBossDetail);
    Painter t(*tex, kBossDetail);
    Rect(t, 330, 0, 20, 70, p.dark);  // exhausts
    Rect(t, 356, 14, 16, 56, p.dark);
    t.FillPolygon({{30, 60}, {330, 40}, {390, 120}, {356, 270}, {60, 282}, {0, 176}}, p.body);
    // The lit panel lies inside the body's outline and goes on after it; the stripes, cockpit and
    // side plate follow, each over what is already there.
    t.FillPolygon({{40, 60}, {230, 46}, {236, 82}, {50, 98}}, art::Lighter(p.body));
    for (int i = 0; i < 4; ++i)
        t.DrawLine({200.f + 38 * i, 130}, {232.f + 38 * i, 200}, 8, p.dark);  // rust stripes
    // The cockpit with its visor.
    t.FillPolygon({{0, 124}, {120, 94}, {140, 176}, {20, 206}}, p.dark);
    Glow(t, 66, 150, 10, p.accent);
    t.FillEllipse(66, 150, 48, 14, p.accent);
    t.FillEllipse(62, 146, 34, 4, art::Lighter(p.accent, 0.7f));
    Plate(t, 90, 214, 250, 46, art::Shade(p.body, 0.85f));
    Rivets(t, 104, 326, 237, 8, p.dark);
    return BossArtMake(tex, path, {0.5f, 0.5f});
}

// Two barrels on a housing; pivot at the housing's back. Short enough to stay clear of the
// dinosaur standing in front of the boss.
std::shared_ptr<engine::Sprite> Boss2Gun(const std::string& path, const EnemyPalette& p) {
    // The barrels' middles lie at y = 25 and y = 69 in a picture 96 high, 23 above and 21 below
    // the pivot's height. BuildBoss2 puts its muzzles at 0.23, -0.21 and a full width of 2.3 in
    // front, so moving a barrel here means moving its muzzles there.
    auto tex = art::DetailTexture(230, 96, kBossDetail);
    Painter t(*tex, kBossDetail);
    Rect(t, 22, 14, 126, 22, art::Shade(p.dark, 0.8f));
    Rect(t, 22, 58, 126, 22, art::Shade(p.dark, 0.8f));
    Rect(t, 28, 17, 110, 5, art::Lighter(p.dark));
    Rect(t, 28, 61, 110, 5, art::Lighter(p.dark));
    Rect(t, 0, 8, 28, 34, p.dark);
    Rect(t, 0, 52, 28, 34, p.dark);
    Plate(t, 140, 4, 90, 88, p.body);
    HazardBand(t, 146, 40, 78, 16);
    return BossArtMake(tex, path, {1, 0.5f});
}

// ------------------------------------------------------------------ boss 3: the frost giant

std::shared_ptr<engine::Sprite> Boss3Torso(const std::string& path, const EnemyPalette& p) {
    auto tex = art::DetailTexture(440, 340, kBossDetail);
    Painter t(*tex, kBossDetail);
    // Crystals on the shoulders first, the rock over their roots.
    t.FillPolygon({{40, 110}, {60, 0}, {100, 100}}, p.accent);
    // The paler crystals mix the body colour halfway to light, which ties them to the rock, while
    // the others take the accent.
    t.FillPolygon({{90, 90}, {130, 14}, {150, 90}}, art::Lighter(p.body, 0.5f));
    t.FillPolygon({{330, 80}, {370, 4}, {396, 96}}, p.accent);
    t.FillPolygon({{290, 70}, {310, 20}, {340, 80}}, art::Lighter(p.body, 0.5f));
    t.FillPolygon({{40, 100}, {120, 40}, {310, 30}, {420, 90}, {440, 210}, {380, 330}, {80, 340}, {10, 230}},
                  p.body);
    t.FillPolygon({{120, 40}, {310, 30}, {300, 80}, {140, 90}}, art::Lighter(p.body));
    t.FillPolygon({{10, 230}, {80, 340}, {160, 300}, {60, 220}}, art::Shade(p.body, 0.8f));
    t.FillPolygon({{380, 330}, {440, 210}, {360, 240}}, art::Shade(p.body, 0.8f));
    for (int i = 0; i < 3; ++i)  // cracks
        t.DrawLine({150.f + 60 * i, 120}, {130.f + 70 * i, 250}, 3, p.dark);
    Glow(t, 220, 180, 34, p.accent);
    t.FillCircle(220, 180, 14, Color::White());
    return BossArtMake(tex, path, {0.5f, 0.5f});
}

std::shared_ptr<engine::Sprite> Boss3Head(const std::string& path, const EnemyPalette& p) {
    auto tex = art::DetailTexture(180, 160, kBossDetail);
    Painter t(*tex, kBossDetail);
    t.FillPolygon({{20, 160}, {0, 66}, {40, 12}, {146, 0}, {180, 62}, {160, 160}}, p.body);
    t.FillPolygon({{0, 66}, {40, 12}, {146, 0}, {150, 30}, {10, 80}}, art::Lighter(p.body));
    t.FillPolygon({{10, 84}, {150, 56}, {150, 76}, {14, 104}}, p.dark);  // the brow
    Glow(t, 46, 100, 9, p.accent);
    Glow(t, 100, 90, 9, p.accent);
    Rect(t, 24, 128, 120, 22, kBossShadow);
    for (int i = 0; i < 6; ++i)
        t.FillPolygon({{26.f + 20 * i, 128}, {42.f + 20 * i, 128}, {34.f + 20 * i, 146}}, Color::White());
    // The pivot is the middle of the lower edge, the neck, so the head nods about its seat on the
    // torso.
    return BossArtMake(tex, path, {0.5f, 0});
}

std::shared_ptr<engine::Sprite> Boss3Arm(const std::string& path, const EnemyPalette& p) {
    auto tex = art::DetailTexture(180, 350, kBossDetail);
    Painter t(*tex, kBossDetail);
    t.FillPolygon({{58, 40}, {122, 40}, {126, 176}, {54, 176}}, p.body);
    t.FillPolygon({{50, 176}, {130, 176}, {140, 252}, {40, 252}}, p.body);
    Rect(t, 62, 50, 12, 120, art::Lighter(p.body));
    t.FillCircle(90, 40, 40, p.dark);
    t.FillCircle(90, 176, 30, p.dark);
    // The fist, knuckles and ice spikes.
    t.FillPolygon({{20, 246}, {160, 246}, {176, 340}, {4, 340}}, art::Lighter(p.body, 0.2f));
    for (int i = 0; i < 4; ++i) t.DrawLine({30.f + 38 * i, 262}, {26.f + 40 * i, 330}, 3, p.dark);
    for (int i = 0; i < 3; ++i)
        t.FillPolygon({{10, 262.f + 24 * i}, {-1, 272.f + 24 * i}, {10, 282.f + 24 * i}}, p.accent);
    // Pivot heights count up from the bottom while drawing counts down from the top, hence the 1
    // minus. The shoulder disc's centre is 40 down in 350, so the pivot is at about 0.886; move
    // the disc and this has to follow, or the arm swings about a point off its joint.
    return BossArtMake(tex, path, {0.5f, 1 - 40.f / 350});  // hinged at the shoulder
}

std::shared_ptr<engine::Sprite> Boss3Leg(const std::string& path, const EnemyPalette& p) {
    auto tex = art::DetailTexture(160, 250, kBossDetail);
    Painter t(*tex, kBossDetail);
    t.FillPolygon({{40, 34}, {120, 34}, {126, 156}, {34, 156}}, p.body);
    t.FillPolygon({{34, 156}, {126, 156}, {132, 214}, {28, 214}}, p.body);
    Rect(t, 48, 44, 12, 100, art::Lighter(p.body));
    t.FillCircle(80, 34, 34, p.dark);
    t.FillPolygon({{0, 210}, {146, 210}, {160, 250}, {0, 250}}, p.dark);
    for (int i = 0; i < 3; ++i)
        t.FillPolygon({{0, 214.f + 12 * i}, {-1, 220.f + 12 * i}, {12, 220.f + 12 * i}}, p.accent);
    // The hip disc is centred 34 down in 250, giving a pivot of 0.864 and leaving 216 picture
    // pixels, or 2.16 units, from hip to sole.
    return BossArtMake(tex, path, {0.5f, 1 - 34.f / 250});  // hinged at the hip
}

// ------------------------------------------------------------------ boss 4: the hover fortress

std::shared_ptr<engine::Sprite> Boss4Hull(const std::string& path, const EnemyPalette& p) {
    auto tex = art::DetailTexture(720, 330, kBossDetail);
    Painter t(*tex, kBossDetail);
    // An alpha of 220 leaves the dome slightly see-through. The core's own sprite is sorted behind
    // the hull and placed at the dome's middle, so its light shows through here.
    const Color glass = Color::Rgb(150, 255, 130, 220);
    t.FillEllipse(300, 70, 84, 50, glass);  // the cockpit dome, behind the deck's edge
    t.FillEllipse(276, 54, 36, 14, Color::Rgb(230, 255, 220, 200));
    t.FillPolygon({{60, 240}, {660, 240}, {600, 314}, {120, 314}}, p.dark);
    t.FillPolygon({{0, 176}, {100, 96}, {600, 86}, {720, 156}, {690, 246}, {36, 246}}, p.body);
    t.FillPolygon({{100, 96}, {600, 86}, {640, 110}, {110, 118}}, art::Lighter(p.body));
    // Glowing vents along the side, a trefoil of the toxic plant, a hazard band at the keel.
    for (int i = 0; i < 6; ++i) {
        Rect(t, 120.f + 52 * i, 150, 34, 12, kBossShadow);
        Rect(t, 124.f + 52 * i, 153, 26, 6, p.accent);
    }
    t.FillCircle(520, 176, 44, kBossShadow);
    for (int k = 0; k < 3; ++k) {
        // The sine is subtracted below because y grows downwards, so the first leaf at 90 degrees
        // points up, to (520, 154); the others follow at 210 and 330 degrees.
        const float a = (90.f + 120 * k) * engine::Mathf::Deg2Rad;
        t.FillCircle(520 + 22 * std::cos(a), 176 - 22 * std::sin(a), 16, kHazard);
    }
    t.FillCircle(520, 176, 8, kBossShadow);
    HazardBand(t, 90, 226, 560, 18);
    for (int i = 0; i < 5; ++i) Glow(t, 170.f + 90 * i, 300, 10, p.accent);  // the jets' mouths
    return BossArtMake(tex, path, {0.5f, 0.5f});
}

// Makes its sprite without BossArtMake, so the soft halo gets no ink rim and no shaded crescent.
// The halo's radius of 46.8 just fits the half width of 48.
std::shared_ptr<engine::Sprite> Boss4Core(const std::string& path, const EnemyPalette& p) {
    auto tex = art::DetailTexture(96, 96, kBossDetail);
    Painter t(*tex, kBossDetail);
    Glow(t, 48, 48, 26, p.accent);
    return engine::Sprite::Create(tex, path, kEnemyPixelsPerUnit * kBossDetail);
}

// A cannon with energy coils on a round mount; pivot at the mount's back.
std::shared_ptr<engine::Sprite> Boss4Gun(const std::string& path, const EnemyPalette& p) {
    auto tex = art::DetailTexture(220, 116, kBossDetail);
    Painter t(*tex, kBossDetail);
    Rect(t, 22, 40, 140, 36, art::Shade(p.dark, 0.8f));
    Rect(t, 28, 44, 128, 7, art::Lighter(p.dark));
    for (int i = 0; i < 3; ++i) Rect(t, 50.f + 34 * i, 36, 12, 44, p.accent);  // energy coils
    Rect(t, 0, 30, 30, 56, p.dark);
    // The mount goes on after the barrel and coils and covers their back end: it starts at x =
    // 114, so the third coil, from 118 to 130, is almost hidden.
    t.FillCircle(166, 58, 52, p.dark);
    t.FillCircle(166, 58, 30, p.body);
    t.FillCircle(166, 58, 12, p.accent);
    return BossArtMake(tex, path, {1, 0.5f});
}

// ------------------------------------------------------------------ the provider

using PartPainter = std::function<std::shared_ptr<engine::Sprite>(const std::string&, const EnemyPalette&)>;

// One row of the part table: the painter and the number given to PaletteOf. The groups run from 0
// for boss 1 to 3 for boss 4.
struct PartArt {
    int group;  // whose colours
    PartPainter paint;
};

// Built on the first call and kept until the program ends, so the reference stays valid. Keys
// leave out the prefix. A new part needs its painter and a row here, or BossSprite won't find it.
const std::map<std::string, PartArt>& Parts() {
    static const std::map<std::string, PartArt> parts = {
        {"Boss_1_Treads", {0, Boss1Treads}},
        {"Boss_1_Hull", {0, Boss1Hull}},
        {"Boss_1_PodBase", {0, Boss1PodBase}},
        {"Boss_1_Cover", {0, Boss1Cover}},
        {"Boss_1_Rocket",
         {0, [](const std::string& path, const EnemyPalette& p) { return UprightRocket(path, p.accent); }}},
        {"Boss_2_Leg", {1, Boss2Leg}},
        {"Boss_2_Torso", {1, Boss2Torso}},
        {"Boss_2_Gun", {1, Boss2Gun}},
        {"Boss_3_Torso", {2, Boss3Torso}},
        {"Boss_3_Head", {2, Boss3Head}},
        {"Boss_3_Arm", {2, Boss3Arm}},
        {"Boss_3_Leg", {2, Boss3Leg}},
        {"Boss_4_Hull", {3, Boss4Hull}},
        {"Boss_4_Core", {3, Boss4Core}},
        {"Boss_4_Gun", {3, Boss4Gun}},
        {"Boss_4_Rocket",
         {3, [](const std::string& path, const EnemyPalette& p) { return UprightRocket(path, p.accent); }}},
    };
    return parts;
}

// Turns "Bosses/Boss_2_Gun" into "Boss_2_Gun" and paints that part. The prefix is cut by length
// without being compared, so the path must be at least that long; a shorter one makes substr
// throw. An unknown part gives null. Nothing is kept here: each successful call paints a new
// picture.
std::shared_ptr<engine::Sprite> BossSprite(const std::string& path) {
    const auto& parts = Parts();
    auto it = parts.find(path.substr(std::string(kBossPrefix).size()));
    if (it == parts.end()) return nullptr;
    return it->second.paint(path, PaletteOf(it->second.group));
}

}  // namespace

void RegisterBossSprites(engine::Engine& e) {
    // The third argument is the full path of one part that BossSprite can paint. If that part is
    // renamed in Parts(), rename it here too.
    art::RegisterFamilyOnce(e.Sys<engine::Resources>(), kBossPrefix,
                            std::string(kBossPrefix) + "Boss_1_Rocket", BossSprite);
}

}  // namespace content
