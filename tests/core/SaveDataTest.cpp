/*
 * Checks how the game state is written to the preference store and read back, including stores
 * that are damaged, foreign or out of date. Most tests first write a complete save, then change
 * single keys in the store and load again, so whatever differs afterwards comes from those keys.
 * Results are read from the fields or from the JSON dump, and warnings are counted from a log
 * position taken just before the load. SaveData and LoadData do the plain round trip, Init_Data
 * decides by the stored label whether to load or start anew, and Reset_Data stores the defaults.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <variant>

#include "core/GameManager.hpp"
#include "core/GameManagerFields.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "support/TestSupport.hpp"

using namespace engine;

namespace {

class SaveDataTest : public ::testing::Test {
protected:
    // The component is added directly rather than spawned from the prefab, and no frame is run, so
    // Init_vars has to supply the starting values.
    void SetUp() override {
        Debug::SetEcho(false);
        gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        gm->Init_vars();
    }
    PrefsStore& prefs() { return engine.prefs(); }
    // Parsing the dump lets a table of cases name a field by its path, such as "/helmetArr/3".
    nlohmann::json Dump() const { return nlohmann::json::parse(GameManagerToJson(*gm)); }

    Engine engine;
    // The object belongs to the engine above, so this pointer is not freed here.
    GameManager* gm = nullptr;
};

using test_support::SaveKeys;
using test_support::WarningsSince;

// The fields a save carries, as the state dump names them.
const char* const kSavedFields[] = {"soundVolume",
                                    "musVolume",
                                    "scrap",
                                    "curStage",
                                    "helmet_id",
                                    "weapon_id",
                                    "armor_id",
                                    "kills",
                                    "box",
                                    "askedForAndroidReview",
                                    "spell_levels_arr",
                                    "helmetArr",
                                    "armorArr",
                                    "weaponArr",
                                    "lastTimeWhenRandomItemAdWasShown",
                                    "lastTimeWhenRandomItemAdWasShownLocal"};

TEST_F(SaveDataTest, ASaveHoldsExactlyTheGamesKeysAndReachesTheFile) {
    const std::string path = testing::TempDir() + "voltrex_savedata_test.db";
    // A file left by an aborted run would otherwise be there when the store is opened on this
    // path.
    std::filesystem::remove(path);
    engine.SetPrefs(std::make_unique<PrefsStore>(path));
    // This key must be gone after the save and the next one raised from 0 to 1, so saving replaces
    // the content of the store instead of adding to it.
    prefs().SetInt("someone_elses_key", 5);
    prefs().SetInt("gdpr_accept_qx", 0);

    gm->SaveData();

    std::set<std::string> stored;
    for (const auto& [key, value] : prefs().Entries()) stored.insert(key);
    // Comparing whole sets catches a missing key as well as an extra one.
    EXPECT_EQ(stored, SaveKeys());
    EXPECT_EQ(prefs().GetInt("gdpr_accept_qx"), 1);
    EXPECT_EQ(prefs().GetString("saveLabel"), "Dina_6");
    EXPECT_EQ(prefs().Entries().at("soundVolume").type, PrefValue::Type::Float);
    // The ad times are stored as text because an unsigned 32-bit value may exceed the int that the
    // store offers.
    EXPECT_EQ(prefs().GetString("LastRandomItemAdWatched"), "0");
    // Each array cell has a key of its own, the array name followed by the index.
    EXPECT_EQ(prefs().GetInt("helmetArr24"), -1);
    EXPECT_EQ(prefs().GetInt("spell_levels_arr1"), 0);
    // Flushed: the file holds what memory holds.
    EXPECT_EQ(PrefsStore::ReadFile(path), prefs().Entries());
    std::filesystem::remove(path);
}

TEST_F(SaveDataTest, ASaveLoadsBackEveryFieldExactly) {
    gm->soundVolume = 0.15f;
    gm->musVolume = 1.0f;
    gm->scrap = 987654;
    gm->curStage = 20;
    gm->helmet_id = 19;
    gm->weapon_id = 7;
    gm->armor_id = 3;
    gm->kills = 42;
    gm->box = 1;
    gm->askedForAndroidReview = true;
    gm->spell_levels_arr = {19, 4, -1, 0, 18, -1, 2, -1, 1, -1};
    // The patterns mix empty cells with items up to 19. The helmets run from -1 at cell 0 to 19 at
    // cell 20 and start again at -1, and the weapons alternate between an item and an empty cell,
    // so a shifted index would show.
    for (int i = 0; i < 25; ++i) {
        gm->helmetArr[i] = i % 21 - 1;  // -1 .. 19
        gm->armorArr[i] = (i * 7) % 21 - 1;
        gm->weaponArr[i] = i % 2 ? -1 : 19 - i / 2;
    }
    gm->lastTimeWhenRandomItemAdWasShown = 4294967295u;
    gm->lastTimeWhenRandomItemAdWasShownLocal = 1'712'345'678u;
    const auto saved = Dump();
    gm->SaveData();

    gm->Init_vars();
    // Init_vars leaves the ad times alone, so they are overwritten by hand. Otherwise they would
    // match even if the load skipped them.
    gm->lastTimeWhenRandomItemAdWasShown = gm->lastTimeWhenRandomItemAdWasShownLocal = 5;
    const size_t lines = Debug::LineCount();
    gm->LoadData();

    const auto loaded = Dump();
    // Only the saved fields are compared, since the dump also holds fields that are not part of a
    // save.
    for (const char* field : kSavedFields) EXPECT_EQ(loaded.at(field), saved.at(field)) << field;
    EXPECT_TRUE(WarningsSince(lines).empty());
}

TEST_F(SaveDataTest, TheReviewFlagLoadsOnlyFromOne) {
    for (auto [stored, expected] :
         std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
        gm->SaveData();
        prefs().SetInt("ASKED_FOR_ANDROID_REVIEW", stored);
        // The flag starts as the opposite of what is expected, so a load that did not write it
        // would fail.
        gm->askedForAndroidReview = !expected;
        gm->LoadData();
        EXPECT_EQ(gm->askedForAndroidReview, expected) << stored;
    }
    gm->askedForAndroidReview = true;
    gm->SaveData();
    EXPECT_EQ(prefs().GetInt("ASKED_FOR_ANDROID_REVIEW"), 1);
}

TEST_F(SaveDataTest, AdTimesParseOnlyPlainUnsigned32BitNumbers) {
    // The first row is the largest value that fits and "4294967296" is one more, which reads as 0
    // rather than wrapping. Leading zeros are accepted as decimal, while signs, spaces and
    // trailing letters make the whole text invalid.
    const std::vector<std::pair<std::string, uint32_t>> cases = {
        {"4294967295", 4294967295u},
        {"0", 0},
        {"1712345678", 1712345678u},
        {"007", 7},
        {"4294967296", 0},
        {"", 0},
        {"-1", 0},
        {"12a", 0},
        {" 5", 0},
        {"5 ", 0},
        {"+5", 0},
        {"99999999999999999999", 0},
    };
    for (const auto& [text, expected] : cases) {
        gm->SaveData();
        prefs().SetString("LastRandomItemAdWatched", text);
        prefs().SetString("LastRandomItemAdWatchedLocal", text);
        // A start value of 123 tells a time that was set to 0 from one that was left unchanged.
        gm->lastTimeWhenRandomItemAdWasShown = gm->lastTimeWhenRandomItemAdWasShownLocal = 123;
        gm->LoadData();
        EXPECT_EQ(gm->lastTimeWhenRandomItemAdWasShown, expected) << "'" << text << "'";
        EXPECT_EQ(gm->lastTimeWhenRandomItemAdWasShownLocal, expected) << "'" << text << "'";
    }
    // A missing key gives 0 as well, and does not keep the value in memory.
    prefs().DeleteKey("LastRandomItemAdWatched");
    gm->lastTimeWhenRandomItemAdWasShown = 123;
    gm->LoadData();
    EXPECT_EQ(gm->lastTimeWhenRandomItemAdWasShown, 0u);
}

TEST_F(SaveDataTest, AHugeSavedTextIsCutInItsWarning) {
    gm->SaveData();
    // The trailing letter makes the text invalid, and the total of 5000001 bytes is what the
    // shortened warning must report.
    prefs().SetString("LastRandomItemAdWatched", std::string(5'000'000, '7') + "x");
    const size_t lines = Debug::LineCount();
    gm->LoadData();
    const auto warnings = WarningsSince(lines);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_LT(warnings[0].size(), 300u);
    EXPECT_NE(warnings[0].find("'LastRandomItemAdWatched' held '7777"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("(5000001 bytes)'"), std::string::npos) << warnings[0];
}

TEST_F(SaveDataTest, TheLanguageIsNotPartOfTheSave) {
    gm->language = "RU";
    gm->SaveData();
    gm->language = "EN";
    gm->LoadData();
    EXPECT_EQ(gm->language, "EN");
}

TEST_F(SaveDataTest, InitDataLoadsOnlyASaveOfTheCurrentLabel) {
    struct Case {
        const char* label;  // nullptr: no label at all
        int expectedScrap;
    };
    for (const Case& c : {Case{"Dina_6", 77}, Case{"Dina_5", 0}, Case{nullptr, 0}}) {
        // Each case starts from an empty store, so nothing saved by the case before can supply a
        // label.
        prefs().DeleteAll();
        if (c.label) prefs().SetString("saveLabel", c.label);
        prefs().SetInt("scrap", 77);
        prefs().SetInt("helmetArr1", 4);
        prefs().SetInt("someone_elses_key", 1);
        // With 5 in memory the three outcomes can be told apart: 77 means loaded, 0 a new game and
        // 5 that nothing happened.
        gm->scrap = 5;

        gm->Init_Data();

        const char* label = c.label ? c.label : "(none)";
        EXPECT_EQ(gm->scrap, c.expectedScrap) << label;
        if (c.expectedScrap == 0) {  // replaced by a fresh save
            EXPECT_EQ(gm->helmetArr[1], -1) << label;
            EXPECT_EQ(prefs().GetString("saveLabel"), "Dina_6") << label;
            // The fallback of -1 separates a stored 0 from a key that is missing.
            EXPECT_EQ(prefs().GetInt("scrap", -1), 0) << label;
            EXPECT_FALSE(prefs().HasKey("someone_elses_key")) << label;
        } else {
            EXPECT_EQ(gm->helmetArr[1], 4);
            EXPECT_TRUE(prefs().HasKey("someone_elses_key"));  // a load writes nothing
        }
    }
}

TEST_F(SaveDataTest, ResetDataSavesTheDefaultsAndKeepsTheAdTimes) {
    gm->scrap = 500;
    gm->curStage = 6;
    gm->lastTimeWhenRandomItemAdWasShown = 1000;
    gm->Reset_Data();
    // Here too the fallback of -1 makes sure that the zero was really written.
    EXPECT_EQ(prefs().GetInt("scrap", -1), 0);
    EXPECT_EQ(prefs().GetInt("curStage", -1), 0);
    EXPECT_EQ(prefs().GetString("LastRandomItemAdWatched"), "1000");
}

// A hand-edited or damaged store must never make the game index out of range. A value no game could
// have written is replaced by what a new game starts with, never by the nearest valid value (which
// would be the best weapon, the last battle, the top level, a chest); only the counters stop at
// their cap, as they do in play.
TEST_F(SaveDataTest, DamagedValuesAreCorrectedWithOneWarningEach) {
    struct Case {
        std::string key;
        std::variant<int, float> stored;
        std::string field;  // JSON pointer into the state dump
        double expected;
        bool warns;
    };
    // Each ordered comparison with NaN is false, so a check that asks only whether the value is
    // below 0 or above 1 would let it pass.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows sit on both sides of each limit: items and spell levels end at 19, curStage at 20
    // and box at 1. The first two spells may not be -1, unlike the others. A bad equipped id gives
    // 0 because the board of a new game holds just item 0.
    const std::vector<Case> cases = {
        {"helmet_id", 57, "/helmet_id", 0, true},
        {"armor_id", -4, "/armor_id", 0, true},
        {"weapon_id", 9999, "/weapon_id", 0, true},
        {"weapon_id", 19, "/weapon_id", 19, false},
        {"helmetArr3", 40, "/helmetArr/3", -1, true},
        {"armorArr0", -2, "/armorArr/0", -1, true},
        {"weaponArr24", -1, "/weaponArr/24", -1, false},
        {"weaponArr5", 19, "/weaponArr/5", 19, false},
        {"curStage", -3, "/curStage", 0, true},
        {"curStage", 999, "/curStage", 0, true},
        {"curStage", 21, "/curStage", 0, true},
        {"curStage", 20, "/curStage", 20, false},
        {"spell_levels_arr4", 25, "/spell_levels_arr/4", -1, true},
        {"spell_levels_arr0", 25, "/spell_levels_arr/0", 0, true},
        {"spell_levels_arr4", -7, "/spell_levels_arr/4", -1, true},
        {"spell_levels_arr4", -1, "/spell_levels_arr/4", -1, false},
        {"spell_levels_arr0", -1, "/spell_levels_arr/0", 0, true},
        {"spell_levels_arr1", -5, "/spell_levels_arr/1", 0, true},
        {"spell_levels_arr1", 19, "/spell_levels_arr/1", 19, false},
        {"box", 2, "/box", 0, true},
        {"box", -1, "/box", 0, true},
        {"scrap", -50, "/scrap", 0, true},
        {"scrap", 999999999, "/scrap", 999999999, false},
        // At the top of int the next coin would overflow: the counters stop at kMaxCounter.
        {"scrap", 2147483647, "/scrap", 999999999, true},
        {"kills", -1, "/kills", 0, true},
        {"kills", 2147483647, "/kills", 999999999, true},
        {"soundVolume", 1.5f, "/soundVolume", 0.4, true},
        {"musVolume", -0.2f, "/musVolume", 0.4, true},
        {"musVolume", nan, "/musVolume", 0.4, true},
        {"soundVolume", 0.0f, "/soundVolume", 0.0, false},
    };
    for (const Case& c : cases) {
        gm->Init_vars();
        // A full valid save comes first and a single key is then damaged, so any warning must
        // concern that key.
        gm->SaveData();
        if (auto* i = std::get_if<int>(&c.stored))
            prefs().SetInt(c.key, *i);
        else
            prefs().SetFloat(c.key, std::get<float>(c.stored));
        const size_t lines = Debug::LineCount();

        gm->LoadData();

        const std::string what =
            c.key + " <- " + std::visit([](auto v) { return std::to_string(v); }, c.stored);
        EXPECT_NEAR(Dump().at(nlohmann::json::json_pointer(c.field)).get<double>(), c.expected, 1e-6) << what;
        const auto warnings = WarningsSince(lines);
        // The count is asserted because the first warning is read just below.
        ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u) << what;
        if (c.warns) {
            EXPECT_NE(warnings[0].find("'" + c.key + "'"), std::string::npos) << warnings[0];
            if (const int* i = std::get_if<int>(&c.stored)) {
                // For example, 57 stored as helmet_id must be reported as "held 57, using 0".
                // Float cases are checked for the key alone, which avoids depending on how a float
                // is printed.
                const std::string heldAndUsed =
                    "held " + std::to_string(*i) + ", using " + std::to_string(static_cast<int>(c.expected));
                EXPECT_NE(warnings[0].find(heldAndUsed), std::string::npos) << warnings[0];
            }
        }
    }
}

// The equipped item is the best that has lain on its board, so one no game could have written becomes
// the best item of its kind on the board (as the craft screen would equip), item 0 on an empty board.
TEST_F(SaveDataTest, AnEquippedIdNoGameCouldWriteBecomesTheBestItemOnItsBoard) {
    // The weapon board holds items 6 and 2, so the replacement is 6, and the empty armour board
    // gives 0.
    gm->weaponArr.fill(-1);
    gm->weaponArr[3] = 6;
    gm->weaponArr[9] = 2;
    gm->armorArr.fill(-1);
    gm->SaveData();
    prefs().SetInt("weapon_id", 9999);
    prefs().SetInt("armor_id", -1);
    // The helmet 12 is written to the store and not to memory, so the right answer requires the
    // board to be loaded before the equipped id is repaired. The id 20 is just past the last item,
    // 19.
    prefs().SetInt("helmetArr0", 12);
    prefs().SetInt("helmet_id", 20);
    const size_t lines = Debug::LineCount();
    gm->LoadData();
    EXPECT_EQ(gm->weapon_id, 6);
    EXPECT_EQ(gm->armor_id, 0);
    EXPECT_EQ(gm->helmet_id, 12);
    const auto warnings = WarningsSince(lines);
    ASSERT_EQ(warnings.size(), 3u);
    // The warnings are expected in the order in which the ids are checked: helmet, weapon, armour.
    EXPECT_NE(warnings[0].find("'helmet_id' held 20, using 12"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("'weapon_id' held 9999, using 6"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("'armor_id' held -1, using 0"), std::string::npos) << warnings[2];
}

// A key of another type than the game writes (a hand-edited or foreign store) reads like a missing
// key, with a warning that names it; the other fields load as saved.
TEST_F(SaveDataTest, KeysOfAnotherTypeReadAsMissingWithOneWarningEach) {
    struct Case {
        std::string key;
        std::variant<int, float, std::string> stored;
        std::string field;  // JSON pointer into the state dump
        double expected;
    };
    // The expected value is 0 throughout, even where a new game starts otherwise: the volume does
    // not become 0.4, nor the empty helmet cell -1. That is the difference from a value of the
    // right type that is out of range.
    const std::vector<Case> cases = {
        {"scrap", std::string("500"), "/scrap", 0},
        {"scrap", 500.0f, "/scrap", 0},
        {"curStage", std::string(5'000'000, '9'), "/curStage", 0},
        {"soundVolume", 1, "/soundVolume", 0},
        {"musVolume", std::string("0.5"), "/musVolume", 0},
        {"helmetArr4", 3.0f, "/helmetArr/4", 0},
        {"spell_levels_arr6", std::string("7"), "/spell_levels_arr/6", 0},
        {"ASKED_FOR_ANDROID_REVIEW", 1.0f, "/askedForAndroidReview", 0},
        {"LastRandomItemAdWatched", 1718000123, "/lastTimeWhenRandomItemAdWasShown", 0},
        {"LastRandomItemAdWatchedLocal", 1.0f, "/lastTimeWhenRandomItemAdWasShownLocal", 0},
    };
    for (const Case& c : cases) {
        gm->Init_vars();
        // These two values act as witnesses. They must load unchanged when another key is
        // unreadable.
        gm->scrap = 77;
        gm->helmetArr[5] = 6;
        gm->SaveData();
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Each stored type has its own setter, and the compile-time branches keep just the
                // call that fits the type being visited.
                if constexpr (std::is_same_v<T, int>) prefs().SetInt(c.key, v);
                if constexpr (std::is_same_v<T, float>) prefs().SetFloat(c.key, v);
                if constexpr (std::is_same_v<T, std::string>) prefs().SetString(c.key, v);
            },
            c.stored);
        const size_t lines = Debug::LineCount();

        gm->LoadData();

        const nlohmann::json loaded = Dump().at(nlohmann::json::json_pointer(c.field));
        // The review flag is a JSON boolean, which the library refuses to convert to double, so it
        // is read as bool first.
        EXPECT_NEAR(loaded.is_boolean() ? loaded.get<bool>() : loaded.get<double>(), c.expected, 1e-6)
            << c.key;
        const auto warnings = WarningsSince(lines);
        ASSERT_EQ(warnings.size(), 1u) << c.key;
        EXPECT_NE(warnings[0].find("key '" + c.key + "' held the "), std::string::npos) << warnings[0];
        EXPECT_LT(warnings[0].size(), 300u);
        // Where scrap itself is the damaged key it reads as 0, so it cannot serve as a witness.
        if (c.key != "scrap") {
            EXPECT_EQ(gm->scrap, 77) << c.key;
        }
        EXPECT_EQ(gm->helmetArr[5], 6) << c.key;
    }
}

TEST_F(SaveDataTest, AStoreOfAnotherLabelIsReplacedWithAWarning) {
    // The label is wrong in two ways, an older text and a number where text belongs. Both must end
    // in a new game with one warning.
    for (const auto& label : std::vector<std::variant<int, std::string>>{std::string("Dina_5"), 6}) {
        prefs().DeleteAll();
        if (const auto* text = std::get_if<std::string>(&label))
            prefs().SetString("saveLabel", *text);
        else
            prefs().SetInt("saveLabel", std::get<int>(label));
        prefs().SetInt("scrap", 77);
        const size_t lines = Debug::LineCount();
        gm->Init_Data();
        EXPECT_EQ(gm->scrap, 0);
        EXPECT_EQ(prefs().GetString("saveLabel"), "Dina_6");
        const auto warnings = WarningsSince(lines);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("starting a new game"), std::string::npos) << warnings[0];
    }
    // A first start (no label at all) is no reason for a warning.
    prefs().DeleteAll();
    // The store is not empty but has no label, and that still counts as a first start.
    prefs().SetInt("gdpr_accept_qx", 1);
    const size_t lines = Debug::LineCount();
    gm->Init_Data();
    EXPECT_TRUE(WarningsSince(lines).empty());
}

TEST_F(SaveDataTest, AMissingCraftKeyStillReadsAsItemZero) {
    gm->SaveData();
    prefs().DeleteKey("helmetArr7");
    const size_t lines = Debug::LineCount();
    gm->LoadData();
    // A missing cell reads as item 0 and not as the empty value -1 that was saved, and without a
    // warning. The neighbouring cell shows that the rest of the board loads as saved.
    EXPECT_EQ(gm->helmetArr[7], 0);
    EXPECT_EQ(gm->helmetArr[8], -1);
    EXPECT_TRUE(WarningsSince(lines).empty());
}

}  // namespace
