/*
 * Walks through the last battle's levels with two buttons, using curLevel of the game state as the
 * position in the run. Start shows the level, and Win or Quit, bound by name in the operation
 * table, leaves the scene. They share isResult, so one scene accepts a single press.
 */
#include "battle/BattlePlaceholder.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "screens/GameStateCheck.hpp"

namespace {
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
    RequireGameState(*this);
}

void BattlePlaceholder::Start() {
    const GameManager* gm = GameManager::instance;
    if (!gm) return;
    if (auto* label = txtLevel.get())
        label->text =
            "Extra stage " + std::to_string(gm->curLevel + 1) + " of " + std::to_string(kLastBattleLevels);
}

void BattlePlaceholder::Win() {
    GameManager* gm = GameManager::instance;
    if (isResult || !gm) return;
    isResult = true;
    // Kept because curLevel moves on first: finishing 8 loads level index 9, the tenth, while
    // finishing 9 returns to the map.
    const int finished = gm->curLevel;
    gm->curLevel += 1;
    // Nothing is saved: the last battle can be played again from the map.
    if (finished >= kLastBattleLevels - 1)
        gm->TransitionToScene("Map", 0.1f, true);
    else
        gm->TransitionToScene("LastBattle", 0.1f, false);
}

void BattlePlaceholder::Quit() {
    GameManager* gm = GameManager::instance;
    if (isResult || !gm) return;
    isResult = true;
    gm->TransitionToScene("Map", 0.1f, true);
}
