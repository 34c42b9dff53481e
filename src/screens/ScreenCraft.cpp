#include "screens/ScreenCraft.hpp"

#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "screens/GameStateCheck.hpp"

const engine::OpTable* ScreenCraft::GetOps() const {
    static const engine::OpTable ops = {{"Quit", engine::Op(&ScreenCraft::Quit)}};
    return &ops;
}

void ScreenCraft::Awake() {
    // The one place GM is taken: now rather than on the first frame, since a press can arrive
    // before the first frame runs.
    if (RequireGameState(*this)) GM = GameManager::instance;
}

void ScreenCraft::Quit() {
    GameManager* gm = GM.get();
    if (isBlock || !gm) return;
    isBlock = true;
    gm->SaveData();
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(25);
    gm->TransitionToScene("Map", 0.1f, false);
}
