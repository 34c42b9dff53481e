#pragma once
// Stands in for the last battle ("LastBattle") until it is built: each of its ten levels is "won"
// or "quit" with a button, and the scene flow afterwards is the last battle's own.
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class BattlePlaceholder final : public engine::Component {
public:
    const char* TypeName() const override { return "BattlePlaceholder"; }
    const engine::OpTable* GetOps() const override;

    // When created: without a game state the loader is loaded instead.
    void Awake() override;
    // First frame: shows which level this is.
    void Start() override;

    // The level is won: the next level, or back to the map after the tenth. Nothing is saved.
    void Win();
    // Back to the map, as the pause screen's quit does.
    void Quit();

    engine::Ref<engine::Text> txtLevel;

private:
    bool isResult = false;  // set by the first press; later presses are ignored
};
