// The autoplay's record of a run: a defeat and the try after it make one stage of two attempts, the
// scrap of both tries counts toward it, and every line reaches the file as it happens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AutoplayRecord.hpp"
#include "battle/LevelManager.hpp"
#include "content/Content.hpp"
#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "player/Player.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class AutoplayRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine.prefs().SetInt("gdpr_accept_qx", 1);
        content::RegisterContent(engine);
        engine.LoadSceneNow("Loader");
        Run(1.0);
        gm = GameManager::instance;
        ASSERT_NE(gm, nullptr);
    }
    void TearDown() override { fs::remove(path); }

    // Frames with the record looking at each, as the player's loop does.
    void Run(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            record.Observe(engine);
            engine.Frame(1.0 / 60);
        }
    }
    void Battle() {
        engine.LoadSceneNow("Battle");
        Run(1.0);
        ASSERT_NE(gm->LM.get(), nullptr);
    }
    std::vector<json> Lines() const {
        std::vector<json> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }

    fs::path path =
        fs::temp_directory_path() / ("voltrex-record-test-" + std::to_string(::getpid()) + ".jsonl");
    engine::Engine engine;
    app::AutoplayRecord record{path.string()};
    GameManager* gm = nullptr;
};

TEST_F(AutoplayRecordTest, ADefeatAndTheWinAfterItMakeOneStageOfTwoAttempts) {
    gm->curStage = 3;
    Battle();
    gm->scrap += 120;  // what the first try paid
    Player* player = gm->player.get();
    ASSERT_NE(player, nullptr);
    player->isDie = true;
    gm->LM->Results();
    Run(0.1);
    EXPECT_EQ(record.defeats(), 1);
    std::vector<json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "attempt");
    EXPECT_EQ(lines[0]["result"], "defeat");
    EXPECT_EQ(lines[0]["stage"], 3);
    EXPECT_EQ(lines[0]["boss"], 0);

    engine.LoadSceneNow("Map");
    Run(0.5);
    gm->scrap -= 100;  // an upgrade bought between the tries
    Battle();
    gm->scrap += 300;
    gm->curStage = 4;  // the fifth level fell
    Run(0.1);
    EXPECT_EQ(record.stagesCleared(), 1);
    lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["result"], "cleared");
    EXPECT_EQ(lines[1]["attempt"], 2);
    EXPECT_EQ(lines[1]["levels"], 5);
    const json& stage = lines[2];
    EXPECT_EQ(stage["event"], "stage");
    EXPECT_EQ(stage["stage"], 3);
    EXPECT_EQ(stage["attempts"], 2);
    EXPECT_EQ(stage["defeats"], 1);
    EXPECT_EQ(stage["defeatsByBoss"], json({{"0", 1}}));
    EXPECT_EQ(stage["scrapEarned"], 420);
    EXPECT_EQ(stage["scrapSpent"], 100);
    EXPECT_GE(stage["seconds"], stage["battleSeconds"]);

    record.WriteEnd(5, false, 100, 2, 1000);
    EXPECT_EQ(Lines().back()["event"], "end");
    EXPECT_EQ(Lines().back()["stagesCleared"], 1);
}

}  // namespace
