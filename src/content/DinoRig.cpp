/*
 * Assembles the dinosaur from eleven sprite parts under one rig object, nesting some parts under
 * the body and head so they ride along, and returns pointers through which a template can wire
 * them up.
 */
#include "content/DinoRig.hpp"

#include "content/SpriteParts.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

const Color kFarLegTint = Color::Rgb(200, 210, 200);  // the leg behind the body reads as farther away

}  // namespace

DinoRig BuildDinoRig(GameObject* root, const std::string& layer) {
    DinoRig r;
    r.rig = root->engine().CreateObject("Rig", root);
    r.tail = AddSpritePart(r.rig, "Tail", "Player/Tail", {-0.8f, 1.2f}, 0, layer);
    r.legBack = AddSpritePart(r.rig, "LegBack", "Player/Leg", {-0.4f, 0.8f}, 1, layer);
    r.legBack->color = kFarLegTint;
    r.body = AddSpritePart(r.rig, "Body", "Player/Body", {0, kDinoBodyY}, 2, layer);
    // Radar and Armor are children of the body, so their offsets count from it: the radar's y of
    // 0.45 is 1.2 + 0.45 = 1.65 in the rig.
    GameObject* body = &r.body->gameObject();
    r.radar = AddSpritePart(body, "Radar", "Player/Radar", {-0.5f, 0.45f}, 1, layer);
    r.armor = AddSpritePart(body, "Armor", "Armor/Armor_1", {0.05f, 0.02f}, 3, layer);
    r.legFront = AddSpritePart(r.rig, "LegFront", "Player/Leg", {0.35f, 0.8f}, 4, layer);
    r.gun = AddSpritePart(r.rig, "Gun", "Guns/Gun_1", {kDinoGunX, kDinoGunY}, 5, layer);
    r.head = AddSpritePart(r.rig, "Head", "Player/Head", {kDinoHeadX, kDinoHeadY}, 7, layer);
    GameObject* head = &r.head->gameObject();
    // Order 6 puts the jaw behind its own parent, the head at 7.
    r.jaw = AddSpritePart(head, "Jaw", "Player/Jaw", {0.1f, -0.12f}, 6, layer);
    r.helmet = AddSpritePart(head, "Helmet", "Helmets/Helmet_1", {0.35f, 0.44f}, 8, layer);
    r.arm = AddSpritePart(r.rig, "Arm", "Player/Arm", {kDinoArmX, kDinoArmY}, 9, layer);
    r.arm->transform().localRotation = kDinoArmRotation;
    return r;
}

}  // namespace content
