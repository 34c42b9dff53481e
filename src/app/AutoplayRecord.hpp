#pragma once
// What the built-in player keeps of its run, for its summary and for whoever tunes the game: the
// stage it works on, every battle it starts and how that ends, the scrap that came in and went out
// meanwhile, and the items worn when a stage falls. It is read off the game state once a frame, the
// way a player reads the HUD and the map; it never changes anything.
//
// As it goes it appends one JSON object a line to DIR/autoplay.jsonl (the run's data directory),
// flushed at once, so a run that is stopped still leaves what it got through:
//   {"event":"attempt", "stage", "attempt", "result": "cleared"|"defeat"|"quit", "levels", "boss",
//    "seconds"}                          one battle from the map's Attack to its end; levels it cleared
//   {"event":"stage", "stage", "attempts", "defeats", "defeatsByBoss": {"10": 2}, "seconds",
//    "battleSeconds", "scrapEarned", "scrapSpent", "scrap", "helmet", "armor", "weapon"}
//                                                     a stage cleared; seconds since the last one fell
//   {"event":"lastBattle", "result", "levels", "kills", "seconds"}    the run of the last battle
//   {"event":"end", "seed", "reachedEnd", "stagesCleared", "defeats", "lastBattleLevel",
//    "lastBattleKills", "gameSeconds", "wallSeconds", "peakRssKb"}      written by WriteEnd
// "seconds" are loop seconds (virtual ones headless): the time a person would have spent. "boss" is
// the enemy id of the boss alive when the battle ended, 0 for none. The file starts empty each run.
#include <cstdint>
#include <map>
#include <string>

#include "engine/Ref.hpp"

namespace engine {
class Engine;
}
class LevelManager;

namespace app {

class AutoplayRecord final {
public:
    // Nothing is written when `path` is empty (tests that only want the counts).
    explicit AutoplayRecord(std::string path);

    // Once a frame, before the player acts.
    void Observe(engine::Engine& engine);

    int stagesCleared() const { return stagesCleared_; }
    int defeats() const { return defeats_; }
    // The run of the last battle has ended (all ten levels or a defeat).
    bool lastBattleOver() const { return lastBattleOver_; }
    int lastBattleLevel() const { return lastBattleLevel_; }  // levels of it cleared
    int lastBattleKills() const { return lastBattleKills_; }
    // Loop seconds when a battle last began or ended (or the record began).
    double lastActivityAt() const { return lastActivityAt_; }

    // The "end" line, once, at the end of the run.
    void WriteEnd(uint64_t seed, bool reachedEnd, double gameSeconds, double wallSeconds, long peakRssKb);

private:
    struct StageTally {
        int attempts = 0, defeats = 0;
        std::map<int, int> defeatsByBoss;  // boss enemy id (0: none alive) -> defeats
        double startedAt = 0;              // loop seconds when work on the stage began
        double battleSeconds = 0;
        long scrapEarned = 0, scrapSpent = 0;
    };

    void BeginAttempt(double now, int stage, bool lastBattle);
    void EndAttempt(double now, const LevelManager* lm);
    void StageCleared(double now);
    void Append(const std::string& jsonLine);

    std::string path_;
    bool failing_ = false;  // an append failed (warned once)
    bool started_ = false;
    int lastScrap_ = 0;
    int stage_ = 0;  // the stage being worked on
    StageTally tally_;
    engine::Ref<LevelManager> battle_;  // the battle scene seen last (one per level)
    bool inAttempt_ = false, attemptIsLast_ = false;
    int attemptStage_ = 0, attemptNo_ = 0;
    double attemptStart_ = 0;
    int stagesCleared_ = 0, defeats_ = 0;
    bool lastBattleOver_ = false;
    int lastBattleLevel_ = 0, lastBattleKills_ = 0;
    double lastActivityAt_ = 0;
};

}  // namespace app
