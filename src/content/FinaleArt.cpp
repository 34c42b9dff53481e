/*
 * Draws the pictures of the ending in code and registers them as sprites named "Final/...", which
 * the scene then loads by name. RegisterFinaleArt is the way in: it calls the texture functions
 * and gives each picture the scale and pivot that its placing depends on. Scattered details come
 * from generators with fixed seeds, so a picture does not change from run to run. The egg is
 * painted once and cut in two along the row from SplitRow, which the cracks follow too, so these
 * pictures must share one canvas size. Texture rows count downward from the top, while sprite
 * pivots count upward from the bottom.
 */
#include "content/FinaleArt.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/VectorArt.hpp"
#include "engine/Graphics.hpp"

namespace content {

namespace {

using engine::Color;
using engine::Sprite;
using engine::Texture;
using engine::Vec2;

constexpr float kFinalePpu = 100;    // pixels per world unit of the egg, nest and baby
// Half the density of the close pictures, because the scenery is far larger: 1200 pixels make 24
// units here and would make 12 at kFinalePpu.
constexpr float kFarPpu = 50;        // the wide scenery layers
constexpr int kSceneryWidth = 1200;  // pixels: 24 units, wider than any screen at the finale's zoom

constexpr int kEggW = 150, kEggH = 190;  // pixels
// The outline is two half ellipses joined at row 100. The upper reaches row 2 and the lower row
// 188, and the sides lie at 7 and 143, so the 150 x 190 canvas keeps a margin for the ink outline.
constexpr float kEggCx = 75, kEggCy = 100;
constexpr float kEggRx = 68, kEggTopRy = 98, kEggBottomRy = 88;

const Color kShell = Color::Rgb(250, 240, 214);
const Color kShellShade = Color::Rgb(214, 190, 150);
const Color kSpot = Color::Rgb(96, 176, 112);
const Color kCircuit = Color::Rgb(70, 220, 236);
const Color kFinaleArtInk = Color::Rgb(40, 30, 36);
const Color kFinaleSkin = Color::Rgb(104, 196, 100);
const Color kSkinDark = Color::Rgb(66, 146, 72);
const Color kFinaleBelly = Color::Rgb(204, 236, 150);

// A vertical gradient through several colour stops (0 = top row, 1 = bottom row).
void Gradient(Texture& t, const std::vector<std::pair<float, Color>>& stops) {
    // Needs at least two stops in rising order. Example from the sky: row 270 of 540 gives v =
    // 0.501, between the stops 0.38 and 0.66, so k = 0.121 / 0.28 = 0.43 of the way from violet to
    // rose.
    for (int y = 0; y < t.height(); ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(std::max(1, t.height() - 1));
        // Starting at 1 and halting at the last stop keeps both i - 1 and i inside the list, even
        // for v = 1.
        size_t i = 1;
        while (i + 1 < stops.size() && stops[i].first < v) ++i;
        const auto& [v0, c0] = stops[i - 1];
        const auto& [v1, c1] = stops[i];
        // Two stops at the same place would divide by zero; they give the second colour instead, a
        // hard edge.
        const float k = v1 > v0 ? std::clamp((v - v0) / (v1 - v0), 0.f, 1.f) : 1.f;
        t.FillRect(0, y, t.width(), 1, Color::Lerp(c0, c1, k));
    }
}

// A ridge line across the picture: y (pixels from the top) for each x, built from a few waves.
std::vector<float> FinaleRidge(int width, float base, std::initializer_list<std::pair<float, float>> waves,
                               unsigned seed) {
    // Each wave gets a random phase once, before the columns are computed, so the line is
    // continuous. The second number of a wave divides x, which makes its length 2 pi times that:
    // 90 gives about 565 pixels.
    std::minstd_rand g(seed);
    std::vector<std::pair<float, float>> phases;
    for (auto [amp, len] : waves) phases.emplace_back(amp, art::Uniform(g, 0, 6.28f));
    std::vector<float> out(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        float y = base;
        size_t i = 0;
        // Subtracting raises the ridge, since rows count downward. The sum of the amplitudes
        // bounds the line: 55 + 30 + 10 around 150 keeps the far mountains between rows 55 and
        // 245.
        for (auto [amp, len] : waves) y -= amp * std::sin(x / len + phases[i++].second);
        out[static_cast<size_t>(x)] = y;
    }
    return out;
}

// Paints each column from the ridge to the bottom edge. The ridge needs an entry for every column
// of the texture.
void FillBelow(Texture& t, const std::vector<float>& ridge, Color top, Color bottom) {
    for (int x = 0; x < t.width(); ++x) {
        // A ridge above the picture is cut at row 0, and one below it leaves the column untouched.
        const int y0 = std::max(0, static_cast<int>(ridge[static_cast<size_t>(x)]));
        for (int y = y0; y < t.height(); ++y) {
            // The blend starts anew at each column's own ridge row, so the light colour follows
            // the crest instead of lying in level bands.
            const float k = static_cast<float>(y - y0) / static_cast<float>(std::max(1, t.height() - y0));
            t.SetPixel(x, y, Color::Lerp(top, bottom, k));
        }
    }
}

// ------------------------------------------------------------------ the sky and the valley

std::shared_ptr<Texture> SkyTexture() {
    // The sky does not vary sideways, so eight columns are enough; the scene stretches them to
    // full width.
    auto t = Texture::Create(8, 540);
    Gradient(*t, {{0.f, Color::Rgb(16, 18, 52)},
                  {0.38f, Color::Rgb(64, 44, 108)},
                  {0.66f, Color::Rgb(200, 96, 112)},
                  {0.84f, Color::Rgb(250, 160, 96)},
                  {1.f, Color::Rgb(255, 214, 140)}});
    return t;
}

std::shared_ptr<Texture> StarsTexture() {
    auto t = Texture::Create(kSceneryWidth, 260);
    std::minstd_rand g(2024);
    for (int i = 0; i < 170; ++i) {
        const float x = art::Uniform(g, 0, kSceneryWidth), y = art::Uniform(g, 0, 250);
        // A star at the top keeps its full strength and one at row 250 about a sixth: 1 - 250 /
        // 300 = 0.17.
        const float fade = 1 - y / 300;  // fewer, dimmer stars toward the dawn
        const float r = art::Uniform(g, 0.6f, 1.6f);
        t->FillCircle(x, y, r, Color{1, 0.97f, 0.9f, art::Uniform(g, 0.4f, 1.f) * fade});
        // Radii run from 0.6 to 1.6, so about one star in five is large enough for a halo.
        if (r > 1.4f) art::Halo(*t, x, y, 6, Color{1, 1, 1, 0.25f * fade});
    }
    return t;
}

std::shared_ptr<Texture> SunTexture() {
    auto t = Texture::Create(300, 300);
    // Painted from the outside in: two soft halos, then the rim, then the paler face, each over
    // the last. The widest halo just reaches the edge of the texture.
    art::Halo(*t, 150, 150, 150, Color::Rgb(255, 200, 120, 150), 1.6f);
    art::Halo(*t, 150, 150, 95, Color::Rgb(255, 230, 170, 200), 1.2f);
    t->FillCircle(150, 150, 62, Color::Rgb(255, 236, 176));
    t->FillCircle(150, 150, 54, Color::Rgb(255, 248, 214));
    return t;
}

std::shared_ptr<Texture> MountainsTexture() {
    auto t = Texture::Create(kSceneryWidth, 300);
    // The far range is painted first so that the near one can cover its lower part.
    const auto far = FinaleRidge(kSceneryWidth, 150, {{55, 90}, {30, 37}, {10, 13}}, 11);
    FillBelow(*t, far, Color::Rgb(118, 84, 146), Color::Rgb(150, 96, 130));
    const auto near = FinaleRidge(kSceneryWidth, 205, {{40, 70}, {22, 29}, {7, 9}}, 12);
    FillBelow(*t, near, Color::Rgb(86, 62, 118), Color::Rgb(122, 74, 112));
    // The dawn catches the snow on the highest peaks.
    for (int x = 0; x < kSceneryWidth; ++x) {
        const float y = far[static_cast<size_t>(x)];
        // The higher the peak, the deeper the snow: a crest at row 60 gets (108 - 60) * 0.5 + 3 =
        // 27 pixels, one at row 107 just 3. The snow ends above row 111 and the near range never
        // rises beyond row 136, so it cannot spill onto the nearer mountains.
        if (y < 108)
            t->FillRect(x, static_cast<int>(y), 1, static_cast<int>((108 - y) * 0.5f + 3),
                        Color::Rgb(250, 210, 200, 220));
    }
    return t;
}

std::shared_ptr<Texture> HillsTexture() {
    auto t = Texture::Create(kSceneryWidth, 200);
    const auto ridge = FinaleRidge(kSceneryWidth, 110, {{28, 110}, {12, 41}, {4, 11}}, 21);
    FillBelow(*t, ridge, Color::Rgb(58, 74, 96), Color::Rgb(42, 56, 70));
    // Pines along the ridge, darker than the hill.
    std::minstd_rand g(22);
    for (int i = 0; i < 46; ++i) {
        const float x = art::Uniform(g, 0, kSceneryWidth);
        // The column is clamped because x may round up to the full width, one past the last entry.
        // The extra 6 pixels sink the tree into the hill, so no sky shows under it on a slope.
        const float base =
            ridge[static_cast<size_t>(std::clamp(static_cast<int>(x), 0, kSceneryWidth - 1))] + 6;
        const float h = art::Uniform(g, 26, 48), w = h * 0.36f;
        t->FillPolygon({{x, base - h}, {x + w, base}, {x - w, base}}, Color::Rgb(34, 46, 60));
    }
    return t;
}

std::shared_ptr<Texture> GroundTexture() {
    auto t = Texture::Create(kSceneryWidth, 300);
    Gradient(
        *t,
        {{0.f, Color::Rgb(118, 190, 92)}, {0.12f, Color::Rgb(86, 160, 78)}, {1.f, Color::Rgb(40, 84, 52)}});
    std::minstd_rand g(31);
    // The path the dinosaur came by, lit by the sunrise.
    t->FillEllipse(kSceneryWidth * 0.42f, 40, 520, 22, Color::Rgb(206, 184, 130, 130));
    // Dark tufts of varying size and strength break up the smooth gradient; they come after the
    // path, so they lie on it too.
    for (int i = 0; i < 500; ++i) {
        const float x = art::Uniform(g, 0, kSceneryWidth), y = art::Uniform(g, 4, 300);
        t->FillCircle(x, y, art::Uniform(g, 1, 3),
                      Color::Rgb(60, 120, 60, static_cast<int>(art::Uniform(g, 60, 160))));
    }
    // A bright rim of grass along the top edge.
    for (int x = 0; x < kSceneryWidth; x += 3) {
        // Blades grow from row 8 and end between rows 4 and -4. The sprite is pinned by its top
        // edge, so that ragged rim is the visible border of the meadow.
        const float h = art::Uniform(g, 4, 12);
        t->DrawLine({static_cast<float>(x), 8}, {x + art::Uniform(g, -3, 3), 8 - h}, 2,
                    Color::Rgb(150, 214, 110));
    }
    return t;
}

std::shared_ptr<Texture> GrassTexture() {
    auto t = Texture::Create(kSceneryWidth, 140);
    std::minstd_rand g(41);
    for (int x = 0; x < kSceneryWidth; x += 4) {
        // Blades are rooted at the bottom row and 40 to 130 pixels tall, which leaves the upper
        // edge uneven.
        const float h = art::Uniform(g, 40, 130);
        const float lean = art::Uniform(g, -18, 18);
        t->DrawLine({static_cast<float>(x), 140}, {x + lean, 140 - h}, art::Uniform(g, 4, 8),
                    Color::Rgb(22, 58, 34, 240));
    }
    const Color petals[] = {Color::Rgb(255, 140, 180), Color::Rgb(255, 226, 100), Color::Rgb(210, 170, 255)};
    for (int i = 0; i < 34; ++i) {
        // Flowers are painted after the blades so that their heads, between rows 40 and 90, stay
        // in view.
        const float x = art::Uniform(g, 10, kSceneryWidth - 10), y = art::Uniform(g, 40, 90);
        const Color c = petals[static_cast<size_t>(i) % 3];
        t->DrawLine({x, y}, {x + art::Uniform(g, -6, 6), 140}, 3, Color::Rgb(30, 70, 40));
        for (int k = 0; k < 5; ++k) {
            // 1.2566 is a fifth of a full turn. Petals of radius 5 set 6 pixels out overlap, and
            // the pale centre covers the place where they meet.
            const float a = static_cast<float>(k) * 1.2566f;
            t->FillCircle(x + 6 * std::cos(a), y + 6 * std::sin(a), 5, c);
        }
        t->FillCircle(x, y, 4, Color::Rgb(255, 250, 220));
    }
    return t;
}

// ------------------------------------------------------------------ the nest and the egg

std::shared_ptr<Texture> NestTexture() {
    auto t = Texture::Create(280, 90);
    std::minstd_rand g(51);
    // A solid bed goes down first, so no gaps show between the twigs.
    t->FillEllipse(140, 52, 126, 30, Color::Rgb(96, 66, 40));
    for (int i = 0; i < 70; ++i) {
        const float a = art::Uniform(g, 0, 6.28f);
        // Twig centres are spread round an ellipse slightly smaller than the bed, and their angles
        // stay within half a radian of level, so they look woven along the rim rather than
        // sticking out of it.
        const float cx = 140 + 118 * std::cos(a), cy = 50 + 26 * std::sin(a);
        const float len = art::Uniform(g, 30, 60), ang = art::Uniform(g, -0.5f, 0.5f);
        const Color c = Color::Lerp(Color::Rgb(130, 92, 52), Color::Rgb(196, 150, 90), art::Uniform(g, 0, 1));
        t->DrawLine({cx - len * std::cos(ang), cy - len * std::sin(ang)},
                    {cx + len * std::cos(ang), cy + len * std::sin(ang)}, art::Uniform(g, 3, 6), c);
    }
    t->Outline(Color::Rgb(56, 36, 24), 2);
    return t;
}

// Height of the zigzag where the shell parts, in pixels from the top, at column x.
float SplitRow(float x) {
    // A tooth is 16 pixels wide. At x = 0 the distance |k - 0.5| is 0.5 and the row is exactly the
    // split height; at x = 8 it is 0 and the row is 7 higher; at 16 it is back. The cut therefore
    // stays within 7 pixels above the split. x must not be negative, or fmod would turn the
    // pattern round.
    const float tooth = 16;
    const float k = std::fmod(x, tooth) / tooth;
    return kEggH - kFinaleEggSplit * kFinalePpu - 7 + 14 * std::abs(k - 0.5f);
}

// Tests a point against the half ellipse of its side. Both halves have the same width at row 100,
// so the shell has no step there.
bool InsideEgg(float x, float y) {
    const float ry = y < kEggCy ? kEggTopRy : kEggBottomRy;
    const float dx = (x - kEggCx) / kEggRx, dy = (y - kEggCy) / ry;
    return dx * dx + dy * dy <= 1;
}

// The whole egg: the shell lit from the upper left, green spots, the faint circuit of a cyber egg
// and a shine, outlined as one piece.
std::shared_ptr<Texture> EggTexture() {
    auto t = Texture::Create(kEggW, kEggH);
    for (int y = 0; y < kEggH; ++y)
        for (int x = 0; x < kEggW; ++x) {
            // Tests use the middle of the pixel, as do the clearing further down and the cut in
            // EggHalf, so that they agree on which pixels belong to the egg.
            const float px = x + 0.5f, py = y + 0.5f;
            if (!InsideEgg(px, py)) continue;
            // Shade grows with the distance from a light point at (50, 55): at (125, 155), near
            // the lower right edge, it is 125 / 150 = 0.83.
            const float light = std::hypot(px - 50, py - 55) / 150;
            t->SetPixel(x, y, Color::Lerp(kShell, kShellShade, std::clamp(light, 0.f, 1.f)));
        }
    std::minstd_rand g(61);
    for (int i = 0; i < 22; ++i) {
        const float x = art::Uniform(g, 20, 130), y = art::Uniform(g, 20, 180), r = art::Uniform(g, 4, 10);
        // A spot is kept if its four outermost points lie in the shell, so none is sliced by the
        // edge. Rejected ones are not replaced, so fewer than 22 may appear.
        if (!InsideEgg(x + r, y) || !InsideEgg(x - r, y) || !InsideEgg(x, y - r) || !InsideEgg(x, y + r))
            continue;
        t->FillEllipse(x, y, r, r * 0.8f, art::WithAlpha(kSpot, 0.75f));
    }
    // Circuit traces: short right-angled runs ending in a dot.
    const Color trace = art::WithAlpha(kCircuit, 0.55f);
    for (int i = 0; i < 9; ++i) {
        float x = art::Uniform(g, 30, 120), y = art::Uniform(g, 30, 170);
        for (int s = 0; s < 3; ++s) {
            const bool across = s % 2 == 0;
            const float nx = across ? x + art::Uniform(g, -22, 22) : x,
                        ny = across ? y : y + art::Uniform(g, -22, 22);
            // Checking the two ends is enough, because the egg's shape is convex and a straight
            // line between inner points stays inside. The walk goes on from the new point even
            // when a run was not drawn.
            if (InsideEgg(x, y) && InsideEgg(nx, ny)) t->DrawLine({x, y}, {nx, ny}, 2, trace);
            x = nx;
            y = ny;
        }
        if (InsideEgg(x, y)) t->FillCircle(x, y, 3, art::WithAlpha(kCircuit, 0.8f));
    }
    art::Halo(*t, 48, 48, 26, Color{1, 1, 1, 0.7f});  // the shine
    // The shine and the thick strokes can spill past the shell. The spill has to go before the
    // outline is drawn, or the ink would follow it instead of the egg.
    for (int y = 0; y < kEggH; ++y)
        for (int x = 0; x < kEggW; ++x)
            if (!InsideEgg(x + 0.5f, y + 0.5f)) t->SetPixel(x, y, Color::Clear());
    t->Outline(kFinaleArtInk, 2);
    return t;
}

// One half of the egg: the part above the zigzag (`top`) or below it, the rest left clear.
std::shared_ptr<Texture> EggHalf(const Texture& egg, bool top) {
    // Each half keeps the full canvas, so the pieces line up without offsets of their own. A pixel
    // is on one side of the cut or the other, so the halves leave no gap and share nothing.
    auto t = Texture::Create(kEggW, kEggH);
    for (int y = 0; y < kEggH; ++y)
        for (int x = 0; x < kEggW; ++x)
            if ((y + 0.5f < SplitRow(x + 0.5f)) == top) t->SetPixel(x, y, egg.GetPixel(x, y));
    return t;
}

// Cracks: dark jagged lines with the glow of what is inside along them.
std::shared_ptr<Texture> CrackTexture(int stage) {
    auto t = Texture::Create(kEggW, kEggH);
    // Each stage has its own seed, 71 or 72, so the second picture is a new set of cracks and not
    // the first one extended. It has five lines of up to six pieces, against two of up to five.
    std::minstd_rand g(70 + static_cast<unsigned>(stage));
    const int lines = stage == 1 ? 2 : 5;
    for (int i = 0; i < lines; ++i) {
        float x = stage == 1 ? art::Uniform(g, 40, 70) : art::Uniform(g, 20, 130);
        // Cracks start within 4 pixels of the cut and run alternately upward and downward from it,
        // so the shell seems to give way where it later parts.
        float y = SplitRow(x) + art::Uniform(g, -4, 4);
        const float dir = i % 2 ? 1.f : -1.f;
        for (int s = 0; s < 4 + stage; ++s) {
            // The sideways step changes direction at each piece, which makes the line jagged. A
            // line ends early if its next point would leave the shell.
            const float nx = x + art::Uniform(g, 4, 12) * (s % 2 ? 1.f : -1.f),
                        ny = y + dir * art::Uniform(g, 8, 16);
            if (!InsideEgg(nx, ny)) break;
            // The wide glow goes down before the thin ink line, leaving about 1.75 pixels of light
            // on each side: (6 - 2.5) / 2.
            t->DrawLine({x, y}, {nx, ny}, 6, art::WithAlpha(kCircuit, 0.45f));
            t->DrawLine({x, y}, {nx, ny}, 2.5f, kFinaleArtInk);
            x = nx;
            y = ny;
        }
    }
    return t;
}

std::shared_ptr<Texture> FinaleGlowTexture() {
    auto t = Texture::Create(320, 320);
    art::Halo(*t, 160, 160, 160, Color::Rgb(255, 236, 160, 230), 1.8f);
    art::Halo(*t, 160, 160, 70, Color::Rgb(255, 255, 240, 200), 1.4f);
    // Rays.
    for (int k = 0; k < 12; ++k) {
        // 0.5236 is a twelfth of a full turn, so the rays are evenly spaced. They end 10 pixels
        // short of the edge.
        const float a = static_cast<float>(k) * 0.5236f;
        t->DrawLine({160, 160}, {160 + 150 * std::cos(a), 160 + 150 * std::sin(a)}, 6,
                    Color::Rgb(255, 244, 200, 60));
    }
    return t;
}

// ------------------------------------------------------------------ the baby

std::shared_ptr<Texture> BabyTexture(bool blink) {
    // Both versions are the same except for the eyes, so laying the blinking one over the other
    // changes nothing else. Parts are painted from back to front.
    auto t = Texture::Create(120, 130);
    // Shoulders and belly, hidden inside the shell when it sits low.
    t->FillEllipse(60, 112, 44, 28, kFinaleSkin);
    t->FillEllipse(60, 118, 26, 18, kFinaleBelly);
    // A tiny radar on its back, like the grown-up's.
    t->DrawLine({86, 42}, {98, 20}, 3, Color::Rgb(120, 130, 150));
    t->FillCircle(98, 18, 6, Color::Rgb(90, 240, 250));
    // The big round head with two nub horns.
    t->FillPolygon({{38, 22}, {46, 4}, {52, 22}}, kSkinDark);
    t->FillPolygon({{64, 18}, {74, 2}, {78, 20}}, kSkinDark);
    t->FillEllipse(60, 52, 46, 40, kFinaleSkin);
    t->FillEllipse(72, 70, 30, 18, kFinaleBelly);  // snout
    for (float sx : {36.f, 58.f}) t->FillCircle(sx, 28, 4, kSkinDark);
    if (blink) {
        for (float ex : {52.f, 82.f}) t->DrawLine({ex - 9, 50}, {ex + 9, 50}, 4, kFinaleArtInk);
    } else {
        for (float ex : {52.f, 82.f}) {
            // The highlight is up and to the right of the pupil, and the pupil right of the eye's
            // middle, so the baby looks that way.
            t->FillEllipse(ex, 48, 11, 13, Color::Rgb(255, 255, 255));
            t->FillCircle(ex + 2, 50, 7, Color::Rgb(30, 40, 60));
            t->FillCircle(ex + 4, 46, 3, Color::Rgb(255, 255, 255));
        }
    }
    // A smile and rosy cheeks.
    for (int i = 0; i < 8; ++i) {
        // The angles run from 0.4 to 2.36 radians. With rows counting downward these points lie
        // below the centre, so the curve sags in the middle and reads as a smile.
        const float a = 0.4f + i * 0.28f;
        t->FillCircle(72 + 10 * std::cos(a), 72 + 5 * std::sin(a), 1.6f, kFinaleArtInk);
    }
    t->FillEllipse(40, 66, 7, 5, Color::Rgb(255, 150, 160, 160));
    t->FillEllipse(100, 64, 6, 4, Color::Rgb(255, 150, 160, 160));
    t->Outline(Color::Rgb(24, 60, 32), 3);
    return t;
}

// The back button's arrow: a bold chevron with a tail.
std::shared_ptr<Texture> BackArrowTexture() {
    auto t = Texture::Create(96, 96);
    // The tip is on the left at row 48, and the other corners mirror each other about that row.
    t->FillPolygon({{10, 48}, {48, 12}, {48, 34}, {86, 34}, {86, 62}, {48, 62}, {48, 84}},
                   Color::Rgb(255, 248, 232));
    t->Outline(Color::Rgb(40, 30, 36), 3);
    return t;
}

}  // namespace

void RegisterFinaleArt(engine::Engine& e) {
    auto& res = e.Sys<engine::Resources>();
    // One name stands for the whole set: if the sky is there, nothing is drawn again. The sky is
    // also the first to be registered, so a sprite added to the set needs no check of its own.
    if (res.HasSprite("Final/Sky")) return;
    // The pivot decides which point of a picture its position refers to: scenery that stands uses
    // its bottom edge, the ground its top edge, and what floats, shines or is a plain icon its
    // centre.
    const Vec2 centre{0.5f, 0.5f}, bottom{0.5f, 0}, top{0.5f, 1};
    res.RegisterSprite("Final/Sky", Sprite::Create(SkyTexture(), "Final/Sky", kFinalePpu, centre));
    res.RegisterSprite("Final/Stars", Sprite::Create(StarsTexture(), "Final/Stars", kFarPpu, centre));
    res.RegisterSprite("Final/Sun", Sprite::Create(SunTexture(), "Final/Sun", kFinalePpu, centre));
    res.RegisterSprite("Final/Mountains",
                       Sprite::Create(MountainsTexture(), "Final/Mountains", kFarPpu, bottom));
    res.RegisterSprite("Final/Hills", Sprite::Create(HillsTexture(), "Final/Hills", kFarPpu, bottom));
    res.RegisterSprite("Final/Ground", Sprite::Create(GroundTexture(), "Final/Ground", kFarPpu, top));
    res.RegisterSprite("Final/Grass", Sprite::Create(GrassTexture(), "Final/Grass", kFarPpu, bottom));
    res.RegisterSprite("Final/Nest", Sprite::Create(NestTexture(), "Final/Nest", kFinalePpu, centre));
    // Painted once and copied into both halves, so the spots and traces match across the seam.
    const auto egg = EggTexture();
    res.RegisterSprite("Final/EggBottom",
                       Sprite::Create(EggHalf(*egg, false), "Final/EggBottom", kFinalePpu, bottom));
    // The top half turns about the middle of the zigzag when it flies off.
    const Vec2 splitPivot{0.5f, kFinaleEggSplit * kFinalePpu / kEggH};
    res.RegisterSprite("Final/EggTop",
                       Sprite::Create(EggHalf(*egg, true), "Final/EggTop", kFinalePpu, splitPivot));
    res.RegisterSprite("Final/Crack_1", Sprite::Create(CrackTexture(1), "Final/Crack_1", kFinalePpu, bottom));
    res.RegisterSprite("Final/Crack_2", Sprite::Create(CrackTexture(2), "Final/Crack_2", kFinalePpu, bottom));
    res.RegisterSprite("Final/Glow", Sprite::Create(FinaleGlowTexture(), "Final/Glow", kFinalePpu, centre));
    res.RegisterSprite("Final/Baby", Sprite::Create(BabyTexture(false), "Final/Baby", kFinalePpu, bottom));
    res.RegisterSprite("Final/BabyBlink",
                       Sprite::Create(BabyTexture(true), "Final/BabyBlink", kFinalePpu, bottom));
    res.RegisterSprite("Final/Back", Sprite::Create(BackArrowTexture(), "Final/Back", kFinalePpu, centre));
}

}  // namespace content
