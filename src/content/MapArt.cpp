// The map screen's pictures: the map of the four regions with its stage path, the stage points,
// the marker and the marks of the map's buttons.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>

#include "content/HubArt.hpp"
#include "content/HubArtParts.hpp"
#include "content/Palette.hpp"
#include "content/VectorArt.hpp"
#include "core/GameShape.hpp"
#include "engine/Graphics.hpp"

namespace content::hubart {

namespace {

using engine::Color;
using engine::Texture;
using engine::Vec2;

// Four regions west to east, the way the battles go: scrapyard, desert, ice, toxic wasteland.
struct RegionLook {
    // What feature and accent colour depends on the region: accent is scrap in the first, cacti in
    // the second, ice cracks in the third, and pools and lit windows in the fourth.
    Color ground, groundDark, feature, featureLight, accent;
};
// Indexed by region number, in the same order as the draws table in MapTexture, so a reordering
// has to change both.
const RegionLook kRegionLooks[shape::kMaps] = {
    {Color::Rgb(128, 118, 104), Color::Rgb(100, 92, 82), Color::Rgb(150, 156, 172), Color::Rgb(186, 190, 202),
     Color::Rgb(210, 80, 60)},
    {Color::Rgb(226, 186, 116), Color::Rgb(204, 160, 96), Color::Rgb(190, 116, 74), Color::Rgb(222, 150, 96),
     Color::Rgb(72, 140, 70)},
    {Color::Rgb(212, 230, 246), Color::Rgb(184, 208, 234), Color::Rgb(132, 170, 214),
     Color::Rgb(250, 252, 255), Color::Rgb(94, 150, 204)},
    {Color::Rgb(74, 60, 88), Color::Rgb(56, 44, 68), Color::Rgb(40, 32, 50), Color::Rgb(96, 80, 110),
     Color::Rgb(110, 230, 84)},
};

std::array<Vec2, kMapPoints> BuildMapPoints() {
    // A path winding east, one step per stage; the last battle waits at the far end.
    std::array<Vec2, kMapPoints> out{};
    // u runs from 0.045 in steps of 0.0455, so index 20 lands at 0.955 and index 21 would already
    // leave the map at 1.0005. The sine keeps v between 0.21 and 0.79; point 1, for instance, sits
    // at about (0.09, 0.78).
    for (int i = 0; i < kMapPoints; ++i) {
        const float u = 0.045f + 0.0455f * static_cast<float>(i);
        const float v = 0.5f + 0.29f * std::sin(static_cast<float>(i) * 1.25f);
        out[static_cast<size_t>(i)] = {u, v};
    }
    return out;
}

// Pixel position of a map point on the map texture (y down).
Vec2 MapPixel(Vec2 uv) {
    // Map points measure v upwards while texture rows count downwards, hence the flip: v = 0.75
    // lands a quarter of the height below the top.
    return {uv.x * kMapWidth, (1 - uv.y) * kMapHeight};
}

// The x (pixels) where region r ends: half-way between its last stage and the next region's first.
float RegionEnd(int r) {
    // The last region has no following stage to average with, so it runs to the map's edge; this
    // also keeps last + 1 from being read for it.
    if (r >= shape::kMaps - 1) return kMapWidth;
    const auto& pts = MapPointPositions();
    const int last = (r + 1) * shape::kStagesPerMap - 1;
    // The border follows the stage points, so changing the path's spacing moves the regions'
    // grounds and seams along with it.
    return (pts[static_cast<size_t>(last)].x + pts[static_cast<size_t>(last + 1)].x) / 2 * kMapWidth;
}

// The fixed seed scatters the same junk each time the texture is made. Every draw from g advances
// it, so an added or removed call shifts all that is placed after it.
void DrawScrapyard(Texture& t, float x0, float x1, const RegionLook& look) {
    std::minstd_rand g(11);
    for (int i = 0; i < 9; ++i) {  // junk piles
        // Only the centre keeps 20 pixels from the borders; a pile of half-width 80 can still
        // reach 60 pixels past x1. The next region's ground, painted later, covers that overhang.
        const float cx = art::Uniform(g, x0 + 20, x1 - 20), base = art::Uniform(g, 80, kMapHeight - 20);
        const float w = art::Uniform(g, 40, 80), h = art::Uniform(g, 26, 50);
        t.FillPolygon(
            {{cx - w, base}, {cx - w * 0.4f, base - h}, {cx + w * 0.2f, base - h * 0.8f}, {cx + w, base}},
            i % 2 ? look.feature : art::Shade(look.feature, 0.8f));
        t.FillRect(static_cast<int>(cx - w * 0.3f), static_cast<int>(base - h * 0.6f), 18, 8, look.accent);
    }
    for (int i = 0; i < 6; ++i) {  // tyres
        const float cx = art::Uniform(g, x0 + 20, x1 - 20), cy = art::Uniform(g, 40, kMapHeight - 40);
        t.FillCircle(cx, cy, 14, kInk);
        t.FillCircle(cx, cy, 6, look.ground);
    }
    t.FillRect(static_cast<int>(x0 + 40), 40, 8, 110, art::Shade(look.feature, 0.6f));  // a crane
    t.FillRect(static_cast<int>(x0 + 40), 40, 90, 8, art::Shade(look.feature, 0.6f));
    t.DrawLine({x0 + 126, 48}, {x0 + 126, 100}, 3, kInk);
}

void DrawDesert(Texture& t, float x0, float x1, const RegionLook& look) {
    std::minstd_rand g(23);
    for (int i = 0; i < 5; ++i) {  // mesas
        const float cx = art::Uniform(g, x0 + 40, x1 - 40), base = art::Uniform(g, 90, kMapHeight - 30);
        const float w = art::Uniform(g, 40, 70), h = art::Uniform(g, 30, 56);
        t.FillPolygon({{cx - w, base}, {cx - w * 0.6f, base - h}, {cx + w * 0.6f, base - h}, {cx + w, base}},
                      look.feature);
        // The light cap spans exactly the mesa's flat top: with w = 50 the top runs from cx - 30
        // to cx + 30 and the cap is 60 wide.
        t.FillRect(static_cast<int>(cx - w * 0.6f), static_cast<int>(base - h), static_cast<int>(w * 1.2f), 8,
                   look.featureLight);
    }
    for (int i = 0; i < 7; ++i) {  // cacti
        const float cx = art::Uniform(g, x0 + 20, x1 - 20), base = art::Uniform(g, 60, kMapHeight - 20);
        // base is the foot of the trunk and y grows downwards, so the parts subtract from it. The
        // left arm bends up at its end, the right one is a short stub.
        t.FillRect(static_cast<int>(cx), static_cast<int>(base - 34), 8, 34, look.accent);
        t.FillRect(static_cast<int>(cx - 8), static_cast<int>(base - 24), 8, 6, look.accent);
        t.FillRect(static_cast<int>(cx - 8), static_cast<int>(base - 32), 5, 10, look.accent);
        t.FillRect(static_cast<int>(cx + 8), static_cast<int>(base - 18), 8, 6, look.accent);
    }
}

void DrawIce(Texture& t, float x0, float x1, const RegionLook& look) {
    std::minstd_rand g(37);
    for (int i = 0; i < 7; ++i) {  // peaks with snow caps
        const float cx = art::Uniform(g, x0 + 30, x1 - 30), base = art::Uniform(g, 90, kMapHeight - 30);
        const float w = art::Uniform(g, 34, 60), h = art::Uniform(g, 50, 80);
        t.FillPolygon({{cx - w, base}, {cx, base - h}, {cx + w, base}}, look.feature);
        // At 0.65 of the height the peak's half-width has shrunk to 0.35 of w, so the cap's lower
        // corners lie on the slopes. The two factors must add up to 1 or the cap leaves the
        // outline.
        t.FillPolygon(
            {{cx - w * 0.35f, base - h * 0.65f}, {cx, base - h}, {cx + w * 0.35f, base - h * 0.65f}},
            look.featureLight);
    }
    for (int i = 0; i < 6; ++i) {  // cracks in the ice
        const float cx = art::Uniform(g, x0 + 20, x1 - 20), cy = art::Uniform(g, 30, kMapHeight - 30);
        t.DrawLine({cx, cy}, {cx + art::Uniform(g, -30, 30), cy + art::Uniform(g, 10, 26)}, 2, look.accent);
    }
}

void DrawWasteland(Texture& t, float x0, float x1, const RegionLook& look) {
    std::minstd_rand g(41);
    for (int i = 0; i < 6; ++i) {  // toxic pools
        const float cx = art::Uniform(g, x0 + 30, x1 - 30), cy = art::Uniform(g, 40, kMapHeight - 40);
        t.FillEllipse(cx, cy, art::Uniform(g, 22, 40), art::Uniform(g, 10, 16),
                      art::WithAlpha(look.accent, 0.85f));
    }
    for (int i = 0; i < 6; ++i) {  // ruins
        // cx is the ruin's left edge here, not its centre, so the right margin is 50: a wall up to
        // 40 wide still ends before x1.
        const float cx = art::Uniform(g, x0 + 20, x1 - 50), base = art::Uniform(g, 80, kMapHeight - 20);
        const int w = static_cast<int>(art::Uniform(g, 24, 40)),
                  h = static_cast<int>(art::Uniform(g, 30, 70));
        t.FillRect(static_cast<int>(cx), static_cast<int>(base) - h, w, h, look.feature);
        // Windows start 8 pixels below the roof and stop short of the ground. A ruin 30 high gets
        // one, one of 69 gets four.
        for (int y = static_cast<int>(base) - h + 8; y < static_cast<int>(base) - 8; y += 14)
            t.FillRect(static_cast<int>(cx) + 6, y, 6, 6, art::WithAlpha(look.accent, 0.7f));
    }
}

}  // namespace

std::shared_ptr<Texture> MapTexture() {
    auto t = Texture::Create(static_cast<int>(kMapWidth), static_cast<int>(kMapHeight));
    using Draw = void (*)(Texture&, float, float, const RegionLook&);
    const Draw draws[shape::kMaps] = {DrawScrapyard, DrawDesert, DrawIce, DrawWasteland};
    // Regions are painted west to east, each starting where the previous one ended, so a later
    // ground covers what its western neighbour spilled over the border.
    float x0 = 0;
    for (int r = 0; r < shape::kMaps; ++r) {
        const float x1 = RegionEnd(r);
        const RegionLook& look = kRegionLooks[r];
        // Rounding the width up prevents a bare column between regions. From 100.7 to 200.3 the
        // fill starts at 100 and needs 100 columns; a truncated 99 would leave column 199 empty.
        t->FillRect(static_cast<int>(x0), 0, static_cast<int>(std::ceil(x1 - x0)),
                    static_cast<int>(kMapHeight), look.ground);
        for (int y = 24; y < kMapHeight; y += 48)  // faint furrows
            t->FillRect(static_cast<int>(x0), y, static_cast<int>(std::ceil(x1 - x0)), 3, look.groundDark);
        draws[r](*t, x0, x1, look);
        x0 = x1;
    }
    // Soft seams between the regions.
    for (int r = 0; r < shape::kMaps - 1; ++r) {
        // Six strips of the eastern ground step back over the western region, their opacity
        // falling from 0.5 to 0.1 about 23 pixels from the border. They come after all the
        // regions, so they also tint the scenery there.
        const float x = RegionEnd(r);
        for (int k = 0; k < 6; ++k)
            t->FillRect(static_cast<int>(x) - 3 - k * 4, 0, 4, static_cast<int>(kMapHeight),
                        art::WithAlpha(kRegionLooks[r + 1].ground, 0.5f - 0.08f * static_cast<float>(k)));
    }
    // The road through the stages, dashed.
    const auto& pts = MapPointPositions();
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 a = MapPixel(pts[i]), b = MapPixel(pts[i + 1]);
        const Vec2 d = b - a;
        const float len = d.Length();
        // Each dash is 15 long with a gap of 11, and the pattern restarts at every stage point. A
        // stretch of 60 gives 0-15, 26-41 and a last dash cut to 52-60. Two coinciding points give
        // length 0, so the loop is skipped and nothing divides by zero.
        for (float s = 0; s < len; s += 26) {
            const float e = std::min(s + 15, len);
            // The wide dark stroke goes first; the narrower pale one on top leaves a dark rim of 2
            // pixels on each side.
            t->DrawLine(a + d * (s / len), a + d * (e / len), 8, Color::Rgb(80, 60, 40, 200));
            t->DrawLine(a + d * (s / len), a + d * (e / len), 4, Color::Rgb(250, 240, 210, 230));
        }
    }
    // A frame.
    const Color frame = Color::Rgb(60, 46, 34);
    // Painted last, so the border lies over any ground, scenery or seam that reaches the edge.
    t->FillRect(0, 0, static_cast<int>(kMapWidth), 8, frame);
    t->FillRect(0, static_cast<int>(kMapHeight) - 8, static_cast<int>(kMapWidth), 8, frame);
    t->FillRect(0, 0, 8, static_cast<int>(kMapHeight), frame);
    t->FillRect(static_cast<int>(kMapWidth) - 8, 0, 8, static_cast<int>(kMapHeight), frame);
    return t;
}

std::shared_ptr<Texture> PointTexture() {
    auto t = Texture::Create(64, 64);
    t->FillCircle(32, 32, 28, Color::Rgb(40, 44, 56));
    t->FillCircle(32, 32, 21, Color::Rgb(206, 210, 220));
    t->FillCircle(32, 32, 8, Color::Rgb(150, 156, 170));
    return t;
}

std::shared_ptr<Texture> BossPointTexture() {
    auto t = Texture::Create(64, 64);
    t->FillCircle(32, 32, 30, kInk);
    t->FillCircle(32, 32, 25, Color::Rgb(200, 50, 50));
    t->FillCircle(32, 28, 13, kWhite);  // a robot skull
    // The jaw overlaps the lower part of the round skull so the two read as one shape; the two ink
    // slits further down split it into teeth.
    t->FillRect(24, 34, 16, 10, kWhite);
    t->FillCircle(27, 27, 4, kInk);
    t->FillCircle(37, 27, 4, kInk);
    t->FillRect(28, 38, 2, 6, kInk);
    t->FillRect(34, 38, 2, 6, kInk);
    return t;
}

std::shared_ptr<Texture> LastPointTexture() {
    auto t = Texture::Create(80, 80);
    t->FillCircle(40, 40, 36, kInk);
    t->FillCircle(40, 40, 31, Color::Rgb(120, 40, 140));
    // The star reaches 26 pixels from its centre, so it stays inside the purple disc of radius 31
    // although it sits one pixel lower.
    t->FillPolygon(art::Star({40, 41}, 5, 26, 11), palette::kHubGold);
    return t;
}

std::shared_ptr<Texture> DonePointTexture() {
    auto t = Texture::Create(64, 64);
    t->FillCircle(32, 32, 28, Color::Rgb(24, 70, 34));
    t->FillCircle(32, 32, 23, Color::Rgb(74, 196, 96));
    t->DrawLine({20, 33}, {29, 42}, 7, kWhite);
    // Starts where the first stroke ends, at (29, 42), so the two join into one tick.
    t->DrawLine({29, 42}, {45, 22}, 7, kWhite);
    return t;
}

std::shared_ptr<Texture> MarkerTexture() {
    auto t = Texture::Create(72, 100);
    const Color orange = Color::Rgb(240, 120, 40);
    // The wedge's upper corners lie 24 pixels from the middle, where the disc is almost 27 wide to
    // each side, so the disc hides them and the pin has no shoulders.
    t->FillPolygon({{12, 42}, {60, 42}, {36, 96}}, orange);
    t->FillCircle(36, 34, 28, orange);
    t->FillCircle(36, 34, 13, kWhite);
    t->FillCircle(36, 34, 7, kDinoSkin);
    // The outline follows the fills so that wedge and disc share one edge.
    t->Outline(kInk, 3);
    return t;
}

std::shared_ptr<Texture> IndicatorTexture() {
    auto t = Texture::Create(64, 64);
    t->FillCircle(32, 32, 27, Color::Rgb(230, 48, 48));
    t->FillRect(28, 13, 8, 26, kWhite);
    t->FillCircle(32, 48, 5, kWhite);
    t->Outline(kInk, 3);
    return t;
}

std::shared_ptr<Texture> GearTexture() {
    auto t = Texture::Create(96, 96);
    t->FillPolygon(art::Star({48, 48}, 8, 40, 30, 0), Color::Rgb(210, 216, 228));
    // The disc is one pixel larger than the star's smaller radius of 30, so it fills the notches
    // to a round rim and leaves the points standing out as teeth.
    t->FillCircle(48, 48, 31, Color::Rgb(210, 216, 228));
    t->FillCircle(48, 48, 13, Color::Rgb(52, 58, 76));
    t->Outline(kInk, 3);
    return t;
}

std::shared_ptr<Texture> InfoTexture() {
    auto t = Texture::Create(96, 96);
    t->FillCircle(48, 48, 40, Color::Rgb(210, 216, 228));
    t->FillCircle(48, 26, 7, Color::Rgb(52, 58, 76));
    t->FillRect(42, 40, 12, 34, Color::Rgb(52, 58, 76));
    t->FillRect(36, 68, 24, 7, Color::Rgb(52, 58, 76));
    t->Outline(kInk, 3);
    return t;
}

}  // namespace content::hubart

namespace content {

const std::array<engine::Vec2, kMapPoints>& MapPointPositions() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The region borders and the road read this same array, which keeps them in step.
    static const std::array<engine::Vec2, kMapPoints> points = hubart::BuildMapPoints();
    return points;
}

}  // namespace content
