#include "app/Autoplay.hpp"

#include "app/Buttons.hpp"
#include "engine/Engine.hpp"
#include "engine/UI.hpp"
#include "battle/LevelManager.hpp"
#include "core/GameManager.hpp"
#include "enemies/Boss_HP.hpp"
#include "player/ActionBtnBase.hpp"
#include "player/Player.hpp"

namespace app {

namespace {
constexpr double kSampleTapInterval = 1.0;  // seconds of loop time between taps
constexpr double kThinkSeconds = 1.0;       // loop seconds a player looks at a screen before tapping
constexpr double kReactSeconds = 0.2;       // loop seconds between two taps in a battle
constexpr float kSpellReach = 5.5f;         // world units: spells are saved until a robot is this close
}  // namespace

void Autoplay::Step() {
    const std::string& scene = engine_.ActiveScene();
    // An ad covers the screen: wait for its countdown, then close it, in whatever scene it shows.
    if (ShowingAd()) {
        TapWhenReady("DesktopAdHost.Close");
        return;
    }
    if (scene == "Sample") PlaySample();
    // The consent pop-up, then past the intro; the map and the rest wait for their own routines.
    if (scene == "Loader") TapWhenReady("ScreenLoader.StartLoading");
    if (scene == "Intro") TapWhenReady("ScreenIntro.Skip");
    // From the map straight into the next battle; after a defeat this is the try again.
    if (scene == "Map") TapWhenReady("ScreenMap.Attack");
    if (scene == "Battle") PlayBattle();
    if (scene == "Final") TapWhenReady("ScreenFinal.ToMap");
    // The last battle is still a placeholder screen: win its levels one by one.
    if (scene == "LastBattle") TapWhenReady("BattlePlaceholder.Win");
}

void Autoplay::PlayBattle() {
    if (engine_.unscaledTime() + 1e-7 < nextActionAt_) return;
    // A pause screen (focus lost, a stray Escape) is answered with Continue.
    if (TapButton("ScreenPause.PressContinue")) {
        nextActionAt_ = engine_.unscaledTime() + kReactSeconds;
        return;
    }
    // Every action button whose reload is over, as a player hammering ready buttons would.
    for (const ButtonEntry& entry : ActiveButtons(engine_)) {
        if (entry.binding != "ActionBtnBase.Action" || !entry.button) continue;
        auto* action = entry.button->gameObject().GetComponent<ActionBtnBase>();
        if (!action) action = entry.button->gameObject().GetComponentInChildren<ActionBtnBase>(true);
        if (!action || !action->isAvaliable) continue;
        // The punch goes whenever it is ready; the speed attack and the spells wait until a robot is
        // close enough to be worth it, as a player would. In a boss fight they are saved for the boss
        // itself: not while the warning flashes or the boss walks in, and not on its wreck.
        if (entry.name != "Punch" && (!EnemyClose() || BossFightWithoutBoss())) continue;
        if (TapEntry(entry)) {
            nextActionAt_ = engine_.unscaledTime() + kReactSeconds;
            return;
        }
    }
}

void Autoplay::TapWhenReady(const std::string& binding) {
    if (engine_.unscaledTime() + 1e-7 < nextActionAt_) return;
    if (TapButton(binding)) nextActionAt_ = engine_.unscaledTime() + kThinkSeconds;
}

void Autoplay::PlaySample() {
    if (engine_.unscaledTime() + 1e-7 < nextActionAt_) return;
    nextActionAt_ = engine_.unscaledTime() + kSampleTapInterval;
    TapButton("SampleScene.Tap");
}

bool Autoplay::ShowingAd() {
    for (const ButtonEntry& entry : ActiveButtons(engine_))
        if (entry.binding == "DesktopAdHost.Close") return true;
    return false;
}

bool Autoplay::EnemyClose() const {
    const GameManager* gm = GameManager::instance;
    if (!gm) return false;
    const Player* player = gm->player.get();
    return player && gm->enPos - player->transform().position().x < kSpellReach;
}

bool Autoplay::BossFightWithoutBoss() const {
    const GameManager* gm = GameManager::instance;
    const LevelManager* lm = gm ? gm->LM.get() : nullptr;
    if (!lm) return false;
    const engine::GameObject* warning = lm->warning.get();
    if (warning && warning->activeInHierarchy()) return true;  // it has not even come in yet
    const engine::GameObject* bar = lm->bossHp.get();
    if (!bar || !bar->activeInHierarchy()) return false;  // no boss fight
    const Boss_HP* hp = bar->GetComponent<Boss_HP>();
    const engine::Image* fill = hp ? hp->line.get() : nullptr;
    return !fill || fill->fillAmount <= 0;  // its bar is empty: the boss is done for
}

bool Autoplay::TapButton(const std::string& binding) {
    for (const ButtonEntry& entry : ActiveButtons(engine_))
        if (entry.binding == binding && entry.button && TapEntry(entry)) return true;
    return false;
}

bool Autoplay::TapEntry(const ButtonEntry& entry) {
    engine::Vec2 centre;
    if (!ButtonScreenCenter(engine_, *entry.button.get(), centre)) return false;
    engine_.input().QueuePointerMove(centre);
    engine_.input().QueuePointerDown(centre);
    engine_.input().QueuePointerUp(centre);
    ++taps_;
    return true;
}

}  // namespace app
