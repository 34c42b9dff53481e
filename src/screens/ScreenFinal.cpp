#include "screens/ScreenFinal.hpp"

#include "core/GameManager.hpp"
#include "screens/GameStateCheck.hpp"

const engine::OpTable* ScreenFinal::GetOps() const {
    static const engine::OpTable ops = {{"ToMap", engine::Op(&ScreenFinal::ToMap)}};
    return &ops;
}

void ScreenFinal::Awake() {
    // The one place GM is taken: now rather than on the first frame, since a press can arrive
    // before the first frame runs.
    if (RequireGameState(*this)) GM = GameManager::instance;
}

void ScreenFinal::ToMap() {
    GameManager* gm = GM.get();
    if (isBlock || !gm) return;
    isBlock = true;
    gm->TransitionToScene("Map", 0.02f, true);
}
