#include "screens/DinoCraft.hpp"

#include "core/GameManager.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Renderer2D.hpp"

namespace {
constexpr int kJawFromHelmet = 7;  // helmets above id 6 bring their own jaw
}  // namespace

const engine::OpTable* DinoCraft::GetOps() const {
    static const engine::OpTable ops = {
        {"EndAnimation", engine::Op(&DinoCraft::EndAnimation)},
        {"Jump", engine::Op(&DinoCraft::Jump)},
        {"ChangeSkin", engine::Op(&DinoCraft::ChangeSkin)},
    };
    return &ops;
}

void DinoCraft::Init() {
    GM = GameManager::instance;
    if (engine::Animator* a = animator.get()) a->Play(kWaitState);
    if (engine::GameObject* r = radar.get()) r->SetActive(true);
    ChangeSkin();
}

void DinoCraft::SetSprite(const engine::Ref<engine::SpriteRenderer>& part, const std::string& path) {
    if (engine::SpriteRenderer* sr = part.get()) sr->sprite = engine::Resources::Get().LoadSprite(path);
}

void DinoCraft::ChangeSkin() {
    GameManager* gm = GM.get();
    if (!gm) return;
    SetSprite(helmet, "Helmets/Helmet_" + std::to_string(gm->helmet_id + 1));
    if (gm->helmet_id >= kJawFromHelmet) SetSprite(jaw, "Helmets/Jaw_" + std::to_string(gm->helmet_id + 1));
    SetSprite(armor, "Armor/Armor_" + std::to_string(gm->armor_id + 1));
    SetSprite(weapon, "Guns/Gun_" + std::to_string(gm->weapon_id + 1));
}

void DinoCraft::Jump() {
    if (state == kJump) return;
    if (engine::Animator* a = animator.get()) a->Play(kJumpState);
    state = kJump;
}

void DinoCraft::EndAnimation() {
    state = kWait;
    if (engine::Animator* a = animator.get()) a->Play(kWaitState);
}
