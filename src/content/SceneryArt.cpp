#include "content/SceneryArt.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Graphics.hpp"
#include "engine/Random.hpp"

namespace content {

namespace {

using engine::Color;
using engine::Texture;
using engine::Vec2;

constexpr const char* kFolder = "Backgraunds/";
constexpr int kWidth = 1280;  // pixels across the 23-unit layers
// Heights keep each layer's proportions (23 x 7.5, 6.2, 5.6 or 6.4, 4.7 units).
constexpr int kSkyHeight = 417, kBackHeight = 345, kGroundHeight = 312, kTallGroundHeight = 356,
              kFrontHeight = 262;
constexpr int kThirdMap = 2;  // its ground layer is drawn taller

// The colours of one map.
struct Look {
    Color skyTop, skyBottom, cloud;
    Color farHills, nearHills, detail;
    Color groundTop, groundBody, groundDot;
    Color front, frontDetail;
};
const Look kLooks[4] = {
    // scrapyard: grey junk piles under a pale blue sky
    {Color::Rgb(92, 146, 208), Color::Rgb(204, 222, 236), Color::Rgb(246, 248, 252, 220),
     Color::Rgb(140, 150, 170), Color::Rgb(102, 108, 124), Color::Rgb(210, 80, 60), Color::Rgb(150, 140, 124),
     Color::Rgb(112, 98, 84), Color::Rgb(86, 74, 64), Color::Rgb(46, 48, 58), Color::Rgb(96, 100, 112)},
    // desert: mesas in an orange evening
    {Color::Rgb(236, 150, 82), Color::Rgb(255, 226, 160), Color::Rgb(255, 240, 200, 200),
     Color::Rgb(206, 130, 84), Color::Rgb(170, 96, 62), Color::Rgb(255, 248, 200), Color::Rgb(236, 200, 132),
     Color::Rgb(218, 176, 104), Color::Rgb(184, 140, 80), Color::Rgb(104, 66, 42), Color::Rgb(72, 122, 62)},
    // ice: white peaks and snow
    {Color::Rgb(128, 186, 236), Color::Rgb(226, 240, 250), Color::Rgb(255, 255, 255, 210),
     Color::Rgb(178, 206, 236), Color::Rgb(132, 170, 214), Color::Rgb(250, 252, 255),
     Color::Rgb(208, 228, 246), Color::Rgb(236, 244, 252), Color::Rgb(190, 212, 236),
     Color::Rgb(94, 150, 204), Color::Rgb(196, 232, 255)},
    // toxic wasteland: ruins under a violet night
    {Color::Rgb(30, 16, 52), Color::Rgb(120, 52, 110), Color::Rgb(255, 240, 255, 230), Color::Rgb(70, 44, 92),
     Color::Rgb(48, 32, 66), Color::Rgb(130, 255, 96), Color::Rgb(76, 62, 84), Color::Rgb(56, 46, 62),
     Color::Rgb(110, 230, 84), Color::Rgb(24, 20, 32), Color::Rgb(110, 230, 84)},
};

// Share of the ground picture's height, from the top, where the ground begins: about 0.3 units
// above the battle lines on every map.
float GroundSurface(int map) {
    return map == kThirdMap ? 0.375f : 0.27f;
}

// A fixed generator per picture: the scenery looks the same every time, with any standard library,
// and never touches the game's own random draws.
engine::Random Generator(int map, int layer) {
    return engine::Random(static_cast<uint64_t>(1009 * (map + 1) + 31 * layer));
}

float Uniform(engine::Random& g, float a, float b) {
    return g.Range(a, b);
}

// Shapes drawn three times, one texture width apart, so whatever crosses an edge comes back in
// on the other side and the picture tiles.
void WrapEllipse(Texture& t, float cx, float cy, float rx, float ry, Color c) {
    for (int k = -1; k <= 1; ++k) t.FillEllipse(cx + k * t.width(), cy, rx, ry, c);
}
void WrapRect(Texture& t, float x, float y, float w, float h, Color c) {
    for (int k = -1; k <= 1; ++k)
        t.FillRect(static_cast<int>(x) + k * t.width(), static_cast<int>(y), static_cast<int>(w),
                   static_cast<int>(h), c);
}
void WrapPolygon(Texture& t, std::vector<Vec2> points, Color c) {
    for (int k = -1; k <= 1; ++k) {
        std::vector<Vec2> moved = points;
        for (Vec2& p : moved) p.x += static_cast<float>(k * t.width());
        t.FillPolygon(moved, c);
    }
}

// A ridge across the whole width: `peaks` points between `low` and `high` (rows from the top),
// the last equal to the first so the ridge tiles, filled down to the bottom edge. Returns the
// outline from left to right.
std::vector<Vec2> Ridge(Texture& t, engine::Random& g, int peaks, float low, float high, Color c,
                        bool sharp) {
    std::vector<float> heights(static_cast<size_t>(peaks));
    for (float& h : heights) h = Uniform(g, high, low);
    const float step = static_cast<float>(t.width()) / static_cast<float>(peaks);
    std::vector<Vec2> outline;
    for (int i = 0; i <= peaks; ++i) {
        const float x = step * static_cast<float>(i);
        const float h = heights[static_cast<size_t>(i % peaks)];
        outline.push_back({x, h});
        if (!sharp && i < peaks) {
            // Rounded piles: a shoulder halfway to the next point.
            const float next = heights[static_cast<size_t>((i + 1) % peaks)];
            outline.push_back({x + step * 0.5f, std::min(h, next) - step * 0.12f});
        }
    }
    std::vector<Vec2> pts{{0, static_cast<float>(t.height())}};
    pts.insert(pts.end(), outline.begin(), outline.end());
    pts.push_back({static_cast<float>(t.width()), static_cast<float>(t.height())});
    t.FillPolygon(pts, c);
    return outline;
}

// Snow on every peak of a sharp ridge: the top quarter of both slopes.
void SnowCaps(Texture& t, const std::vector<Vec2>& outline, Color c) {
    const size_t n = outline.size() - 1;  // the last point repeats the first
    for (size_t i = 0; i < n; ++i) {
        const Vec2 peak = outline[i];
        const Vec2 right = outline[i + 1];
        const Vec2 left =
            i > 0 ? outline[i - 1] : Vec2{outline[n - 1].x - static_cast<float>(t.width()), outline[n - 1].y};
        if (peak.y > left.y || peak.y > right.y) continue;  // a valley, not a peak
        WrapPolygon(t, {peak, peak + (right - peak) * 0.25f, peak + (left - peak) * 0.25f}, c);
    }
}

// The renderer may bleed one row of the tile below into the top edge of a layer; clear rows
// at the bottom (always hidden behind the layer in front) keep that row invisible.
void ClearBottom(Texture& t) {
    for (int y = t.height() - 2; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, Color::Clear());
}

std::shared_ptr<Texture> Sky(int map) {
    const Look& look = kLooks[map];
    auto t = Texture::Create(kWidth, kSkyHeight);
    t->FillVerticalGradient(look.skyTop, look.skyBottom);
    auto g = Generator(map, 0);
    if (map == 1) WrapEllipse(*t, 900, 250, 70, 70, Color::Rgb(255, 244, 190));  // low sun
    if (map == 3) {
        for (int i = 0; i < 90; ++i)  // stars
            t->FillCircle(Uniform(g, 0, kWidth), Uniform(g, 0, kSkyHeight * 0.6f), Uniform(g, 0.8f, 2.2f),
                          look.cloud);
        WrapEllipse(*t, 300, 90, 34, 34, Color::Rgb(220, 255, 200));  // green moon
        return t;
    }
    for (int i = 0; i < 7; ++i) {  // clouds of three puffs
        const float x = Uniform(g, 0, kWidth), y = Uniform(g, 40, kSkyHeight * 0.45f);
        const float r = Uniform(g, 22, 40);
        WrapEllipse(*t, x, y, r * 2.2f, r * 0.8f, look.cloud);
        WrapEllipse(*t, x - r, y - r * 0.3f, r, r * 0.8f, look.cloud);
        WrapEllipse(*t, x + r * 0.8f, y - r * 0.5f, r * 1.1f, r * 0.9f, look.cloud);
    }
    return t;
}

std::shared_ptr<Texture> Back(int map) {
    const Look& look = kLooks[map];
    auto t = Texture::Create(kWidth, kBackHeight);
    auto g = Generator(map, 1);
    const float h = kBackHeight;
    const bool sharp = map == 1 || map == 2;
    if (map == 3) {
        // Ruined towers with lit windows.
        Ridge(*t, g, 9, h * 0.75f, h * 0.6f, look.farHills, false);
        for (int i = 0; i < 11; ++i) {
            const float x = Uniform(g, 0, kWidth), w = Uniform(g, 40, 90),
                        top = Uniform(g, h * 0.25f, h * 0.6f);
            WrapRect(*t, x, top, w, h - top, look.nearHills);
            for (float wy = top + 12; wy < h - 20; wy += 26)
                for (float wx = x + 8; wx < x + w - 12; wx += 20)
                    if (Uniform(g, 0, 1) < 0.35f) WrapRect(*t, wx, wy, 8, 10, look.detail);
        }
        return t;
    }
    const std::vector<Vec2> far = Ridge(*t, g, map == 1 ? 5 : 8, h * 0.7f, h * 0.3f, look.farHills, sharp);
    if (map == 2) SnowCaps(*t, far, look.detail);
    if (map == 1) {
        // Flat-topped mesas.
        for (int i = 0; i < 4; ++i) {
            const float x = Uniform(g, 0, kWidth), w = Uniform(g, 120, 220),
                        top = Uniform(g, h * 0.4f, h * 0.6f);
            WrapPolygon(*t, {{x, h}, {x + 20, top}, {x + w - 20, top}, {x + w, h}}, look.nearHills);
        }
    } else {
        Ridge(*t, g, 11, h * 0.85f, h * 0.55f, look.nearHills, sharp);
    }
    if (map == 0) {
        // Pylons with a red light.
        for (int i = 0; i < 3; ++i) {
            const float x = Uniform(g, 0, kWidth);
            WrapRect(*t, x, h * 0.25f, 6, h * 0.6f, look.nearHills);
            WrapRect(*t, x - 18, h * 0.3f, 42, 5, look.nearHills);
            WrapEllipse(*t, x + 3, h * 0.24f, 5, 5, look.detail);
        }
    }
    return t;
}

std::shared_ptr<Texture> Ground(int map) {
    const Look& look = kLooks[map];
    const int height = map == kThirdMap ? kTallGroundHeight : kGroundHeight;
    auto t = Texture::Create(kWidth, height);
    auto g = Generator(map, 2);
    const float top = GroundSurface(map) * static_cast<float>(height);
    const float h = static_cast<float>(height);
    // Fading from the top band into the body.
    for (int y = static_cast<int>(top); y < height; ++y) {
        const float k = std::min(1.f, (static_cast<float>(y) - top) / (h * 0.25f));
        t->FillRect(0, y, kWidth, 1, Color::Lerp(look.groundTop, look.groundBody, k));
    }
    t->FillRect(0, static_cast<int>(top), kWidth, 3, Color::Lerp(look.groundTop, Color::Black(), 0.25f));
    for (int i = 0; i < 160; ++i) {  // pebbles, puddles or bolts; flatter further up (perspective)
        const float y = Uniform(g, top + 10, h - 4);
        const float depth = (y - top) / (h - top);
        const float r = 2 + depth * 6;
        WrapEllipse(*t, Uniform(g, 0, kWidth), y, r * (map == 3 ? 3.f : 1.6f), r * 0.6f, look.groundDot);
    }
    return t;
}

std::shared_ptr<Texture> Front(int map) {
    const Look& look = kLooks[map];
    auto t = Texture::Create(kWidth, kFrontHeight);
    auto g = Generator(map, 3);
    const float h = kFrontHeight;
    // Bumps rise from about 0.55 of the height (about 1.4 units above the screen's lower edge).
    Ridge(*t, g, 14, h * 0.56f, h * 0.38f, look.front, map == 2);
    t->FillRect(0, static_cast<int>(h * 0.56f), kWidth, kFrontHeight, look.front);
    for (int i = 0; i < 6; ++i) {
        const float x = Uniform(g, 0, kWidth);
        switch (map) {
            case 1:  // cacti
                WrapRect(*t, x, h * 0.28f, 14, h * 0.4f, look.frontDetail);
                WrapRect(*t, x - 16, h * 0.36f, 16, 9, look.frontDetail);
                WrapRect(*t, x - 16, h * 0.3f, 9, 18, look.frontDetail);
                break;
            case 2:  // ice shards
                WrapPolygon(*t, {{x, h * 0.6f}, {x + 14, h * 0.25f}, {x + 28, h * 0.6f}}, look.frontDetail);
                break;
            case 3:  // glowing pools
                WrapEllipse(*t, x, h * 0.62f, 60, 9, look.frontDetail);
                break;
            default:  // tyres
                WrapEllipse(*t, x, h * 0.48f, 26, 26, look.frontDetail);
                WrapEllipse(*t, x, h * 0.48f, 11, 11, look.front);
                break;
        }
    }
    return t;
}

std::shared_ptr<engine::Material> SceneryMaterial(const std::string& path) {
    const std::string name = path.substr(std::string(kFolder).size());
    const auto under = name.find('_');
    if (under == std::string::npos || name.size() != under + 2) return nullptr;
    const int map = name[under + 1] - '1';
    if (map < 0 || map > 3) return nullptr;
    const std::string layer = name.substr(0, under);
    std::shared_ptr<Texture> tex;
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
    return engine::Material::Create(path, tex);
}

// Registers the provider once per engine, when the engine first asks for it.
class SceneryArtRegistration final : public engine::Subsystem {
public:
    explicit SceneryArtRegistration(engine::Engine& e) : Subsystem(e) {
        e.Sys<engine::Resources>().RegisterMaterialProvider(kFolder, SceneryMaterial);
    }
};

}  // namespace

void RegisterSceneryArt(engine::Engine& e) {
    e.Sys<SceneryArtRegistration>();
}

}  // namespace content
