// The intro's four story pictures.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <random>

#include "content/HubArtParts.hpp"
#include "content/VectorArt.hpp"
#include "engine/Graphics.hpp"

namespace content::hubart {

namespace {

using engine::Color;
using engine::Texture;
using engine::Vec2;

const Color kDinoDark = Color::Rgb(58, 130, 62);
const Color kDinoBelly = Color::Rgb(186, 220, 132);
const Color kMetal = Color::Rgb(150, 158, 176);
const Color kEyeGlow = Color::Rgb(255, 80, 60);

// The four story pictures are painted with the drawing kit (outlines, two-tone shading) like the
// battle's sprites, on a 620 x 400 design at 1.6 times the pixels: crisp at 2560 x 1440, where a
// picture is about 830 pixels wide.
constexpr float kIntroW = 620, kIntroH = 400;
constexpr float kIntroScale = 1.6f;
const Color kSpike = Color::Rgb(240, 170, 60);
const Color kHubArtVisor = Color::Rgb(70, 220, 255);

art::Look Lit(Color fill, float light = 0.25f) {
    art::Look look;
    look.fill = fill;
    look.light = light;
    return look;
}

// A design-sized canvas without margin, its sky painted top to bottom.
art::Canvas IntroCanvas(Color top, Color bottom) {
    art::Canvas c(kIntroW, kIntroH, kIntroScale, 0);
    c.texture()->FillVerticalGradient(top, bottom);
    return c;
}

// The cybernetic dinosaur of the battle, facing right: green with orange back spikes, the steel
// helmet with its visor, the arm cannon. (x, y) is the middle of its body, `s` its scale; `step`
// swings the legs (-1..1) for a walk.
void DrawDino(art::Canvas& c, float x, float y, float s, float step = 0) {
    auto P = [&](float dx, float dy) { return Vec2{x + dx * s, y + dy * s}; };
    auto Poly = [&](std::initializer_list<Vec2> pts) {
        art::Path p;
        for (Vec2 v : pts) p.push_back(P(v.x, v.y));
        return p;
    };
    const float o = 2.4f * std::max(0.7f, s);
    art::Look skin = Lit(kDinoSkin, 0.3f), dark = Lit(kDinoDark, 0.15f), metal = Lit(kMetal, 0.45f);
    skin.outline = dark.outline = metal.outline = o;

    c.Shape(art::Smooth(Poly({{-36, -16}, {-120, 4}, {-168, 22}, {-118, 22}, {-34, 28}})), skin);  // tail
    c.Shape(art::Capsule(P(-28 - 8 * step, 20), P(-34 - 14 * step, 70), 13 * s), dark);            // far leg
    c.Shape(art::RoundRect(P(-52 - 14 * step, 62).x, P(0, 62).y, 34 * s, 14 * s, 6 * s), dark);
    for (int i = 0; i < 5; ++i) {  // the back spikes, behind the body
        const float bx = -46 + 20.f * i;
        art::Look spike = Lit(kSpike, 0.2f);
        spike.outline = o;
        c.Shape(Poly({{bx - 9, -34 + i * 1.5f}, {bx + 2, -58 + std::abs(i - 2) * 3.f}, {bx + 11, -36}}),
                spike);
    }
    c.Shape(art::Ellipse(P(0, 0), 72 * s, 46 * s), skin);  // body
    c.Fill(art::Ellipse(P(14, 16), 46 * s, 22 * s), kDinoBelly);
    c.Shape(art::Capsule(P(22 + 10 * step, 22), P(28 + 16 * step, 72), 14 * s), skin);  // near leg
    c.Shape(art::RoundRect(P(14 + 16 * step, 64).x, P(0, 64).y, 38 * s, 15 * s, 6 * s), skin);
    c.Shape(art::Smooth(Poly({{34, -28}, {54, -74}, {84, -70}, {70, -12}})), skin);  // neck
    c.Shape(art::Smooth(art::RoundRect(P(52, -112).x, P(0, -112).y, 78 * s, 44 * s, 18 * s)), skin);
    c.Shape(Poly({{86, -76}, {142, -78}, {136, -60}, {88, -62}}), dark);  // jaw
    for (int i = 0; i < 5; ++i)
        c.Fill(Poly({{94 + i * 9.f, -77}, {101 + i * 9.f, -77}, {97.5f + i * 9.f, -69}}), kWhite);
    c.Shape(art::Ellipse(P(82, -108), 38 * s, 17 * s), metal);  // helmet
    c.Shape(art::RoundRect(P(92, -104).x, P(0, -104).y, 30 * s, 7 * s, 3 * s), Lit(kHubArtVisor, 0.5f));
    c.Shape(art::Circle(P(110, -92), 5.5f * s), Lit(kWhite, 0));
    c.Fill(art::Circle(P(111.5f, -92), 2.6f * s), kInk);
    c.Shape(art::Capsule(P(30, 2), P(48, 12), 9 * s), skin);                       // arm
    c.Shape(art::RoundRect(P(40, 0).x, P(0, 0).y, 44 * s, 15 * s, 5 * s), metal);  // the arm cannon
    c.Shape(art::RoundRect(P(82, 3).x, P(0, 3).y, 18 * s, 9 * s, 3 * s), Lit(art::Shade(kMetal, 0.7f), 0.3f));
}

// One of the invading robots, facing left; (x, y) its feet, `s` its scale. Three silhouettes, as
// in the battle: a boxy walker with an antenna, a tall gunner with a shoulder cannon, a dome on
// treads.
void DrawRobot(art::Canvas& c, float x, float y, float s, Color body, int kind) {
    auto P = [&](float dx, float dy) { return Vec2{x + dx * s, y + dy * s}; };
    auto Box = [&](float dx, float dy, float w, float h, float r) {
        return art::RoundRect(x + dx * s, y + dy * s, w * s, h * s, r * s);
    };
    const art::Look hull = Lit(body, 0.3f), joint = Lit(art::Shade(body, 0.6f), 0.2f),
                    metal = Lit(kMetal, 0.4f);
    auto Eye = [&](Vec2 at, float r) {
        c.Glow(at, r * 3.2f, art::WithAlpha(kEyeGlow, 0.55f));
        c.Shape(art::Circle(at, r), Lit(kEyeGlow, 0.6f));
    };
    switch (kind % 3) {
        case 0:  // walker
            c.Shape(Box(-18, -34, 12, 34, 4), joint);
            c.Shape(Box(6, -34, 12, 34, 4), joint);
            c.Shape(Box(-28, -92, 56, 62, 9), hull);
            c.Shape(Box(-16, -78, 32, 20, 4), Lit(art::Shade(body, 0.75f), 0.1f));
            c.Shape(Box(-20, -124, 40, 32, 8), Lit(art::Shade(body, 1.15f), 0.35f));
            Eye(P(-9, -108), 4.5f * s);
            Eye(P(7, -108), 4.5f * s);
            c.Stroke(P(0, -124), P(0, -140), 3 * s, kInk);
            Eye(P(0, -142), 4 * s);
            c.Shape(art::Capsule(P(-26, -76), P(-50, -60), 6 * s), joint);  // tool arm
            c.Shape(art::Star(P(-54, -58), 6, 11 * s, 6 * s), metal);
            break;
        case 1:  // gunner
            c.Shape(Box(-16, -36, 12, 36, 4), joint);
            c.Shape(Box(4, -36, 12, 36, 4), joint);
            c.Shape(Box(-24, -128, 48, 96, 10), hull);
            c.Shape(art::Ellipse(P(0, -134), 18 * s, 14 * s), Lit(art::Shade(body, 1.15f), 0.35f));
            Eye(P(-6, -136), 4.5f * s);
            c.Shape(Box(-70, -124, 62, 18, 6), metal);  // the shoulder cannon, aimed ahead
            c.Shape(Box(-80, -120, 14, 10, 3), Lit(art::Shade(kMetal, 0.65f), 0.2f));
            break;
        default:  // dome on treads
            c.Shape(Box(-48, -30, 96, 30, 15), Lit(art::Shade(body, 0.45f), 0.15f));
            for (int i = 0; i < 4; ++i) c.Shape(art::Circle(P(-33 + i * 22.f, -15), 8 * s), metal);
            c.Shape(art::Ellipse(P(0, -50), 40 * s, 28 * s), hull);
            Eye(P(-18, -56), 6 * s);
            c.Shape(art::Star(P(-46, -44), 3, 16 * s, 6 * s, 180), metal);  // the ram
            break;
    }
}

// Glittering sparks: four-pointed stars with a glow.
void Sparks(art::Canvas& c, std::initializer_list<Vec2> at, float size, Color colour) {
    for (Vec2 p : at) {
        c.Glow(p, size * 2.2f, art::WithAlpha(colour, 0.5f));
        c.Shape(art::Star(p, 4, size, size * 0.32f), Lit(colour, 0.4f));
    }
}

}  // namespace

std::shared_ptr<Texture> IntroDinosaur() {
    art::Canvas c = IntroCanvas(Color::Rgb(18, 30, 58), Color::Rgb(44, 78, 118));
    for (int i = 0; i < 5; ++i) {  // the wall's screens
        const float x = 22 + i * 122.f;
        c.Shape(art::RoundRect(x, 30, 96, 62, 8), Lit(Color::Rgb(46, 58, 80), 0.1f));
        c.Fill(art::RoundRect(x + 8, 38, 80, 46, 5), Color::Rgb(40, 150, 190));
        for (int k = 0; k < 3; ++k)
            c.Stroke({x + 16, 50.f + k * 12}, {x + 16 + 24.f + 30 * ((i + k) % 2), 50.f + k * 12}, 3,
                     Color::Rgb(150, 240, 255));
    }
    c.Shape(art::Rect(-10, 318, kIntroW + 20, 100), Lit(Color::Rgb(50, 58, 76), 0.1f));  // the floor
    for (int i = 0; i < 7; ++i) c.Stroke({i * 100.f, 318}, {i * 100.f - 40, 400}, 2, Color::Rgb(70, 80, 100));
    c.Shape(art::Ellipse({300, 320}, 210, 26), Lit(Color::Rgb(70, 84, 104), 0.3f));  // the pod's base
    c.Shape(art::Smooth(art::RoundRect(108, 58, 388, 270, 80)),
            Lit(Color::Rgb(34, 92, 122), 0.15f));  // the pod
    c.Glow({300, 250}, 230, Color::Rgb(110, 230, 255, 110));
    DrawDino(c, 280, 236, 1.05f);
    for (float k : {0.f, 1.f})  // the glass in front: two streaks of light
        c.Stroke({140 + 26 * k, 120 + 30 * k}, {150 + 26 * k, 260 - 10 * k}, 6 - 2 * k,
                 Color::Rgb(220, 250, 255, 110));
    c.Shape(art::Ellipse({300, 322}, 200, 18), Lit(Color::Rgb(90, 220, 250), 0.5f));
    Sparks(c, {{452, 96}, {492, 140}, {430, 150}, {520, 92}}, 14, Color::Rgb(255, 236, 120));
    return c.texture();
}

// 2. The robots come: a burning sky, the town's black outline, the march of the invaders.
std::shared_ptr<Texture> IntroRobots() {
    art::Canvas c = IntroCanvas(Color::Rgb(96, 22, 30), Color::Rgb(236, 126, 62));
    c.Glow({500, 250}, 240, Color::Rgb(255, 210, 120, 140));
    for (int i = 0; i < 9; ++i) {  // the town
        const float w = 50 + (i * 37) % 30, h = 90 + (i * 53) % 110;
        c.Fill(art::Rect(i * 72.f - 10, 300 - h, w, h + 20), Color::Rgb(70, 26, 36));
    }
    for (int i = 0; i < 4; ++i)  // smoke
        c.Fill(art::Smooth(art::Ellipse({80.f + i * 150, 90.f + (i % 2) * 30}, 70, 24)),
               Color::Rgb(60, 30, 40, 120));
    art::Look ground = Lit(Color::Rgb(66, 30, 36), 0.1f);
    c.Shape(art::Smooth({{-20, 330}, {140, 300}, {300, 318}, {460, 296}, {640, 316}, {640, 420}, {-20, 420}}),
            ground);
    const Color bodies[] = {Color::Rgb(150, 158, 176), Color::Rgb(176, 118, 92), Color::Rgb(118, 132, 176)};
    for (int i = 6; i >= 0; --i) {
        const float x = 56 + i * 86.f, y = 372 - (i % 2) * 16;
        DrawRobot(c, x, y, 0.8f + 0.08f * static_cast<float>((i + 1) % 3), bodies[i % 3], i);
    }
    return c.texture();
}

// 3. The scrapyard: heaps of wrecks under a clear sky, the dinosaur finding its first scrap.
std::shared_ptr<Texture> IntroScrapyard() {
    art::Canvas c = IntroCanvas(Color::Rgb(84, 140, 206), Color::Rgb(206, 224, 238));
    std::minstd_rand g(57);
    const Color junk[] = {Color::Rgb(126, 132, 148), Color::Rgb(102, 106, 120), Color::Rgb(142, 120, 104)};
    for (int i = 0; i < 7; ++i) {  // the heaps, far to near
        const float cx = 30.f + i * 96, w = art::Uniform(g, 70, 110), h = art::Uniform(g, 90, 170);
        c.Shape(
            art::Smooth(
                {{cx - w, 352}, {cx - w * 0.35f, 352 - h}, {cx + w * 0.3f, 352 - h * 0.8f}, {cx + w, 352}},
                1),
            Lit(junk[i % 3], 0.2f));
        c.Shape(art::RoundRect(cx - 26, 352 - h * 0.55f, 34, 14, 3), Lit(Color::Rgb(214, 84, 62), 0.3f));
        c.Shape(art::Circle({cx + 20, 352 - h * 0.35f}, 9), Lit(kMetal, 0.4f));
    }
    c.Shape(art::Rect(-10, 350, kIntroW + 20, 60), Lit(Color::Rgb(118, 102, 86), 0.1f));
    for (int i = 0; i < 5; ++i) {  // tyres
        const Vec2 at{60.f + i * 124, 346};
        c.Shape(art::Circle(at, 24), Lit(Color::Rgb(40, 42, 50), 0.2f));
        c.Fill(art::Circle(at, 10), Color::Rgb(110, 100, 90));
    }
    DrawDino(c, 318, 290, 0.62f);
    c.Shape(art::Star({404, 330}, 7, 10, 6), Lit(kMetal, 0.5f));  // the scrap at its feet
    Sparks(c, {{416, 312}}, 8, Color::Rgb(255, 246, 170));
    return c.texture();
}

// 4. The walk east: dawn, the sun rising ahead, footprints behind, the sign pointing the way.
std::shared_ptr<Texture> IntroWalkEast() {
    art::Canvas c = IntroCanvas(Color::Rgb(52, 70, 142), Color::Rgb(255, 184, 116));
    c.Glow({548, 262}, 180, Color::Rgb(255, 226, 140, 170));
    c.Shape(art::Circle({548, 262}, 62), Lit(Color::Rgb(255, 224, 128), 0.4f));
    c.Shape(art::Smooth({{-20, 300}, {150, 258}, {320, 292}, {470, 248}, {640, 282}, {640, 420}, {-20, 420}}),
            Lit(Color::Rgb(112, 88, 116), 0.1f));
    c.Shape(art::Rect(-10, 330, kIntroW + 20, 80), Lit(Color::Rgb(156, 124, 92), 0.1f));
    for (int i = 0; i < 6; ++i)  // footprints behind
        c.Fill(art::Ellipse({36.f + i * 34, 372.f + (i % 2) * 9}, 9, 4.5f), Color::Rgb(112, 86, 64));
    c.Shape(art::RoundRect(470, 170, 10, 164, 3), Lit(Color::Rgb(132, 92, 60), 0.2f));  // the sign
    c.Shape({{428, 150}, {530, 150}, {556, 172}, {530, 194}, {428, 194}},
            Lit(Color::Rgb(236, 220, 186), 0.3f));
    c.Shape({{448, 164}, {508, 164}, {508, 156}, {532, 172}, {508, 188}, {508, 180}, {448, 180}},
            Lit(Color::Rgb(214, 84, 62), 0.2f));
    DrawDino(c, 286, 268, 0.78f, 0.8f);
    return c.texture();
}

}  // namespace content::hubart
