#pragma once
// The built-in player (--autoplay). It acts only through what a person has: pointer taps and drags on
// what is on screen, and keys, queued into the engine's input at frame boundaries. Each scene it
// knows gets its own small routine; in scenes it does not know it waits.
//
// A whole game is over once the one run of the last battle it plays has ended and its report has
// led back to the map (finished()); with a stage goal (untilStage) it is over when that many stages
// have fallen. The record of the run (app/AutoplayRecord.hpp) is kept as it goes.
#include <array>
#include <optional>
#include <string>

#include "app/AutoplayRecord.hpp"
#include "app/CraftAutoplay.hpp"
#include "engine/Math.hpp"

namespace engine {
class Engine;
}

namespace app {

struct ButtonEntry;

class Autoplay final {
public:
    // `recordPath` empty: the run keeps its counts but writes no record.
    explicit Autoplay(engine::Engine& engine, std::string recordPath = {}, std::optional<int> untilStage = {})
        : engine_(engine), craft_(engine), record_(std::move(recordPath)), untilStage_(untilStage) {}

    // Called at every frame boundary, before the engine frame.
    void Step();

    // Loop seconds without a battle beginning or ending after which the player is taken to be stuck.
    static constexpr double kStuckSeconds = 3600;

    // The game is played through (or the stage goal is reached): the run may end.
    bool finished() const;
    // No battle began or ended for kStuckSeconds: a screen the player cannot get past.
    bool stuck() const;
    const AutoplayRecord& record() const { return record_; }
    AutoplayRecord& record() { return record_; }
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
    // The ad on show is a rewarded one whose countdown still runs (its reward comes at the end).
    bool RewardedAdRunning() const;
    // Taps the button once the player has looked at the screen for a moment.
    void TapWhenReady(const std::string& binding);

    // Between battles: a waiting box first, then the affordable upgrades, then the next battle.
    void PlayMap();
    // Opens the box through the minigame, takes the offer to double its items (a rewarded ad,
    // watched to its end), then goes back.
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
    AutoplayRecord record_;
    std::optional<int> untilStage_;  // stages to clear before the run ends; none: the whole game
    double nextActionAt_ = 1.0;      // loop time (s) of the next tap
    std::string lastScene_;          // the scene of the last step, to notice arrivals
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
    bool doubleTaken_ = false;  // the box's double reward was taken on this visit
};

}  // namespace app
