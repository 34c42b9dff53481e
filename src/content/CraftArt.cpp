/*
 * Paints the craft screen's pictures in code and registers them as named sprites. Each texture
 * function creates its own texture, lays shapes into it from back to front and returns it; the
 * order of the calls is the stacking, because a later shape blends over the earlier ones. Pixel
 * coordinates start at the top left, with y growing downwards. RegisterCraftArt is the single way
 * in: its first call runs the painters and hands the results to the engine's resources, where
 * scenes and templates find them by path.
 */
#include "content/CraftArt.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Palette.hpp"
#include "content/VectorArt.hpp"
#include "engine/Graphics.hpp"

namespace content {

namespace {

using engine::Color;
using engine::Sprite;
using engine::Texture;
using engine::Vec2;

// Passed only for the hand, whose pivot argument comes after the scale; the other sprites at this
// scale rely on the default of Sprite::Create.
constexpr float kPpu = 100;     // texture pixels per world unit
constexpr float kBoxPpu = 200;  // the reward box matches the item pictures (128 px, 0.64 units)
const Color kCraftInk = Color::Rgb(14, 16, 26);
constexpr int kBadgePx = 60;  // the level badge: 0.6 world units, room for two digits 14 pixels tall

// Coverage of pixel (x, y) by a rounded rectangle: 1 inside, 0 outside, a one-pixel soft edge.
float RoundRectCoverage(float x, float y, float rx, float ry, float rw, float rh, float radius) {
    // Rounded-box distance test: qx and qy say how far the pixel's centre (hence the 0.5) lies
    // beyond the box that remains when the sides are pulled in by the radius; negative means
    // inside it on that axis.
    const float cx = rx + rw / 2, cy = ry + rh / 2;
    const float qx = std::fabs(x + 0.5f - cx) - (rw / 2 - radius);
    const float qy = std::fabs(y + 0.5f - cy) - (rh / 2 - radius);
    // The first term is the distance to that inner box, the second is negative for pixels within
    // it. For the 124-pixel slot with radius 20, pixel (0, 62) gives qx 61.5 - 42 = 19.5 and qy
    // -41.5, so coverage is 20 - 19.5 + 0.5 = 1; pixel (0, 0) gives 19.5 twice, a distance of
    // about 27.6, and so coverage 0.
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f);
    return std::clamp(radius - outside + 0.5f, 0.f, 1.f);
}

// A rounded rectangle with a vertical gradient, blended onto what is there.
void RoundRect(Texture& t, float x, float y, float w, float h, float radius, Color top, Color bottom) {
    // The loops are clipped to the texture, so a shape may hang over its edge; the far sides are
    // rounded up so that a fractional size keeps its partly covered last row or column.
    const int x0 = std::max(0, static_cast<int>(x)), y0 = std::max(0, static_cast<int>(y));
    const int x1 = std::min(t.width(), static_cast<int>(std::ceil(x + w)));
    const int y1 = std::min(t.height(), static_cast<int>(std::ceil(y + h)));
    for (int py = y0; py < y1; ++py) {
        // The gradient runs from `top` on the first row to `bottom` on the last: with h 124, row
        // 123 gives 123 / 123 = 1. A shape one pixel high or less takes `top`, which also avoids
        // dividing by zero.
        const Color c = Color::Lerp(top, bottom, h > 1 ? (py - y) / (h - 1) : 0);
        for (int px = x0; px < x1; ++px) {
            const float k =
                RoundRectCoverage(static_cast<float>(px), static_cast<float>(py), x, y, w, h, radius);
            // Coverage scales the colour's own alpha, so translucent colours such as the glosses
            // keep both their transparency and a soft edge.
            if (k > 0) t.BlendPixel(px, py, art::WithAlpha(c, c.a * k));
        }
    }
}

// A soft round glow filling the (square) texture: full `c` at the centre fading to nothing at the edge.
void RadialGlow(Texture& t, Color c, float power) {
    const float r = t.width() / 2.f;
    art::Halo(t, r, r, r, c, power);
}

// ------------------------------------------------------------------ the workshop

std::shared_ptr<Texture> SlotTexture() {
    auto t = Texture::Create(124, 124);
    RoundRect(*t, 0, 0, 124, 124, 20, Color::Rgb(10, 12, 22, 230), Color::Rgb(18, 22, 36, 230));
    RoundRect(*t, 4, 4, 116, 116, 17, Color::Rgb(26, 30, 48), Color::Rgb(36, 42, 64));
    RoundRect(*t, 8, 10, 108, 106, 14, Color::Rgb(30, 35, 54), Color::Rgb(30, 35, 54));
    return t;
}

std::shared_ptr<Texture> BoardTexture() {
    // BuildWorkshop divides the panel size by this 700 to get the sprite's scale, so a new texture
    // size has to be changed there too.
    auto t = Texture::Create(700, 700);
    RoundRect(*t, 0, 0, 700, 700, 44, Color::Rgb(86, 100, 146), Color::Rgb(54, 62, 98));
    RoundRect(*t, 8, 8, 684, 684, 38, Color::Rgb(48, 56, 86), Color::Rgb(34, 40, 64));
    // Rivets in the corners: a workbench, not a window.
    for (float cx : {30.f, 670.f})
        for (float cy : {30.f, 670.f}) {
            t->FillCircle(cx, cy, 7, Color::Rgb(120, 132, 170));
            t->FillCircle(cx - 2, cy - 2, 3, Color::Rgb(190, 200, 228));
        }
    return t;
}

std::shared_ptr<Texture> BackdropTexture() {
    // The gradient varies only with height, so 8 columns are enough: BuildWorkshop stretches the
    // picture sideways without visible loss.
    auto t = Texture::Create(8, 256);
    t->FillVerticalGradient(Color::Rgb(34, 44, 72), Color::Rgb(12, 14, 24));
    return t;
}

std::shared_ptr<Texture> StageTexture() {
    auto t = Texture::Create(420, 96);
    t->FillEllipse(210, 52, 206, 40, Color::Rgb(20, 24, 38, 200));
    t->FillEllipse(210, 44, 196, 34, Color::Rgb(64, 78, 116));
    t->FillEllipse(210, 40, 170, 24, Color::Rgb(84, 100, 146));
    for (int i = 0; i < 7; ++i)
        t->FillCircle(60.f + i * 50, 44, 4, Color::Rgb(130, 220, 255, 180));  // lights
    return t;
}

// ------------------------------------------------------------------ items

// The tile behind an item: a frame in the band's colour (lit along its top) around a dark well
// tinted by it, so the band reads at a glance; the best band adds a sheen and four gems.
std::shared_ptr<Texture> FrameTexture(int band) {
    // `band` indexes the colours unchecked and must lie in 0 .. size - 1, as the loop in
    // RegisterCraftArt keeps it.
    const Color c = kRarityColors[static_cast<size_t>(band)];
    auto t = Texture::Create(116, 116);
    RoundRect(*t, 0, 0, 116, 116, 20, kCraftInk, kCraftInk);
    RoundRect(*t, 3, 3, 110, 110, 18, art::Shade(c, 1.2f), art::Shade(c, 0.8f));
    RoundRect(*t, 10, 5, 96, 4, 2, Color{1, 1, 1, 0.4f}, Color{1, 1, 1, 0.4f});
    RoundRect(*t, 12, 12, 92, 92, 12, kCraftInk, kCraftInk);
    RoundRect(*t, 14, 14, 88, 88, 11, art::Shade(c, 0.22f), art::Shade(c, 0.34f));
    // A fixed index, not derived from the table: adding a further colour would leave the sheen and
    // the gems on band 4.
    if (band == 4) {
        for (int i = 0; i < 3; ++i) {
            const float x = 18.f + i * 28;
            t->FillPolygon({{x, 100}, {x + 10, 100}, {x + 40, 16}, {x + 30, 16}}, Color{1, 1, 1, 0.1f});
        }
        const Color gem = Color::Rgb(255, 248, 200);
        // Centres 8 pixels from the edges with a reach of 7 keep the gems inside the 116-pixel
        // texture (108 + 7 = 115).
        for (Vec2 p : {Vec2{8, 8}, Vec2{108, 8}, Vec2{8, 108}, Vec2{108, 108}}) {
            t->FillPolygon({{p.x, p.y - 7}, {p.x + 7, p.y}, {p.x, p.y + 7}, {p.x - 7, p.y}}, gem);
            t->FillCircle(p.x, p.y, 2, Color::White());
        }
    }
    return t;
}

std::shared_ptr<Texture> GlowTexture() {
    auto t = Texture::Create(220, 220);
    // White, so that the renderer's colour alone decides the tint; BuildPrecious sets it.
    RadialGlow(*t, Color::White(), 1.1f);
    return t;
}

// A white burst with eight rays, for the moment two items become one.
std::shared_ptr<Texture> FlashTexture() {
    auto t = Texture::Create(220, 220);
    RadialGlow(*t, Color{1, 1, 1, 0.9f}, 1.2f);
    const float c = 110;
    for (int i = 0; i < 8; ++i) {
        const float a = i * engine::Mathf::Pi / 4;
        // Even rays point along the axes and are long, odd ones fall on the diagonals and are
        // short. 104 from a centre at 110 still ends inside the 220-pixel texture.
        const float len = i % 2 ? 70.f : 104.f;
        const Vec2 tip{c + std::cos(a) * len, c + std::sin(a) * len};
        // At right angles to the ray and 9 long, so a ray is a triangle 18 pixels wide at its
        // base.
        const Vec2 side{-std::sin(a) * 9, std::cos(a) * 9};
        t->FillPolygon({{c + side.x, c + side.y}, tip, {c - side.x, c - side.y}}, Color{1, 1, 0.92f, 0.85f});
    }
    return t;
}

// The level's plate: the HUD's badge, a dark disc in a rim.
std::shared_ptr<Texture> BadgeTexture() {
    auto t = Texture::Create(kBadgePx, kBadgePx);
    const float c = kBadgePx / 2.f;
    t->FillCircle(c, c, c - 1, kCraftInk);
    t->FillCircle(c, c, c - 4, palette::kHudRim);
    t->FillCircle(c, c, c - 8, Color::Rgb(28, 32, 50));
    return t;
}

std::shared_ptr<Texture> AdBadgeTexture() {
    auto t = Texture::Create(64, 64);
    t->FillCircle(32, 32, 30, Color::Rgb(120, 30, 10));
    t->FillCircle(32, 32, 26, Color::Rgb(255, 120, 40));
    t->FillPolygon({{24, 18}, {48, 32}, {24, 46}}, Color::White());
    return t;
}

// The reward: a gift box with a ribbon and a star, clearly not an item.
std::shared_ptr<Texture> BoxTexture() {
    auto t = Texture::Create(128, 128);
    const Color box = Color::Rgb(128, 70, 210), ribbon = Color::Rgb(255, 206, 64);
    RoundRect(*t, 16, 50, 96, 66, 8, art::Shade(box, 1.15f), art::Shade(box, 0.8f));
    // The lid overhangs the body by 6 pixels on both sides and overlaps its top by 8; the ribbon
    // comes after both because it runs over them from y 34 to 116.
    RoundRect(*t, 10, 34, 108, 24, 6, art::Shade(box, 1.35f), art::Shade(box, 1.05f));  // lid
    t->FillRect(56, 34, 16, 82, ribbon);
    t->FillEllipse(46, 28, 16, 10, ribbon);  // bow
    t->FillEllipse(82, 28, 16, 10, ribbon);
    t->FillCircle(64, 30, 7, art::Shade(ribbon, 0.8f));
    t->FillPolygon({{64, 66},
                    {69, 80},
                    {84, 80},
                    {72, 89},
                    {77, 104},
                    {64, 95},
                    {51, 104},
                    {56, 89},
                    {44, 80},
                    {59, 80}},
                   Color{1, 1, 1, 0.85f});
    // Comes last so that body, lid and bow share one outline.
    t->Outline(kCraftInk, 3);
    return t;
}

// A white glove pointing up; the sprite's pivot is the fingertip.
std::shared_ptr<Texture> HandTexture() {
    auto t = Texture::Create(110, 150);
    const Color glove = Color::Rgb(250, 250, 255), shade = Color::Rgb(200, 206, 224);
    // The finger's centre line is x = 22 + 26 / 2 = 35. RegisterCraftArt builds the sprite's pivot
    // from that 35, so the two have to move together.
    RoundRect(*t, 22, 4, 26, 84, 13, glove, glove);   // index finger
    RoundRect(*t, 20, 62, 76, 70, 22, glove, shade);  // palm and folded fingers
    t->FillEllipse(20, 96, 14, 22, glove);            // thumb
    for (int i = 0; i < 3; ++i) t->DrawLine({52.f + i * 14, 70}, {52.f + i * 14, 90}, 3, shade);
    RoundRect(*t, 28, 128, 64, 18, 6, Color::Rgb(70, 130, 230), Color::Rgb(50, 100, 200));  // cuff
    t->Outline(kCraftInk, 4);
    return t;
}

std::shared_ptr<Texture> TrashTexture() {
    auto t = Texture::Create(150, 170);
    const Color metal = Color::Rgb(150, 160, 182);
    t->FillPolygon({{24, 50}, {126, 50}, {114, 164}, {36, 164}}, metal);
    // The shaded band narrows with the can: its sides come in 12 pixels over 114, about 2.5 over
    // these 24, hence 27 and 123.
    t->FillPolygon({{24, 50}, {126, 50}, {123, 74}, {27, 74}}, art::Shade(metal, 0.8f));
    for (int i = 0; i < 4; ++i)
        t->DrawLine({48.f + i * 18, 84}, {51.f + i * 16, 152}, 6, art::Shade(metal, 0.65f));
    RoundRect(*t, 12, 30, 126, 20, 8, art::Shade(metal, 1.2f), art::Shade(metal, 0.9f));  // lid
    RoundRect(*t, 56, 14, 38, 20, 8, art::Shade(metal, 1.1f), art::Shade(metal, 0.9f));   // handle
    RoundRect(*t, 64, 20, 22, 10, 4, Color::Rgb(60, 66, 84), Color::Rgb(60, 66, 84));
    t->Outline(kCraftInk, 4);
    return t;
}

// ------------------------------------------------------------------ UI pictures

enum class Glyph { Helmet, Armor, Weapon };

// Draws around (cx, cy) in `ink` and derives the darker details from it, so the open and the
// closed tab share one set of shapes. Rectangles take whole pixels, so a fractional centre would
// be cut off for them but not for the polygons.
void DrawGlyph(Texture& t, Glyph g, Color ink, float cx, float cy) {
    switch (g) {
        case Glyph::Helmet:
            t.FillEllipse(cx, cy, 38, 32, ink);
            t.FillRect(static_cast<int>(cx - 38), static_cast<int>(cy), 76, 22, ink);
            t.FillRect(static_cast<int>(cx - 26), static_cast<int>(cy - 4), 52, 12,
                       art::Shade(ink, 0.35f));  // visor
            break;
        case Glyph::Armor:
            t.FillPolygon({{cx - 34, cy - 32},
                           {cx + 34, cy - 32},
                           {cx + 44, cy - 12},
                           {cx + 30, cy - 6},
                           {cx + 28, cy + 36},
                           {cx - 28, cy + 36},
                           {cx - 30, cy - 6},
                           {cx - 44, cy - 12}},
                          ink);
            t.FillRect(static_cast<int>(cx - 4), static_cast<int>(cy - 26), 8, 58, art::Shade(ink, 0.55f));
            break;
        case Glyph::Weapon:
            t.FillRect(static_cast<int>(cx - 44), static_cast<int>(cy - 14), 60, 22, ink);
            t.FillRect(static_cast<int>(cx + 16), static_cast<int>(cy - 10), 32, 12, ink);
            t.FillPolygon({{cx - 36, cy + 8}, {cx - 18, cy + 8}, {cx - 24, cy + 36}, {cx - 40, cy + 36}},
                          ink);
            t.FillRect(static_cast<int>(cx - 30), static_cast<int>(cy - 24), 26, 10, art::Shade(ink, 0.8f));
            break;
    }
}

// A tab: a plate like the menus' buttons (ink, a lip under the face, a gloss), bright blue when open,
// dark when not.
std::shared_ptr<Texture> TabTexture(Glyph g, bool on) {
    const Color face = on ? Color::Rgb(84, 160, 246) : Color::Rgb(58, 64, 86);
    auto t = Texture::Create(190, 130);
    RoundRect(*t, 0, 0, 190, 130, 26, kCraftInk, kCraftInk);
    RoundRect(*t, 4, 4, 182, 122, 22, art::Shade(face, 0.5f), art::Shade(face, 0.45f));
    // The face is 110 high on a lip of 122, so 12 pixels of the darker lip stay visible below it.
    // The glyph is placed at y 60, near the middle of the face and not of the whole 130-pixel
    // plate.
    RoundRect(*t, 4, 4, 182, 110, 22, art::Shade(face, 1.15f), face);
    const float gloss = on ? 0.35f : 0.12f;
    RoundRect(*t, 22, 10, 146, 18, 9, Color{1, 1, 1, gloss}, Color{1, 1, 1, gloss});
    DrawGlyph(*t, g, on ? Color::Rgb(255, 255, 255) : Color::Rgb(140, 150, 174), 95, 60);
    return t;
}

std::shared_ptr<Texture> SpellNoneTexture() {
    auto t = Texture::Create(160, 160);
    t->FillCircle(80, 80, 74, Color::Rgb(26, 30, 44));
    t->FillCircle(80, 80, 66, Color::Rgb(44, 50, 68));
    t->FillCircle(80, 80, 56, Color::Rgb(34, 38, 54));
    t->FillRect(52, 74, 56, 12, Color::Rgb(80, 88, 110));
    t->Outline(Color::Rgb(16, 18, 26), 3);
    return t;
}

std::shared_ptr<Texture> SortIconTexture() {
    auto t = Texture::Create(130, 130);
    const Color ink = Color::Rgb(255, 255, 255);
    for (int i = 0; i < 3; ++i) RoundRect(*t, 14, 22.f + i * 32, 70.f - i * 18, 20, 8, ink, ink);
    t->FillRect(98, 20, 12, 70, ink);
    // The head starts 4 pixels above the end of the shaft, so no gap can show between them.
    t->FillPolygon({{84, 86}, {124, 86}, {104, 114}}, ink);
    return t;
}

std::shared_ptr<Texture> BackIconTexture() {
    auto t = Texture::Create(130, 130);
    const Color ink = Color::Rgb(255, 255, 255);
    t->FillPolygon({{14, 65}, {62, 22}, {62, 108}}, ink);
    // Starts 12 pixels inside the head, which hides the shaft's rounded left corners.
    RoundRect(*t, 50, 50, 66, 30, 10, ink, ink);
    return t;
}

std::shared_ptr<Texture> MarkTexture() {
    auto t = Texture::Create(56, 56);
    t->FillCircle(28, 28, 27, Color::Rgb(120, 10, 20));
    t->FillCircle(28, 28, 23, Color::Rgb(240, 50, 60));
    t->FillRect(24, 10, 8, 24, Color::White());
    t->FillCircle(28, 42, 5, Color::White());
    return t;
}

}  // namespace

void RegisterCraftArt(engine::Engine& e) {
    auto& res = e.Sys<engine::Resources>();
    // The first sprite registered stands for the whole set. BuildCraftScreen, BuildCell and
    // BuildHand all call this, and without the check a repeated call would paint the textures
    // again.
    if (res.HasSprite("Craft/Slot")) return;
    res.RegisterSprite("Craft/Slot", Sprite::Create(SlotTexture(), "Craft/Slot"));
    res.RegisterSprite("Craft/Board", Sprite::Create(BoardTexture(), "Craft/Board"));
    res.RegisterSprite("Craft/Backdrop", Sprite::Create(BackdropTexture(), "Craft/Backdrop"));
    res.RegisterSprite("Craft/Stage", Sprite::Create(StageTexture(), "Craft/Stage"));
    for (int band = 0; band < static_cast<int>(kRarityColors.size()); ++band) {
        const std::string path = "Craft/Frame_" + std::to_string(band);
        res.RegisterSprite(path, Sprite::Create(FrameTexture(band), path));
    }
    res.RegisterSprite("Craft/Glow", Sprite::Create(GlowTexture(), "Craft/Glow"));
    res.RegisterSprite("Craft/Flash", Sprite::Create(FlashTexture(), "Craft/Flash"));
    res.RegisterSprite("Craft/Badge", Sprite::Create(BadgeTexture(), "Craft/Badge"));
    res.RegisterSprite("Craft/AdBadge", Sprite::Create(AdBadgeTexture(), "Craft/AdBadge"));
    // The boxes screen may bring its own "Box"; the craft board's reward cell then shows that one.
    if (!res.HasSprite("Box")) res.RegisterSprite("Box", Sprite::Create(BoxTexture(), "Box", kBoxPpu));
    // A pivot height of 1 is the top edge, where the fingertip is.
    res.RegisterSprite("Craft/Hand", Sprite::Create(HandTexture(), "Craft/Hand", kPpu, {35.f / 110, 1.f}));
    res.RegisterSprite("Craft/Trash", Sprite::Create(TrashTexture(), "Craft/Trash"));
    struct Tab {
        const char* name;
        Glyph glyph;
    };
    for (const Tab& tab :
         {Tab{"Helmet", Glyph::Helmet}, Tab{"Armor", Glyph::Armor}, Tab{"Weapon", Glyph::Weapon}})
        for (bool on : {true, false}) {
            const std::string path = std::string("UI/Btn") + tab.name + (on ? "_on" : "_off");
            res.RegisterSprite(path, Sprite::Create(TabTexture(tab.glyph, on), path));
        }
    res.RegisterSprite("Icon_Spell/Spell_none", Sprite::Create(SpellNoneTexture(), "Icon_Spell/Spell_none"));
    res.RegisterSprite("Craft/SortIcon", Sprite::Create(SortIconTexture(), "Craft/SortIcon"));
    res.RegisterSprite("Craft/BackIcon", Sprite::Create(BackIconTexture(), "Craft/BackIcon"));
    res.RegisterSprite("Craft/Mark", Sprite::Create(MarkTexture(), "Craft/Mark"));
}

}  // namespace content
