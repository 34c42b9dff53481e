#pragma once
// The unlock minigame of the box screen: three Key bars whose arrows must each be stopped inside
// their windows. Three hits without a miss open the box; a miss starts every key again.
#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"

class Key;
class ScreenBoxes;

class Unlocker final : public engine::Component {
public:
    // Window size (one part-th of the bar) and arrow speed of one key.
    struct KeySetup {
        int part;
        float speed;  // world units per fixed step
    };
    // The keys of a stage band (stages firstStage and up, to the next band).
    struct StageKeys {
        int firstStage;
        KeySetup keys[3];
    };
    static const StageKeys kStageKeys[4];
    // The row for `curStage`; stages outside 0..20 use the first row.
    static const StageKeys& KeysFor(int curStage);

    const char* TypeName() const override { return "Unlocker"; }
    const engine::OpTable* GetOps() const override;

    // First frame: the count starts at 0 and the keys get the windows and speeds of the stage.
    void Start() override;

    // A key stopped inside its window; the third opens the box and hides the minigame.
    void Unlock();
    // A key stopped outside: the count starts again and every key moves again.
    void Fail();

    // Configured in the scene.
    engine::Ref<Key> key_1, key_2, key_3;
    engine::Ref<ScreenBoxes> screenBoxes;

    int n = 0;  // keys stopped inside their windows in this try

private:
    GameStateRef GM{*this};  // the game state
};
