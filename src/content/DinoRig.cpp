#include "content/DinoRig.hpp"

#include "engine/Graphics.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

const Color kFarLegTint = Color::Rgb(200, 210, 200);  // the leg behind the body reads as farther away

engine::SpriteRenderer* DinoRigPart(GameObject* parent, const char* name, const char* sprite, Vec3 pos,
                                    const std::string& layer, int order) {
    engine::Engine& e = parent->engine();
    GameObject* go = e.CreateObject(name, parent);
    go->transform.localPosition = pos;
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = e.Sys<engine::Resources>().LoadSprite(sprite);
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return sr;
}

}  // namespace

DinoRig BuildDinoRig(GameObject* root, const std::string& layer) {
    DinoRig r;
    r.rig = root->engine().CreateObject("Rig", root);
    r.tail = DinoRigPart(r.rig, "Tail", "Player/Tail", {-0.8f, 1.2f}, layer, 0);
    r.legBack = DinoRigPart(r.rig, "LegBack", "Player/Leg", {-0.4f, 0.8f}, layer, 1);
    r.legBack->color = kFarLegTint;
    r.body = DinoRigPart(r.rig, "Body", "Player/Body", {0, kDinoBodyY}, layer, 2);
    GameObject* body = &r.body->gameObject();
    r.radar = DinoRigPart(body, "Radar", "Player/Radar", {-0.5f, 0.45f}, layer, 1);
    r.armor = DinoRigPart(body, "Armor", "Armor/Armor_1", {0.05f, 0.02f}, layer, 3);
    r.legFront = DinoRigPart(r.rig, "LegFront", "Player/Leg", {0.35f, 0.8f}, layer, 4);
    r.gun = DinoRigPart(r.rig, "Gun", "Guns/Gun_1", {kDinoGunX, kDinoGunY}, layer, 5);
    r.head = DinoRigPart(r.rig, "Head", "Player/Head", {kDinoHeadX, kDinoHeadY}, layer, 7);
    GameObject* head = &r.head->gameObject();
    r.jaw = DinoRigPart(head, "Jaw", "Player/Jaw", {0.1f, -0.12f}, layer, 6);
    r.helmet = DinoRigPart(head, "Helmet", "Helmets/Helmet_1", {0.35f, 0.44f}, layer, 8);
    r.arm = DinoRigPart(r.rig, "Arm", "Player/Arm", {kDinoArmX, kDinoArmY}, layer, 9);
    r.arm->transform().localRotation = kDinoArmRotation;
    return r;
}

}  // namespace content
