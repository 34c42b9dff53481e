/*
 * Exercises the game state object from creation to destruction, along with the text-based ways
 * into it. The tests spawn it from its prefab in a fresh engine, and the frames they run matter:
 * the start step, which sets the label and the language, happens only when a frame runs, while
 * Init_vars is called by hand. Later tests drive the same object through its pop-up, through
 * operations called by name and through the field setter, and read it back directly or as JSON.
 * GameManager::instance is shared between engines, so the object has to clear it when it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/GameManagerPrefab.hpp"
#include "core/GameManager.hpp"
#include "core/GameManagerFields.hpp"
#include "core/ScreenInfo.hpp"
#include "engine/Log.hpp"
#include "engine/UI.hpp"
#include "support/StatePrinting.hpp"

using namespace engine;

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetEcho(false); }

    // Returns null when the prefab yields no object. The component belongs to the engine, so the
    // pointer must not be used once its object is destroyed.
    GameManager* Spawn() {
        GameObject* go = engine.Instantiate(content::GameManagerPrefab());
        return go ? go->GetComponent<GameManager>() : nullptr;
    }

    Engine engine;
};

TEST_F(GameManagerTest, ASecondCopyDestroysItselfAndTheFirstKeepsEveryValue) {
    GameManager* first = Spawn();
    first->Init_vars();
    // This frame has to come before the values below are set, because the start step would
    // overwrite the language.
    engine.RunFrames(1);  // Start: label and language
    first->scrap = 1234;
    first->curStage = 7;
    first->helmetArr[5] = 11;
    first->language = "RU";
    first->lastTimeWhenRandomItemAdWasShown = 99;
    // The JSON text serves as a snapshot, so a change to any dumped field shows up without naming
    // the fields here.
    const std::string before = GameManagerToJson(*first);

    GameManager* second = Spawn();
    // A Ref turns false once its object is gone, whereas the raw pointer would dangle after the
    // next frame.
    Ref<GameObject> secondObject(&second->gameObject());
    engine.RunFrames(1);

    EXPECT_FALSE(secondObject);
    EXPECT_EQ(engine.FindObjectsOfType<GameManager>(true).size(), 1u);
    EXPECT_EQ(GameManager::instance, first);
    EXPECT_TRUE(first->gameObject().isPersistent());
    EXPECT_EQ(GameManagerToJson(*first), before);

    engine.Destroy(&first->gameObject());
    // Destruction takes effect as the frame runs, and the shared pointer has to be null afterwards
    // so that nothing follows it to a dead object.
    engine.RunFrames(1);
    EXPECT_EQ(GameManager::instance, nullptr);
}

TEST_F(GameManagerTest, CreationValuesBeforeAnyStartUpStep) {
    // No frame is run and Init_vars is not called, so these are the bare creation values. The
    // boards hold 0 here, while Init_vars fills them with -1 apart from cell 0.
    GameManager* gm = Spawn();
    EXPECT_EQ(gm->sceenName, "");
    EXPECT_EQ(gm->oldName, "");
    for (int i = 0; i < GameManager::kBoardCells; ++i) {
        EXPECT_EQ(gm->helmetArr[i], 0);
        EXPECT_EQ(gm->armorArr[i], 0);
        EXPECT_EQ(gm->weaponArr[i], 0);
    }
    EXPECT_EQ(gm->spell_levels_arr, (std::array<int, 10>{}));
    EXPECT_EQ(gm->weapon_delay_arr, std::vector<float>(20, 0.0f));
    EXPECT_TRUE(gm->lootFromBattle.empty());
    // The enemy table is filled at creation already, unlike the weapon delays above, which stay at
    // 0 until Init_vars.
    EXPECT_EQ(gm->EnStat.size(), 20u);
    EXPECT_EQ(gm->EnStat.at(1).at("hp"), 10);
    EXPECT_EQ(gm->loot_boxesArr[14], (std::array<int, 10>{6, 6, 6, 6, 6, 5, 7, 7, 7, 7}));
}

TEST(GameManagerLanguageTest, StartChoosesTheLanguageFromTheDevice) {
    Debug::SetEcho(false);
    // Both full language names and locale codes are accepted, with or without a region. "bg" and
    // an empty text show that whatever is not recognised falls back to English.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Russian", "RU"}, {"Ukrainian", "RU"}, {"Belarusian", "RU"},  {"ru", "RU"},
        {"uk", "RU"},      {"be", "RU"},        {"ru_RU.UTF-8", "RU"}, {"uk-UA", "RU"},
        {"English", "EN"}, {"German", "EN"},    {"en_US.UTF-8", "EN"}, {"bg", "EN"},
        {"", "EN"},
    };
    for (const auto& [device, expected] : cases) {
        // Each case needs its own engine and object, because the choice is made in the start step.
        // The device language is set before the frame that runs it.
        Engine e;
        e.platform().language = device;
        GameManager* gm = e.Instantiate(content::GameManagerPrefab())->GetComponent<GameManager>();
        // Neither placeholder is a valid outcome, so the checks fail if the start step leaves a
        // field alone.
        gm->language = "??";
        gm->saveLabel = "old";
        e.RunFrames(1);
        EXPECT_EQ(gm->language, expected) << device;
        EXPECT_EQ(gm->saveLabel, "Dina_6");
    }
}

TEST_F(GameManagerTest, InitVarsResetsProgressAndRebuildsTablesButKeepsTheRest) {
    GameManager* gm = Spawn();
    // Every field below gets a value that differs from its default, so a field that was skipped by
    // the reset can be told from one that was reset.
    gm->curStage = 9;
    gm->scrap = gm->kills = gm->box = 3;
    gm->helmet_id = gm->armor_id = gm->weapon_id = 5;
    gm->askedForAndroidReview = true;
    gm->soundVolume = gm->musVolume = 0.9f;
    gm->lastTimeWhenRandomItemAdWasShown = 1'700'000'000u;
    gm->lastTimeWhenRandomItemAdWasShownLocal = 1'700'000'123u;
    gm->curLevel = 3;
    gm->curMap = 2;
    gm->language = "RU";
    gm->isGod = true;

    gm->Init_vars();

    const std::pair<const char*, int> progress[] = {
        {"curStage", gm->curStage},   {"scrap", gm->scrap},
        {"kills", gm->kills},         {"box", gm->box},
        {"helmet_id", gm->helmet_id}, {"armor_id", gm->armor_id},
        {"weapon_id", gm->weapon_id},
    };
    for (auto [field, value] : progress) EXPECT_EQ(value, 0) << field;
    EXPECT_FALSE(gm->askedForAndroidReview);
    EXPECT_FLOAT_EQ(gm->soundVolume, 0.4f);
    EXPECT_FLOAT_EQ(gm->musVolume, 0.4f);
    // The first two spells start at level 0 and the others at -1. Loading a damaged save falls
    // back to the same split.
    EXPECT_EQ(gm->spell_levels_arr, (std::array<int, 10>{0, 0, -1, -1, -1, -1, -1, -1, -1, -1}));
    // A new board has item 0 in its first cell and -1, an empty cell, in the other 24.
    std::array<int, 25> board;
    board.fill(-1);
    board[0] = 0;
    EXPECT_EQ(gm->helmetArr, board);
    EXPECT_EQ(gm->armorArr, board);
    EXPECT_EQ(gm->weaponArr, board);
    // Untouched: the ad cool-down must survive a progress reset, and so must the rest.
    EXPECT_EQ(gm->lastTimeWhenRandomItemAdWasShown, 1'700'000'000u);
    EXPECT_EQ(gm->lastTimeWhenRandomItemAdWasShownLocal, 1'700'000'123u);
    EXPECT_EQ(gm->curLevel, 3);
    EXPECT_EQ(gm->curMap, 2);
    EXPECT_EQ(gm->language, "RU");
    EXPECT_TRUE(gm->isGod);

    // Tables, spot-checked where they are odd or at their ends.
    EXPECT_EQ(gm->punch_power[8], 80);
    EXPECT_EQ(gm->punch_power[7], 90);
    // Enemy statistics are keyed from 1 to 20, while the vectors below are indexed from 0 to 19.
    EXPECT_EQ(gm->EnStat.at(20).at("hp"), 15000);
    EXPECT_EQ(gm->EnStat.at(15).at("punch"), 9);
    EXPECT_EQ(gm->EnStat.at(7).at("dist"), 8);
    EXPECT_EQ(gm->EnStat.at(1).size(), 7u);
    EXPECT_EQ(gm->loot_boxesArr[20], (std::array<int, 10>{10, 11, 12, 13, 13, 10, 11, 12, 13, 13}));
    // There is one price more than the 20 rows of the other tables. The size is asserted first
    // because front and back are undefined on an empty vector.
    ASSERT_EQ(gm->spell_pricess.size(), 21u);
    EXPECT_EQ(gm->spell_pricess.front(), 50);
    EXPECT_EQ(gm->spell_pricess.back(), 50000);
    // The list needs a single pointer type, which is why weapon_delay_arr, a table of floats, is
    // not among these.
    for (const auto* table :
         {&gm->weapon_damages_arr, &gm->bite_power, &gm->punch_power, &gm->hp_power, &gm->dpm})
        EXPECT_EQ(table->size(), 20u);
    EXPECT_EQ(gm->weapon_damages_arr[19], 370);
    EXPECT_FLOAT_EQ(gm->weapon_delay_arr[3], 2.5f);
    EXPECT_EQ(gm->bite_power[13], 137);
    EXPECT_EQ(gm->hp_power[0], 150);
    EXPECT_EQ(gm->dpm[19], 4100);
}

TEST(GameEventTest, AddRemoveInvoke) {
    GameEvent ev;
    int a = 0, b = 0;
    // Add returns an id that Remove takes later. The first Invoke reaches both handlers and the
    // second only the remaining one, hence 1 and 2.
    const int idA = ev.Add([&] { ++a; });
    ev.Add([&] { ++b; });
    ev.Invoke();
    ev.Remove(idA);
    ev.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(ev.size(), 1u);
}

TEST_F(GameManagerTest, PopInfoShowsTheTextAndItsCloseButtonHidesIt) {
    GameManager* gm = Spawn();
    ScreenInfo* info = gm->screenInfo.get();
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->gameObject().activeSelf());

    gm->ShowPopInfo("Error");
    EXPECT_TRUE(info->gameObject().activeInHierarchy());
    EXPECT_EQ(info->label->text, "Error");
    EXPECT_TRUE(info->touchBlocker->enabled());
    // The pop-up catches a tap anywhere on the screen.
    EXPECT_NE(engine.Sys<UISystem>().Raycast({5, 5}), nullptr);

    Button* close = info->gameObject().transform.Find("Panel/Close")->GetComponent<Button>();
    ASSERT_NE(close, nullptr);
    // The button names its operation as text, so the click below also proves that the name
    // resolves to the pop-up's closing step.
    EXPECT_EQ(close->binding, "ScreenInfo.Close");
    close->Click();
    EXPECT_FALSE(info->gameObject().activeSelf());
    // The blocker has to go off together with the panel, since it is what catches taps across the
    // screen.
    EXPECT_FALSE(info->touchBlocker->enabled());
}

TEST_F(GameManagerTest, OperationsAreCallableByName) {
    GameManager* gm = Spawn();
    EXPECT_TRUE(engine.CallOperation("GameManager.Init_vars"));
    // Cell 1 was 0 at creation, so -1 proves that the operation really ran.
    EXPECT_EQ(gm->helmetArr[1], -1);
    EXPECT_TRUE(engine.CallOperation("GameManager.ShowPopInfo", OpArgs{{"Hello"}}));
    EXPECT_EQ(gm->screenInfo->label->text, "Hello");
    // Arguments arrive as text. The first ends up in sceenName and the third in isMusicChenged;
    // the second call passes "false" to show that the flag is also cleared.
    EXPECT_TRUE(engine.CallOperation("GameManager.TransitionToScene", OpArgs{{"Craft", "0.1", "true"}}));
    EXPECT_EQ(gm->sceenName, "Craft");
    EXPECT_TRUE(gm->isMusicChenged);
    EXPECT_TRUE(engine.CallOperation("GameManager.TransitionToScene", OpArgs{{"Map", "0.1", "false"}}));
    EXPECT_FALSE(gm->isMusicChenged);
    // These are looked up but not called, so the loop checks registration alone.
    for (const char* op : {"Init_Data", "LoadData", "SaveData", "Reset_Data", "Preloader_1", "Preloader_2",
                           "Preloader_3", "Preloader_4", "Preloader_5", "LoadScene", "SceneComplete"})
        EXPECT_EQ(gm->GetOps()->count(op), 1u) << op;
}

// ---------------------------------------------------------------- field registry

TEST_F(GameManagerTest, FieldSetterAcceptsPlainFieldsAndCheckedCells) {
    GameManager* gm = Spawn();
    gm->Init_vars();
    std::string error;
    EXPECT_TRUE(SetGameManagerField(*gm, "scrap", "500", error)) << error;
    EXPECT_TRUE(SetGameManagerField(*gm, "musVolume", "0.25", error)) << error;
    EXPECT_TRUE(SetGameManagerField(*gm, "isGod", "true", error)) << error;
    EXPECT_TRUE(SetGameManagerField(*gm, "isTouch", "1", error)) << error;
    EXPECT_TRUE(SetGameManagerField(*gm, "language", "RU", error)) << error;
    // This is the largest 32-bit unsigned value and would not fit in an int, so the setter needs a
    // separate path for such fields.
    EXPECT_TRUE(SetGameManagerField(*gm, "lastTimeWhenRandomItemAdWasShown", "4294967295", error)) << error;
    // Index 24 is the last of 25 cells. Index 25 is among the refused cases below.
    EXPECT_TRUE(SetGameManagerField(*gm, "weaponArr[24]", "-1", error)) << error;
    EXPECT_TRUE(SetGameManagerField(*gm, "spell_levels_arr[2]", "7", error)) << error;
    EXPECT_TRUE(SetGameManagerField(*gm, "localstate", "Dialog", error)) << error;
    EXPECT_EQ(gm->scrap, 500);
    EXPECT_FLOAT_EQ(gm->musVolume, 0.25f);
    EXPECT_TRUE(gm->isGod);
    EXPECT_TRUE(gm->isTouch);
    EXPECT_EQ(gm->language, "RU");
    EXPECT_EQ(gm->lastTimeWhenRandomItemAdWasShown, 4294967295u);
    EXPECT_EQ(gm->weaponArr[24], -1);
    EXPECT_EQ(gm->spell_levels_arr[2], 7);
    EXPECT_EQ(gm->localstate, CraftState::Dialog);

    // The refusals cover an unknown name, trailing characters, an empty value, an index that is
    // missing, negative, past the end or not a number, an index on a plain field, and a state name
    // in the wrong case.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"coins", "1"},           {"scrap", "12a"},       {"scrap", ""},
        {"isGod", "yes"},         {"helmetArr[25]", "1"}, {"spell_levels_arr[10]", "1"},
        {"helmetArr", "1"},       {"helmetArr[-1]", "1"}, {"helmetArr[x]", "1"},
        {"scrap[0]", "1"},        {"musVolume", "loud"},  {"lastTimeWhenRandomItemAdWasShown", "-1"},
        {"localstate", "dialog"}, {"localstate", ""},
    };
    for (const auto& [field, value] : bad) {
        // Clearing the text keeps the message of an earlier case from satisfying the check below.
        error.clear();
        EXPECT_FALSE(SetGameManagerField(*gm, field, value, error)) << field << " = " << value;
        EXPECT_FALSE(error.empty()) << field;
    }
    EXPECT_EQ(gm->scrap, 500);  // refused values change nothing
    EXPECT_EQ(gm->localstate, CraftState::Dialog);
}

TEST_F(GameManagerTest, JsonHoldsEveryPlainFieldUnderItsName) {
    GameManager* gm = Spawn();
    gm->Init_vars();
    // Each pair is written as an array of two numbers, in the order of the list.
    gm->lootFromBattle = {{3, 0}, {7, 2}};
    gm->armorArr[2] = 4;
    const auto j = nlohmann::json::parse(GameManagerToJson(*gm));

    EXPECT_EQ(j.at("scrap"), 0);
    // The field is a float, and 0.4f widened to double is not equal to 0.4. The comparison holds
    // only if the dump writes the short decimal form.
    EXPECT_EQ(j.at("musVolume"), 0.4);
    EXPECT_EQ(j.at("saveLabel"), "Dina_6");
    EXPECT_EQ(j.at("isFocus"), true);
    EXPECT_EQ(j.at("armorArr").size(), 25u);
    EXPECT_EQ(j.at("armorArr")[2], 4);
    EXPECT_EQ(j.at("spell_levels_arr")[2], -1);
    EXPECT_EQ(j.at("lootFromBattle"), nlohmann::json::parse("[[3,0],[7,2]]"));
    // JSON object keys are text, so enemy 20 is found under "20", while the tables stored as
    // arrays keep their numeric index.
    EXPECT_EQ(j.at("EnStat").at("20").at("hp"), 15000);
    EXPECT_EQ(j.at("loot_boxesArr").size(), 21u);
    EXPECT_EQ(j.at("punch_power")[8], 80);
    EXPECT_EQ(j.at("weapon_delay_arr")[1], 1.5);
    EXPECT_EQ(j.at("localstate"), "Normal");
    for (const char* name : {"sceenName",
                             "oldName",
                             "isMusicChenged",
                             "language",
                             "curLevel",
                             "curMap",
                             "newScrap",
                             "extraKills",
                             "camPosX",
                             "enPos",
                             "enHeight",
                             "isTouch",
                             "localstate",
                             "stat_bullet",
                             "stat_spell_2",
                             "isSecret",
                             "isGod",
                             "askedForAndroidReview",
                             "lastTimeWhenRandomItemAdWasShownLocal",
                             "spell_pricess",
                             "dpm"})
        EXPECT_TRUE(j.contains(name)) << name;
}

}  // namespace
