#pragma once
// The dinosaur's drawn rig, the one body the battle, the workshop's preview and the finale share:
// "Rig" under the given root, holding Tail, LegBack (a shade darker), Body (with Radar and Armor),
// LegFront, Gun, Head (with Jaw and Helmet) and Arm, in that order, at the rest pose below. Each
// template's clips move these parts by their paths ("Rig/Head/Jaw"); the pictures the parts show
// ("Player/Body", "Helmets/Helmet_1", ...) are registered by RegisterPlayerArt.
#include <string>

#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/Renderer2D.hpp"

namespace content {

// The rest pose: local positions in world units before the dinosaur's own scale, degrees.
inline constexpr float kDinoBodyY = 1.2f;
inline constexpr float kDinoHeadX = 0.8f, kDinoHeadY = 1.7f;
inline constexpr float kDinoArmX = 0.62f, kDinoArmY = 1.15f, kDinoArmRotation = -35;
inline constexpr float kDinoGunX = 0.1f, kDinoGunY = 1.0f;
inline constexpr float kDinoFistReach = 0.49f;  // the fist's centre, along the arm from the shoulder

// One property of a part at rest: the templates' clips key offsets from these and hold every one
// they do not move, so no clip inherits another's leftovers.
struct DinoPose {
    const char* path;  // "Rig/Head"
    engine::AnimProperty property;
    float rest;
};

// The parts as built, for the template to wire up while it builds (a field that keeps one holds it
// as an engine::Ref). All are shown; the template hides what its owner shows later, such as the radar.
struct DinoRig {
    engine::GameObject* rig = nullptr;
    engine::SpriteRenderer *tail = nullptr, *legBack = nullptr, *body = nullptr, *radar = nullptr,
                           *armor = nullptr, *legFront = nullptr, *gun = nullptr, *head = nullptr,
                           *jaw = nullptr, *helmet = nullptr, *arm = nullptr;
};

// Builds the rig under `root`, every part drawn on the sorting layer `layer`.
DinoRig BuildDinoRig(engine::GameObject* root, const std::string& layer);

}  // namespace content
