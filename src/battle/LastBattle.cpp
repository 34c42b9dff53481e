/*
 * Replaces the steps of LevelManager's battle flow that differ in the extra levels.
 * LevelManager::Start runs the map, title and counter steps, CheckLoot then adds kills one at a
 * time, and NextStage follows the last enemy's death. The level and the kill total are kept in
 * GameManager, not here.
 */
#include "battle/LastBattle.hpp"

#include <array>
#include <string>

#include "battle/ProgressBar.hpp"
#include "core/Counters.hpp"
#include "core/GameManager.hpp"
#include "core/GameShape.hpp"
#include "engine/UI.hpp"
#include "services/EventManagement.hpp"

namespace {

constexpr std::array<int, 12> kSceneries = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
constexpr float kLastBattleTransitionSeconds = 0.1f;

}  // namespace

LastBattle::LastBattle() {
    isExtra = true;
}

// Changes the scenery only: past the last regular stage, GenerationLevel picks the enemies by
// curStage instead of curMap.
void LastBattle::SelectMap() {
    GameManager* gm = GM.get();
    if (!gm) return;
    const int i = engine().random().Range(0, static_cast<int>(kSceneries.size()) - 1);
    gm->curMap = kSceneries[static_cast<size_t>(i)];
}

void LastBattle::InitProgressLine() {
    const GameManager* gm = GM.get();
    ProgressBar* bar = progress.get();
    if (!gm || !bar) return;
    bar->Init("Extra stage " + std::to_string(gm->curLevel + 1));
}

// Left empty so that the base version does not hide the counter.
void LastBattle::InitKills() {}

void LastBattle::UpdateKills(int n) {
    GameManager* gm = GM.get();
    if (!gm) return;
    gm->extraKills = AddToCounter(gm->extraKills, n, kTopOfInt);
    if (engine::Text* label = txt_kills.get()) label->text = "KILLS: " + std::to_string(gm->extraKills);
}

void LastBattle::NextStage() {
    GameManager* gm = GM.get();
    if (!gm) return;
    EventManagement::NewProgressionEvent("Complete", "Level " + std::to_string(gm->curLevel));
    const int finished = gm->curLevel;
    gm->curLevel += 1;
    // Levels count from 0, so the tenth is 9; curLevel is already 10 when Results runs.
    if (finished >= shape::kLastBattleLevels - 1) {
        Results();
        return;
    }
    isPauseAvaliable = false;
    gm->TransitionToScene("LastBattle", kLastBattleTransitionSeconds, false);
}
