#pragma once
// The report over a finished battle: how far the player is through the game, the scrap gained, the
// chest, the items found (with their icons) or, in the last battle, the kills of the run. It opens
// in the battle scene when the battle ends with a result (a cleared stage, a defeat, the end of a
// last-battle run), stays locked for 2 s, then shows its hint; one tap saves and leads to the map.
// A defeat says so in its own line under the title, in red.
#include <array>
#include <string>

#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ScreenReport final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenReport"; }
    const engine::OpTable* GetOps() const override;

    // Shows the report of the battle that just ended (`isExtra` for the last battle), builds the
    // loot icons and empties the loot list; taps are ignored for the first 2 s.
    void Init(bool isExtra, bool isDefeat = false);
    // The full-screen tap: once unlocked, saves and goes to the map; later taps do nothing.
    void Continue();
    // "RU" or "EN"; another language leaves the labels as configured.
    void Translate();

    // The icon path of an item ("Icons_Helmet/h_3"), or "" for a kind that is not 0, 1 or 2.
    static std::string LootIconPath(int id, int kind);

    GameStateRef GM{*this};                // the game state
    engine::Ref<engine::Text> txtResults;  // title
    engine::Ref<engine::Text> txtProgress, numProgress;
    engine::Ref<engine::Text> txtScrap, numScrap;
    engine::Ref<engine::Text> txtChest, numChest;
    engine::Ref<engine::Text> txtBoxes, numBoxes;
    engine::Ref<engine::Text> txtContinue;
    engine::Ref<engine::GameObject> tapTxt;              // the hint, shown once continuing is possible
    engine::Ref<engine::Text> txtKills;                  // last battle only
    engine::Ref<engine::Text> txtDefeat;                 // shown after a defeat
    engine::Ref<engine::Image> line;                     // the progress bar's fill, 0..1
    engine::Ref<engine::GameObject> progressField;       // the progress bar and its texts
    engine::Ref<engine::GameObject> lootContainer;       // the icons go in here
    engine::Prefab lootIcon;                             // one icon: an object with an Image
    engine::Color titleColor = engine::Color::White();   // the title after a win
    engine::Color defeatColor = engine::Color::White();  // the title after a defeat
    bool isContinueAvaliable = false;

private:
    // 2 s after Init: taps are accepted and the hint shows.
    void Unlock();
};
