#include "content/SceneryArt.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/VectorArt.hpp"
#include "core/ArtPaths.hpp"
#include "core/GameShape.hpp"
#include "engine/Graphics.hpp"
#include "engine/Random.hpp"

namespace content {

namespace {

using art::Canvas;
using art::Path;
using engine::Color;
using engine::Vec2;

// Design units: a layer is 23 world units wide, 100 design units per unit. Painted at 0.9 pixels
// per design unit (2070 pixels across), about the screen's density at 1920 x 1080.
constexpr float kWidth = 2300;
constexpr float kScale = 0.9f;
// Heights keep each layer's proportions (23 x 7.5, 6.2, 5.6 or 6.4, 4.7 units).
constexpr float kSkyHeight = 750, kBackHeight = 620, kGroundHeight = 560, kTallGroundHeight = 640,
                kFrontHeight = 470;
// Each layer repeats kRepeats times across its object, so the scenery reaches past the edges of
// a 21:9 screen (an object 23 units wide shows 69 units of picture).
constexpr float kRepeats = 3;

// The colours of one map: scrapyard (day), desert (sunset), ice (cold noon), toxic wasteland (night).
struct MapLook {
    Color skyTop, skyBottom, cloud, sun;
    Color far, farShade, mid, midShade, detail;
    Color groundTop, groundBody, groundDot, groundLine;
    Color front, frontShade, frontDetail;
};
const MapLook kLooks[shape::kMaps] = {
    {Color::Rgb(86, 148, 214), Color::Rgb(214, 230, 240), Color::Rgb(250, 252, 255, 235),
     Color::Rgb(255, 250, 220), Color::Rgb(150, 162, 184), Color::Rgb(128, 140, 164),
     Color::Rgb(104, 110, 128), Color::Rgb(84, 90, 108), Color::Rgb(222, 78, 58), Color::Rgb(160, 146, 124),
     Color::Rgb(116, 100, 84), Color::Rgb(88, 74, 62), Color::Rgb(70, 58, 48), Color::Rgb(44, 46, 58),
     Color::Rgb(30, 32, 42), Color::Rgb(104, 108, 122)},
    {Color::Rgb(230, 128, 76), Color::Rgb(255, 222, 150), Color::Rgb(255, 236, 200, 210),
     Color::Rgb(255, 246, 196), Color::Rgb(214, 140, 96), Color::Rgb(196, 120, 84), Color::Rgb(176, 96, 62),
     Color::Rgb(150, 78, 50), Color::Rgb(255, 230, 170), Color::Rgb(240, 204, 138), Color::Rgb(222, 178, 108),
     Color::Rgb(196, 150, 86), Color::Rgb(186, 138, 80), Color::Rgb(108, 66, 44), Color::Rgb(80, 48, 32),
     Color::Rgb(76, 128, 66)},
    {Color::Rgb(112, 176, 236), Color::Rgb(222, 240, 252), Color::Rgb(255, 255, 255, 225),
     Color::Rgb(255, 255, 240), Color::Rgb(178, 206, 236), Color::Rgb(150, 184, 224),
     Color::Rgb(126, 164, 212), Color::Rgb(102, 140, 196), Color::Rgb(250, 253, 255),
     Color::Rgb(214, 232, 248), Color::Rgb(236, 245, 253), Color::Rgb(196, 218, 240),
     Color::Rgb(168, 200, 232), Color::Rgb(88, 142, 200), Color::Rgb(64, 112, 176),
     Color::Rgb(200, 234, 255)},
    {Color::Rgb(24, 12, 46), Color::Rgb(112, 46, 104), Color::Rgb(255, 240, 255, 230),
     Color::Rgb(200, 255, 170), Color::Rgb(72, 44, 96), Color::Rgb(60, 36, 82), Color::Rgb(46, 30, 64),
     Color::Rgb(36, 24, 52), Color::Rgb(140, 255, 100), Color::Rgb(80, 64, 88), Color::Rgb(58, 46, 64),
     Color::Rgb(104, 222, 80), Color::Rgb(40, 32, 48), Color::Rgb(22, 18, 30), Color::Rgb(14, 12, 20),
     Color::Rgb(118, 236, 90)},
};

// Share of the ground picture's height, from the top, where the ground begins: about 0.3 units
// above the battle lines on every map.
float GroundSurface(int map) {
    return map == ::art::kTallGroundMap ? 0.375f : 0.27f;
}

// A fixed generator per picture: the scenery looks the same every time and never touches the
// game's own random draws.
engine::Random Generator(int map, int layer) {
    return engine::Random(static_cast<uint64_t>(1009 * (map + 1) + 31 * layer));
}

// Shapes are painted three times, one picture width apart, so whatever crosses an edge comes back
// in on the other side and the picture tiles.
void Wrap(Canvas& c, const Path& p, Color color) {
    for (int k = -1; k <= 1; ++k) c.Fill(art::Moved(p, {static_cast<float>(k) * kWidth, 0}), color);
}
void WrapGlow(Canvas& c, Vec2 at, float r, Color color) {
    for (int k = -1; k <= 1; ++k) c.Glow({at.x + static_cast<float>(k) * kWidth, at.y}, r, color);
}

// A ridge across the whole width: `peaks` heights between `high` and `low` (rows from the top),
// filled down to `bottom`. The heights repeat every picture width and the outline runs two peaks
// past either edge before it is smoothed, so the ridge tiles without a seam. Rounded unless `sharp`.
Path Ridge(engine::Random& g, int peaks, float high, float low, float bottom, bool sharp) {
    std::vector<float> heights(static_cast<size_t>(peaks));
    for (float& h : heights) h = g.Range(high, low);
    auto at = [&](int i) { return heights[static_cast<size_t>(((i % peaks) + peaks) % peaks)]; };
    const float step = kWidth / static_cast<float>(peaks);
    Path p{{-3 * step, bottom + 50}};
    for (int i = -2; i <= peaks + 2; ++i) {
        const float x = step * static_cast<float>(i);
        p.push_back({x, at(i)});
        const float mid =
            sharp ? std::max(at(i), at(i + 1)) + step * 0.18f : std::min(at(i), at(i + 1)) - step * 0.1f;
        if (i < peaks + 2) p.push_back({x + step * 0.5f, mid});
    }
    p.push_back({step * static_cast<float>(peaks + 3), bottom + 50});
    return sharp ? p : art::Smooth(p, 2);
}

// A ridge lit from above: a light rim along its crest, its body darkening towards the foot.
void ShadedRidge(Canvas& c, engine::Random& g, int peaks, float high, float low, float bottom, bool sharp,
                 Color fill, Color shade) {
    const Path ridge = Ridge(g, peaks, high, low, bottom, sharp);
    c.Fill(ridge, fill);
    c.Crescent(ridge, {0, 14}, art::Lighter(fill, 0.18f));
    c.PushClip(ridge);
    constexpr int kBands = 6;  // a soft gradient of shade towards the foot
    for (int i = 0; i < kBands; ++i) {
        const float y = high + (bottom - high) * (0.35f + 0.1f * static_cast<float>(i));
        c.Fill(art::Rect(0, y, kWidth, bottom - y), art::WithAlpha(shade, 0.16f));
    }
    c.PopClip();
}

void Cloud(Canvas& c, Vec2 at, float r, Color color) {
    const Path puff = art::Smooth({{at.x - r * 2.4f, at.y + r * 0.6f},
                                   {at.x - r * 1.8f, at.y - r * 0.2f},
                                   {at.x - r * 0.9f, at.y - r * 0.5f},
                                   {at.x - r * 0.4f, at.y - r * 1.2f},
                                   {at.x + r * 0.6f, at.y - r * 1.1f},
                                   {at.x + r * 1.2f, at.y - r * 0.4f},
                                   {at.x + r * 2.2f, at.y - r * 0.2f},
                                   {at.x + r * 2.6f, at.y + r * 0.6f}},
                                  2);
    Wrap(c, puff, color);
    Wrap(c, art::Rect(at.x - r * 2.2f, at.y + r * 0.2f, r * 4.6f, r * 0.4f), color);
}

std::shared_ptr<engine::Texture> Sky(int map) {
    const MapLook& look = kLooks[map];
    Canvas c(kWidth, kSkyHeight, kScale, 0);
    c.texture()->FillVerticalGradient(look.skyTop, look.skyBottom);
    auto g = Generator(map, 0);
    if (map == 3) {
        for (int i = 0; i < 160; ++i) {  // stars, a few of them bright
            const Vec2 at{g.Range(0.f, kWidth), g.Range(0.f, kSkyHeight * 0.7f)};
            const float r = g.Range(1.2f, 3.2f);
            if (r > 2.8f) WrapGlow(c, at, r * 4, Color{1, 0.95f, 1, 0.5f});
            Wrap(c, art::Circle(at, r, 8), look.cloud);
        }
        WrapGlow(c, {560, 170}, 220, Color{look.sun.r, look.sun.g, look.sun.b, 0.35f});  // the green moon
        Wrap(c, art::Circle({560, 170}, 70, 48), look.sun);
        Wrap(c, art::Circle({530, 150}, 16, 16), Color::Rgb(170, 230, 150));
        Wrap(c, art::Circle({596, 196}, 11, 16), Color::Rgb(170, 230, 150));
        return c.texture();
    }
    if (map == 1) {  // a low sun behind haze bands
        WrapGlow(c, {1600, 520}, 420, Color{1, 0.9f, 0.6f, 0.55f});
        Wrap(c, art::Circle({1600, 520}, 120, 64), look.sun);
        for (int i = 0; i < 3; ++i)
            c.Fill(art::Rect(0, 560.f + 40 * i, kWidth, 14), Color{1, 0.8f, 0.6f, 0.35f});
    }
    if (map == 2)  // a pale aurora
        for (int i = 0; i < 3; ++i) {
            Path band;
            for (int k = 0; k <= 24; ++k) {
                const float x = kWidth * static_cast<float>(k) / 24;
                band.push_back({x, 120.f + 40 * i + 30 * std::sin(x / kWidth * 2 * 3.14159f * 3 + i)});
            }
            for (int k = 24; k >= 0; --k) {
                const float x = kWidth * static_cast<float>(k) / 24;
                band.push_back({x, 160.f + 40 * i + 30 * std::sin(x / kWidth * 2 * 3.14159f * 3 + i)});
            }
            c.Fill(band, Color{0.5f, 1, 0.85f, 0.12f});
        }
    for (int i = 0; i < 9; ++i)
        Cloud(c, {g.Range(0.f, kWidth), g.Range(90.f, kSkyHeight * 0.45f)}, g.Range(36.f, 62.f), look.cloud);
    return c.texture();
}

std::shared_ptr<engine::Texture> Back(int map) {
    const MapLook& look = kLooks[map];
    const float h = kBackHeight;
    Canvas c(kWidth, h, kScale, 0);
    auto g = Generator(map, 1);
    switch (map) {
        case 0: {  // junk mountains, girders sticking out, pylons with red lights
            ShadedRidge(c, g, 7, h * 0.25f, h * 0.55f, h, false, look.far, look.farShade);
            for (int i = 0; i < 6; ++i) {
                const float x = g.Range(0.f, kWidth), y = g.Range(h * 0.45f, h * 0.6f);
                Wrap(c, art::Rotated(art::Rect(x, y - 90, 14, 110), {x, y}, g.Range(-35.f, 35.f)),
                     look.farShade);
            }
            ShadedRidge(c, g, 11, h * 0.5f, h * 0.75f, h, false, look.mid, look.midShade);
            for (int i = 0; i < 4; ++i) {
                const float x = g.Range(0.f, kWidth);
                Wrap(c, art::Rect(x, h * 0.12f, 10, h * 0.8f), look.midShade);
                Wrap(c, art::Rect(x - 40, h * 0.2f, 90, 8), look.midShade);
                Wrap(c, art::Rect(x - 28, h * 0.3f, 66, 6), look.midShade);
                WrapGlow(c, {x + 5, h * 0.11f}, 22, Color{1, 0.3f, 0.2f, 0.6f});
                Wrap(c, art::Circle({x + 5, h * 0.11f}, 8), look.detail);
            }
            break;
        }
        case 1: {  // mesas with strata
            ShadedRidge(c, g, 5, h * 0.4f, h * 0.6f, h, true, look.far, look.farShade);
            for (int i = 0; i < 5; ++i) {
                const float x = g.Range(0.f, kWidth), w = g.Range(220.f, 420.f),
                            top = g.Range(h * 0.3f, h * 0.5f);
                const Path mesa{{x, h}, {x + 40, top}, {x + w - 40, top}, {x + w, h}};
                Wrap(c, mesa, look.mid);
                for (int k = 0; k < 3; ++k)
                    Wrap(c, art::Rect(x + 30 + 6.f * k, top + 40 + 50.f * k, w - 60 - 12.f * k, 12),
                         look.midShade);
                Wrap(c, art::Rect(x + 40, top, w - 80, 10), look.detail);
            }
            break;
        }
        case 2: {  // snowy peaks in two rows
            for (int row = 0; row < 2; ++row) {
                const Path ridge = Ridge(g, row == 0 ? 6 : 9, h * (row == 0 ? 0.12f : 0.4f),
                                         h * (row == 0 ? 0.45f : 0.7f), h, true);
                c.Fill(ridge, row == 0 ? look.far : look.mid);
                c.PushClip(ridge);
                const float capTo = h * (row == 0 ? 0.3f : 0.52f);
                c.Fill(art::Rect(0, 0, kWidth, capTo), look.detail);
                for (int band = 0; band < 4; ++band)  // the slopes darken towards the valley
                    c.Fill(art::Rect(0, capTo + (h - capTo) * 0.25f * static_cast<float>(band), kWidth, h),
                           Color{0, 0.05f, 0.25f, 0.06f});
                c.PopClip();
            }
            break;
        }
        default: {  // a ruined city with lit windows
            ShadedRidge(c, g, 9, h * 0.55f, h * 0.75f, h, false, look.far, look.farShade);
            for (int i = 0; i < 14; ++i) {
                const float x = g.Range(0.f, kWidth), w = g.Range(70.f, 150.f),
                            top = g.Range(h * 0.15f, h * 0.55f);
                Path tower{{x, h},           {x, top + 20}, {x + w * 0.3f, top}, {x + w * 0.6f, top + 14},
                           {x + w, top + 4}, {x + w, h}};
                Wrap(c, tower, look.mid);
                for (float wy = top + 30; wy < h - 30; wy += 38)
                    for (float wx = x + 14; wx < x + w - 22; wx += 30)
                        if (g.Range(0.f, 1.f) <
                            0.14f) {  // a few lit windows: life far away, not a light show
                            WrapGlow(c, {wx + 6, wy + 8}, 16, Color{0.5f, 1, 0.4f, 0.22f});
                            Wrap(c, art::Rect(wx, wy, 12, 16), Color{0.45f, 0.8f, 0.35f, 0.85f});
                        }
            }
            break;
        }
    }
    return c.texture();
}

std::shared_ptr<engine::Texture> Ground(int map) {
    const MapLook& look = kLooks[map];
    const float h = map == ::art::kTallGroundMap ? kTallGroundHeight : kGroundHeight;
    Canvas c(kWidth, h, kScale, 0);
    auto g = Generator(map, 2);
    const float top = GroundSurface(map) * h;
    // From the top band into the body, then a dark lip along the surface.
    auto tex = c.texture();
    SDL_Surface* surface = tex->surface();
    for (int y = static_cast<int>(top * kScale); y < tex->height(); ++y) {
        const float k = std::min(1.f, (static_cast<float>(y) / kScale - top) / (h * 0.3f));
        const Color row = Color::Lerp(look.groundTop, look.groundBody, k);
        const SDL_Color px = engine::ToSdlColor(row);
        auto* p = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < tex->width(); ++x, p += 4) {
            p[0] = px.r;
            p[1] = px.g;
            p[2] = px.b;
            p[3] = 255;
        }
    }
    tex->MarkDirty();
    c.Fill(art::Rect(0, top, kWidth, 5), look.groundLine);
    // Stripes of depth: a few long soft bands.
    for (int i = 0; i < 3; ++i)
        c.Fill(art::Rect(0, top + (h - top) * (0.3f + 0.2f * i), kWidth, 6), Color{0, 0, 0, 0.05f});
    for (int i = 0; i < 220; ++i) {  // pebbles, bolts, puddles or cracks; flatter further up
        const float y = g.Range(top + 16, h - 10);
        const float depth = (y - top) / (h - top);
        const float r = 3 + depth * 10;
        const float x = g.Range(0.f, kWidth);
        switch (map) {
            case 1:  // ripples in the sand
                Wrap(c, art::Ellipse({x, y}, r * 5, r * 0.35f, 16), look.groundDot);
                break;
            case 2:  // ice cracks and glints
                if (i % 3 == 0)
                    Wrap(c, art::Circle({x, y}, r * 0.35f, 8), Color::White());
                else
                    Wrap(c, art::Rotated(art::Rect(x, y, r * 4, 2 + depth * 2), {x, y}, g.Range(-25.f, 25.f)),
                         look.groundDot);
                break;
            case 3:  // toxic puddles that glow
                if (i % 5 == 0) {
                    WrapGlow(c, {x, y}, r * 4, Color{0.4f, 1, 0.3f, 0.25f});
                    Wrap(c, art::Ellipse({x, y}, r * 3, r * 0.6f, 20), look.groundDot);
                } else {
                    Wrap(c, art::Ellipse({x, y}, r * 1.4f, r * 0.5f, 12), look.groundLine);
                }
                break;
            default:  // pebbles and bolts
                Wrap(c, art::Ellipse({x, y}, r * 1.6f, r * 0.6f, 14), look.groundDot);
                if (i % 7 == 0)
                    Wrap(c, art::Star({x, y - r}, 3, r * 0.8f, r * 0.8f, 0), Color::Rgb(150, 150, 160));
                break;
        }
    }
    return tex;
}

std::shared_ptr<engine::Texture> Front(int map) {
    const MapLook& look = kLooks[map];
    const float h = kFrontHeight;
    Canvas c(kWidth, h, kScale, 0);
    auto g = Generator(map, 3);
    // Bumps rise from about 0.55 of the height (about 1.4 units above the screen's lower edge).
    const Path ridge = Ridge(g, 16, h * 0.4f, h * 0.56f, h, map == 2);
    c.Fill(ridge, look.front);
    Wrap(c, art::Rect(0, h * 0.56f, kWidth, h), look.front);
    c.PushClip(ridge);
    c.Fill(art::Rect(0, h * 0.7f, kWidth, h), look.frontShade);
    c.PopClip();
    for (int i = 0; i < 8; ++i) {
        const float x = g.Range(0.f, kWidth);
        switch (map) {
            case 1:  // cacti and rocks
                Wrap(c, art::RoundRect(x, h * 0.22f, 26, h * 0.45f, 12), look.frontDetail);
                Wrap(c, art::RoundRect(x - 34, h * 0.36f, 38, 16, 8), look.frontDetail);
                Wrap(c, art::RoundRect(x - 34, h * 0.26f, 16, 36, 8), look.frontDetail);
                Wrap(c, art::RoundRect(x + 20, h * 0.42f, 34, 14, 7), look.frontDetail);
                Wrap(c, art::RoundRect(x + 40, h * 0.32f, 14, 30, 7), look.frontDetail);
                break;
            case 2:  // ice shards
                Wrap(c, {{x, h * 0.62f}, {x + 22, h * 0.18f}, {x + 46, h * 0.62f}}, look.frontDetail);
                Wrap(c, {{x + 30, h * 0.62f}, {x + 50, h * 0.34f}, {x + 70, h * 0.62f}}, look.frontShade);
                break;
            case 3:  // barrels and glowing pools
                WrapGlow(c, {x, h * 0.64f}, 110, Color{0.4f, 1, 0.3f, 0.3f});
                Wrap(c, art::Ellipse({x, h * 0.64f}, 100, 16), look.frontDetail);
                Wrap(c, art::RoundRect(x + 120, h * 0.36f, 50, 70, 8), look.frontShade);
                Wrap(c, art::Rect(x + 120, h * 0.44f, 50, 8), look.frontDetail);
                break;
            default:  // tyres and a pipe
                Wrap(c, art::Circle({x, h * 0.46f}, 46, 32), look.frontDetail);
                Wrap(c, art::Circle({x, h * 0.46f}, 20, 24), look.front);
                Wrap(c, art::Rotated(art::Rect(x + 70, h * 0.38f, 160, 22), {x + 70, h * 0.38f}, -12),
                     look.frontShade);
                break;
        }
    }
    return c.texture();
}

// The renderer may bleed one row of the tile below into the top edge of a layer; clear rows at the
// bottom (always hidden behind the layer in front) keep that row invisible.
void ClearBottom(engine::Texture& t) {
    for (int y = t.height() - 2; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, Color::Clear());
}

std::shared_ptr<engine::Material> SceneryMaterial(const std::string& path) {
    const std::string name = path.substr(std::string(::art::kSceneryFolder).size());
    const auto under = name.find('_');
    if (under == std::string::npos || name.size() != under + 2) return nullptr;
    const int map = name[under + 1] - '1';
    if (map < 0 || map >= shape::kMaps) return nullptr;
    const std::string layer = name.substr(0, under);
    std::shared_ptr<engine::Texture> tex;
    if (layer == "Sky")
        tex = Sky(map);
    else if (layer == "Back")
        tex = Back(map);
    else if (layer == "Ground")
        tex = Ground(map);
    else if (layer == "Front")
        tex = Front(map);
    if (!tex) return nullptr;
    if (layer != "Sky") ClearBottom(*tex);  // the sky is the back-most layer and reaches off screen
    auto material = engine::Material::Create(path, tex);
    material->textureScale = {kRepeats, 1};
    return material;
}

// Registers the provider once per engine, when the engine first asks for it.
class SceneryArtRegistration final : public engine::Subsystem {
public:
    explicit SceneryArtRegistration(engine::Engine& e) : Subsystem(e) {
        e.Sys<engine::Resources>().RegisterMaterialProvider(::art::kSceneryFolder, SceneryMaterial);
    }
};

}  // namespace

float SceneryRepeats() {
    return kRepeats;
}

void RegisterSceneryArt(engine::Engine& e) {
    e.Sys<SceneryArtRegistration>();
}

}  // namespace content
