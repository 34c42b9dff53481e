/*
 * Holds the egg still with a disabled animator until Open, then lets the events of the opening
 * clip drive the sounds, the baby and the end of the finale.
 */
#include "enemies/Final_Egg.hpp"

#include "core/SoundManager.hpp"
#include "enemies/ScreenFinal.hpp"
#include "engine/Animator.hpp"

namespace {

void PlayEggSound(int sound) {
    if (SoundManager* sm = SoundManager::instance; sm && sound >= 0) sm->PlaySound(sound);
}

}  // namespace

const engine::OpTable* Final_Egg::GetOps() const {
    static const engine::OpTable ops = {
        {"Open", engine::Op(&Final_Egg::Open)},
        {"StopAnimation", engine::Op(&Final_Egg::StopAnimation)},
        {"Crack", engine::Op(&Final_Egg::Crack)},
        {"Hatch", engine::Op(&Final_Egg::Hatch)},
    };
    return &ops;
}

void Final_Egg::Start() {
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.get()) a->SetEnabled(false);
}

void Final_Egg::Open() {
    engine::Animator* a = animator.get();
    if (!a) return;
    // Play alone would only set the state: a disabled animator is not advanced.
    a->SetEnabled(true);
    a->Play(kOpenState);
}

void Final_Egg::StopAnimation() {
    // Playing from inside a clip event cuts the current advance short, so the baby first shows on
    // the next frame.
    if (engine::Animator* a = animator.get()) a->Play(kBabyState);
    if (ScreenFinal* screen = screenFinal.get()) screen->End();
}

void Final_Egg::Crack() {
    PlayEggSound(crackSound);
}

void Final_Egg::Hatch() {
    PlayEggSound(hatchSound);
}
