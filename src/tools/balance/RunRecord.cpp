/*
 * Reads a run's JSON lines into a summary, one event per line, with the event's name choosing
 * which fields are filled. Stage lines append to the list, while the last battle and end lines set
 * fields of the run itself. Fields without a line keep the values the caller passed in.
 */
#include "tools/balance/RunRecord.hpp"

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/GameShape.hpp"
#include "engine/RegularFile.hpp"

namespace balance {

namespace {

constexpr size_t kMaxRecordBytes = 64u << 20;  // a whole game's record is some kilobytes

}  // namespace

bool ReadRunRecord(const std::string& path, RunSummary& run) {
    std::string text, why;
    // A failed read returns before `run` is touched; Collect then records the problem.
    if (engine::ReadRegularFile(path, kMaxRecordBytes, text, why) != engine::FileRead::Ok) return false;
    run.stages.clear();
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a broken line such as one cut short by a kill gives a discarded
        // value, which is no object and is skipped below.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("event") || !j["event"].is_string()) continue;
        const std::string event = j["event"];
        try {
            if (event == "stage") {
                // Filled apart and appended last, so a line with a missing key adds no half-read
                // stage.
                StageResult s;
                s.stage = j.at("stage");
                s.attempts = j.at("attempts");
                s.defeats = j.at("defeats");
                for (const auto& [boss, n] : j.at("defeatsByBoss").items())
                    s.defeatsByBoss[std::stoi(boss)] = n;
                s.seconds = j.at("seconds");
                s.battleSeconds = j.at("battleSeconds");
                s.scrapEarned = j.at("scrapEarned");
                s.scrapSpent = j.at("scrapSpent");
                s.helmet = j.at("helmet");
                s.armor = j.at("armor");
                s.weapon = j.at("weapon");
                if (s.stage >= 0 && s.stage < shape::kStages) run.stages.push_back(s);
            } else if (event == "lastBattle") {
                run.lastBattlePlayed = true;
                run.lastBattleLevel = j.at("levels");
                run.lastBattleKills = j.at("kills");
            } else if (event == "end") {
                // These go straight into `run`: if a later key is missing, the fields already read
                // keep their new values.
                run.reachedEnd = j.at("reachedEnd");
                run.stagesCleared = j.at("stagesCleared");
                run.defeats = j.at("defeats");
                run.gameSeconds = j.at("gameSeconds");
                run.wallSeconds = j.at("wallSeconds");
                run.peakRssKb = j.at("peakRssKb");
            }
        } catch (const nlohmann::json::exception&) {
            continue;  // a line of another shape: skipped
        }
    }
    // Without an end line the count is still 0, so the stage lines kept above stand in for it.
    if (run.stagesCleared == 0) run.stagesCleared = static_cast<int>(run.stages.size());
    return true;
}

}  // namespace balance
