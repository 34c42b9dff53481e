#include "content/PlayerArt.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Graphics.hpp"

namespace content {

namespace {

using engine::Color;
using engine::Sprite;
using engine::Texture;
using engine::Vec2;

constexpr float kPpu = 100;  // texture pixels per world unit
constexpr int kItemCount = 20;
constexpr int kIconCount = 10;
constexpr int kIconSize = 160;  // pixels

const Color kSkin = Color::Rgb(84, 172, 84);
const Color kSkinDark = Color::Rgb(58, 130, 62);
const Color kBelly = Color::Rgb(186, 220, 132);
const Color kLine = Color::Rgb(22, 54, 28);
const Color kTooth = Color::Rgb(250, 248, 232);
const Color kMetalLine = Color::Rgb(28, 30, 40);

Color Scale(Color c, float f) {
    return {std::min(c.r * f, 1.f), std::min(c.g * f, 1.f), std::min(c.b * f, 1.f), c.a};
}

std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> t, const std::string& name, Vec2 pivot) {
    return Sprite::Create(std::move(t), name, kPpu, pivot);
}

// ------------------------------------------------------------------ the dinosaur

std::shared_ptr<Texture> BodyTexture() {
    auto t = Texture::Create(200, 130);
    t->FillEllipse(100, 66, 96, 60, kSkin);
    t->FillEllipse(118, 88, 62, 34, kBelly);
    for (int i = 0; i < 4; ++i) t->FillCircle(50.f + i * 22, 22.f + (i % 2) * 6, 5, kSkinDark);  // back spots
    t->Outline(kLine, 3);
    return t;
}

std::shared_ptr<Texture> TailTexture() {
    auto t = Texture::Create(170, 70);
    t->FillPolygon({{0, 46}, {90, 16}, {170, 2}, {170, 68}, {90, 60}}, kSkin);
    t->FillPolygon({{40, 50}, {170, 46}, {170, 64}, {90, 58}}, kSkinDark);
    t->Outline(kLine, 3);
    return t;
}

std::shared_ptr<Texture> LegTexture() {
    auto t = Texture::Create(56, 90);
    t->FillEllipse(28, 26, 22, 26, kSkin);                                   // thigh
    t->FillRect(16, 40, 22, 38, kSkin);                                      // shin
    t->FillEllipse(34, 80, 20, 9, kSkinDark);                                // foot
    for (int i = 0; i < 3; ++i) t->FillCircle(42.f + i * 5, 86, 3, kTooth);  // claws
    t->Outline(kLine, 3);
    return t;
}

std::shared_ptr<Texture> ArmTexture() {
    auto t = Texture::Create(70, 30);
    t->FillEllipse(30, 15, 28, 11, kSkin);
    t->FillCircle(58, 15, 9, kSkinDark);  // fist
    t->Outline(kLine, 2);
    return t;
}

// Skull and upper jaw, snout to the right; the lower jaw is a separate part.
std::shared_ptr<Texture> HeadTexture() {
    auto t = Texture::Create(140, 84);
    t->FillEllipse(48, 40, 44, 36, kSkin);                              // skull
    t->FillPolygon({{40, 22}, {132, 34}, {136, 62}, {40, 70}}, kSkin);  // snout
    t->FillRect(44, 60, 90, 6, kSkinDark);                              // lip
    for (int x = 56; x < 132; x += 12)
        t->FillPolygon({{float(x), 64}, {x + 10.f, 64}, {x + 5.f, 76}}, kTooth);
    t->FillCircle(70, 34, 10, Color::White());  // eye
    t->FillCircle(73, 34, 5, Color::Black());
    t->FillCircle(122, 42, 3, kLine);  // nostril
    t->Outline(kLine, 3);
    return t;
}

std::shared_ptr<Texture> JawTexture(Color skin, Color plate, bool armoured) {
    auto t = Texture::Create(110, 34);
    t->FillPolygon({{2, 6}, {108, 10}, {100, 30}, {6, 28}}, skin);
    for (int x = 20; x < 100; x += 12) t->FillPolygon({{float(x), 10}, {x + 10.f, 10}, {x + 5.f, 0}}, kTooth);
    if (armoured) {
        t->FillRect(10, 18, 88, 10, plate);
        for (int x = 18; x < 96; x += 20) t->FillCircle(float(x), 23, 2.5f, Scale(plate, 0.6f));
    }
    t->Outline(armoured ? kMetalLine : kLine, 2);
    return t;
}

std::shared_ptr<Texture> RadarTexture() {
    auto t = Texture::Create(56, 66);
    t->FillRect(25, 24, 6, 42, Color::Rgb(90, 96, 110));        // mast
    t->FillEllipse(28, 20, 26, 14, Color::Rgb(200, 210, 225));  // dish
    t->FillEllipse(28, 16, 18, 7, Color::Rgb(150, 160, 180));
    t->FillCircle(28, 6, 5, Color::Rgb(255, 80, 70));  // beacon
    t->Outline(kMetalLine, 2);
    return t;
}

// ------------------------------------------------------------------ equipment families

// Colour of item id 1..20: five shades in each of four tiers (steel, bronze, cobalt, gold).
Color ItemColor(int n) {
    static const Color tiers[] = {Color::Rgb(128, 136, 150), Color::Rgb(184, 112, 58),
                                  Color::Rgb(70, 140, 220), Color::Rgb(232, 188, 52),
                                  Color::Rgb(186, 96, 230)};
    const int i = std::clamp(n, 1, kItemCount) - 1;
    const float k = static_cast<float>(i % 5) / 5.f;
    return Color::Lerp(tiers[i / 5], tiers[i / 5 + 1], k * 0.6f);
}
int Tier(int n) {
    return (std::clamp(n, 1, kItemCount) - 1) / 5;
}
int Shade(int n) {
    return (std::clamp(n, 1, kItemCount) - 1) % 5;
}

std::shared_ptr<Texture> HelmetTexture(int n) {
    auto t = Texture::Create(120, 80);
    const Color c = ItemColor(n), dark = Scale(c, 0.65f), light = Scale(c, 1.3f);
    const int tier = Tier(n);
    if (tier >= 1) t->FillPolygon({{40, 28}, {64, 0}, {80, 28}}, Scale(c, 0.85f));  // crest
    if (tier >= 2) {                                                                // horns
        t->FillPolygon({{14, 40}, {0, 8}, {30, 32}}, kTooth);
        t->FillPolygon({{104, 40}, {120, 10}, {92, 30}}, kTooth);
    }
    t->FillEllipse(60, 52, 48, 28, c);                                                  // dome
    t->FillRect(8, 56, 106, 14, dark);                                                  // brim
    t->FillRect(64, 58, 40, 6, Color::Rgb(40, 220, 255));                               // visor slit
    t->FillEllipse(46, 40, 18, 8, light);                                               // shine
    for (int i = 0; i <= Shade(n); ++i) t->FillCircle(16.f + i * 10, 63, 2.5f, light);  // rivets: 1..5
    if (tier >= 3) t->FillCircle(60, 36, 7, Color::Rgb(255, 60, 90));                   // gem
    t->Outline(kMetalLine, 2);
    return t;
}

std::shared_ptr<Texture> ArmorTexture(int n) {
    auto t = Texture::Create(170, 100);
    const Color c = ItemColor(n), dark = Scale(c, 0.65f), light = Scale(c, 1.3f);
    const int tier = Tier(n);
    if (tier >= 2)
        for (int x = 30; x <= 130; x += 25)
            t->FillPolygon({{x - 9.f, 22}, {x + 9.f, 22}, {float(x), 0}}, light);
    t->FillEllipse(85, 56, 78, 40, c);
    for (int i = 0; i <= Shade(n); ++i) t->FillRect(30 + i * 24, 36, 10, 42, dark);  // bands: 1..5
    if (tier >= 1) {                                                                 // shoulder plates
        t->FillCircle(140, 44, 20, dark);
        t->FillCircle(140, 44, 12, c);
    }
    if (tier >= 3) t->FillCircle(92, 58, 12, Color::Rgb(90, 255, 200));  // power core
    t->Outline(kMetalLine, 2);
    return t;
}

int NumberAfter(const std::string& path, const std::string& prefix) {
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string digits = path.substr(prefix.size());
    if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::atoi(digits.c_str());
}

// Guns: id 1..20, the kind by (id - 1) % 4 (machine gun, plasma, laser, rocket launcher), the
// colour by tier like the other equipment, one more stripe per tier. All are 120 x 40 pixels with
// the muzzle at the right edge, so the gun's muzzle point fits every sprite.
std::shared_ptr<Texture> GunTextureOf(int n) {
    auto t = Texture::Create(120, 40);
    const Color c = ItemColor(n), dark = Scale(c, 0.65f), light = Scale(c, 1.3f);
    const int kind = (std::clamp(n, 1, kItemCount) - 1) % 4;
    switch (kind) {
        case 0:  // machine gun: square breech, magazine, ribbed barrel
            t->FillRect(0, 6, 46, 24, c);
            t->FillRect(22, 26, 14, 14, dark);  // magazine
            t->FillRect(44, 13, 70, 10, light);
            for (int x = 54; x < 110; x += 12) t->FillRect(x, 11, 4, 14, dark);  // ribs
            t->FillRect(112, 10, 8, 16, dark);
            break;
        case 1:  // plasma: round body, glowing coils, orb at the mouth
            t->FillEllipse(36, 20, 36, 17, c);
            t->FillRect(60, 12, 46, 16, dark);
            for (int x = 64; x < 104; x += 10) t->FillRect(x, 10, 5, 20, Color::Rgb(90, 230, 255));
            t->FillCircle(110, 20, 10, Color::Rgb(150, 250, 255));
            break;
        case 2:  // laser: slim long barrel, fins, red lens
            t->FillPolygon({{0, 10}, {40, 6}, {40, 32}, {0, 28}}, c);
            t->FillRect(38, 16, 74, 7, light);
            t->FillPolygon({{46, 16}, {58, 2}, {64, 16}}, dark);  // fins
            t->FillPolygon({{46, 23}, {58, 37}, {64, 23}}, dark);
            t->FillCircle(113, 19, 6, Color::Rgb(255, 50, 60));
            break;
        default:  // rocket launcher: wide tube, sight, warhead in the mouth
            t->FillRect(0, 8, 112, 26, c);
            t->FillRect(30, 2, 18, 8, dark);  // sight
            t->FillRect(108, 6, 12, 30, dark);
            t->FillPolygon({{96, 13}, {112, 13}, {118, 21}, {112, 29}, {96, 29}}, Color::Rgb(230, 70, 50));
            break;
    }
    for (int i = 0; i <= Tier(n); ++i) t->FillRect(6 + i * 7, 14, 4, 10, Color::Rgb(240, 170, 60));  // 1..4
    t->Outline(kMetalLine, 2);
    return t;
}

// ------------------------------------------------------------------ action icons

const Color kIconColors[kIconCount] = {
    Color::Rgb(236, 120, 48),  Color::Rgb(250, 210, 60), Color::Rgb(80, 200, 230),  Color::Rgb(240, 80, 70),
    Color::Rgb(120, 170, 255), Color::Rgb(200, 90, 255), Color::Rgb(110, 220, 120), Color::Rgb(255, 70, 160),
    Color::Rgb(255, 140, 30),  Color::Rgb(255, 60, 40)};

void DrawGlyph(Texture& t, int n, Color ink) {
    const float c = kIconSize / 2.f;
    switch (n) {
        case 1:  // fist
            t.FillRect(46, 62, 64, 48, ink);
            for (int i = 0; i < 4; ++i) t.FillCircle(54.f + i * 16, 60, 10, ink);
            t.FillRect(36, 78, 20, 26, ink);  // thumb
            break;
        case 2:  // speed chevrons
            for (int i = 0; i < 3; ++i) {
                const float x = 36.f + i * 30;
                t.FillPolygon({{x, 44}, {x + 22, 80}, {x, 116}, {x + 14, 116}, {x + 36, 80}, {x + 14, 44}},
                              ink);
            }
            break;
        case 3:  // harpoon
            t.DrawLine({36, 124}, {110, 50}, 9, ink);
            t.FillPolygon({{124, 36}, {88, 52}, {108, 72}}, ink);
            break;
        case 4:  // bombs from above
            for (int i = 0; i < 3; ++i) {
                t.DrawLine({44.f + i * 34, 36}, {44.f + i * 34, 70}, 4, ink);
                t.FillCircle(44.f + i * 34, 90, 15, ink);
            }
            break;
        case 5:  // lightning
            t.FillPolygon({{92, 28}, {48, 90}, {78, 90}, {64, 134}, {114, 66}, {84, 66}}, ink);
            break;
        case 6:  // spikes
            for (int i = 0; i < 3; ++i) {
                const float x = 34.f + i * 34, h = 60.f + (i == 1 ? 26 : 0);
                t.FillPolygon({{x, 124}, {x + 32, 124}, {x + 16, 124 - h}}, ink);
            }
            break;
        case 7:  // drone
            t.FillRect(54, 70, 52, 30, ink);
            t.DrawLine({30, 58}, {70, 58}, 5, ink);
            t.DrawLine({90, 58}, {130, 58}, 5, ink);
            t.FillCircle(80, 112, 9, ink);
            break;
        case 8:  // laser beam
            t.FillCircle(40, c, 18, ink);
            t.FillRect(40, 72, 96, 16, ink);
            break;
        case 9:  // flame
            t.FillEllipse(80, 100, 32, 30, ink);
            t.FillPolygon({{48, 100}, {80, 24}, {112, 100}}, ink);
            break;
        default:  // mega bomb
            t.FillCircle(76, 92, 38, ink);
            t.DrawLine({100, 58}, {118, 36}, 6, ink);
            t.FillCircle(122, 32, 8, Color::Rgb(255, 240, 120));
            break;
    }
}

std::shared_ptr<Texture> IconTexture(int n, bool on) {
    auto t = Texture::Create(kIconSize, kIconSize);
    const Color base = kIconColors[(n - 1) % kIconCount];
    const Color back = on ? base : Color::Rgb(58, 62, 74);
    const Color ink = on ? Color::Rgb(255, 252, 240) : Color::Rgb(110, 116, 130);
    t->FillCircle(80, 80, 74, Scale(back, 0.7f));
    t->FillCircle(80, 80, 66, back);
    DrawGlyph(*t, (n - 1) % kIconCount + 1, ink);
    t->Outline(Color::Rgb(16, 18, 26), 3);
    return t;
}

// ------------------------------------------------------------------ providers

std::shared_ptr<Sprite> HelmetProvider(const std::string& path) {
    if (int n = NumberAfter(path, "Helmets/Helmet_"); n >= 1 && n <= kItemCount)
        return MakeSprite(HelmetTexture(n), path, {0.5f, 0.1f});
    if (int n = NumberAfter(path, "Helmets/Jaw_"); n >= 1 && n <= kItemCount)
        return MakeSprite(JawTexture(kSkin, ItemColor(n), true), path, {0.04f, 0.7f});
    return nullptr;
}

std::shared_ptr<Sprite> ArmorProvider(const std::string& path) {
    if (int n = NumberAfter(path, "Armor/Armor_"); n >= 1 && n <= kItemCount)
        return MakeSprite(ArmorTexture(n), path, {0.5f, 0.5f});
    return nullptr;
}

std::shared_ptr<Sprite> GunProvider(const std::string& path) {
    if (int n = NumberAfter(path, "Guns/Gun_"); n >= 1 && n <= kItemCount)
        return MakeSprite(GunTextureOf(n), path, {0.3f, 0.5f});
    return nullptr;
}

std::shared_ptr<Sprite> IconProvider(const std::string& path) {
    for (bool on : {true, false}) {
        const int n = NumberAfter(path, on ? "Icon_Spell/BtnSpellOn" : "Icon_Spell/BtnSpellOff");
        if (n >= 1 && n <= kIconCount) return MakeSprite(IconTexture(n, on), path, {0.5f, 0.5f});
    }
    return nullptr;
}

}  // namespace

void RegisterPlayerArt(engine::Engine& e) {
    auto& res = e.Sys<engine::Resources>();
    if (res.HasSprite("Player/Body")) return;
    res.RegisterSprite("Player/Body", MakeSprite(BodyTexture(), "Player/Body", {0.5f, 0.5f}));
    res.RegisterSprite("Player/Tail", MakeSprite(TailTexture(), "Player/Tail", {0.97f, 0.5f}));
    res.RegisterSprite("Player/Leg", MakeSprite(LegTexture(), "Player/Leg", {0.5f, 0.85f}));
    res.RegisterSprite("Player/Arm", MakeSprite(ArmTexture(), "Player/Arm", {0.1f, 0.5f}));
    res.RegisterSprite("Player/Head", MakeSprite(HeadTexture(), "Player/Head", {0.2f, 0.2f}));
    res.RegisterSprite("Player/Jaw",
                       MakeSprite(JawTexture(kSkin, kSkin, false), "Player/Jaw", {0.04f, 0.7f}));
    res.RegisterSprite("Player/Radar", MakeSprite(RadarTexture(), "Player/Radar", {0.5f, 0.0f}));
    res.RegisterSpriteProvider("Helmets/", HelmetProvider);
    res.RegisterSpriteProvider("Armor/", ArmorProvider);
    res.RegisterSpriteProvider("Guns/", GunProvider);
    res.RegisterSpriteProvider("Icon_Spell/BtnSpell", IconProvider);
}

}  // namespace content
