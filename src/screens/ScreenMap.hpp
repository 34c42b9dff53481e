#pragma once
// The hub between battles. It shows where the player stands on the map of stages and how much scrap
// is held, unlocks the spell upgrades the equipped weapon has earned, lights three marks when there
// is something to do on the craft, boxes or upgrade screen, and leads to the battle and those
// screens. The first button press wins; later ones are ignored while the scene fades out.
#include <vector>

#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class ScreenMap final : public engine::Component {
public:
    // Spell upgrades the equipped weapon unlocks, in the order they are checked.
    struct SpellUnlock {
        int minWeapon;  // weapon_id from which the entry is open
        int entry;      // index into spell_levels_arr
    };
    static const SpellUnlock kSpellUnlocks[8];

    const char* TypeName() const override { return "ScreenMap"; }
    const engine::OpTable* GetOps() const override;

    // When created: without a game state the loader is loaded instead, at once.
    void Awake() override;
    // First frame: unlocks spells, sets the marks, the scrap, the marker and the labels, may ask for
    // a review (Android) and schedules the reminders.
    void Start() override;

    // Buttons.
    void Attack();
    void Craft();
    void Upgrade();
    void Boxes();
    void Save();

    // Opens the upgrade entries the equipped weapon has earned (-1 becomes 0); the walk stops at the
    // first weapon threshold not reached.
    void Chek_Spells();
    // Shows ind_1 when two equal items lie on one of the boards.
    void Chek_Indicators_1();
    // Shows ind_3 when the scrap pays for the next level of an open entry.
    void Chek_Indicators_3();
    void Translate();

    // Configured in the scene.
    engine::Ref<engine::GameObject> ind_1;  // craft mark
    engine::Ref<engine::GameObject> ind_2;  // boxes mark: shown as built, hidden when no box waits
    engine::Ref<engine::GameObject> ind_3;  // upgrade mark
    engine::Ref<engine::Text> txtScrap;
    std::vector<engine::Ref<engine::GameObject>> pointsArr;   // one map point per stage 0..20
    std::vector<engine::Ref<engine::GameObject>> clearedArr;  // per point: the mark of a cleared stage
    engine::Ref<engine::GameObject> marker;                   // stands on the current stage's point
    engine::Ref<engine::Text> txt_1, txt_2, txt_3, txt_5;     // Craft, Boxes, Upgrade, Attack labels
    engine::Ref<engine::Text> txtStage;                       // the stage the attack button starts

private:
    // Leaves for `scene` unless a press was taken already.
    void Leave(const char* scene, float fade, bool musicChange);
    void PlaceMarker();
    void MarkClearedStages();

    GameStateRef GM{*this};  // the game state
    bool isTouch = false;    // set by the first press (the map's own, not the game state's)
};
