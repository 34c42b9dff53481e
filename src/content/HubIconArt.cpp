// The icons several screens' buttons share: the lock, the close cross and the ad sign.
#include <algorithm>
#include <cmath>
#include <memory>

#include "content/HubArtParts.hpp"
#include "content/Palette.hpp"
#include "engine/Graphics.hpp"

namespace content::hubart {

namespace {

using engine::Color;
using engine::Texture;

constexpr float kPi = engine::Mathf::Pi;

}  // namespace

std::shared_ptr<Texture> LockTexture() {
    auto t = Texture::Create(96, 96);
    const Color steel = Color::Rgb(170, 176, 190);
    // Angles run from the right end (70, 44) over the top (48, 22) to the left end (26, 44); the
    // sine is subtracted because y grows downwards. The last step, 180 to 190 degrees, is clamped
    // to Pi, so the arc does not curl back in below its left end.
    for (int a = 0; a <= 180; a += 10) {  // the shackle, as a chain of short strokes
        const float r0 = static_cast<float>(a) * kPi / 180, r1 = static_cast<float>(a + 10) * kPi / 180;
        t->DrawLine({48 + 22 * std::cos(r0), 44 - 22 * std::sin(r0)},
                    {48 + 22 * std::cos(std::min(r1, kPi)), 44 - 22 * std::sin(std::min(r1, kPi))}, 10,
                    steel);
    }
    // Painted after the shackle so that the body's top edge, at y 44, covers the lower half of the
    // thick stroke ends.
    t->FillRect(20, 44, 56, 42, palette::kHubGold);
    t->FillCircle(48, 60, 7, kInk);
    t->FillRect(45, 62, 6, 14, kInk);
    t->Outline(kInk, 3);
    return t;
}

std::shared_ptr<Texture> CloseTexture() {
    auto t = Texture::Create(64, 64);
    t->FillCircle(32, 32, 28, Color::Rgb(190, 60, 56));
    // Both strokes cross at the disc's centre (32, 32).
    t->DrawLine({21, 21}, {43, 43}, 8, kWhite);
    t->DrawLine({43, 21}, {21, 43}, 8, kWhite);
    t->Outline(kInk, 2);
    return t;
}

std::shared_ptr<Texture> AdTexture() {
    auto t = Texture::Create(64, 64);
    t->FillRect(6, 12, 52, 40, kWhite);
    t->FillPolygon({{25, 21}, {25, 43}, {43, 32}}, Color::Rgb(214, 96, 40));
    t->Outline(kInk, 2);
    return t;
}

}  // namespace content::hubart
