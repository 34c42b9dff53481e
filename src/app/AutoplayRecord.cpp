/*
 * Turns one reading of the game state per frame into counts and JSON lines. Observe drives it: it
 * books scrap changes, opens an attempt when a new battle scene appears, and closes it on a
 * result, a risen stage or a return to the map. BeginAttempt and EndAttempt keep the tally of the
 * stage being worked on; a cleared attempt goes on to StageCleared, which writes that tally out
 * and starts a fresh one. The run of the last battle takes its own path and leaves the stage's
 * attempts and defeats alone. With an empty path_ the counts still run and Append does nothing.
 */
#include "app/AutoplayRecord.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/LevelManager.hpp"
#include "core/GameManager.hpp"
#include "core/GameShape.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/RegularFile.hpp"
#include "player/Player.hpp"

namespace app {

namespace {

// Seconds kept to the hundredth: the record is read by people too.
double Hundredths(double seconds) {
    // 12.3456 becomes 1234.56, rounds to 1235 and comes back as 12.35.
    return std::round(seconds * 100) / 100;
}

// The boss still standing in the running battle, 0 when there is none.
int BossAlive(const GameManager& gm) {
    // A ref can have lost its enemy, hence the null test. A boss whose curHp has run out does not
    // count even while it is still listed; of several living ones the first in enemyArr is taken.
    for (const auto& ref : gm.enemyArr)
        if (const EnemyBase* e = ref.get(); e && shape::IsBossId(e->enemyId) && e->curHp > 0)
            return e->enemyId;
    return 0;
}

}  // namespace

AutoplayRecord::AutoplayRecord(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    // Opening for rewrite both empties the file and proves it can be written. If that fails, path_
    // is cleared below, so Append returns early for the rest of the run and this stays the one
    // warning.
    engine::RegularFile out(path_, engine::RegularFile::Mode::Rewrite);
    if (out.ok()) return;
    engine::Debug::LogWarning("autoplay: cannot write " + path_ + ": " + out.error() +
                              "; the run keeps no record");
    path_.clear();
}

void AutoplayRecord::Observe(engine::Engine& engine) {
    const GameManager* gm = GameManager::instance;
    if (!gm) return;
    const double now = engine.unscaledTime();
    // The first frame that has a GameManager sets the baseline. Taking lastScrap_ from it keeps
    // the scrap a save already holds from counting as earned.
    if (!started_) {
        started_ = true;
        stage_ = gm->curStage;
        lastScrap_ = gm->scrap;
        tally_.startedAt = now;
        lastActivityAt_ = now;
    }
    // Scrap counts toward the stage being worked on: what its battles paid, what was spent for it.
    const int delta = gm->scrap - lastScrap_;
    // Only the net change between two frames is seen: 50 earned and 30 spent within one frame
    // count as 20 earned. From 500 to 380 the delta is -120, and subtracting it adds 120 to
    // scrapSpent.
    lastScrap_ = gm->scrap;
    if (delta > 0) tally_.scrapEarned += delta;
    if (delta < 0) tally_.scrapSpent -= delta;

    // A battle is one scene per level; an attempt begins with the first of them.
    LevelManager* lm = gm->LM.get();
    if (lm && !(battle_ == lm)) {
        // Remembering the scene matters after the attempt has closed as well: its LevelManager may
        // still be up on the next frame and must not open a second attempt.
        battle_ = lm;
        if (!inAttempt_) BeginAttempt(now, gm->curStage, lm->isExtra);
    }
    if (!inAttempt_) return;
    const bool stageRose = !attemptIsLast_ && gm->curStage > attemptStage_;
    const bool over = lm && lm->isResult;
    // Back on the map without a result seen (the battle was left some other way): it counts as a quit.
    const bool left = !lm && engine.ActiveScene() == "Map";
    // EndAttempt gets a null lm when the battle was left for the map, so its result test has to
    // allow for that.
    if (stageRose || over || left) EndAttempt(now, lm);
}

void AutoplayRecord::BeginAttempt(double now, int stage, bool lastBattle) {
    inAttempt_ = true;
    lastActivityAt_ = now;
    attemptIsLast_ = lastBattle;
    attemptStage_ = stage;
    attemptStart_ = now;
    if (!lastBattle) {
        if (stage != stage_) {  // a stage begun without this record seeing the last one fall
            stage_ = stage;
            tally_ = StageTally{};
            tally_.startedAt = now;
        }
        // Numbers start at 1 for each stage. The copy in attemptNo_ is what the attempt line
        // reports.
        attemptNo_ = ++tally_.attempts;
    }
}

void AutoplayRecord::EndAttempt(double now, const LevelManager* lm) {
    inAttempt_ = false;
    lastActivityAt_ = now;
    const GameManager* gm = GameManager::instance;
    const Player* player = gm ? gm->player.get() : nullptr;
    const bool died = player && player->isDie;
    const double seconds = now - attemptStart_;
    // The last battle writes its own line and returns, so neither its seconds nor its defeat reach
    // the stage tally; only the total defeats_ grows.
    if (attemptIsLast_) {
        lastBattleOver_ = true;
        lastBattleLevel_ = gm ? gm->curLevel : 0;
        lastBattleKills_ = gm ? gm->extraKills : 0;
        if (died) ++defeats_;
        Append(nlohmann::json{{"event", "lastBattle"},
                              {"result", died                 ? "defeat"
                                         : lm && lm->isResult ? "cleared"
                                                              : "quit"},
                              {"levels", lastBattleLevel_},
                              {"kills", lastBattleKills_},
                              {"seconds", Hundredths(seconds)}}
                   .dump());
        return;
    }
    // A risen stage outranks a death: if both are seen at once, the attempt is cleared and no
    // defeat is counted.
    const bool cleared = gm && gm->curStage > attemptStage_;
    const int boss = gm && died ? BossAlive(*gm) : 0;
    tally_.battleSeconds += seconds;
    if (died && !cleared) {
        ++defeats_;
        ++tally_.defeats;
        ++tally_.defeatsByBoss[boss];
    }
    // Written before StageCleared runs, so a stage's final attempt line comes ahead of its stage
    // line.
    Append(nlohmann::json{{"event", "attempt"},
                          {"stage", attemptStage_},
                          {"attempt", attemptNo_},
                          {"result", cleared ? "cleared"
                                     : died  ? "defeat"
                                             : "quit"},
                          {"levels", cleared ? shape::kLevelsPerStage
                                     : gm    ? gm->curLevel
                                             : 0},
                          {"boss", boss},
                          {"seconds", Hundredths(seconds)}}
               .dump());
    if (cleared) StageCleared(now);
}

void AutoplayRecord::StageCleared(double now) {
    const GameManager* gm = GameManager::instance;
    nlohmann::json byBoss = nlohmann::json::object();
    // JSON object keys must be strings, so boss id 10 with two defeats becomes "10": 2.
    for (const auto& [boss, n] : tally_.defeatsByBoss) byBoss[std::to_string(boss)] = n;
    Append(nlohmann::json{{"event", "stage"},
                          {"stage", stage_},
                          {"attempts", tally_.attempts},
                          {"defeats", tally_.defeats},
                          {"defeatsByBoss", byBoss},
                          {"seconds", Hundredths(now - tally_.startedAt)},
                          {"battleSeconds", Hundredths(tally_.battleSeconds)},
                          {"scrapEarned", tally_.scrapEarned},
                          {"scrapSpent", tally_.scrapSpent},
                          {"scrap", gm ? gm->scrap : 0},
                          {"helmet", gm ? gm->helmet_id : 0},
                          {"armor", gm ? gm->armor_id : 0},
                          {"weapon", gm ? gm->weapon_id : 0}}
               .dump());
    ++stagesCleared_;
    // The next stage's clock starts here, so the map time and upgrades that follow are booked to
    // it.
    stage_ = gm ? gm->curStage : stage_ + 1;
    tally_ = StageTally{};
    tally_.startedAt = now;
}

void AutoplayRecord::WriteEnd(uint64_t seed, bool reachedEnd, double gameSeconds, double wallSeconds,
                              long peakRssKb) {
    Append(nlohmann::json{{"event", "end"},
                          {"seed", seed},
                          {"reachedEnd", reachedEnd},
                          {"stagesCleared", stagesCleared_},
                          {"defeats", defeats_},
                          {"lastBattleLevel", lastBattleLevel_},
                          {"lastBattleKills", lastBattleKills_},
                          {"gameSeconds", Hundredths(gameSeconds)},
                          {"wallSeconds", Hundredths(wallSeconds)},
                          {"peakRssKb", peakRssKb}}
               .dump());
}

void AutoplayRecord::Append(const std::string& jsonLine) {
    if (path_.empty()) return;
    engine::RegularFile out(path_, engine::RegularFile::Mode::Append);
    // The write is tried first and failing_ is looked at afterwards, so later lines are still
    // attempted after a failure; only the warning is held back.
    if (out.Write(jsonLine + '\n') >= 0 || failing_) return;
    engine::Debug::LogWarning("autoplay: cannot write " + path_ + ": " + out.error());
    failing_ = true;  // said once
}

}  // namespace app
