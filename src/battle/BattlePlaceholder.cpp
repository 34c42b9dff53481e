#include "battle/BattlePlaceholder.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "screens/GameStateCheck.hpp"

namespace {
constexpr int kLevelsPerStage = 5;
constexpr int kLastBattleLevels = 10;
}  // namespace

const engine::OpTable* BattlePlaceholder::GetOps() const {
    static const engine::OpTable ops = {
        {"Win", engine::Op(&BattlePlaceholder::Win)},
        {"Quit", engine::Op(&BattlePlaceholder::Quit)},
    };
    return &ops;
}

void BattlePlaceholder::Awake() {
    // Taken now as well as on the first frame: a press can arrive before the first frame runs.
    if (RequireGameState(*this)) GM = GameManager::instance;
}

void BattlePlaceholder::Start() {
    GM = GameManager::instance;
    GameManager* gm = GM.get();
    if (!gm) return;
    if (auto* label = txtLevel.get()) {
        label->text = isLastBattle
                          ? "Extra stage " + std::to_string(gm->curLevel + 1) + " of " +
                                std::to_string(kLastBattleLevels)
                          : "Stage " + std::to_string(gm->curStage + 1) + ", level " +
                                std::to_string(gm->curLevel + 1) + " of " + std::to_string(kLevelsPerStage);
    }
}

void BattlePlaceholder::Win() {
    GameManager* gm = GM.get();
    if (isResult || !gm) return;
    isResult = true;
    const int finished = gm->curLevel;
    gm->curLevel += 1;
    if (isLastBattle) {
        // Nothing is saved: the last battle can be played again from the map.
        if (finished >= kLastBattleLevels - 1)
            gm->TransitionToScene("Map", 0.1f, true);
        else
            gm->TransitionToScene("LastBattle", 0.1f, false);
        return;
    }
    if (finished < kLevelsPerStage - 1) {
        gm->TransitionToScene("Battle", 0.1f, false);
        return;
    }
    gm->curStage += 1;
    gm->curLevel = 0;
    gm->SaveData();
    if (gm->curStage == GameManager::kStages)
        gm->TransitionToScene("Final", 0.1f, false);
    else
        gm->TransitionToScene("Map", 0.1f, true);
}

void BattlePlaceholder::Quit() {
    GameManager* gm = GM.get();
    if (isResult || !gm) return;
    isResult = true;
    gm->TransitionToScene("Map", 0.1f, true);
}
