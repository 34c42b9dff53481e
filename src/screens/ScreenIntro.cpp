#include "screens/ScreenIntro.hpp"

#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "screens/GameStateCheck.hpp"

const engine::OpTable* ScreenIntro::GetOps() const {
    static const engine::OpTable ops = {
        {"Skip", engine::Op(&ScreenIntro::Skip)},
        {"Translate", engine::Op(&ScreenIntro::Translate)},
    };
    return &ops;
}

void ScreenIntro::Awake() {
    // The one place GM is taken: now rather than on the first frame, since a press can arrive
    // before the first frame runs.
    if (RequireGameState(*this)) GM = GameManager::instance;
}

void ScreenIntro::Start() {
    Translate();
}

void ScreenIntro::Translate() {
    GameManager* gm = GM.get();
    engine::Text* label = txt_skip.get();
    if (!gm || !label) return;
    if (gm->language == "EN") label->text = "Skip";
    if (gm->language == "RU") label->text = "Ïğîïóñòèòü";
}

void ScreenIntro::Skip() {
    GameManager* gm = GM.get();
    if (isBlock || !gm) return;
    isBlock = true;
    if (SoundManager* sm = SoundManager::instance) sm->Click();
    gm->TransitionToScene("Map", 0.1f, true);
}
