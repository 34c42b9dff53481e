#include "app/Autoplay.hpp"

#include <algorithm>

#include "app/Buttons.hpp"
#include "engine/Due.hpp"
#include "engine/Engine.hpp"
#include "engine/UI.hpp"
#include "core/GameManager.hpp"
#include "player/ActionBtnBase.hpp"
#include "player/Player.hpp"

namespace app {

namespace {
constexpr double kThinkSeconds = 1.0;       // loop seconds a player looks at a screen before tapping
constexpr double kReactSeconds = 0.2;       // loop seconds between two taps in a battle
constexpr float kSpellReach = 5.5f;         // world units: spells are saved until a robot is this close
constexpr double kWatchEndSeconds = 3.0;    // loop seconds the finished finale is looked at
}  // namespace

void Autoplay::Step() {
    const std::string& scene = engine_.ActiveScene();
    // An ad covers the screen: wait for its countdown, then close it, in whatever scene it shows.
    if (ShowingAd()) {
        TapWhenReady("DesktopAdHost.Close");
        return;
    }
    // The consent pop-up, then past the intro; the map and the rest wait for their own routines.
    if (scene == "Loader") TapWhenReady("ScreenLoader.StartLoading");
    if (scene == "Intro") TapWhenReady("ScreenIntro.Skip");
    // From the map straight into the next battle; after a defeat this is the try again.
    if (scene == "Map") TapWhenReady("ScreenMap.Attack");
    // The last battle is played like any other; its report and the finale are the endgame's own.
    if (scene == "Battle" || scene == "LastBattle") {
        if (!PlayReport()) PlayBattle();
    }
    if (scene == "Final") PlayFinal();
}

void Autoplay::PlayBattle() {
    if (!engine::IsDue(engine_.unscaledTime(), nextActionAt_)) return;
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
        // close enough to be worth it, as a player would.
        if (entry.name != "Punch" && !EnemyClose()) continue;
        if (TapEntry(entry)) {
            nextActionAt_ = engine_.unscaledTime() + kReactSeconds;
            return;
        }
    }
}

void Autoplay::TapWhenReady(const std::string& binding) {
    if (!engine::IsDue(engine_.unscaledTime(), nextActionAt_)) return;
    if (TapButton(binding)) nextActionAt_ = engine_.unscaledTime() + kThinkSeconds;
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

// ------------------------------------------------------------------ the endgame
// After a battle the report is read until its hint says a tap goes on, then tapped once. The finale
// is watched: the walk, the egg and the baby, and for a moment the texts, before the way back.

bool Autoplay::PlayReport() {
    bool shown = false;
    for (const ButtonEntry& entry : ActiveButtons(engine_)) shown |= entry.binding == "ScreenReport.Continue";
    if (!shown) return false;
    if (engine_.Find("TapHint")) TapWhenReady("ScreenReport.Continue");
    return true;
}

void Autoplay::PlayFinal() {
    bool backShown = false;
    for (const ButtonEntry& entry : ActiveButtons(engine_)) backShown |= entry.binding == "ScreenFinal.ToMap";
    if (!backShown) {
        watchingEnd_ = false;
        return;
    }
    if (!watchingEnd_) {
        watchingEnd_ = true;
        nextActionAt_ = std::max(nextActionAt_, engine_.unscaledTime() + kWatchEndSeconds);
    }
    TapWhenReady("ScreenFinal.ToMap");
}

}  // namespace app
