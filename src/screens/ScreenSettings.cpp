#include "screens/ScreenSettings.hpp"

#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "screens/LocalText.hpp"

namespace {
constexpr int kSoundOpen = 25;
constexpr int kSoundClose = 12;
constexpr hub::LocalText kTitle{"Settings", "Настройки"};
}  // namespace

const engine::OpTable* ScreenSettings::GetOps() const {
    static const engine::OpTable ops = {
        {"Init", engine::Op(&ScreenSettings::Init)},
        {"Close", engine::Op(&ScreenSettings::Close)},
        {"Translate", engine::Op(&ScreenSettings::Translate)},
    };
    return &ops;
}

void ScreenSettings::Init() {
    if (!GM) GM = GameManager::instance;
    if (engine::GameObject* p = panel.get()) p->SetActive(true);
    Translate();
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(kSoundOpen);
}

void ScreenSettings::Close() {
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(kSoundClose);
    if (GameManager* gm = GM.get()) gm->SaveData();
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
}

void ScreenSettings::Translate() {
    if (const GameManager* gm = GM.get()) hub::SetLocalText(NameTxt, kTitle, gm->language);
}
