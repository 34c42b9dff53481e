#include "content/HubArt.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Graphics.hpp"

namespace content {

namespace {

using engine::Color;
using engine::Sprite;
using engine::Texture;
using engine::Vec2;

constexpr const char* kPrefix = "Hub/";
constexpr float kPi = engine::Mathf::Pi;
constexpr int kStagesPerRegion = 5;
constexpr int kRegions = 4;

const Color kInk = Color::Rgb(20, 22, 30);
const Color kWhite = Color::Rgb(250, 250, 246);
const Color kGold = Color::Rgb(250, 204, 60);
const Color kDinoSkin = Color::Rgb(84, 172, 84);
const Color kDinoDark = Color::Rgb(58, 130, 62);
const Color kDinoBelly = Color::Rgb(186, 220, 132);
const Color kMetal = Color::Rgb(150, 158, 176);
const Color kEyeGlow = Color::Rgb(255, 80, 60);

Color Shade(Color c, float f) {
    return {std::clamp(c.r * f, 0.f, 1.f), std::clamp(c.g * f, 0.f, 1.f), std::clamp(c.b * f, 0.f, 1.f), c.a};
}

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// A fixed generator per picture: the art looks the same every time and never touches the game's own
// random draws.
std::minstd_rand Generator(unsigned seed) {
    return std::minstd_rand(seed);
}

float Uniform(std::minstd_rand& g, float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(g);
}

// A regular star or gear outline: `points` tips at radius `outer`, dips at `inner`.
std::vector<Vec2> StarPoints(Vec2 c, int points, float outer, float inner, float turn = -kPi / 2) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = turn + static_cast<float>(i) * kPi / static_cast<float>(points);
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

// ------------------------------------------------------------------ the map

// Four regions west to east, the way the battles go: scrapyard, desert, ice, toxic wasteland.
struct RegionLook {
    Color ground, groundDark, feature, featureLight, accent;
};
const RegionLook kRegionLooks[kRegions] = {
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
    for (int i = 0; i < kMapPoints; ++i) {
        const float u = 0.045f + 0.0455f * static_cast<float>(i);
        const float v = 0.5f + 0.29f * std::sin(static_cast<float>(i) * 1.25f);
        out[static_cast<size_t>(i)] = {u, v};
    }
    return out;
}

// Pixel position of a map point on the map texture (y down).
Vec2 MapPixel(Vec2 uv) {
    return {uv.x * kMapWidth, (1 - uv.y) * kMapHeight};
}

// The x (pixels) where region r ends: half-way between its last stage and the next region's first.
float RegionEnd(int r) {
    if (r >= kRegions - 1) return kMapWidth;
    const auto& pts = MapPointPositions();
    const int last = (r + 1) * kStagesPerRegion - 1;
    return (pts[static_cast<size_t>(last)].x + pts[static_cast<size_t>(last + 1)].x) / 2 * kMapWidth;
}

void DrawScrapyard(Texture& t, float x0, float x1, const RegionLook& look) {
    auto g = Generator(11);
    for (int i = 0; i < 9; ++i) {  // junk piles
        const float cx = Uniform(g, x0 + 20, x1 - 20), base = Uniform(g, 80, kMapHeight - 20);
        const float w = Uniform(g, 40, 80), h = Uniform(g, 26, 50);
        t.FillPolygon(
            {{cx - w, base}, {cx - w * 0.4f, base - h}, {cx + w * 0.2f, base - h * 0.8f}, {cx + w, base}},
            i % 2 ? look.feature : Shade(look.feature, 0.8f));
        t.FillRect(static_cast<int>(cx - w * 0.3f), static_cast<int>(base - h * 0.6f), 18, 8, look.accent);
    }
    for (int i = 0; i < 6; ++i) {  // tyres
        const float cx = Uniform(g, x0 + 20, x1 - 20), cy = Uniform(g, 40, kMapHeight - 40);
        t.FillCircle(cx, cy, 14, kInk);
        t.FillCircle(cx, cy, 6, look.ground);
    }
    t.FillRect(static_cast<int>(x0 + 40), 40, 8, 110, Shade(look.feature, 0.6f));  // a crane
    t.FillRect(static_cast<int>(x0 + 40), 40, 90, 8, Shade(look.feature, 0.6f));
    t.DrawLine({x0 + 126, 48}, {x0 + 126, 100}, 3, kInk);
}

void DrawDesert(Texture& t, float x0, float x1, const RegionLook& look) {
    auto g = Generator(23);
    for (int i = 0; i < 5; ++i) {  // mesas
        const float cx = Uniform(g, x0 + 40, x1 - 40), base = Uniform(g, 90, kMapHeight - 30);
        const float w = Uniform(g, 40, 70), h = Uniform(g, 30, 56);
        t.FillPolygon({{cx - w, base}, {cx - w * 0.6f, base - h}, {cx + w * 0.6f, base - h}, {cx + w, base}},
                      look.feature);
        t.FillRect(static_cast<int>(cx - w * 0.6f), static_cast<int>(base - h), static_cast<int>(w * 1.2f), 8,
                   look.featureLight);
    }
    for (int i = 0; i < 7; ++i) {  // cacti
        const float cx = Uniform(g, x0 + 20, x1 - 20), base = Uniform(g, 60, kMapHeight - 20);
        t.FillRect(static_cast<int>(cx), static_cast<int>(base - 34), 8, 34, look.accent);
        t.FillRect(static_cast<int>(cx - 8), static_cast<int>(base - 24), 8, 6, look.accent);
        t.FillRect(static_cast<int>(cx - 8), static_cast<int>(base - 32), 5, 10, look.accent);
        t.FillRect(static_cast<int>(cx + 8), static_cast<int>(base - 18), 8, 6, look.accent);
    }
}

void DrawIce(Texture& t, float x0, float x1, const RegionLook& look) {
    auto g = Generator(37);
    for (int i = 0; i < 7; ++i) {  // peaks with snow caps
        const float cx = Uniform(g, x0 + 30, x1 - 30), base = Uniform(g, 90, kMapHeight - 30);
        const float w = Uniform(g, 34, 60), h = Uniform(g, 50, 80);
        t.FillPolygon({{cx - w, base}, {cx, base - h}, {cx + w, base}}, look.feature);
        t.FillPolygon(
            {{cx - w * 0.35f, base - h * 0.65f}, {cx, base - h}, {cx + w * 0.35f, base - h * 0.65f}},
            look.featureLight);
    }
    for (int i = 0; i < 6; ++i) {  // cracks in the ice
        const float cx = Uniform(g, x0 + 20, x1 - 20), cy = Uniform(g, 30, kMapHeight - 30);
        t.DrawLine({cx, cy}, {cx + Uniform(g, -30, 30), cy + Uniform(g, 10, 26)}, 2, look.accent);
    }
}

void DrawWasteland(Texture& t, float x0, float x1, const RegionLook& look) {
    auto g = Generator(41);
    for (int i = 0; i < 6; ++i) {  // toxic pools
        const float cx = Uniform(g, x0 + 30, x1 - 30), cy = Uniform(g, 40, kMapHeight - 40);
        t.FillEllipse(cx, cy, Uniform(g, 22, 40), Uniform(g, 10, 16), WithAlpha(look.accent, 0.85f));
    }
    for (int i = 0; i < 6; ++i) {  // ruins
        const float cx = Uniform(g, x0 + 20, x1 - 50), base = Uniform(g, 80, kMapHeight - 20);
        const int w = static_cast<int>(Uniform(g, 24, 40)), h = static_cast<int>(Uniform(g, 30, 70));
        t.FillRect(static_cast<int>(cx), static_cast<int>(base) - h, w, h, look.feature);
        for (int y = static_cast<int>(base) - h + 8; y < static_cast<int>(base) - 8; y += 14)
            t.FillRect(static_cast<int>(cx) + 6, y, 6, 6, WithAlpha(look.accent, 0.7f));
    }
}

std::shared_ptr<Texture> MapTexture() {
    auto t = Texture::Create(static_cast<int>(kMapWidth), static_cast<int>(kMapHeight));
    using Draw = void (*)(Texture&, float, float, const RegionLook&);
    const Draw draws[kRegions] = {DrawScrapyard, DrawDesert, DrawIce, DrawWasteland};
    float x0 = 0;
    for (int r = 0; r < kRegions; ++r) {
        const float x1 = RegionEnd(r);
        const RegionLook& look = kRegionLooks[r];
        t->FillRect(static_cast<int>(x0), 0, static_cast<int>(std::ceil(x1 - x0)),
                    static_cast<int>(kMapHeight), look.ground);
        for (int y = 24; y < kMapHeight; y += 48)  // faint furrows
            t->FillRect(static_cast<int>(x0), y, static_cast<int>(std::ceil(x1 - x0)), 3, look.groundDark);
        draws[r](*t, x0, x1, look);
        x0 = x1;
    }
    // Soft seams between the regions.
    for (int r = 0; r < kRegions - 1; ++r) {
        const float x = RegionEnd(r);
        for (int k = 0; k < 6; ++k)
            t->FillRect(static_cast<int>(x) - 3 - k * 4, 0, 4, static_cast<int>(kMapHeight),
                        WithAlpha(kRegionLooks[r + 1].ground, 0.5f - 0.08f * static_cast<float>(k)));
    }
    // The road through the stages, dashed.
    const auto& pts = MapPointPositions();
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 a = MapPixel(pts[i]), b = MapPixel(pts[i + 1]);
        const Vec2 d = b - a;
        const float len = d.Length();
        for (float s = 0; s < len; s += 26) {
            const float e = std::min(s + 15, len);
            t->DrawLine(a + d * (s / len), a + d * (e / len), 8, Color::Rgb(80, 60, 40, 200));
            t->DrawLine(a + d * (s / len), a + d * (e / len), 4, Color::Rgb(250, 240, 210, 230));
        }
    }
    // A frame.
    const Color frame = Color::Rgb(60, 46, 34);
    t->FillRect(0, 0, static_cast<int>(kMapWidth), 8, frame);
    t->FillRect(0, static_cast<int>(kMapHeight) - 8, static_cast<int>(kMapWidth), 8, frame);
    t->FillRect(0, 0, 8, static_cast<int>(kMapHeight), frame);
    t->FillRect(static_cast<int>(kMapWidth) - 8, 0, 8, static_cast<int>(kMapHeight), frame);
    return t;
}

// ------------------------------------------------------------------ points, marks, icons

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
    t->FillPolygon(StarPoints({40, 41}, 5, 26, 11), kGold);
    return t;
}

std::shared_ptr<Texture> DonePointTexture() {
    auto t = Texture::Create(64, 64);
    t->FillCircle(32, 32, 28, Color::Rgb(24, 70, 34));
    t->FillCircle(32, 32, 23, Color::Rgb(74, 196, 96));
    t->DrawLine({20, 33}, {29, 42}, 7, kWhite);
    t->DrawLine({29, 42}, {45, 22}, 7, kWhite);
    return t;
}

// A map pin; its tip is the bottom centre of the picture.
std::shared_ptr<Texture> MarkerTexture() {
    auto t = Texture::Create(72, 100);
    const Color orange = Color::Rgb(240, 120, 40);
    t->FillPolygon({{12, 42}, {60, 42}, {36, 96}}, orange);
    t->FillCircle(36, 34, 28, orange);
    t->FillCircle(36, 34, 13, kWhite);
    t->FillCircle(36, 34, 7, kDinoSkin);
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
    t->FillPolygon(StarPoints({48, 48}, 8, 40, 30, 0), Color::Rgb(210, 216, 228));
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

std::shared_ptr<Texture> LockTexture() {
    auto t = Texture::Create(96, 96);
    const Color steel = Color::Rgb(170, 176, 190);
    for (int a = 0; a <= 180; a += 10) {  // the shackle, as a chain of short strokes
        const float r0 = static_cast<float>(a) * kPi / 180, r1 = static_cast<float>(a + 10) * kPi / 180;
        t->DrawLine({48 + 22 * std::cos(r0), 44 - 22 * std::sin(r0)},
                    {48 + 22 * std::cos(std::min(r1, kPi)), 44 - 22 * std::sin(std::min(r1, kPi))}, 10,
                    steel);
    }
    t->FillRect(20, 44, 56, 42, kGold);
    t->FillCircle(48, 60, 7, kInk);
    t->FillRect(45, 62, 6, 14, kInk);
    t->Outline(kInk, 3);
    return t;
}

std::shared_ptr<Texture> CloseTexture() {
    auto t = Texture::Create(64, 64);
    t->FillCircle(32, 32, 28, Color::Rgb(190, 60, 56));
    t->DrawLine({21, 21}, {43, 43}, 8, kWhite);
    t->DrawLine({43, 21}, {21, 43}, 8, kWhite);
    t->Outline(kInk, 2);
    return t;
}

// "Watch an ad": a screen with a play sign.
std::shared_ptr<Texture> AdTexture() {
    auto t = Texture::Create(64, 64);
    t->FillRect(6, 12, 52, 40, kWhite);
    t->FillPolygon({{25, 21}, {25, 43}, {43, 32}}, Color::Rgb(214, 96, 40));
    t->Outline(kInk, 2);
    return t;
}

// ------------------------------------------------------------------ the box and the minigame

void ChestBody(Texture& t, Color wood) {
    t.FillRect(30, 120, 240, 120, wood);
    t.FillRect(30, 120, 240, 16, Shade(wood, 0.75f));
    for (int x : {64, 214}) t.FillRect(x, 120, 22, 120, kGold);  // bands
    t.FillRect(30, 226, 240, 14, Shade(wood, 0.7f));
}

std::shared_ptr<Texture> BoxClosedTexture() {
    auto t = Texture::Create(300, 260);
    const Color wood = Color::Rgb(150, 84, 40);
    ChestBody(*t, wood);
    t->FillEllipse(150, 120, 120, 64, Shade(wood, 1.15f));  // the lid
    t->FillRect(30, 112, 240, 18, kGold);
    for (int x : {64, 214}) t->FillRect(x, 60, 22, 60, kGold);
    t->FillRect(130, 112, 40, 50, kGold);  // the lock
    t->FillCircle(150, 132, 7, kInk);
    t->FillRect(147, 134, 6, 16, kInk);
    t->Outline(kInk, 4);
    return t;
}

std::shared_ptr<Texture> BoxOpenTexture() {
    auto t = Texture::Create(300, 260);
    const Color wood = Color::Rgb(150, 84, 40);
    // Light pouring out of the open chest.
    const Color light = Color::Rgb(255, 244, 170);
    t->FillPolygon({{60, 124}, {20, 0}, {110, 0}}, WithAlpha(light, 0.6f));
    t->FillPolygon({{150, 124}, {120, 0}, {180, 0}}, WithAlpha(light, 0.75f));
    t->FillPolygon({{240, 124}, {190, 0}, {280, 0}}, WithAlpha(light, 0.6f));
    t->FillPolygon({{36, 40}, {264, 40}, {270, 100}, {30, 100}}, Shade(wood, 0.8f));  // lid, thrown back
    t->FillRect(30, 92, 240, 12, kGold);
    t->FillEllipse(150, 124, 118, 18, Color::Rgb(255, 236, 150));  // the glowing inside
    ChestBody(*t, wood);
    t->FillRect(130, 120, 40, 40, kGold);
    t->Outline(kInk, 4);
    return t;
}

// The pointer of an unlock bar: a triangle over a stem, pointing down at the bar.
std::shared_ptr<Texture> ArrowTexture() {
    auto t = Texture::Create(24, 56);
    t->FillPolygon({{1, 2}, {23, 2}, {12, 20}}, Color::Rgb(255, 236, 120));
    t->FillRect(10, 18, 4, 38, Color::Rgb(255, 236, 120));
    t->Outline(kInk, 1);
    return t;
}

// ------------------------------------------------------------------ the intro

constexpr int kIntroW = 620, kIntroH = 400;

// The cybernetic dinosaur, facing right; (x, y) is the middle of its body, `s` its scale.
void DrawDino(Texture& t, float x, float y, float s) {
    auto P = [&](float dx, float dy) { return Vec2{x + dx * s, y + dy * s}; };
    t.FillPolygon({P(-40, -10), P(-150, 20), P(-40, 22)}, kDinoSkin);  // tail
    t.FillEllipse(x, y, 70 * s, 44 * s, kDinoSkin);                    // body
    t.FillEllipse(x + 14 * s, y + 14 * s, 44 * s, 24 * s, kDinoBelly);
    t.FillRect(static_cast<int>(x - 30 * s), static_cast<int>(y + 30 * s), static_cast<int>(22 * s),
               static_cast<int>(46 * s), kDinoDark);  // legs
    t.FillRect(static_cast<int>(x + 16 * s), static_cast<int>(y + 30 * s), static_cast<int>(22 * s),
               static_cast<int>(46 * s), kDinoSkin);
    t.FillPolygon({P(40, -30), P(60, -70), P(80, -62), P(66, -20)}, kDinoSkin);    // neck
    t.FillEllipse(x + 88 * s, y - 78 * s, 40 * s, 24 * s, kDinoSkin);              // head
    t.FillPolygon({P(96, -66), P(132, -66), P(126, -52), P(92, -56)}, kDinoDark);  // jaw
    for (int i = 0; i < 4; ++i)                                                    // teeth
        t.FillPolygon({P(100 + i * 8.f, -66), P(106 + i * 8.f, -66), P(103 + i * 8.f, -60)}, kWhite);
    t.FillEllipse(x + 80 * s, y - 92 * s, 34 * s, 12 * s, kMetal);  // helmet plate
    t.FillCircle(x + 98 * s, y - 82 * s, 5 * s, kEyeGlow);          // eye
    t.FillRect(static_cast<int>(x + 40 * s), static_cast<int>(y - 6 * s), static_cast<int>(26 * s),
               static_cast<int>(10 * s), kMetal);  // arm cannon
    t.FillRect(static_cast<int>(x + 64 * s), static_cast<int>(y - 4 * s), static_cast<int>(16 * s),
               static_cast<int>(6 * s), Shade(kMetal, 0.7f));
}

// A robot of the invaders; (x, y) its feet, `s` its scale.
void DrawRobot(Texture& t, float x, float y, float s, Color body) {
    auto R = [&](float dx, float dy, float w, float h, Color c) {
        t.FillRect(static_cast<int>(x + dx * s), static_cast<int>(y + dy * s), static_cast<int>(w * s),
                   static_cast<int>(h * s), c);
    };
    R(-16, -30, 10, 30, Shade(body, 0.6f));  // legs
    R(6, -30, 10, 30, Shade(body, 0.6f));
    R(-24, -86, 48, 58, body);  // body
    R(-14, -74, 28, 18, Shade(body, 0.7f));
    R(-18, -118, 36, 30, Shade(body, 1.2f));  // head
    R(-12, -108, 8, 8, kEyeGlow);
    R(4, -108, 8, 8, kEyeGlow);
    R(-2, -134, 4, 16, kMetal);  // antenna
    t.FillCircle(x, y - 136 * s, 4 * s, kEyeGlow);
    R(24, -80, 26, 8, kMetal);  // gun arm
}

std::shared_ptr<Texture> IntroDinosaur() {
    auto t = Texture::Create(kIntroW, kIntroH);
    t->FillVerticalGradient(Color::Rgb(20, 36, 70), Color::Rgb(54, 90, 130));
    for (int i = 0; i < 6; ++i) {  // the lab: screens and pipes
        t->FillRect(30 + i * 100, 40, 70, 46, Color::Rgb(30, 60, 90));
        t->FillRect(36 + i * 100, 46, 58, 34, Color::Rgb(80, 200, 220, 180));
    }
    t->FillRect(0, 320, kIntroW, 80, Color::Rgb(40, 46, 60));
    t->FillEllipse(300, 320, 200, 20, Color::Rgb(90, 220, 240, 120));  // the pod's light
    DrawDino(*t, 280, 240, 1.2f);
    for (int i = 0; i < 5; ++i)  // sparks of the waking
        t->FillPolygon(StarPoints({420.f + i * 30, 110.f + (i % 2) * 40}, 4, 12, 4),
                       Color::Rgb(255, 240, 120));
    t->Outline(kInk, 2);
    return t;
}

std::shared_ptr<Texture> IntroRobots() {
    auto t = Texture::Create(kIntroW, kIntroH);
    t->FillVerticalGradient(Color::Rgb(120, 30, 30), Color::Rgb(230, 120, 60));
    t->FillPolygon(
        {{0, 330}, {120, 250}, {240, 300}, {380, 230}, {520, 290}, {620, 250}, {620, 400}, {0, 400}},
        Color::Rgb(70, 30, 36));
    t->FillRect(0, 350, kIntroW, 50, Color::Rgb(50, 24, 28));
    const Color bodies[] = {Color::Rgb(120, 126, 140), Color::Rgb(150, 110, 90), Color::Rgb(110, 120, 150)};
    for (int i = 0; i < 7; ++i)
        DrawRobot(*t, 60.f + i * 82, 360.f - (i % 2) * 14, 1.0f + 0.1f * static_cast<float>(i % 3),
                  bodies[i % 3]);
    t->Outline(kInk, 2);
    return t;
}

std::shared_ptr<Texture> IntroScrapyard() {
    auto t = Texture::Create(kIntroW, kIntroH);
    t->FillVerticalGradient(Color::Rgb(92, 146, 208), Color::Rgb(204, 222, 236));
    auto g = Generator(57);
    for (int i = 0; i < 8; ++i) {  // piles of junk
        const float cx = 40.f + i * 80, w = Uniform(g, 60, 100), h = Uniform(g, 80, 150);
        t->FillPolygon(
            {{cx - w, 360}, {cx - w * 0.3f, 360 - h}, {cx + w * 0.4f, 360 - h * 0.8f}, {cx + w, 360}},
            i % 2 ? Color::Rgb(120, 126, 140) : Color::Rgb(96, 100, 112));
        t->FillRect(static_cast<int>(cx - 20), static_cast<int>(360 - h * 0.5f), 30, 12,
                    Color::Rgb(210, 80, 60));
    }
    for (int i = 0; i < 5; ++i) {  // tyres
        t->FillCircle(70.f + i * 120, 350, 26, kInk);
        t->FillCircle(70.f + i * 120, 350, 10, Color::Rgb(96, 100, 112));
    }
    t->FillRect(0, 360, kIntroW, 40, Color::Rgb(112, 98, 84));
    DrawDino(*t, 330, 282, 0.7f);
    t->Outline(kInk, 2);
    return t;
}

std::shared_ptr<Texture> IntroWalkEast() {
    auto t = Texture::Create(kIntroW, kIntroH);
    t->FillVerticalGradient(Color::Rgb(60, 80, 150), Color::Rgb(255, 190, 120));
    t->FillCircle(560, 250, 70, Color::Rgb(255, 226, 130));  // the sun rising in the east
    t->FillPolygon({{0, 300}, {160, 260}, {330, 290}, {470, 250}, {620, 280}, {620, 400}, {0, 400}},
                   Color::Rgb(110, 90, 110));
    t->FillRect(0, 330, kIntroW, 70, Color::Rgb(150, 120, 90));
    for (int i = 0; i < 6; ++i)  // footprints behind
        t->FillEllipse(40.f + i * 36, 370.f + (i % 2) * 8, 9, 5, Color::Rgb(110, 86, 64));
    DrawDino(*t, 300, 272, 0.8f);
    // The way ahead.
    t->FillRect(440, 140, 70, 20, kWhite);
    t->FillPolygon({{506, 122}, {546, 150}, {506, 178}}, kWhite);
    t->Outline(kInk, 2);
    return t;
}

// ------------------------------------------------------------------ the provider

struct Picture {
    std::function<std::shared_ptr<Texture>()> make;
    Vec2 pivot{0.5f, 0.5f};
};

const std::unordered_map<std::string, Picture>& Pictures() {
    static const std::unordered_map<std::string, Picture> pictures = {
        {"Hub/Map", {MapTexture}},
        {"Hub/Point", {PointTexture}},
        {"Hub/PointBoss", {BossPointTexture}},
        {"Hub/PointLast", {LastPointTexture}},
        {"Hub/PointDone", {DonePointTexture}},
        {"Hub/Marker", {MarkerTexture, {0.5f, 0}}},
        {"Hub/Indicator", {IndicatorTexture}},
        {"Hub/Gear", {GearTexture}},
        {"Hub/Info", {InfoTexture}},
        {"Hub/Lock", {LockTexture}},
        {"Hub/Close", {CloseTexture}},
        {"Hub/Ad", {AdTexture}},
        {"Hub/BoxClosed", {BoxClosedTexture}},
        {"Hub/BoxOpen", {BoxOpenTexture}},
        {"Hub/Arrow", {ArrowTexture}},
        {"Hub/Intro_1", {IntroDinosaur}},
        {"Hub/Intro_2", {IntroRobots}},
        {"Hub/Intro_3", {IntroScrapyard}},
        {"Hub/Intro_4", {IntroWalkEast}},
    };
    return pictures;
}

std::shared_ptr<Sprite> HubSprite(const std::string& path) {
    const auto& pictures = Pictures();
    auto it = pictures.find(path);
    if (it == pictures.end()) return nullptr;
    return Sprite::Create(it->second.make(), path, 100, it->second.pivot);
}

}  // namespace

const std::array<Vec2, kMapPoints>& MapPointPositions() {
    static const std::array<Vec2, kMapPoints> points = BuildMapPoints();
    return points;
}

void RegisterHubArt(engine::Engine& e) {
    auto& resources = e.Sys<engine::Resources>();
    if (resources.HasSprite("Hub/Point")) return;
    resources.RegisterSpriteProvider(kPrefix, HubSprite);
}

}  // namespace content
