/*
 * Fills in and shows the pause menu of a battle and passes its two buttons on to the battle
 * controller, found through the game state's LM. The screen neither resumes the battle nor hides
 * itself: after the click sound, that is left to the controller's Continue and Quit.
 */
#include "battle/ScreenPause.hpp"

#include "battle/LevelManager.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/UI.hpp"

namespace {

void ScreenPauseSetText(const engine::Ref<engine::Text>& label, const char* text) {
    if (auto* t = label.get()) t->text = text;
}

}  // namespace

// Buttons name these entries as text, such as "ScreenPause.PressContinue", so a name changed here
// must change where the button is built.
const engine::OpTable* ScreenPause::GetOps() const {
    static const engine::OpTable ops = {
        {"Init", engine::Op(&ScreenPause::Init)},
        {"Translate", engine::Op(&ScreenPause::Translate)},
        {"PressContinue", engine::Op(&ScreenPause::PressContinue)},
        {"PressQuit", engine::Op(&ScreenPause::PressQuit)},
    };
    return &ops;
}

void ScreenPause::Init() {
    Translate();
    gameObject().SetActive(true);
    // The panel has an active flag of its own, so showing the screen around it would not bring
    // back a panel switched off.
    if (auto* panel = stats.get()) panel->SetActive(true);
}

void ScreenPause::Translate() {
    // The Russian texts are in the single-byte form the game's font draws as Cyrillic.
    const GameManager* gm = GM.get();
    if (!gm) return;
    if (gm->language == "RU") {
        ScreenPauseSetText(txt_pause, "ÏÀÓÇÀ");
        ScreenPauseSetText(txt_continue, "Ïğîäîëæèòü");
        ScreenPauseSetText(txt_quit, "Âûõîä");
    } else if (gm->language == "EN") {
        ScreenPauseSetText(txt_pause, "PAUSE");
        ScreenPauseSetText(txt_continue, "Continue");
        ScreenPauseSetText(txt_quit, "Quit");
    }
}

void ScreenPause::PressContinue() {
    if (SoundManager* sm = SoundManager::instance) sm->Click2();
    if (GameManager* gm = GM.get(); gm && gm->LM) gm->LM->Continue();
}

void ScreenPause::PressQuit() {
    if (SoundManager* sm = SoundManager::instance) sm->Click2();
    if (GameManager* gm = GM.get(); gm && gm->LM) gm->LM->Quit();
}
