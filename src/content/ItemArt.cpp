#include "content/ItemArt.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "content/VectorArt.hpp"

namespace content {

namespace {

using art::Canvas;
using art::Look;
using art::Path;
using engine::Color;
using engine::Vec2;

constexpr float kIconDesign = 128;    // design units across an icon
constexpr float kIconScale = 2.0f;    // 256 pixels: crisp in the craft dialog at 2560 x 1440
constexpr float kIconWorldPpu = 200;  // design units per world unit: a dropped icon is 0.64 units
constexpr float kSpellIconDesign = 160;
constexpr float kSpellIconScale = 1.6f;  // 256 pixels
constexpr int kSpellIcons = 10;
constexpr float kIconMargin = 1;  // icons keep their own room inside the design

const Color kItemArtSteel = Color::Rgb(168, 176, 190);
const Color kDarkSteel = Color::Rgb(92, 98, 114);
const Color kVisor = Color::Rgb(60, 220, 255);
const Color kTooth = Color::Rgb(250, 246, 226);
const Color kItemArtSkin = Color::Rgb(96, 180, 92);

// Item N (1..20) as its id, band and step within the band.
struct Tier {
    int id, band, step;
    Color plate;  // the band's colour, a touch towards steel so metal still reads as metal
    Color trim;   // the band's colour, deeper
};
Tier TierOf(int n) {
    const int id = std::clamp(n, 1, kItemKinds) - 1;
    const int band = RarityBand(id);
    const Color c = kRarityColors[static_cast<size_t>(band)];
    return {id, band, id % 4, Color::Lerp(c, kItemArtSteel, band == 0 ? 0.f : 0.22f), art::Darker(c, 0.35f)};
}

Look Metal(Color c, float light = 0.55f) {
    return {.fill = c, .light = light};
}

// "Helmets/Helmet_7" -> 7 after the prefix; 0 unless the rest is 1 to 4 digits.
int NumberAfter(const std::string& path, const std::string& prefix) {
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string digits = path.substr(prefix.size());
    if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::atoi(digits.c_str());
}

// ------------------------------------------------------------------ helmets (120 x 80, brim at y 66)

// ItemRivets along a line, `count` of them.
void ItemRivets(Canvas& c, Vec2 from, Vec2 to, int count, Color color, float r = 2.6f) {
    for (int i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
        c.Shape(art::Circle(from + (to - from) * t, r, 12), {.fill = color, .outline = 1.2f, .shade = 0.2f});
    }
}

void PaintHelmet(Canvas& c, const Tier& t, Vec2 at, float k) {
    auto P = [&](Path p) { return art::Moved(art::Scaled(std::move(p), {0, 0}, {k, k}), at); };
    const Color light = art::Lighter(t.plate, 0.4f);
    // Wings of the best band, swept back behind everything.
    if (t.band >= 4) {
        const Look wing = Metal(Color::Rgb(255, 240, 190), 0.4f);
        c.Shape(
            P(art::Smooth({{24, 50}, {2, 34}, {-6, 12}, {8, 18}, {14, 6}, {24, 20}, {30, 14}, {36, 40}}, 1)),
            wing);
        c.Shape(P(art::Smooth(
                    {{96, 50}, {118, 34}, {126, 12}, {112, 18}, {106, 6}, {96, 20}, {90, 14}, {84, 40}}, 1)),
                wing);
    }
    // Horns from band 2, longer with each step.
    if (t.band >= 2) {
        const float h = 24 + 4.f * t.step + 4.f * (t.band - 2);
        c.Shape(P(art::Smooth({{20, 46}, {6, 46 - h}, {12, 44 - h}, {32, 36}}, 1)),
                {.fill = kTooth, .light = 0.4f});
        c.Shape(P(art::Smooth({{100, 46}, {114, 46 - h}, {108, 44 - h}, {88, 36}}, 1)),
                {.fill = kTooth, .light = 0.4f});
    }
    // A crest on the top: a fin in bands 1 and 2, a row of spikes above, taller with each band.
    if (t.band >= 1) {
        const float h = 14 + 6.f * t.band + 2.f * t.step;
        if (t.band >= 3) {
            Path spikes{{38, 28}};
            for (int i = 0; i < 5; ++i) {
                const float x = 40 + 10.f * i;
                spikes.push_back({x + 5, 24 - h + (i == 2 ? -6.f : std::abs(i - 2) * 3.f)});
                spikes.push_back({x + 10, 22});
            }
            spikes.push_back({82, 28});
            c.Shape(P(spikes), Metal(t.trim, 0.3f));
        } else {
            c.Shape(P(art::Smooth({{42, 26}, {54, 22 - h}, {70, 20 - h}, {80, 26}}, 1)), Metal(t.trim, 0.3f));
        }
    }
    // The dome and the brim.
    c.Shape(P(art::Smooth({{12, 66}, {12, 44}, {30, 22}, {60, 16}, {90, 22}, {108, 44}, {108, 66}}, 2)),
            Metal(t.plate));
    c.Shape(P(art::RoundRect(6, 58, 108, 14, 6)), Metal(art::Darker(t.plate, 0.2f), 0.3f));
    // A stripe over the dome from band 1, a gem from band 3.
    if (t.band >= 1)
        c.Shape(P(art::RoundRect(53, 18, 12, 40, 5)), {.fill = t.trim, .outline = 1.2f, .shade = 0.2f});
    if (t.band >= 3) {
        c.Glow(at + Vec2{59, 40} * k, 16 * k, Color::Rgb(255, 120, 160, 170));
        c.Shape(P(art::Star({59, 40}, 4, 9, 4, -90)),
                {.fill = Color::Rgb(255, 70, 120), .outline = 1.4f, .light = 0.8f});
    }
    // The steps of a band: rivets on the brim (1..4), an ear plate (from step 1), a second light
    // (from step 2) and an antenna (step 3).
    ItemRivets(c, at + Vec2{16, 65} * k, at + Vec2{16 + 10.f * t.step, 65} * k, t.step + 1, light, 2.4f * k);
    if (t.step >= 1) {
        c.Shape(P(art::Circle({20, 50}, 9)), Metal(art::Darker(t.plate, 0.12f), 0.4f));
        c.Shape(P(art::Circle({20, 50}, 4)), {.fill = t.trim, .outline = 1.2f});
    }
    if (t.step >= 3) {
        c.Stroke(at + Vec2{88, 26} * k, at + Vec2{96, 6} * k, 3 * k, kDarkSteel);
        c.Glow(at + Vec2{96, 5} * k, 8 * k, Color::Rgb(255, 90, 80, 200));
        c.Shape(P(art::Circle({96, 5}, 3.5f)),
                {.fill = Color::Rgb(255, 90, 80), .outline = 1.2f, .light = 0.8f});
    }
    // The visor slit, glowing from band 1.
    c.Shape(P(art::RoundRect(62, 60, 44, 8, 3)),
            {.fill = art::Darker(t.trim, 0.4f), .outline = 1.2f, .shade = 0});
    if (t.band >= 1) c.Glow(at + Vec2{84, 64} * k, 16 * k, art::WithAlpha(kVisor, 0.3f + 0.12f * t.band));
    c.Fill(P(art::RoundRect(66, 62, 36, 4, 2)), t.band >= 1 ? kVisor : Color::Rgb(150, 200, 220));
    if (t.step >= 2) c.Fill(P(art::Circle({110, 64}, 2.5f)), Color::Rgb(255, 220, 90));
}

std::shared_ptr<engine::Sprite> HelmetSprite(int n, const std::string& path) {
    Canvas c(120, 80);
    PaintHelmet(c, TierOf(n), {0, 0}, 1);
    return c.ToSprite(path, {0.5f, 0.1f});
}

// ------------------------------------------------------------------ the lower jaw (110 x 34)

// The dinosaur's own jaw, or (armoured) with a plate of the helmet's band along it.
void PaintJaw(Canvas& c, const Tier* armour) {
    for (float x = 24; x < 100; x += 11)
        c.Shape({{x, 12}, {x + 9, 12}, {x + 4.5f, 1}}, {.fill = kTooth, .outline = 1.4f, .shade = 0.15f});
    c.Shape(art::Smooth({{3, 6}, {60, 9}, {106, 10}, {102, 22}, {70, 30}, {8, 28}}, 2),
            {.fill = kItemArtSkin, .light = 0.3f});
    if (!armour) return;
    c.Shape(art::Smooth({{8, 16}, {100, 15}, {96, 26}, {64, 31}, {12, 29}}, 1), Metal(armour->plate, 0.4f));
    ItemRivets(c, {20, 22}, {20 + 22.f * std::min(armour->step + 1, 3), 22}, std::min(armour->step + 2, 4),
               art::Lighter(armour->plate, 0.4f), 2.2f);
    if (armour->band >= 3)
        for (float x = 30; x < 96; x += 16)
            c.Shape({{x, 30}, {x + 8, 30}, {x + 4, 36}},
                    {.fill = art::Lighter(armour->plate, 0.3f), .outline = 1.2f});
}

std::shared_ptr<engine::Sprite> JawSprite(int n, const std::string& path) {
    Canvas c(110, 38);
    const Tier t = TierOf(n);
    PaintJaw(c, &t);
    return c.ToSprite(path, {0.04f, 0.7f});
}

// ------------------------------------------------------------------ armour (170 x 100)

void PaintArmor(Canvas& c, const Tier& t, Vec2 at, float k) {
    auto P = [&](Path p) { return art::Moved(art::Scaled(std::move(p), {0, 0}, {k, k}), at); };
    // Back spikes from band 2, taller and more of them with each step.
    if (t.band >= 2) {
        const int spikes = 3 + t.step;
        for (int i = 0; i < spikes; ++i) {
            const float x = 40 + 90.f * static_cast<float>(i) / static_cast<float>(spikes - 1);
            const float h = 14 + 3.f * t.band;
            c.Shape(P({{x - 9, 26}, {x, 26 - h}, {x + 9, 26}}), Metal(art::Lighter(t.plate, 0.2f), 0.4f));
        }
    }
    // The breastplate: a rounded shell over the body.
    const Path shell = P(art::Smooth({{10, 56},
                                      {22, 26},
                                      {60, 14},
                                      {110, 14},
                                      {150, 26},
                                      {162, 54},
                                      {150, 84},
                                      {100, 94},
                                      {50, 92},
                                      {18, 80}},
                                     2));
    c.Shape(shell, Metal(t.plate));
    // Bands across it: one per step.
    c.PushClip(shell);
    for (int i = 0; i <= t.step; ++i) {
        const float x = 36 + 24.f * i;
        c.Shape(P(art::RoundRect(x, 8, 11, 92, 4)), {.fill = t.trim, .outline = 1.2f, .shade = 0.2f});
    }
    c.PopClip();
    // Shoulder plate from band 1, bigger from band 3.
    if (t.band >= 1) {
        const float r = t.band >= 3 ? 26.f : 21.f;
        c.Shape(P(art::Circle({140, 42}, r)), Metal(art::Darker(t.plate, 0.1f)));
        c.Shape(P(art::Circle({140, 42}, r * 0.55f)), Metal(t.trim, 0.3f));
        ItemRivets(c, at + Vec2{140 - r * 0.78f, 42} * k, at + Vec2{140 + r * 0.78f, 42} * k, 3,
                   art::Lighter(t.plate, 0.4f), 2.2f * k);
    }
    // A glowing power core from band 3; the best band's shines the brightest.
    if (t.band >= 3) {
        const Color core = t.band >= 4 ? Color::Rgb(255, 250, 170) : Color::Rgb(110, 255, 210);
        c.Glow(at + Vec2{92, 58} * k, (22 + 4.f * t.band) * k, art::WithAlpha(core, 0.6f));
        c.Shape(P(art::Circle({92, 58}, 11)), {.fill = core, .outline = 2.f, .shade = 0.15f, .light = 0.9f});
    }
    ItemRivets(c, at + Vec2{30, 82} * k, at + Vec2{130, 86} * k, 5, art::Lighter(t.plate, 0.35f), 2.2f * k);
}

std::shared_ptr<engine::Sprite> ArmorSprite(int n, const std::string& path) {
    Canvas c(172, 104);
    PaintArmor(c, TierOf(n), {1, 2}, 1);
    return c.ToSprite(path, {0.5f, 0.5f});
}

// ------------------------------------------------------------------ guns (120 x 40, muzzle at the right)

// Guns by kind (id % 4: machine gun, plasma, laser, rocket launcher); the band colours the body
// and adds a scope (1), fins (2), a glowing core (3) and a golden energy charge (4).
void PaintGun(Canvas& c, const Tier& t, Vec2 at, float k) {
    auto P = [&](Path p) { return art::Moved(art::Scaled(std::move(p), {0, 0}, {k, k}), at); };
    const int kind = t.id % 4;
    const Look body = Metal(t.plate, 0.5f), dark = Metal(kDarkSteel, 0.3f),
               trim{.fill = t.trim, .outline = 1.6f};
    if (t.band >= 1) {  // scope on top
        c.Shape(P(art::RoundRect(22, 0, 26, 9, 4)), dark);
        c.Fill(P(art::Circle({44, 4.5f}, 2.5f)), kVisor);
    }
    switch (kind) {
        case 0:  // machine gun: square breech, drum magazine, ribbed barrel
            c.Shape(P(art::RoundRect(48, 13, 66, 11, 3)), Metal(kItemArtSteel, 0.5f));
            for (float x = 56; x < 106; x += 10) c.Shape(P(art::RoundRect(x, 11, 4, 15, 1.5f)), dark);
            c.Shape(P(art::RoundRect(108, 10, 12, 17, 3)), dark);
            c.Shape(P(art::RoundRect(0, 7, 52, 25, 6)), body);
            c.Shape(P(art::Circle({28, 33}, 8)), dark);
            break;
        case 1:  // plasma: round body, glowing coils, orb at the mouth
            c.Shape(P(art::RoundRect(56, 11, 50, 18, 6)), dark);
            for (float x = 62; x < 102; x += 9)
                c.Shape(P(art::RoundRect(x, 8, 5, 24, 2.5f)),
                        {.fill = Color::Rgb(90, 230, 255), .outline = 1.4f});
            c.Shape(P(art::Ellipse({34, 20}, 34, 17)), body);
            c.Glow(at + Vec2{110, 20} * k, 16 * k, Color::Rgb(150, 250, 255, 170));
            c.Shape(P(art::Circle({110, 20}, 9)),
                    {.fill = Color::Rgb(170, 252, 255), .outline = 1.6f, .light = 0.9f});
            break;
        case 2:  // laser: slim long barrel, fins, red lens
            c.Shape(P(art::RoundRect(36, 15, 78, 8, 3)), Metal(kItemArtSteel, 0.5f));
            c.Shape(P({{48, 16}, {58, 2}, {66, 2}, {64, 16}}), trim);
            c.Shape(P({{48, 22}, {58, 36}, {66, 36}, {64, 22}}), trim);
            c.Shape(P(art::Smooth({{0, 10}, {40, 5}, {44, 20}, {40, 34}, {0, 29}}, 1)), body);
            c.Glow(at + Vec2{114, 19} * k, 12 * k, Color::Rgb(255, 60, 60, 170));
            c.Shape(P(art::Circle({114, 19}, 5.5f)),
                    {.fill = Color::Rgb(255, 70, 70), .outline = 1.4f, .light = 0.9f});
            break;
        default:  // rocket launcher: wide tube, warhead in the mouth
            c.Shape(P(art::RoundRect(0, 8, 112, 25, 7)), body);
            c.Shape(P(art::RoundRect(106, 5, 14, 31, 4)), dark);
            c.Shape(P(art::Smooth({{94, 13}, {108, 13}, {116, 20.5f}, {108, 28}, {94, 28}}, 1)),
                    {.fill = Color::Rgb(232, 72, 50), .outline = 1.6f, .light = 0.6f});
            c.Shape(P(art::RoundRect(70, 8, 8, 25, 2)), trim);
            break;
    }
    if (t.band >= 2 && kind != 2) {  // cooling fins behind the barrel
        c.Shape(P({{52, 8}, {60, 0}, {64, 0}, {62, 8}}), trim);
        c.Shape(P({{52, 32}, {60, 40}, {64, 40}, {62, 32}}), trim);
    }
    if (t.band >= 3) {  // an energy core in the breech
        const Color core = t.band >= 4 ? Color::Rgb(255, 236, 120) : Color::Rgb(190, 120, 255);
        c.Glow(at + Vec2{18, 20} * k, 12 * k, art::WithAlpha(core, 0.7f));
        c.Shape(P(art::Circle({18, 20}, 5)), {.fill = core, .outline = 1.4f, .light = 0.9f});
    }
    // Stripes on the grip: one per step.
    for (int i = 0; i <= t.step; ++i)
        c.Fill(P(art::RoundRect(30.f + 5.f * i, 13, 3, 12, 1)), art::Lighter(t.trim, 0.3f));
}

std::shared_ptr<engine::Sprite> GunSprite(int n, const std::string& path) {
    Canvas c(122, 42);
    PaintGun(c, TierOf(n), {1, 1}, 1);
    return c.ToSprite(path, {0.3f, 0.5f});
}

// ------------------------------------------------------------------ item icons (128, on a glow)

// The band's glow behind an item: a soft disc, brighter and with rays in the upper bands.
void IconBackdrop(Canvas& c, const Tier& t) {
    const Color band = kRarityColors[static_cast<size_t>(t.band)];
    if (t.band >= 3) {
        const Path rays = art::Star({64, 62}, 8 + 2 * (t.band - 3), 62, 30, -90 + 11.f * t.step);
        c.Fill(rays, art::WithAlpha(band, 0.35f));
    }
    c.Glow({64, 62}, 62, art::WithAlpha(band, 0.9f));
    c.Shape(art::Circle({64, 62}, 50, 48),
            {.fill = Color{band.r * 0.45f, band.g * 0.45f, band.b * 0.45f, 0.85f},
             .outline = 3,
             .shade = 0,
             .ink = art::Darker(band, 0.55f)});
    c.Shape(art::Circle({64, 62}, 44, 48),
            {.fill = Color{band.r * 0.6f, band.g * 0.6f, band.b * 0.6f, 0.6f}, .outline = 0, .shade = 0});
    // Pips under the medallion: the step within the band.
    for (int i = 0; i <= t.step; ++i) {
        const float x = 64 + (static_cast<float>(i) - t.step / 2.f) * 14;
        c.Shape(art::Circle({x, 118}, 4.5f, 16),
                {.fill = art::Lighter(band, 0.3f), .outline = 1.6f, .light = 0.8f});
    }
}

// An item's icon: its band's backdrop with the item painted by `paint` at `at`, `k` times its size.
using ItemPainter = void (*)(Canvas&, const Tier&, Vec2 at, float k);
std::shared_ptr<engine::Sprite> ItemIcon(int n, const std::string& path, ItemPainter paint, Vec2 at,
                                         float k) {
    Canvas c(kIconDesign, kIconDesign, kIconScale, kIconMargin);
    const Tier t = TierOf(n);
    IconBackdrop(c, t);
    paint(c, t, at, k);
    // Pivot on the bottom edge: a dropped box rests on its ground line.
    return c.ToSprite(path, {0.5f, 0}, kIconWorldPpu);
}

std::shared_ptr<engine::Sprite> HelmetIcon(int n, const std::string& path) {
    return ItemIcon(n, path, PaintHelmet, {10, 26}, 0.9f);
}

std::shared_ptr<engine::Sprite> ArmorIcon(int n, const std::string& path) {
    return ItemIcon(n, path, PaintArmor, {6, 30}, 0.68f);
}

std::shared_ptr<engine::Sprite> GunIcon(int n, const std::string& path) {
    return ItemIcon(n, path, PaintGun, {2, 40}, 1.02f);
}

// ------------------------------------------------------------------ spell icons (160)

// Per action: the disc colour (punch, speed attack, harpoon, bomber, electro, plasma spike, drone,
// laser, fire, mega bomb).
const std::array<Color, kSpellIcons> kSpellColors = {
    Color::Rgb(236, 120, 48),  Color::Rgb(250, 206, 56), Color::Rgb(80, 196, 226),  Color::Rgb(226, 84, 70),
    Color::Rgb(110, 160, 255), Color::Rgb(190, 96, 255), Color::Rgb(100, 210, 120), Color::Rgb(255, 70, 150),
    Color::Rgb(255, 136, 30),  Color::Rgb(228, 52, 44)};

void SpellGlyph(Canvas& c, int n, Color ink, Color accent) {
    const Look glyph{
        .fill = ink, .outline = 3, .shade = 0.18f, .shadeShift = {-3, -4}, .ink = art::Darker(accent, 0.6f)};
    Look hot = glyph;
    hot.fill = art::Lighter(accent, 0.5f);
    switch (n) {
        case 1:  // a fist
            c.Shape(art::RoundRect(46, 56, 68, 52, 14), glyph);
            for (int i = 0; i < 4; ++i) c.Shape(art::RoundRect(48.f + 16 * i, 46, 16, 26, 7), glyph);
            c.Shape(art::RoundRect(32, 74, 28, 22, 9), glyph);  // thumb
            c.Stroke({60, 94}, {100, 94}, 4, art::Darker(ink, 0.25f));
            break;
        case 2:  // speed chevrons
            for (int i = 0; i < 3; ++i) {
                const float x = 30.f + 32 * i;
                c.Shape({{x, 44}, {x + 16, 44}, {x + 40, 80}, {x + 16, 116}, {x, 116}, {x + 24, 80}}, glyph);
            }
            break;
        case 3:  // a harpoon on its rope
            c.Stroke({30, 130}, {64, 96}, 5, art::Darker(ink, 0.2f));
            c.Shape(art::Capsule({56, 104}, {108, 52}, 6), glyph);
            c.Shape({{130, 30}, {96, 46}, {106, 56}, {114, 64}}, hot);
            break;
        case 4:  // bombs raining down
            for (int i = 0; i < 3; ++i) {
                const Vec2 b{46.f + 34 * i, 86.f + (i == 1 ? 14 : 0)};
                c.Shape({b + Vec2{-6, -30}, b + Vec2{6, -30}, b + Vec2{0, -14}}, glyph);
                c.Shape(art::Circle(b, 15), glyph);
            }
            break;
        case 5:  // lightning
            c.Shape({{94, 24}, {46, 90}, {76, 90}, {62, 138}, {116, 64}, {86, 64}, {104, 24}}, hot);
            break;
        case 6:  // plasma spikes
            for (int i = 0; i < 3; ++i) {
                const float x = 30.f + 34 * i, h = 58.f + (i == 1 ? 28 : 0);
                c.Shape({{x, 124}, {x + 32, 124}, {x + 16, 124 - h}}, i == 1 ? hot : glyph);
            }
            break;
        case 7:  // a drone: body, two rotors, its eye
            c.Stroke({40, 56}, {120, 56}, 6, art::Darker(ink, 0.2f));
            c.Shape(art::Ellipse({38, 50}, 24, 6), glyph);
            c.Shape(art::Ellipse({122, 50}, 24, 6), glyph);
            c.Shape(art::Smooth({{50, 62}, {110, 62}, {104, 100}, {80, 110}, {56, 100}}, 1), glyph);
            c.Shape(art::Circle({80, 84}, 10), hot);
            c.Stroke({80, 110}, {80, 124}, 4, ink);
            c.Shape(art::Circle({80, 128}, 5), hot);
            break;
        case 8:  // a beam from the sky
            c.Shape({{62, 20}, {98, 20}, {92, 124}, {68, 124}}, hot);
            c.Shape(art::Ellipse({80, 126}, 38, 12), glyph);
            break;
        case 9:  // a flame
            c.Shape(
                art::Smooth({{80, 22}, {112, 76}, {112, 110}, {80, 136}, {48, 110}, {48, 80}, {66, 64}}, 2),
                glyph);
            c.Shape(art::Smooth({{80, 62}, {98, 96}, {96, 118}, {80, 126}, {64, 118}, {62, 96}}, 2), hot);
            break;
        default:  // the mega bomb
            c.Shape(art::Circle({76, 94}, 38), glyph);
            c.Stroke({98, 62}, {116, 40}, 7, art::Darker(ink, 0.2f));
            c.Glow({120, 34}, 18, Color::Rgb(255, 240, 120, 220));
            c.Shape(art::Star({120, 34}, 5, 12, 5), hot);
            break;
    }
}

std::shared_ptr<engine::Sprite> SpellIcon(int n, bool on, const std::string& path) {
    Canvas c(kSpellIconDesign, kSpellIconDesign, kSpellIconScale, kIconMargin);
    const Color base = kSpellColors[static_cast<size_t>((n - 1) % kSpellIcons)];
    const Color disc = on ? base : Color::Rgb(62, 66, 80);
    const Color ink = on ? Color::Rgb(255, 252, 240) : Color::Rgb(120, 126, 142);
    c.Shape(art::Circle({80, 80}, 74, 64), {.fill = art::Darker(disc, 0.3f), .outline = 3.5f, .shade = 0});
    c.Shape(art::Circle({80, 80}, 66, 64),
            {.fill = disc, .outline = 0, .shade = 0.22f, .shadeShift = {-4, -8}, .light = on ? 0.5f : 0.15f});
    SpellGlyph(c, (n - 1) % kSpellIcons + 1, ink, on ? base : disc);
    return c.ToSprite(path, {0.5f, 0.5f});
}

// An empty spell slot: a dim socket with a dashed ring.
std::shared_ptr<engine::Sprite> SpellNoneIcon(const std::string& path) {
    Canvas c(kSpellIconDesign, kSpellIconDesign, kSpellIconScale, kIconMargin);
    c.Shape(art::Circle({80, 80}, 70, 64), {.fill = Color::Rgb(38, 42, 56), .outline = 3.5f, .shade = 0.2f});
    for (int i = 0; i < 12; ++i) {
        const Path dash = art::Rotated(art::RoundRect(76, 20, 8, 16, 3), {80, 80}, 30.f * i);
        c.Fill(dash, Color::Rgb(96, 104, 128));
    }
    c.Stroke({62, 80}, {98, 80}, 8, Color::Rgb(96, 104, 128));
    return c.ToSprite(path, {0.5f, 0.5f});
}

// The reward box of the craft board: a gift crate with a ribbon and a glow.
std::shared_ptr<engine::Sprite> RewardBox(const std::string& path) {
    Canvas c(kIconDesign, kIconDesign, kIconScale, kIconMargin);
    c.Glow({64, 66}, 62, Color::Rgb(255, 220, 110, 200));
    const Color wood = Color::Rgb(70, 120, 220), ribbon = Color::Rgb(255, 206, 60);
    c.Shape(art::RoundRect(18, 52, 92, 62, 8), {.fill = wood, .light = 0.3f});
    c.Shape(art::RoundRect(12, 38, 104, 22, 7), {.fill = art::Lighter(wood, 0.15f), .light = 0.5f});
    c.Shape(art::Rect(56, 38, 16, 76), {.fill = ribbon, .outline = 2});
    c.Shape(art::Smooth({{64, 38}, {40, 16}, {30, 30}, {50, 40}}, 1), {.fill = ribbon, .light = 0.5f});
    c.Shape(art::Smooth({{64, 38}, {88, 16}, {98, 30}, {78, 40}}, 1), {.fill = ribbon, .light = 0.5f});
    c.Shape(art::Circle({64, 38}, 8), {.fill = art::Lighter(ribbon, 0.2f)});
    return c.ToSprite(path, {0.5f, 0}, kIconWorldPpu);
}

std::shared_ptr<engine::Sprite> ItemArtMake(const std::string& path) {
    if (int n = NumberAfter(path, "Helmets/Helmet_"); n >= 1 && n <= kItemKinds) return HelmetSprite(n, path);
    if (int n = NumberAfter(path, "Helmets/Jaw_"); n >= 1 && n <= kItemKinds) return JawSprite(n, path);
    if (int n = NumberAfter(path, "Armor/Armor_"); n >= 1 && n <= kItemKinds) return ArmorSprite(n, path);
    if (int n = NumberAfter(path, "Guns/Gun_"); n >= 1 && n <= kItemKinds) return GunSprite(n, path);
    if (int n = NumberAfter(path, "Icons_Helmet/h_"); n >= 1 && n <= kItemKinds) return HelmetIcon(n, path);
    if (int n = NumberAfter(path, "Icons_Armor/a_"); n >= 1 && n <= kItemKinds) return ArmorIcon(n, path);
    if (int n = NumberAfter(path, "Icons_Guns/g_"); n >= 1 && n <= kItemKinds) return GunIcon(n, path);
    for (bool on : {true, false}) {
        const std::string prefix = on ? "Icon_Spell/BtnSpellOn" : "Icon_Spell/BtnSpellOff";
        if (path.size() != prefix.size() + 4) continue;  // four digits
        if (int n = NumberAfter(path, prefix); n >= 1 && n <= kSpellIcons) return SpellIcon(n, on, path);
    }
    if (path == "Icon_Spell/Spell_none") return SpellNoneIcon(path);
    if (path == "Player/Jaw") {  // the dinosaur's own jaw, worn under helmets 1..7
        Canvas c(110, 38);
        PaintDinoJaw(c);
        return c.ToSprite(path, {0.04f, 0.7f});
    }
    if (path == "Box") return RewardBox(path);
    return nullptr;
}

constexpr const char* kFamilies[] = {"Helmets/",     "Armor/",      "Guns/",       "Icons_Helmet/",
                                     "Icons_Armor/", "Icons_Guns/", "Icon_Spell/", "Box"};
// Paths other art may also register outright; RegisterItemArt puts these back each time it runs.
constexpr const char* kClaimed[] = {"Icon_Spell/Spell_none", "Box"};

// The providers, once per engine, and the claimed sprites, made once (and painted when first drawn).
class ItemArtRegistration final : public engine::Subsystem {
public:
    explicit ItemArtRegistration(engine::Engine& e) : Subsystem(e) {
        for (const char* prefix : kFamilies)
            e.Sys<engine::Resources>().RegisterSpriteProvider(prefix, MakeItemSprite);
    }
    void Claim() {
        auto& res = engine_.Sys<engine::Resources>();
        if (claimed_.empty())
            for (const char* path : kClaimed)
                claimed_.push_back(engine::Sprite::Deferred(path, [path] { return ItemArtMake(path); }));
        for (size_t i = 0; i < claimed_.size(); ++i) res.RegisterSprite(kClaimed[i], claimed_[i]);
    }

private:
    std::vector<std::shared_ptr<engine::Sprite>> claimed_;
};

}  // namespace

void PaintDinoJaw(Canvas& c) {
    PaintJaw(c, nullptr);
}

int RarityBand(int id) {
    return std::clamp(id, 0, kItemKinds - 1) / 4;
}

Color RarityBandColor(int band) {
    return kRarityColors[static_cast<size_t>(std::clamp(band, 0, kRarityBands - 1))];
}

std::shared_ptr<engine::Sprite> MakeItemSprite(const std::string& path) {
    return ItemArtMake(path);
}

void RegisterItemArt(engine::Engine& e) {
    e.Sys<ItemArtRegistration>().Claim();
}

}  // namespace content
