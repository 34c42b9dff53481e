// The boxes screen's pictures: the box, closed and open, and the pointer of the unlock bar.
#include <memory>

#include "content/HubArtParts.hpp"
#include "content/Palette.hpp"
#include "content/VectorArt.hpp"
#include "engine/Graphics.hpp"

namespace content::hubart {

namespace {

using engine::Color;
using engine::Texture;

// Both box pictures use this body, so it stays in place when one replaces the other, provided
// their canvases keep the same size.
void ChestBody(Texture& t, Color wood) {
    t.FillRect(30, 120, 240, 120, wood);
    t.FillRect(30, 120, 240, 16, art::Shade(wood, 0.75f));
    // The bands span x 64 to 86 and 214 to 236, mirrored about the middle at 150.
    for (int x : {64, 214}) t.FillRect(x, 120, 22, 120, palette::kHubGold);  // bands
    t.FillRect(30, 226, 240, 14, art::Shade(wood, 0.7f));
}

}  // namespace

std::shared_ptr<Texture> BoxClosedTexture() {
    auto t = Texture::Create(300, 260);
    const Color wood = Color::Rgb(150, 84, 40);
    ChestBody(*t, wood);
    t->FillEllipse(150, 120, 120, 64, art::Shade(wood, 1.15f));  // the lid
    t->FillRect(30, 112, 240, 18, palette::kHubGold);
    // Same x and width as the body's bands, so they continue up the lid; drawn before the lid,
    // they would be hidden.
    for (int x : {64, 214}) t->FillRect(x, 60, 22, 60, palette::kHubGold);
    t->FillRect(130, 112, 40, 50, palette::kHubGold);  // the lock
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
    // The beams go first, so the lid covers them from y 40 to 100 and light shows above it.
    t->FillPolygon({{60, 124}, {20, 0}, {110, 0}}, art::WithAlpha(light, 0.6f));
    t->FillPolygon({{150, 124}, {120, 0}, {180, 0}}, art::WithAlpha(light, 0.75f));
    t->FillPolygon({{240, 124}, {190, 0}, {280, 0}}, art::WithAlpha(light, 0.6f));
    t->FillPolygon({{36, 40}, {264, 40}, {270, 100}, {30, 100}}, art::Shade(wood, 0.8f));  // lid, thrown back
    t->FillRect(30, 92, 240, 12, palette::kHubGold);
    t->FillEllipse(150, 124, 118, 18, Color::Rgb(255, 236, 150));  // the glowing inside
    // Drawn after the glow to hide it below y 120, leaving only its upper edge, from y 106, above
    // the chest.
    ChestBody(*t, wood);
    t->FillRect(130, 120, 40, 40, palette::kHubGold);
    t->Outline(kInk, 4);
    return t;
}

std::shared_ptr<Texture> ArrowTexture() {
    auto t = Texture::Create(24, 56);
    t->FillPolygon({{1, 2}, {23, 2}, {12, 20}}, Color::Rgb(255, 236, 120));
    // Starts 2 pixels above the head's tip at y 20, so the two join without a gap.
    t->FillRect(10, 18, 4, 38, Color::Rgb(255, 236, 120));
    t->Outline(kInk, 1);
    return t;
}

}  // namespace content::hubart
