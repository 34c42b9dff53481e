#include "enemies/FinalDino.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Renderer2D.hpp"

namespace {

constexpr int kFirstOwnJaw = 7;  // helmets below this id wear the bare jaw

void LoadInto(engine::Engine& e, const engine::Ref<engine::SpriteRenderer>& slot, const std::string& path) {
    if (engine::SpriteRenderer* sr = slot.get()) sr->sprite = e.Sys<engine::Resources>().LoadSprite(path);
}

}  // namespace

const engine::OpTable* FinalDino::GetOps() const {
    static const engine::OpTable ops = {
        {"Stop", engine::Op(&FinalDino::Stop)},
        {"StopAnimation", engine::Op(&FinalDino::StopAnimation)},
    };
    return &ops;
}

void FinalDino::Start() {
    GM = GameManager::instance;
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.get()) a->Play("PlayerRun");
    const GameManager* gm = GM.get();
    if (!gm) return;
    // Dressed the way the player is in battle.
    LoadInto(engine(), helmet, "Helmets/Helmet_" + std::to_string(gm->helmet_id + 1));
    if (gm->helmet_id >= kFirstOwnJaw)
        LoadInto(engine(), jaw, "Helmets/Jaw_" + std::to_string(gm->helmet_id + 1));
    LoadInto(engine(), armor, "Armor/Armor_" + std::to_string(gm->armor_id + 1));
    LoadInto(engine(), weapon, "Guns/Gun_" + std::to_string(gm->weapon_id + 1));
    if (engine::GameObject* r = radar.get()) r->SetActive(true);
}

void FinalDino::Stop() {
    if (engine::Animator* a = animator.get()) a->Play("PlayerBreathe");
}

void FinalDino::StopAnimation() {}
