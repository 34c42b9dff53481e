/*
 * Paints the HUD's frames, bars and icons as sprites, each chosen by its exact path. Asking the
 * engine for the registration subsystem installs the maker for the "Hud/" prefix. The maker tries
 * a table of plain pictures that differ only in size, radius and paint function, then the pictures
 * with a drawing of their own. Each is drawn in reference units on a canvas at a common scale and
 * leaves through the same final step, so all share a centre pivot.
 */
#include "content/HudArt.hpp"

#include <string>

#include "content/Palette.hpp"
#include "content/VectorArt.hpp"

namespace content {

namespace {

using art::Canvas;
using engine::Color;
using engine::Vec2;

constexpr float kHudScale = 1.4f;  // pixels per reference unit: crisp up to 1440 lines
constexpr float kRefPpu = 100;     // UI sprites are sized by their rect; this only fixes the ratio
using palette::kHudPlate;
using palette::kHudRim;

std::shared_ptr<engine::Sprite> Done(Canvas& c, const std::string& path) {
    return c.ToSprite(path, {0.5f, 0.5f}, kRefPpu);
}

// A dark rounded panel with a lighter rim: the frame every HUD element sits in.
void Panel(Canvas& c, float w, float h, float radius) {
    // The rim colour fills the whole shape and the plate then covers all but a 4-unit band, so the
    // order matters. The plate's radius is 3 less than the frame's, which keeps the band even
    // round the corners; radius must therefore stay above 3.
    c.Shape(art::RoundRect(0, 0, w, h, radius), {.fill = kHudRim, .outline = 3, .shade = 0});
    c.Shape(art::RoundRect(4, 4, w - 8, h - 8, radius - 3),
            {.fill = kHudPlate, .outline = 0, .shade = 0.15f, .shadeShift = {0, 6}});
}

// A white bar with a gloss on its upper half and a soft dark lower edge; tinted by its image.
void GlossBar(Canvas& c, float w, float h, float radius) {
    // Near-white and grey only, so that a tint keeps its own hue. For the 480 x 52 bar the dark
    // band starts at about y 32 and the gloss covers about y 6 to 20, inset 9.6 from each side.
    c.Fill(art::RoundRect(0, 0, w, h, radius), Color::Rgb(235, 235, 235));
    c.Fill(art::RoundRect(0, h * 0.62f, w, h * 0.38f, radius * 0.8f), Color::Rgb(190, 190, 190));
    // The corner radius is half the gloss's height, which gives it fully round ends.
    c.Fill(art::RoundRect(radius * 0.6f, h * 0.12f, w - radius * 1.2f, h * 0.26f, h * 0.13f),
           Color{1, 1, 1, 0.85f});
}

// The plain frames and bars: a panel or a glossy bar of a size and corner radius (reference units).
struct PlainHudPicture {
    // Full path, prefix included, as the maker compares it whole.
    const char* path;
    void (*paint)(Canvas&, float w, float h, float radius);
    float w, h, radius;
};
// Sizes are in reference units; at the scale of 1.4 the 480-unit bar is 672 pixels wide.
const PlainHudPicture kPlainHudPictures[] = {
    {"Hud/Bar", GlossBar, 480, 52, 16},
    {"Hud/ProgressFrame", Panel, 580, 60, 20},
    {"Hud/ProgressBar", GlossBar, 560, 44, 14},
    {"Hud/BossFrame", Panel, 900, 70, 22},
};

std::shared_ptr<engine::Sprite> HudArtMake(const std::string& path) {
    for (const PlainHudPicture& p : kPlainHudPictures)
        if (path == p.path) {
            Canvas c(p.w, p.h, kHudScale, 0);
            p.paint(c, p.w, p.h, p.radius);
            return Done(c, path);
        }
    if (path == "Hud/HpFrame") {
        Canvas c(600, 96, kHudScale, 0);
        Panel(c, 600, 96, 26);
        // A dark round socket at the left end, painted over the panel: it spans x 12 to 88 and
        // leaves 10 units above and below.
        c.Shape(art::Circle({50, 48}, 38), {.fill = Color::Rgb(40, 20, 28), .outline = 2.5f, .shade = 0});
        return Done(c, path);
    }
    if (path == "Hud/Heart") {
        Canvas c(76, 68, kHudScale, 2);
        // Starts at the bottom tip and goes round by the left lobe, the notch at (38, 14) and the
        // right lobe. The points mirror each other about x 38, so move them in pairs to keep the
        // heart even.
        const art::Path heart = art::Smooth(
            {{38, 66}, {4, 34}, {2, 14}, {14, 2}, {28, 2}, {38, 14}, {48, 2}, {62, 2}, {74, 14}, {72, 34}},
            2);
        c.Shape(heart, {.fill = Color::Rgb(236, 56, 70), .outline = 3, .light = 0.8f});
        return Done(c, path);
    }
    if (path == "Hud/BarBack") {
        // Same size and corner radius as "Hud/Bar", so the two outlines match; change them
        // together.
        Canvas c(480, 52, kHudScale, 0);
        c.Fill(art::RoundRect(0, 0, 480, 52, 16), Color::Rgb(10, 10, 16, 240));
        c.Fill(art::RoundRect(3, 3, 474, 46, 14), Color::Rgb(52, 24, 30));
        return Done(c, path);
    }
    if (path == "Hud/Plate") {
        Canvas c(380, 68, kHudScale, 0);
        Panel(c, 380, 68, 20);
        // One stud 22 units from each end, at half the plate's height.
        for (float x : {22.f, 358.f})
            c.Shape(art::Circle({x, 34}, 5), {.fill = kHudRim, .outline = 1.5f, .light = 0.6f});
        return Done(c, path);
    }
    if (path == "Hud/Badge") {  // a round key cap
        Canvas c(56, 56, kHudScale, 2);
        c.Shape(art::Circle({28, 28}, 26), {.fill = Color::Rgb(30, 34, 50), .outline = 3, .shade = 0});
        // The face sits 2 units higher than the cap beneath it, so 3 units of the cap show above
        // it and 7 below, which makes the key look raised.
        c.Shape(art::Circle({28, 26}, 21), {.fill = Color::Rgb(58, 66, 92),
                                            .outline = 0,
                                            .shade = 0.2f,
                                            .shadeShift = {0, -4},
                                            .light = 0.3f});
        return Done(c, path);
    }
    if (path == "Hud/Pause") {
        Canvas c(130, 130, kHudScale, 2);
        c.Shape(art::RoundRect(2, 2, 126, 126, 30), {.fill = kHudRim, .outline = 3, .shade = 0});
        // Inset 5 units on each side, leaving the rim colour as a border.
        c.Shape(art::RoundRect(7, 7, 116, 116, 26), {.fill = Color::Rgb(40, 46, 68),
                                                     .outline = 0,
                                                     .shade = 0.18f,
                                                     .shadeShift = {0, -8},
                                                     .light = 0.25f});
        for (float x : {44.f, 74.f})
            c.Shape(art::RoundRect(x, 36, 14, 58, 5),
                    {.fill = Color::Rgb(236, 240, 248), .outline = 2.5f, .shade = 0.1f});
        return Done(c, path);
    }
    // An unknown name under the prefix yields no sprite.
    return nullptr;
}

// Exists for its constructor alone, which ties the installing of the provider to the creation of
// an engine subsystem; it holds no state of its own.
class HudArtRegistration final : public engine::Subsystem {
public:
    explicit HudArtRegistration(engine::Engine& e) : Subsystem(e) {
        e.Sys<engine::Resources>().RegisterSpriteProvider("Hud/", HudArtMake);
    }
};

}  // namespace

void RegisterHudArt(engine::Engine& e) {
    // The returned reference is not needed: the request is made for the constructor's effect.
    e.Sys<HudArtRegistration>();
}

}  // namespace content
