#include "screens/ScreenBoxes.hpp"

#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "screens/GameStateCheck.hpp"

const engine::OpTable* ScreenBoxes::GetOps() const {
    static const engine::OpTable ops = {{"Back", engine::Op(&ScreenBoxes::Back)}};
    return &ops;
}

void ScreenBoxes::Awake() {
    // The one place GM is taken: now rather than on the first frame, since a press can arrive
    // before the first frame runs.
    if (RequireGameState(*this)) GM = GameManager::instance;
}

void ScreenBoxes::Back() {
    GameManager* gm = GM.get();
    if (isBlock || !gm) return;
    isBlock = true;
    gm->TransitionToScene("Map", 0.1f, false);
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(25);
}
