#pragma once
// The hub between battles: shows the stage and the scrap and leads to the battle, the craft board,
// the upgrades and the boxes. The first button press wins; later ones are ignored while the scene
// fades out.
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class GameManager;

class ScreenMap final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenMap"; }
    const engine::OpTable* GetOps() const override;

    // When created: takes the game state, or loads the loader instead when there is none.
    void Awake() override;
    // First frame: shows stage and scrap, schedules the reminders.
    void Start() override;

    void Attack();
    void Craft();
    void Upgrade();
    void Boxes();
    void Save();
    void Translate();

    engine::Ref<engine::Text> txtScrap;                    // the scrap count
    engine::Ref<engine::Text> txtStage;                    // the stage the attack button starts
    engine::Ref<engine::Text> txt_1, txt_2, txt_3, txt_5;  // Craft, Boxes, Upgrade, Attack labels

private:
    // Leaves for `scene` unless a press was taken already.
    void Leave(const char* scene, float fade, bool musicChange);

    engine::Ref<GameManager> GM;  // taken in Awake only
    bool isTouch = false;  // set by the first press (the map's own, not the game state's)
};
