#include "content/PlayerArt.hpp"

#include <cmath>

#include "content/ItemArt.hpp"
#include "content/VectorArt.hpp"
#include "engine/Graphics.hpp"

namespace content {

namespace {

using art::Canvas;
using art::Look;
using art::Path;
using engine::Color;
using engine::Vec2;

const Color kSkin = kDinoSkin;
const Color kStripe = Color::Rgb(62, 136, 70);
const Color kBelly = kDinoBelly;
const Color kClawColor = Color::Rgb(250, 246, 226);
const Color kPlate = Color::Rgb(232, 176, 70);  // the dorsal plates: warm, so the back reads at a glance

const Look kSkinLook{.fill = kSkin, .light = 0.35f};

// Plates along the back, behind the part they belong to.
void BackPlates(Canvas& c, Vec2 from, Vec2 to, int count, float size) {
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        const Vec2 p = from + (to - from) * t;
        const float h = size * (0.7f + 0.3f * (1 - std::abs(t - 0.5f) * 2));
        c.Shape({p + Vec2{-h * 0.55f, h * 0.5f}, p + Vec2{0, -h * 0.6f}, p + Vec2{h * 0.55f, h * 0.5f}},
                {.fill = kPlate, .light = 0.3f});
    }
}

// 200 x 130: the torso, back to the left, chest to the right, with the neck rising from the chest
// to where the head sits (the picture reaches kNeckRoom above the torso for it).
constexpr float kNeckRoom = 34;
std::shared_ptr<engine::Sprite> BodySprite() {
    Canvas c(200, 130 + kNeckRoom);
    const Vec2 up{0, kNeckRoom};
    const Look skin = kSkinLook;
    c.Shape(art::Capsule(Vec2{142, 62} + up, Vec2{178, 18} + up, 24),
            skin);  // the neck, under the torso's rim
    BackPlates(c, Vec2{40, 20} + up, Vec2{136, 10} + up, 5, 30);
    const Path torso = art::Moved(art::Smooth({{8, 64},
                                               {26, 26},
                                               {80, 10},
                                               {140, 12},
                                               {184, 36},
                                               {194, 74},
                                               {170, 112},
                                               {110, 124},
                                               {50, 118},
                                               {14, 96}},
                                              2),
                                  up);
    c.Shape(torso, skin);
    c.PushClip(torso);
    c.Fill(art::Ellipse(Vec2{132, 100} + up, 70, 34), kBelly);
    for (int i = 0; i < 3; ++i)  // stripes over the back
        c.Fill(art::Rotated(art::Ellipse(Vec2{58.f + 26 * i, 24} + up, 7, 22), Vec2{58.f + 26 * i, 24} + up,
                            -12),
               kStripe);
    c.PopClip();
    // The front of the neck, over the torso: its throat runs into the belly.
    c.Fill(art::Capsule(Vec2{150, 58} + up, Vec2{178, 22} + up, 20), kSkin);
    c.Fill(art::Capsule(Vec2{162, 62} + up, Vec2{186, 30} + up, 9), kBelly);
    // The torso's centre stays where the rig expects it.
    return c.ToSprite("Player/Body", {0.5f, 65.f / (130 + kNeckRoom)});
}

// 170 x 70: thick at the body (right), a point at the left.
std::shared_ptr<engine::Sprite> TailSprite() {
    Canvas c(170, 70);
    BackPlates(c, {70, 26}, {150, 12}, 4, 22);
    const Path tail =
        art::Smooth({{168, 8}, {120, 14}, {64, 28}, {6, 42}, {4, 48}, {64, 50}, {120, 58}, {168, 64}}, 2);
    c.Shape(tail, kSkinLook);
    c.PushClip(tail);
    c.Fill(art::Smooth({{168, 48}, {110, 50}, {40, 48}, {40, 60}, {120, 66}, {168, 70}}, 1), kBelly);
    for (int i = 0; i < 3; ++i)
        c.Fill(art::Rotated(art::Ellipse({70.f + 32 * i, 24 - 4.f * i}, 6, 14), {70.f + 32 * i, 24}, -10),
               kStripe);
    c.PopClip();
    return c.ToSprite("Player/Tail", {0.97f, 0.5f});
}

// 56 x 90, hip at the top: a strong thigh, the shin and a clawed foot.
std::shared_ptr<engine::Sprite> LegSprite() {
    Canvas c(56, 92);
    c.Shape(art::Capsule({26, 46}, {27, 74}, 10), kSkinLook);
    c.Shape(art::Smooth({{14, 78}, {40, 74}, {54, 82}, {50, 90}, {12, 90}}, 1),
            {.fill = kStripe, .light = 0.2f});
    for (int i = 0; i < 3; ++i)
        c.Shape({{42.f + 4 * i, 84}, {50.f + 4 * i, 86}, {42.f + 4 * i, 91}},
                {.fill = kClawColor, .outline = 1.4f});
    c.Shape(art::Ellipse({28, 28}, 24, 27), kSkinLook);
    c.PushClip(art::Ellipse({28, 28}, 24, 27));
    c.Fill(art::Rotated(art::Ellipse({18, 22}, 5, 14), {18, 22}, -15), kStripe);
    c.PopClip();
    return c.ToSprite("Player/Leg", {0.5f, 0.85f});
}

// 70 x 30, shoulder at the left: the short arm and a fist with two claws.
std::shared_ptr<engine::Sprite> ArmSprite() {
    Canvas c(70, 32);
    c.Shape(art::Capsule({8, 16}, {46, 16}, 8.5f), kSkinLook);
    for (int i = 0; i < 2; ++i)
        c.Shape({{62, 8.f + 10 * i}, {70, 11.f + 10 * i}, {62, 15.f + 10 * i}},
                {.fill = kClawColor, .outline = 1.3f});
    c.Shape(art::Circle({56, 16}, 10.5f), {.fill = kStripe, .light = 0.3f});
    return c.ToSprite("Player/Arm", {0.1f, 0.5f});
}

// 140 x 84: the skull and the upper jaw, snout to the right; the lower jaw is a part of its own.
std::shared_ptr<engine::Sprite> HeadSprite() {
    Canvas c(140, 84);
    PaintDinoHead(c);
    return c.ToSprite("Player/Head", {0.2f, 0.2f});
}

// 56 x 66, foot at the bottom: a dish on a mast with a red beacon.
std::shared_ptr<engine::Sprite> RadarSprite() {
    Canvas c(56, 66);
    c.Shape(art::RoundRect(25, 24, 6, 42, 2), {.fill = Color::Rgb(100, 106, 122)});
    c.Shape(art::Rotated(art::Ellipse({28, 20}, 25, 11), {28, 20}, -8),
            {.fill = Color::Rgb(210, 218, 232), .light = 0.6f});
    c.Shape(art::Rotated(art::Ellipse({28, 17}, 15, 5), {28, 17}, -8),
            {.fill = Color::Rgb(150, 160, 182), .outline = 1.4f});
    c.Glow({28, 6}, 9, Color::Rgb(255, 90, 80, 200));
    c.Shape(art::Circle({28, 6}, 4.5f), {.fill = Color::Rgb(255, 80, 70), .outline = 1.6f, .light = 0.9f});
    return c.ToSprite("Player/Radar", {0.5f, 0.0f});
}

}  // namespace

void PaintDinoHead(Canvas& c) {
    for (float x = 54; x < 130; x += 11)  // upper teeth, under the lip
        c.Shape({{x, 62}, {x + 9, 62}, {x + 4.5f, 75}},
                {.fill = kClawColor, .outline = 1.4f, .shade = 0.15f});
    const Path head = art::Smooth(
        {{8, 44}, {14, 14}, {46, 4}, {84, 14}, {128, 24}, {138, 40}, {134, 62}, {90, 66}, {40, 70}, {12, 62}},
        2);
    c.Shape(head, kSkinLook);
    c.PushClip(head);
    c.Fill(art::Smooth({{40, 58}, {134, 52}, {140, 70}, {40, 74}}, 1), art::Darker(kSkin, 0.18f));  // the lip
    for (int i = 0; i < 2; ++i)
        c.Fill(art::Rotated(art::Ellipse({22.f + 16 * i, 16}, 5, 13), {22.f + 16 * i, 16}, -20), kStripe);
    c.PopClip();
    // The eye: white, a big pupil looking ahead, a glint; the brow over it gives the glare.
    c.Shape(art::Circle({74, 32}, 11), {.fill = Color::White(), .outline = 2, .shade = 0.1f});
    c.Fill(art::Circle({78, 33}, 6), Color::Rgb(30, 34, 44));
    c.Fill(art::Circle({80, 30}, 2.2f), Color::White());
    c.Shape(art::Smooth({{58, 22}, {76, 14}, {94, 20}, {90, 24}, {76, 20}, {62, 26}}, 1),
            {.fill = art::Darker(kSkin, 0.25f), .outline = 1.6f, .shade = 0});
    c.Fill(art::Ellipse({124, 38}, 3.5f, 2.5f), art::kInk);  // nostril
}

namespace {

std::shared_ptr<engine::Sprite> DinoJawSprite() {
    return MakeItemSprite("Player/Jaw");
}

// The body parts, once per engine, each painted when first drawn (a headless battle draws none).
class PlayerArtRegistration final : public engine::Subsystem {
public:
    explicit PlayerArtRegistration(engine::Engine& e) : Subsystem(e) {
        const struct {
            const char* path;
            std::shared_ptr<engine::Sprite> (*paint)();
        } parts[] = {{"Player/Body", BodySprite},  {"Player/Tail", TailSprite}, {"Player/Leg", LegSprite},
                     {"Player/Arm", ArmSprite},    {"Player/Head", HeadSprite}, {"Player/Jaw", DinoJawSprite},
                     {"Player/Radar", RadarSprite}};
        auto& res = e.Sys<engine::Resources>();
        for (const auto& part : parts)
            res.RegisterSprite(part.path, engine::Sprite::Deferred(part.path, part.paint));
    }
};

}  // namespace

void RegisterPlayerArt(engine::Engine& e) {
    RegisterItemArt(e);  // the gear, the jaws and the action icons
    e.Sys<PlayerArtRegistration>();
}

}  // namespace content
