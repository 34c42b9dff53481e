#pragma once
// The heaviest fight the level tables hold (row 110: stage 22, level 0, 200 enemies of the last map)
// in a headless engine of its own, driven by a player who presses every ready action button. The
// frame and render benchmarks time frames from the middle of it.
#include <memory>
#include <string>

#include "engine/Engine.hpp"

namespace bench {

// What a frame is working on, counted from the game's own objects.
struct FightCounts {
    int enemiesAlive = 0;   // in enemyArr
    int enemiesActive = 0;  // woken by the dinosaur's approach
    int inReach = 0;        // active and within their attack distance of the dinosaur
    int attacking = 0;      // playing their attack clip
    int shots = 0;          // player bullets, plasma, lasers, rockets, speed-attack shots, bombs
    int scrap = 0;
    int numbers = 0;  // damage numbers
    int spells = 0;   // spell and drone objects in the scene
    int objects = 0;  // active objects
};

class Row110Fight final {
public:
    // Frames timed from one start (20 s of the fight) before it is rebuilt from the same seed, so
    // every timed frame lies in the middle of the fight and every run times the same frames.
    static constexpr int kFramesPerFight = 1200;

    // `screenW` x `screenH`: the platform's screen (the HUD is laid out for it).
    explicit Row110Fight(int screenW = 1280, int screenH = 720) : screenW_(screenW), screenH_(screenH) {}
    ~Row110Fight();

    // Builds the battle, fights through the warm-up after the dinosaur reached the battle area, then
    // on to the first frame in full swing: an enemy in its attack, a shot and a spell in flight.
    // False with `error` set when the fight was not reached (or was lost or won on the way).
    bool Start(std::string& error);
    // One frame as the game runs it, after pressing what is ready (what the built-in player does).
    void Frame();
    bool Spent() const { return framesLeft_ <= 0; }
    // Virtual seconds the fight had lasted at the first timed frame.
    double FightSeconds() const { return fightSeconds_; }
    // The fight is on: the battle runs and the dinosaur, alive, attacks enemies that are left.
    bool InFight() const;
    FightCounts Count() const;
    std::string Describe() const;
    engine::Engine& engine() { return *engine_; }

private:
    void PressReadyButtons();

    std::unique_ptr<engine::Engine> engine_;
    int screenW_, screenH_;
    int framesLeft_ = 0;
    double fightSeconds_ = 0;
};

}  // namespace bench
