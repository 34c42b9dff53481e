#include "screens/ScreenCredits.hpp"

#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "screens/LocalText.hpp"

namespace {
constexpr int kSoundClose = 12;
constexpr hub::LocalText kTitle{"Credits", "Àâòîğû"};  // Авторы
}  // namespace

const engine::OpTable* ScreenCredits::GetOps() const {
    static const engine::OpTable ops = {
        {"Init", engine::Op(&ScreenCredits::Init)},
        {"Close", engine::Op(&ScreenCredits::Close)},
        {"Translate", engine::Op(&ScreenCredits::Translate)},
    };
    return &ops;
}

void ScreenCredits::Init() {
    if (!GM) GM = GameManager::instance;
    if (engine::GameObject* p = panel.get()) p->SetActive(true);
    Translate();
}

void ScreenCredits::Close() {
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(kSoundClose);
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
}

void ScreenCredits::Translate() {
    if (const GameManager* gm = GM.get()) hub::SetLocalText(titleTxt, kTitle, gm->language);
}
