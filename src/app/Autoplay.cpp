#include "app/Autoplay.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/Buttons.hpp"
#include "battle/LevelManager.hpp"
#include "core/GameManager.hpp"
#include "enemies/Boss_HP.hpp"
#include "engine/Due.hpp"
#include "engine/Engine.hpp"
#include "engine/UI.hpp"
#include "player/ActionBtnBase.hpp"
#include "player/Player.hpp"
#include "screens/UpgradeField.hpp"

namespace app {

namespace {
constexpr double kThinkSeconds = 1.0;     // loop seconds a player looks at a screen before tapping
constexpr double kReactSeconds = 0.2;     // loop seconds between two taps in a battle
constexpr float kSpellReach = 5.5f;       // world units: spells are saved until a robot is this close
constexpr double kWatchEndSeconds = 3.0;  // loop seconds the finished finale is looked at
constexpr double kBuySeconds = 0.4;       // loop seconds between two purchases
constexpr double kKeyTapSeconds = 0.25;   // loop seconds after a key tap, until its arrow is seen still
constexpr int kStillFrames = 6;           // an arrow that has not moved for this many frames is stopped
constexpr float kArrowMarginPx = 1.f;     // the predicted arrow must be this far inside its window
constexpr const char* kRewardedAdLabel = "Rewarded ad";  // what the ad overlay says of a rewarded ad

// The screen rectangle of a named child of `parent`; nullopt when it has none or it is hidden.
std::optional<engine::Rect> ChildRect(const engine::GameObject& parent, const char* name) {
    const engine::GameObject* child = parent.transform.Find(name);
    if (!child || !child->activeInHierarchy()) return std::nullopt;
    const auto* rt = child->GetComponent<engine::RectTransform>();
    if (!rt) return std::nullopt;
    return rt->ScreenRect();
}
}  // namespace

bool Autoplay::finished() const {
    if (untilStage_ && record_.stagesCleared() >= *untilStage_) return true;
    return record_.lastBattleOver() && engine_.ActiveScene() == "Map";
}

bool Autoplay::stuck() const {
    return engine_.unscaledTime() - record_.lastActivityAt() > kStuckSeconds;
}

void Autoplay::Step() {
    record_.Observe(engine_);
    const std::string& scene = engine_.ActiveScene();
    // A new screen is looked at before anything on it is touched.
    if (scene != lastScene_) {
        lastScene_ = scene;
        doubleTaken_ = false;
        nextActionAt_ = std::max(nextActionAt_, engine_.unscaledTime() + kThinkSeconds);
    }
    // An ad covers the screen: closed after a look, in whatever scene it shows; a rewarded one only
    // once its countdown is over, so its reward is earned.
    if (ShowingAd()) {
        if (!RewardedAdRunning()) TapWhenReady("DesktopAdHost.Close");
        return;
    }
    // The consent pop-up, then past the intro; the map and the rest wait for their own routines.
    if (scene == "Loader") TapWhenReady("ScreenLoader.StartLoading");
    if (scene == "Intro") TapWhenReady("ScreenIntro.Skip");
    // Between battles: spend first, then into the next battle (after a defeat this is the try again).
    if (scene == "Map") PlayMap();
    if (scene == "Boxes") PlayBoxes();
    if (scene == "Craft") craft_.Step();
    if (scene == "Upgrade") PlayUpgrade();
    // The last battle is played like any other; its report and the finale are the endgame's own.
    if (scene == "Battle" || scene == "LastBattle") {
        visitedBoxes_ = visitedUpgrade_ = false;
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
    auto ready = [this](const engine::Button& button) {
        const engine::GameObject& go = button.gameObject();
        const ActionBtnBase* action = go.GetComponent<ActionBtnBase>();
        if (!action) action = go.GetComponentInChildren<ActionBtnBase>(true);
        if (!action || !action->isAvaliable) return false;
        // The punch goes whenever it is ready; the speed attack and the spells wait until a robot is
        // close enough to be worth it, as a player would. In a boss fight they are saved for the boss
        // itself: not while the warning flashes or the boss walks in, and not on its wreck.
        return go.name == "Punch" || (EnemyClose() && !BossFightWithoutBoss());
    };
    // Only the ready ones are judged for reach (the layout of the whole screen that takes).
    for (const ButtonEntry& entry : ActiveButtons(engine_, "ActionBtnBase.Action", ready)) {
        if (!entry.button) continue;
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

bool Autoplay::Shown(const std::string& objectName) const {
    return engine_.Find(objectName) != nullptr;  // the first active object of that name
}

void Autoplay::PlayMap() {
    if (!engine::IsDue(engine_.unscaledTime(), nextActionAt_)) return;
    // The marks beside the buttons say where something can be done.
    auto marked = [&](const std::string& name) {
        for (const ButtonEntry& entry : ActiveButtons(engine_)) {
            if (entry.name != name || !entry.button) continue;
            const engine::GameObject* mark = entry.button->transform().Find("Indicator");
            return mark && mark->activeInHierarchy();
        }
        return false;
    };
    if (!visitedBoxes_ && marked("Boxes")) {
        visitedBoxes_ = true;
        TapWhenReady("ScreenMap.Boxes");
        return;
    }
    // The box's items land on the boards, and better gear unlocks upgrades: merge before buying.
    if (craft_.WantsVisit()) {
        TapWhenReady("ScreenMap.Craft");
        return;
    }
    if (!visitedUpgrade_ && marked("Upgrade")) {
        visitedUpgrade_ = true;
        TapWhenReady("ScreenMap.Upgrade");
        return;
    }
    TapWhenReady("ScreenMap.Attack");
}

void Autoplay::PlayBoxes() {
    // A dialog left open is closed; the box is opened by the minigame, not by an ad.
    if (Shown("Dialog")) {
        TapWhenReady("ScreenBoxes.Close_Dialog");
        return;
    }
    if (Shown("Unlocker")) {
        PlayUnlocker();
        return;
    }
    arrows_ = {};
    // The box is being opened: watch the knocks, and the items for a moment once it is open.
    if (Shown("BoxClose") && Shown("Box")) {
        nextActionAt_ = engine_.unscaledTime() + kThinkSeconds;
        return;
    }
    // The offer to double what the box gave is taken, once: the ad is watched to its end.
    if (!doubleTaken_ && engine::IsDue(engine_.unscaledTime(), nextActionAt_) &&
        TapButton("ScreenBoxes.DoubleByRewarded")) {
        doubleTaken_ = true;
        nextActionAt_ = engine_.unscaledTime() + kThinkSeconds;
        return;
    }
    TapWhenReady("ScreenBoxes.Back");
}

void Autoplay::PlayUnlocker() {
    const bool ready = engine::IsDue(engine_.unscaledTime(), nextActionAt_);
    std::optional<ButtonEntry> toTap;
    for (const ButtonEntry& entry : ActiveButtons(engine_, "Key.Stop")) {
        if (!entry.button || entry.name.size() != 5) continue;
        const int index = entry.name[4] - '1';
        if (index < 0 || index > 2) continue;
        const engine::GameObject& key = entry.button->gameObject();
        const std::optional<engine::Rect> arrow = ChildRect(key, "Arrow"), window = ChildRect(key, "Window");
        if (!arrow || !window) continue;
        // What the eye follows: where the arrow is and how far it went since the last frame.
        ArrowSeen& seen = arrows_[static_cast<size_t>(index)];
        const float x = arrow->x + arrow->w / 2;
        if (seen.x >= 0 && std::fabs(x - seen.x) > 0.01f) {
            seen.step = x - seen.x;
            seen.stillFrames = 0;
        } else if (seen.x >= 0) {
            ++seen.stillFrames;
        }
        const bool knownMoving = seen.x >= 0 && seen.step != 0 && seen.stillFrames < kStillFrames;
        seen.x = x;
        if (!ready || toTap || !knownMoving) continue;
        // The tap lands a frame from now; the arrow may take one more step before it does.
        const float margin = std::fabs(seen.step) * 0.5f + kArrowMarginPx;
        const float left = window->x + margin, right = window->x + window->w - margin;
        const float next = x + seen.step;
        if (x >= left && x <= right && next >= left && next <= right) toTap = entry;
    }
    if (toTap && TapEntry(*toTap)) {
        arrows_[static_cast<size_t>(toTap->name[4] - '1')].stillFrames = kStillFrames;
        nextActionAt_ = engine_.unscaledTime() + kKeyTapSeconds;
    }
}

void Autoplay::PlayUpgrade() {
    if (!engine::IsDue(engine_.unscaledTime(), nextActionAt_)) return;
    if (Shown("RewardedPopUp")) {
        TapWhenReady("ScreenUpgrade.SetRewardedPopUpActive");
        return;
    }
    // The buttons that show they can be bought, cheapest first.
    std::optional<ButtonEntry> cheapest;
    long best = 0;
    for (const ButtonEntry& entry : ActiveButtons(engine_, "UpgradeField.Buy")) {
        if (!entry.button) continue;
        const engine::GameObject& button = entry.button->gameObject();
        const auto* field =
            button.transform.parent() ? button.transform.parent()->GetComponent<UpgradeField>() : nullptr;
        const auto* image = button.GetComponent<engine::Image>();
        const engine::GameObject* priceObject = button.transform.Find("Price");
        const auto* price = priceObject ? priceObject->GetComponent<engine::Text>() : nullptr;
        if (!field || !image || !price || !(image->color == field->colorArr[0])) continue;
        char* end = nullptr;
        const long value = std::strtol(price->text.c_str(), &end, 10);
        if (end == price->text.c_str()) continue;  // the top level shows no number
        if (!cheapest || value < best) {
            cheapest = entry;
            best = value;
        }
    }
    if (cheapest) {
        if (TapEntry(*cheapest)) nextActionAt_ = engine_.unscaledTime() + kBuySeconds;
        return;
    }
    TapWhenReady("ScreenUpgrade.Back");
}

bool Autoplay::ShowingAd() {
    return !ActiveButtons(engine_, "DesktopAdHost.Close").empty();
}

bool Autoplay::RewardedAdRunning() const {
    const auto text = [&](const char* name) -> const std::string* {
        const engine::GameObject* go = engine_.Find(name);
        const auto* label = go ? go->GetComponent<engine::Text>() : nullptr;
        return label ? &label->text : nullptr;
    };
    const std::string* kind = text("AdKind");
    const std::string* countdown = text("AdCountdown");
    if (!kind || *kind != kRewardedAdLabel || !countdown || countdown->empty()) return false;
    return std::isdigit(static_cast<unsigned char>(countdown->front())) != 0;  // seconds still to go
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
    for (const ButtonEntry& entry : ActiveButtons(engine_, binding))
        if (entry.button && TapEntry(entry)) return true;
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
    if (ActiveButtons(engine_, "ScreenReport.Continue").empty()) return false;
    if (engine_.Find("TapHint")) TapWhenReady("ScreenReport.Continue");
    return true;
}

void Autoplay::PlayFinal() {
    if (ActiveButtons(engine_, "ScreenFinal.ToMap").empty()) {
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
