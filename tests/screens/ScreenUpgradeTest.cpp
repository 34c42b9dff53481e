// The upgrade screen: buying a level, the top level, the scrap-for-an-ad pop-up, the rows the weapon
// has unlocked, and the way back saving once.
#include <gtest/gtest.h>

#include <set>

#include "HubFixture.hpp"
#include "engine/TextCodec.hpp"
#include "screens/ScreenUpgrade.hpp"
#include "screens/UpgradeField.hpp"
#include "services/RewardedButton.hpp"

namespace {

using hub_test::AdSeconds;
using hub_test::HubTest;

// Plays the upgrade screen inside the hub fixture's engine: a test typically sets levels, scrap or
// weapon on gm, calls OpenUpgrade, presses a row through Buy, then reads labels, colours, sounds
// and stored prefs. The gm values come first because the rows are expected to show them as soon as
// the screen opens. Row, PopUpShown and CanBuyColour all go through the screen pointer, so they
// need OpenUpgrade to have run.
class ScreenUpgradeTest : public HubTest {
protected:
    ScreenUpgrade* OpenUpgrade() {
        Open("Upgrade");
        screen = Find<ScreenUpgrade>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    UpgradeField& Row(int k) const { return *screen->fieldsArr[static_cast<size_t>(k)].get(); }
    bool PopUpShown() const { return Shown(screen->rewardedPopUp); }
    // Reads affordability from what the player sees: colorArr[0] is the tint of a row that can be
    // bought, colorArr[1] that of one that refuses.
    bool CanBuyColour(int k) const { return Row(k).btnImg->color == Row(k).colorArr[0]; }

    // Looked up again by each OpenUpgrade, so after a reopening the helpers act on the newly found
    // screen.
    ScreenUpgrade* screen = nullptr;
};

TEST_F(ScreenUpgradeTest, TheLastPurchaseReachesTheTopLevel) {
    for (const char* language : {"EN", "RU"}) {
        gm->language = language;
        // Stored levels count from 0 and the label adds one: 18 is the last level that can still
        // be bought, and buying it stores 19, shown as level 20.
        gm->spell_levels_arr[0] = 18;
        // Exactly the price of the last level, so the purchase must succeed on equality and leave
        // 0.
        gm->scrap = 30000;
        OpenUpgrade();
        EXPECT_EQ(Row(0).txt_price->text, "30000");
        EXPECT_TRUE(CanBuyColour(0));
        Row(0).Buy();
        EXPECT_EQ(gm->spell_levels_arr[0], 19);
        EXPECT_EQ(gm->scrap, 0);
        const bool ru = std::string(language) == "RU";
        // The label holds the game's own encoded text, so the raw string is compared here and its
        // readable form on the next line; the English text comes out of the decoding unchanged.
        EXPECT_EQ(Row(0).txt_price->text, ru ? "Ìàêñ." : "MAX");
        EXPECT_EQ(engine::DecodeGameText(Row(0).txt_price->text), ru ? "Макс." : "MAX");
        EXPECT_EQ(engine::DecodeGameText(Row(0).txt_level->text), ru ? "Ур-нь 20" : "Level 20");
        EXPECT_FALSE(CanBuyColour(0));
        EXPECT_EQ(Row(0).btnImg->color, Row(0).colorArr[1]);
        EXPECT_EQ(screen->txt_scrap->text, "0");
        EXPECT_EQ(Sounds(24), 1);
        EXPECT_FALSE(PopUpShown());
    }
}

// A refusal at the top level plays sound 2 like a refusal for lack of scrap, but must not bring up
// the pop-up, since more scrap would not help.
TEST_F(ScreenUpgradeTest, APressAtTheTopLevelOnlyRefuses) {
    gm->spell_levels_arr[1] = 19;
    gm->scrap = 99999;
    OpenUpgrade();
    EXPECT_FALSE(CanBuyColour(1));  // however much scrap there is
    EXPECT_EQ(Row(1).txt_price->text, "MAX");
    Row(1).Buy();
    EXPECT_EQ(gm->spell_levels_arr[1], 19);
    EXPECT_EQ(gm->scrap, 99999);
    EXPECT_EQ(Sounds(2), 1);
    EXPECT_EQ(Sounds(24), 0);
    EXPECT_FALSE(PopUpShown());
}

TEST_F(ScreenUpgradeTest, ShortOfScrapThePopUpOffersAnAdAndNothingIsSpent) {
    // One less than the first level's price of 50, the nearest amount that must still be refused.
    gm->scrap = 49;
    OpenUpgrade();
    EXPECT_FALSE(PopUpShown());
    EXPECT_FALSE(CanBuyColour(0));
    Row(0).Buy();
    EXPECT_EQ(gm->spell_levels_arr[0], 0);
    EXPECT_EQ(gm->scrap, 49);
    EXPECT_EQ(Sounds(2), 1);
    EXPECT_TRUE(PopUpShown());
    // Its close control hides it again.
    engine::GameObject* close = screen->rewardedPopUp->transform.Find("SafeArea/Panel/Close");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(PopUpShown());
}

TEST_F(ScreenUpgradeTest, ThePopUpsAdGrantsScrapAndRefreshesTheScreen) {
    gm->scrap = 10;
    OpenUpgrade();
    engine.RunFor(1.0);  // the ad service has its rewarded ad loaded
    Row(0).Buy();
    ASSERT_TRUE(PopUpShown());
    engine::GameObject* watch = screen->rewardedPopUp->transform.Find("SafeArea/Panel/WatchAd");
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(watch->GetComponent<RewardedButton>()->rewardAmount, 300);
    EXPECT_EQ(engine::DecodeGameText(screen->txt_popText->text), "Watch an ad to get 300 scrap");
    watch->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(PopUpShown());      // hidden when the ad is asked for
    engine.RunFor(AdSeconds() + 1);  // the desktop ad's countdown earns the reward
    // The 10 left untouched by the refused purchase plus the reward of 300. Label and row colour
    // must follow without the screen being opened again.
    EXPECT_EQ(gm->scrap, 310);
    EXPECT_EQ(screen->txt_scrap->text, "310");
    EXPECT_TRUE(CanBuyColour(0));
}

// Both rows start at a price of 50, so 60 pays for either but not both: buying row 1 leaves 10,
// which must turn row 0 to the refusing colour too.
TEST_F(ScreenUpgradeTest, APurchaseRefreshesTheScrapAndEveryRowsColour) {
    gm->scrap = 60;
    OpenUpgrade();
    EXPECT_TRUE(CanBuyColour(0));
    EXPECT_TRUE(CanBuyColour(1));
    Row(1).Buy();
    EXPECT_EQ(gm->scrap, 10);
    EXPECT_EQ(screen->txt_scrap->text, "10");
    EXPECT_FALSE(CanBuyColour(0));  // not the row that was bought
    EXPECT_FALSE(CanBuyColour(1));
    EXPECT_EQ(Row(1).txt_price->text, "250");
    EXPECT_EQ(Row(1).txt_level->text, "Level 2");
}

TEST_F(ScreenUpgradeTest, RowsShowExactlyTheEntriesTheWeaponUnlocked) {
    struct Case {
        int weapon;
        std::set<int> shown;
    };
    // Each set contains the one before it, but rows do not unlock in index order: going from
    // weapon 4 to weapon 7 adds rows 4, 6 and 8 while 3, 5 and 7 stay locked.
    const Case cases[] = {
        {0, {0, 1}},
        {4, {0, 1, 2}},
        {7, {0, 1, 2, 4, 6, 8}},
        {9, {0, 1, 2, 3, 4, 5, 6, 8}},
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        gm->weapon_id = c.weapon;
        OpenUpgrade();
        for (int k = 0; k < 10; ++k) {
            const bool shown = c.shown.count(k) > 0;
            EXPECT_EQ(Shown(Row(k).Btn), shown) << "weapon " << c.weapon << " row " << k;
            EXPECT_EQ(Shown(Row(k).Icon), shown) << "weapon " << c.weapon << " row " << k;
            EXPECT_EQ(Shown(Row(k).Txt), shown) << "weapon " << c.weapon << " row " << k;
            // None stands in for a locked row, so it must be visible exactly when the button, icon
            // and text are not.
            EXPECT_EQ(Shown(Row(k).None), !shown) << "weapon " << c.weapon << " row " << k;
        }
    }
}

TEST_F(ScreenUpgradeTest, EachRowIsItsEntryWithItsNameAndButton) {
    OpenUpgrade();
    const char* names[] = {"Punch",        "Speed attack", "Harpoon", "Bomber", "Electro",
                           "Plasma spike", "Drone",        "Laser",   "Fire",   "Mega bomb"};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(Row(k).id, k);
        EXPECT_EQ(Row(k).txt_title->text, names[k]);
        EXPECT_EQ(Row(k).Btn->name, "Upgrade_" + std::to_string(k));
    }
    gm->language = "RU";
    // The texts are checked after opening the screen again, so this covers the language in force
    // at opening, not a switch while the screen is up.
    OpenUpgrade();
    EXPECT_EQ(engine::DecodeGameText(Row(0).txt_title->text), "Удар");
    EXPECT_EQ(engine::DecodeGameText(Row(9).txt_title->text), "Мегабомба");
    EXPECT_EQ(engine::DecodeGameText(Row(0).txt_level->text), "Ур-нь 1");
    EXPECT_EQ(screen->txt_name->text, "ÓËÓ×ØÅÍÈß");
    EXPECT_EQ(engine::DecodeGameText(screen->txt_name->text), "УЛУЧШЕНИЯ");
}

TEST_F(ScreenUpgradeTest, BackSavesOnceAndLeavesForTheMap) {
    gm->scrap = 50;
    OpenUpgrade();
    Row(0).Buy();
    // The fallback -5 is neither a level nor a scrap amount used here, so a key that was never
    // written cannot pass for a saved one.
    EXPECT_NE(engine.prefs().GetInt("spell_levels_arr0", -5), 1);  // a purchase is not saved by itself
    screen->Back();
    EXPECT_EQ(engine.prefs().GetInt("spell_levels_arr0", -5), 1);
    EXPECT_EQ(engine.prefs().GetInt("scrap", -5), 0);
    gm->scrap = 77;  // a second press would save this
    screen->Back();
    EXPECT_EQ(engine.prefs().GetInt("scrap", -5), 0);
    EXPECT_EQ(gm->sceenName, "Map");
    EXPECT_FALSE(gm->isMusicChenged);
    EXPECT_EQ(Sounds(25), 1);
    // The scene name in gm changes at once, but the active scene is only checked after the engine
    // has run for a while.
    engine.RunFor(0.5);
    EXPECT_EQ(engine.ActiveScene(), "Map");
}

// The run ends on the screen: the purchases are saved as Back saves them, and not again after Back.
TEST_F(ScreenUpgradeTest, TheEndOfTheRunSavesThePurchasesAsBackDoes) {
    gm->scrap = 50;
    OpenUpgrade();
    Row(0).Buy();
    // Delivers only the quit notification; the engine and screen stay usable, which lets the test
    // go on to press Back.
    engine.SendApplicationQuit();
    EXPECT_EQ(engine.prefs().GetInt("spell_levels_arr0", -5), 1);
    EXPECT_EQ(engine.prefs().GetInt("scrap", -5), 0);

    screen->Back();
    // A marker value: if the second quit saved again, prefs would hold 77 instead of 0.
    gm->scrap = 77;
    engine.SendApplicationQuit();
    EXPECT_EQ(engine.prefs().GetInt("scrap", -5), 0);
}

TEST_F(ScreenUpgradeTest, ALockedRowBuysNothingEvenWhenReachedDirectly) {
    gm->scrap = 1000;
    OpenUpgrade();
    // Calls Buy on the row itself, since a locked row shows no button to press. Level -1 marks the
    // entry as locked, and it must not rise to 0.
    Row(5).Buy();
    EXPECT_EQ(gm->spell_levels_arr[5], -1);
    EXPECT_EQ(gm->scrap, 1000);
}

}  // namespace
