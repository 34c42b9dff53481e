/*
 * Asks for confirmation, then either wipes the game state and reloads, or hides its own object.
 * Init arms the dialog by clearing isBlock and each answer sets it, so Init has to run before
 * every new opening, as ScreenSettings::Open_Reset_Data does.
 */
#include "screens/ScreenReset.hpp"

#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/UI.hpp"
#include "screens/LocalText.hpp"

namespace {

constexpr hub::LocalText kAttention{"Attention!", "Внимание!"};
constexpr hub::LocalText kText{"It will erase your\n current progtess.\n Reset?",
                               "Это сотрет\n текущий прогресс.\n Удалить?"};
constexpr hub::LocalText kYes{"Yes", "Да"};
constexpr hub::LocalText kNo{"No", "Нет"};

}  // namespace

const engine::OpTable* ScreenReset::GetOps() const {
    static const engine::OpTable ops = {
        {"Init", engine::Op(&ScreenReset::Init)},
        {"Touch_Yes", engine::Op(&ScreenReset::Touch_Yes)},
        {"Touch_No", engine::Op(&ScreenReset::Touch_No)},
        {"Close", engine::Op(&ScreenReset::Close)},
        {"Translate", engine::Op(&ScreenReset::Translate)},
    };
    return &ops;
}

void ScreenReset::Init() {
    isBlock = false;
    Translate();
}

void ScreenReset::Touch_Yes() {
    if (isBlock) return;
    isBlock = true;
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(sounds::kClick);
    // Must come before the load, since the loader chooses its next scene from this state.
    if (GameManager* gm = GM.get()) gm->Reset_Data();
    // Straight to the loader, no fade: the game starts again from its first scene.
    engine().LoadScene("Loader");
}

void ScreenReset::Touch_No() {
    if (isBlock) return;
    isBlock = true;
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(sounds::kClick);
    // isBlock stays set while the dialog is hidden; the next Init clears it.
    gameObject().SetActive(false);
}

void ScreenReset::Close() {
    // Shares the guard in Touch_No, so closing after an answer does nothing and makes no sound.
    Touch_No();
}

void ScreenReset::Translate() {
    const GameManager* gm = GM.get();
    if (!gm) return;
    hub::SetLocalText(attantionTxt, kAttention, gm->language);
    hub::SetLocalText(textTxt, kText, gm->language);
    hub::SetLocalText(yesTxt, kYes, gm->language);
    hub::SetLocalText(noTxt, kNo, gm->language);
}
