#pragma once
// The last battle, open once the twentieth stage is done: ten ever larger levels of the fourth map's
// robots on a scenery drawn at random, with a kill counter for the whole run instead of the stage
// progress. Only the five virtual operations differ from a regular battle; nothing is saved here and
// curStage stays 20, so the run can be played again from the map.
#include "battle/LevelManager.hpp"

namespace engine {
class Text;
}

class LastBattle final : public LevelManager {
public:
    LastBattle();
    const char* TypeName() const override { return "LastBattle"; }

    // Any of the four sceneries, equally likely (the robots stay those of the fourth map).
    void SelectMap() override;
    // "Extra stage " and the level, in every language.
    void InitProgressLine() override;
    // The kill counter stays shown.
    void InitKills() override;
    // Counts `n` more kills of the run and shows the total.
    void UpdateKills(int n) override;
    // Reports the level complete; the next level, or the report after the tenth.
    void NextStage() override;

    engine::Ref<engine::Text> txt_kills;  // the label of the kill counter
};
