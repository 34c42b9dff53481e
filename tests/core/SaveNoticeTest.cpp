// A save that cannot be written: the player is told once, in the game's language, without being
// stopped, and the last save on disk stays as it was.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "core/GameManager.hpp"
#include "core/SaveNotice.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/UI.hpp"
#include "support/HeldSaveLock.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SaveNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        std::string dirTemplate = testing::TempDir() + "savenotice-XXXXXX";
        ASSERT_NE(mkdtemp(dirTemplate.data()), nullptr);
        dir_ = dirTemplate;
        path_ = (dir_ / "prefs.db").string();
        engine.SetPrefs(std::make_unique<PrefsStore>(path_));
        gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        engine.RunFrames(1);  // Start: the language from the device
        gm->Init_vars();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Every later save fails, inside its transaction, as on a full disk.
    void RefuseWrites() { refuse_ = std::make_unique<test_support::HeldSaveLock>(path_); }
    std::vector<SaveNotice*> Notices() { return engine.FindObjectsOfType<SaveNotice>(); }

    fs::path dir_;
    std::string path_;
    std::unique_ptr<test_support::HeldSaveLock> refuse_;
    Engine engine;
    GameManager* gm = nullptr;
};

TEST_F(SaveNoticeTest, AWorkingSaveShowsNothing) {
    gm->SaveData();
    engine.RunFrames(2);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(SaveNoticeTest, AFailedSaveIsShownOnceKeepsTheOldSaveAndGoesAway) {
    gm->scrap = 50;
    gm->SaveData();
    RefuseWrites();
    const auto before = PrefsStore::ReadFile(path_);

    gm->scrap = 80;
    gm->SaveData();
    gm->SaveData();
    engine.RunFrames(1);
    auto notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    Text* text = notices[0]->label.get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, SaveNotice::TextFor("EN"));
    EXPECT_FALSE(text->raycastTarget);  // taps go through to the game
    for (Image* image : notices[0]->gameObject().GetComponentsInChildren<Image>())
        EXPECT_FALSE(image->raycastTarget);
    EXPECT_EQ(PrefsStore::ReadFile(path_), before);
    EXPECT_EQ(gm->scrap, 80);  // play goes on with what memory holds

    // Real time: it goes away in a pause too.
    engine.SetTimeScale(0);
    engine.RunFor(SaveNotice::kShowSeconds + 0.1);
    EXPECT_TRUE(Notices().empty());
    gm->SaveData();  // once per run
    engine.RunFrames(2);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(SaveNoticeTest, FollowsTheGamesLanguage) {
    RefuseWrites();
    gm->language = "RU";
    gm->SaveData();
    engine.RunFrames(1);
    auto notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->label.get()->text,
              "Прогресс не удаётся сохранить.\nПроверьте место на диске и папку данных игры.");
    gm->language = "EN";
    engine.RunFrames(1);
    EXPECT_EQ(notices[0]->label.get()->text,
              "Progress cannot be saved.\nCheck the free disk space and the game's data folder.");
}

}  // namespace
