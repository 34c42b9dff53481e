/*
 * Plays a timed picture sequence as one routine and lets a single button cut it short. Start
 * shrinks the pictures and launches Algoritm, which alternates waits with PopIn and finally swaps
 * the button label through Translate2. Skip hands over to the game state's scene transition and
 * stops the routine, and isBlock keeps that hand-over to one press.
 */
#include "screens/ScreenIntro.hpp"

#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Tween.hpp"
#include "screens/GameStateCheck.hpp"
#include "screens/LocalText.hpp"

namespace {

constexpr double kFirstPictureSeconds = 2.0;          // game seconds before the first picture
constexpr double kPictureGapSeconds = 2.0;            // game seconds from one picture to the next
constexpr double kLastWaitSeconds = 1.0;              // after the last picture, before "Continue"
constexpr float kIntroPopSeconds = 0.5f;              // a picture grows to full size in this time
constexpr float kScreenIntroLeaveFadeSeconds = 0.1f;  // each half of the fade to the map

constexpr hub::LocalText kSkip{"Skip", "Ïğîïóñòèòü"};      // Пропустить
constexpr hub::LocalText kContinue{"Continue", "Äàëüøå"};  // Дальше

}  // namespace

const engine::OpTable* ScreenIntro::GetOps() const {
    static const engine::OpTable ops = {
        {"Skip", engine::Op(&ScreenIntro::Skip)},
        {"Translate", engine::Op(&ScreenIntro::Translate)},
        {"Translate2", engine::Op(&ScreenIntro::Translate2)},
    };
    return &ops;
}

void ScreenIntro::Awake() {
    RequireGameState(*this);
}

void ScreenIntro::Start() {
    if (!GM.get()) return;  // the loader is on its way
    // x and y collapse while z stays 1, the same z PopIn ends on. A picture not set in the scene
    // is passed over.
    for (const auto* img : {&img_1, &img_2, &img_3, &img_4})
        if (engine::GameObject* go = img->get()) go->transform.localScale = {0, 0, 1};
    Translate();
    StartRoutine("Algoritm", Algoritm());
}

void ScreenIntro::Translate() {
    if (const GameManager* gm = GM.get()) hub::SetLocalText(txt_skip, kSkip, gm->language);
}

void ScreenIntro::Translate2() {
    if (const GameManager* gm = GM.get()) hub::SetLocalText(txt_skip, kContinue, gm->language);
}

void ScreenIntro::PopIn(const engine::Ref<engine::GameObject>& img) {
    if (engine::GameObject* go = img.get())
        engine::Tweens::Scale(go, engine::Vec3{1, 1, 1}, kIntroPopSeconds)
            .SetEase(engine::EaseType::OutQuart);
}

// The pictures start at 2, 4, 6 and 8 seconds and the label changes at 9, half a second after the
// last picture has finished growing.
engine::Routine ScreenIntro::Algoritm() {
    co_await engine::WaitForSeconds(kFirstPictureSeconds);
    PopIn(img_1);
    co_await engine::WaitForSeconds(kPictureGapSeconds);
    PopIn(img_2);
    co_await engine::WaitForSeconds(kPictureGapSeconds);
    PopIn(img_3);
    co_await engine::WaitForSeconds(kPictureGapSeconds);
    PopIn(img_4);
    co_await engine::WaitForSeconds(kLastWaitSeconds);
    Translate2();
}

void ScreenIntro::Skip() {
    GameManager* gm = GM.get();
    // Without a game state the press is not used up, because isBlock is set only after this check.
    if (isBlock || !gm) return;
    isBlock = true;
    if (SoundManager* sm = SoundManager::instance) sm->Click();
    gm->TransitionToScene("Map", kScreenIntroLeaveFadeSeconds, true);
    // The name must match the one given to StartRoutine; otherwise pictures and the label could
    // still change during the fade.
    StopRoutine("Algoritm");
}
