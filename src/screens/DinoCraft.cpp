/*
 * Dresses the craft screen's dinosaur from the item ids in the game state and switches it between
 * a waiting and a jumping clip. Init starts the waiting clip, shows the radar and applies the
 * skin, and ChangeSkin can be run again after the ids change. Jump sets a state that holds until
 * EndAnimation, called from the clip, clears it.
 */
#include "screens/DinoCraft.hpp"

#include "core/ArtPaths.hpp"
#include "core/GameManager.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Renderer2D.hpp"

const engine::OpTable* DinoCraft::GetOps() const {
    static const engine::OpTable ops = {
        {"EndAnimation", engine::Op(&DinoCraft::EndAnimation)},
        {"Jump", engine::Op(&DinoCraft::Jump)},
        {"ChangeSkin", engine::Op(&DinoCraft::ChangeSkin)},
    };
    return &ops;
}

void DinoCraft::Init() {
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
    SetSprite(helmet, art::HelmetPicture(gm->helmet_id));
    if (art::HasOwnJaw(gm->helmet_id)) SetSprite(jaw, art::JawPicture(gm->helmet_id));
    SetSprite(armor, art::ArmorPicture(gm->armor_id));
    SetSprite(weapon, art::GunPicture(gm->weapon_id));
}

void DinoCraft::Jump() {
    // A call during a jump is ignored, so the running clip isn't started over.
    if (state == DinoCraftState::Jump) return;
    if (engine::Animator* a = animator.get()) a->Play(kJumpState);
    state = DinoCraftState::Jump;
}

void DinoCraft::EndAnimation() {
    state = DinoCraftState::Wait;
    if (engine::Animator* a = animator.get()) a->Play(kWaitState);
}
