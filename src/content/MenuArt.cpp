#include "content/MenuArt.hpp"

#include <string>

#include "content/Palette.hpp"
#include "content/VectorArt.hpp"
#include "engine/Image.hpp"

namespace content {

namespace {

using art::Canvas;
using art::RoundRect;
using engine::Color;

// Texture pixels per reference unit: the corners stay crisp up to 2560 x 1440 (1.33 screen pixels per
// unit) and are never shrunk much more than four times at 844 x 390.
constexpr float kMenuScale = 1.5f;
const Color kMenuInk = art::kInk;
const Color kFrameSteel = Color::Rgb(118, 136, 180);
const Color kBody = Color::Rgb(38, 44, 68);
const Color kWellBody = Color::Rgb(30, 35, 54);

// Design units are reference units, so a plate's border is its sliceBorder.
std::shared_ptr<engine::Sprite> MenuSprite(const Canvas& c, const std::string& path) {
    return c.ToSprite(path, {0.5f, 0.5f}, engine::kReferenceUnitsPerWorldUnit);
}

Color Grey(float tone) {
    return Color{tone, tone, tone, 1};
}

// A raised button of 128 units: ink around a darker lip, the face above it with its lower edge
// shaded and a gloss near the top. `sink` lowers the face onto the lip (pressed); light grey, so the
// image's colour tints it.
struct ButtonLook {
    float face;   // tone of the face, 0..1
    float gloss;  // opacity of the gloss
    float sink;   // units the face is pushed down
};

void PaintButton(Canvas& c, const ButtonLook& look) {
    constexpr float s = 128, r = 30, lip = 12;
    c.Fill(RoundRect(0, 0, s, s, r), kMenuInk);
    c.Fill(RoundRect(4, 4, s - 8, s - 8, r - 4), Grey(0.42f));
    const art::Path face = RoundRect(4, 4 + look.sink, s - 8, s - 8 - lip + (look.sink > 0 ? 4 : 0), r - 4);
    c.Shape(face, {.fill = Grey(look.face), .outline = 0, .shade = 0.16f, .shadeShift = {0, -6}});
    c.Fill(RoundRect(18, 10 + look.sink, s - 36, 20, 10), Color{1, 1, 1, look.gloss});
}

// A pop-up's frame of 192 units: a steel rim lit along its top, a rivet in each corner, an ink line
// and a dark body whose top lies in the rim's shadow.
void PaintFrame(Canvas& c) {
    constexpr float s = 192, r = 44;
    c.Fill(RoundRect(0, 0, s, s, r), kMenuInk);
    const art::Path rim = RoundRect(4, 4, s - 8, s - 8, r - 4);
    c.Shape(rim, {.fill = kFrameSteel, .outline = 0, .shade = 0.3f, .shadeShift = {0, -4}});
    c.Crescent(rim, {0, 3}, Color{1, 1, 1, 0.35f});
    for (float x : {21.f, s - 21})
        for (float y : {21.f, s - 21})
            c.Shape(art::Circle({x, y}, 4.5f),
                    {.fill = art::Lighter(kFrameSteel, 0.3f), .outline = 1.5f, .light = 0.6f});
    c.Fill(RoundRect(16, 16, s - 32, s - 32, r - 14), kMenuInk);
    c.Shape(RoundRect(19, 19, s - 38, s - 38, r - 17),
            {.fill = kBody, .outline = 0, .shade = 0.22f, .shadeShift = {0, 12}});
}

// A recess of 96 units: a dark rim, a body shaded at the top and a lit lower edge.
void PaintWell(Canvas& c) {
    constexpr float s = 96, r = 20;
    c.Fill(RoundRect(0, 2, s, s - 2, r), Color{1, 1, 1, 0.12f});
    c.Fill(RoundRect(0, 0, s, s - 2, r), Color::Rgb(10, 12, 20, 235));
    c.Shape(RoundRect(3, 3, s - 6, s - 8, r - 3),
            {.fill = kWellBody, .outline = 0, .shade = 0.3f, .shadeShift = {0, 8}});
}

// The HUD's plate, 96 units: ink, the rim, a dark body.
void PaintPlate(Canvas& c) {
    constexpr float s = 96, r = 20;
    c.Fill(RoundRect(0, 0, s, s, r), kMenuInk);
    c.Fill(RoundRect(3, 3, s - 6, s - 6, r - 3), palette::kHudRim);
    c.Shape(RoundRect(7, 7, s - 14, s - 14, r - 7),
            {.fill = palette::kHudPlate, .outline = 0, .shade = 0.15f, .shadeShift = {0, 6}});
}

// A white bar of 64 units with a gloss on its upper part and a darker lower edge.
void PaintBar(Canvas& c) {
    constexpr float s = 64, r = 14;
    c.Fill(RoundRect(0, 0, s, s, r), Grey(0.92f));
    c.Fill(RoundRect(0, 48, s, s - 48, r * 0.6f), Grey(0.72f));
    c.Fill(RoundRect(10, 5, s - 20, 9, 4.5f), Color{1, 1, 1, 0.85f});
}

// White icons with an ink outline, 96 units.
void PaintIcon(Canvas& c, const std::string& name) {
    const art::Look white{.fill = Color::Rgb(244, 246, 252), .outline = 4, .shade = 0.12f};
    if (name == "Menu/Minus" || name == "Menu/Plus") {
        c.Shape(RoundRect(16, 40, 64, 16, 6), white);
        if (name == "Menu/Plus") {
            c.Shape(RoundRect(40, 16, 16, 64, 6), white);
            c.Fill(RoundRect(18, 42, 60, 12, 5), white.fill);  // one cross, not two bars
        }
    } else if (name == "Menu/Back") {
        c.Shape({{10, 48}, {44, 16}, {44, 34}, {86, 34}, {86, 62}, {44, 62}, {44, 80}}, white);
    }
}

struct MenuPicture {
    const char* path;
    float size;  // design units, square
    void (*paint)(Canvas&);
};
const MenuPicture kMenuPictures[] = {
    {"Menu/Button", 128, [](Canvas& c) { PaintButton(c, {.face = 0.86f, .gloss = 0.4f, .sink = 0}); }},
    {"Menu/ButtonHover", 128, [](Canvas& c) { PaintButton(c, {.face = 1.f, .gloss = 0.6f, .sink = 0}); }},
    {"Menu/ButtonPressed", 128,
     [](Canvas& c) { PaintButton(c, {.face = 0.72f, .gloss = 0.15f, .sink = 8}); }},
    {"Menu/Frame", 192, PaintFrame},
    {"Menu/Well", 96, PaintWell},
    {"Menu/Plate", 96, PaintPlate},
    {"Menu/Bar", 64, PaintBar},
};

std::shared_ptr<engine::Sprite> MenuArtMake(const std::string& path) {
    for (const MenuPicture& p : kMenuPictures)
        if (path == p.path) {
            Canvas c(p.size, p.size, kMenuScale, 0);
            p.paint(c);
            return MenuSprite(c, path);
        }
    if (path == "Menu/Minus" || path == "Menu/Plus" || path == "Menu/Back") {
        Canvas c(96, 96, kMenuScale, 0);
        PaintIcon(c, path);
        return MenuSprite(c, path);
    }
    return nullptr;
}

class MenuArtRegistration final : public engine::Subsystem {
public:
    explicit MenuArtRegistration(engine::Engine& e) : Subsystem(e) {
        e.Sys<engine::Resources>().RegisterSpriteProvider("Menu/", MenuArtMake);
    }
};

}  // namespace

void RegisterMenuArt(engine::Engine& e) {
    e.Sys<MenuArtRegistration>();
}

}  // namespace content
