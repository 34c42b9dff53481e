#pragma once
// The built-in player (--autoplay). It acts only through what a person has: pointer taps and drags on
// what is on screen, and keys, queued into the engine's input at frame boundaries. Each scene it
// knows gets its own small routine; in scenes it does not know it waits.
#include <array>
#include <string>

#include "app/CraftAutoplay.hpp"
#include "engine/Math.hpp"

namespace engine {
class Engine;
}

namespace app {

struct ButtonEntry;

class Autoplay final {
public:
    explicit Autoplay(engine::Engine& engine) : engine_(engine), craft_(engine) {}

    // Called at every frame boundary, before the engine frame.
    void Step();

    int tapsMade() const { return taps_; }

private:
    // Taps the button with this binding at the centre of its screen rectangle; false when there is
    // no such active button on screen.
    bool TapButton(const std::string& binding);
    bool TapEntry(const ButtonEntry& entry);
    // Presses every ready action button, and Continue on the pause screen.
    void PlayBattle();
    // A robot stands within spell reach of the dinosaur (what a player sees on screen).
    bool EnemyClose() const;
    // A boss level with no boss to spend spells on: its warning still flashes, or its bar (on screen
    // from before the boss walks in) is empty.
    bool BossFightWithoutBoss() const;
    // The desktop ad overlay is up (its close button is on screen).
    bool ShowingAd();
    // Taps the button once the player has looked at the screen for a moment.
    void TapWhenReady(const std::string& binding);

    // Between battles: a waiting box first, then the affordable upgrades, then the next battle.
    void PlayMap();
    // Opens the box through the minigame, then goes back.
    void PlayBoxes();
    // Stops each moving arrow when it is about to stand inside its window.
    void PlayUnlocker();
    // Buys the cheapest upgrade whose button shows it can be bought, until none does.
    void PlayUpgrade();
    bool Shown(const std::string& objectName) const;
    // The endgame: the battle report is up (true), tapped once its hint shows.
    bool PlayReport();
    // Watches the finale to its end, then goes back to the map.
    void PlayFinal();

    engine::Engine& engine_;
    CraftAutoplay craft_;  // the craft screen's own routine
    double nextActionAt_ = 1.0;  // loop time (s) of the next tap
    std::string lastScene_;      // the scene of the last step, to notice arrivals
    int taps_ = 0;
    // Screens already visited on this trip to the map (so a mark that stays lit cannot loop).
    bool visitedBoxes_ = false, visitedUpgrade_ = false;
    // What the player saw of each unlock arrow: its screen x, its last step (pixels per frame) and
    // for how many frames it has not moved.
    struct ArrowSeen {
        float x = -1;
        float step = 0;
        int stillFrames = 0;
    };
    std::array<ArrowSeen, 3> arrows_{};
    bool watchingEnd_ = false;  // the finale's back button has been seen
};

}  // namespace app
