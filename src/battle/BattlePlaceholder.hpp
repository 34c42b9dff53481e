#pragma once
// Stands in for the battle until the real one exists (LevelManager and LastBattle replace it): a
// level is "won" or "quit" with a button, and the scene flow afterwards is the battle's own.
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class GameManager;

class BattlePlaceholder final : public engine::Component {
public:
    const char* TypeName() const override { return "BattlePlaceholder"; }
    const engine::OpTable* GetOps() const override;

    // When created: without a game state the loader is loaded instead.
    void Awake() override;
    // First frame: takes the game state and shows which level this is.
    void Start() override;

    // The level is won: next level, next stage (saved), the finale or back to the map.
    void Win();
    // Back to the map, as the pause screen's quit does.
    void Quit();

    bool isLastBattle = false;  // the ten-level run of "LastBattle" instead of a five-level stage
    engine::Ref<engine::Text> txtLevel;

private:
    engine::Ref<GameManager> GM;
    bool isResult = false;  // set by the first press; later presses are ignored
};
