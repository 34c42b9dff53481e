/*
 * Opens and closes the message pop-up by switching its tap blocker and its whole object together.
 */
#include "core/ScreenInfo.hpp"

#include "content/SoundNumbers.hpp"
#include "core/SoundManager.hpp"
#include "engine/UI.hpp"

const engine::OpTable* ScreenInfo::GetOps() const {
    static const engine::OpTable ops = {
        {"ShowInfo", engine::Op(&ScreenInfo::ShowInfo)},
        {"Close", engine::Op(&ScreenInfo::Close)},
    };
    return &ops;
}

void ScreenInfo::ShowInfo(const std::string& txt) {
    // A missing blocker or label is skipped, and the pop-up still opens.
    if (engine::Image* blocker = touchBlocker.get()) blocker->SetEnabled(true);
    if (engine::Text* text = label.get()) text->text = txt;
    gameObject().SetActive(true);
}

void ScreenInfo::Close() {
    if (engine::Image* blocker = touchBlocker.get()) blocker->SetEnabled(false);
    // Plays on the sound object's channel, so hiding the pop-up next does not cut it off.
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(sounds::kBlasterShot);
    gameObject().SetActive(false);
}
