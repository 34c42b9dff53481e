// The craft screen: the random-item offer on the server's or the device's clock, its cool-down, the
// equipped items and the preview, the tabs, the marks, the item dialog and leaving.
#include "../services/AnalyticsRecorder.hpp"
#include "CraftFixture.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/UI.hpp"
#include "screens/DinoCraft.hpp"
#include "screens/NewItemCraftDialog.hpp"
#include "screens/SkillsCraft.hpp"
#include "support/StatePrinting.hpp"

namespace {

using craft_test::CraftWorld;
using craft_test::FakeCraftClocks;

using CraftScreen = CraftWorld;

// Boards of these kinds that show a reward cell.
int RewardCells(const ScreenCraft* screen,
                std::initializer_list<const char*> types = {"helmet", "armor", "weapon"}) {
    // Adds one for each listed board whose RewardSlot is not negative, so with the default list
    // the result runs from 0 to 3. It counts boards, not cells.
    int n = 0;
    for (const char* type : types) n += screen->Panel(type)->RewardSlot() >= 0;
    return n;
}

// Gives an empty string for a missing image and for an image without a sprite, so a comparison
// fails with a readable message instead of following a null reference.
std::string SpriteName(const engine::Ref<engine::Image>& image) {
    return image && image->sprite ? image->sprite->name() : "";
}

// ---------------------------------------------------------------- the offer

TEST_F(CraftScreen, TheOfferFollowsTheServerClockOrFailingThatTheDeviceClock) {
    // The stored times are texts because the keys hold strings. `serverNow` has no meaning where
    // the server fails, and those rows leave it at 0.
    struct Case {
        const char* what;
        const char* lastServer;  // stored texts
        const char* lastDevice;
        FakeCraftClocks::Server server;
        uint32_t serverNow, deviceNow;
        bool cells;
    };
    using S = FakeCraftClocks::Server;
    // The limit is 180 s and is inclusive. 1150 - 1000 = 150 still blocks, while 1180 - 1000 = 180
    // offers. A server time earlier than the stored one, 900 against 1000, offers too. With the
    // server down the device pair decides: 5000 - 4900 = 100 blocks and 5000 - 4800 = 200 offers.
    // The last row keeps the pairs apart: 5000 - 4000 would be long over, but the device's own
    // record is 100 s old, so no box comes.
    const Case cases[] = {
        {"no ad yet, server up", "0", "0", S::Answers, 1600000000, 5000, true},
        {"no ad yet, server answers 0", "0", "0", S::Answers, 0, 5000, false},
        {"cool-down running", "1000", "0", S::Answers, 1150, 5000, false},
        {"cool-down over", "1000", "0", S::Answers, 1180, 5000, true},
        {"server clock went back", "1000", "0", S::Answers, 900, 5000, true},
        {"server down, device cool-down running", "1000", "4900", S::Fails, 0, 5000, false},
        {"server down, device cool-down over", "1000", "4800", S::Fails, 0, 5000, true},
        {"server down, device compared with the device's own time", "4000", "4900", S::Fails, 0, 5000, false},
    };
    for (const Case& c : cases) {
        // Both keys are written again after the wipe, even when they hold "0". Without any key the
        // screen would take the path of a player with nothing saved, which offers boxes without a
        // query, and the table would test nothing.
        engine.prefs().DeleteAll();
        engine.prefs().SetString("LastRandomItemAdWatched", c.lastServer);
        engine.prefs().SetString("LastRandomItemAdWatchedLocal", c.lastDevice);
        clocks.server = c.server;
        clocks.serverNow = c.serverNow;
        clocks.deviceNow = c.deviceNow;
        Open();
        // The frame lets the answer to the query reach the screen before the cells are counted.
        engine.RunFrames(1);
        // The offer is all or nothing here: a row expects a box on each of the three boards or on
        // none of them.
        EXPECT_EQ(RewardCells(screen), c.cells ? 3 : 0) << c.what;
    }
}

TEST_F(CraftScreen, WithNothingEverSavedTheBoxesComeWithoutAskingTheServer) {
    // Here the keys are absent, unlike the rows with a stored "0" in the table above. The server
    // is set to stay silent, so boxes that waited for its answer would not come, and the empty
    // query list shows that it was not even asked.
    engine.prefs().DeleteAll();
    clocks.server = FakeCraftClocks::Server::Silent;
    Open();
    EXPECT_EQ(RewardCells(screen), 3);
    EXPECT_TRUE(clocks.queries.empty());
}

TEST_F(CraftScreen, OnlyBoardsWithRoomGetABox) {
    // Every slot holds a 2, so the armour board has many pairs but no free slot. Room is what
    // counts, not whether something could be merged.
    std::vector<int> full(craft::kSlots, 2);
    SetBoard(gm->armorArr, full);
    engine.prefs().DeleteAll();
    Open();
    EXPECT_EQ(RewardCells(screen, {"helmet", "weapon"}), 2);
    EXPECT_EQ(RewardCells(screen, {"armor"}), 0);
}

TEST_F(CraftScreen, LeavingWhileTheServerHasNotAnsweredEnablesNothing) {
    // With times on record the check has to ask the server, and a silent server keeps the query
    // open until Quit comes.
    RecordAdAt(0, 0);
    clocks.server = FakeCraftClocks::Server::Silent;
    Open();
    ASSERT_EQ(clocks.queries.size(), 1u);
    EXPECT_TRUE(screen->isOfferPending());
    // The count is taken just before leaving, so the search for the cancel line starts after
    // whatever opening the screen had logged.
    const size_t lines = engine::Debug::LineCount();
    ASSERT_TRUE(engine.CallOperation("ScreenCraft.Quit"));
    EXPECT_TRUE(clocks.queries[0]->cancelled) << "the query is stopped, not waited out";
    engine.RunFrames(1);
    EXPECT_EQ(RewardCells(screen), 0);
    EXPECT_TRUE(Logged(lines, "Operation was canceled: "));
    engine.RunFor(1);
    EXPECT_EQ(engine.ActiveScene(), "Map");

    // Gone some other way, the check still ends with the line, and once.
    clocks.queries.clear();
    Open();
    const size_t before = engine::Debug::LineCount();
    // LoadSceneNow swaps the scene without passing through ScreenCraft.Quit, so taking down the
    // screen has to end the check itself. The line is expected at once, with no frame run in
    // between.
    engine.LoadSceneNow("Map");
    EXPECT_TRUE(Logged(before, "Operation was canceled: "));
}

TEST_F(CraftScreen, AStoredTimeThatIsNotANumberEndsTheCheckWithAnError) {
    // The text starts with digits on purpose: a reader that stops at the first letter would take
    // it as 12 and go on. The whole text must be a number, otherwise no box appears and the log
    // names the key.
    engine.prefs().SetString("LastRandomItemAdWatched", "12ab");
    const size_t lines = engine::Debug::LineCount();
    Open();
    EXPECT_EQ(RewardCells(screen), 0);
    EXPECT_TRUE(Logged(lines, "LastRandomItemAdWatched"));
}

TEST_F(CraftScreen, TheCoolDownComesFromTheRemoteConfigurationAndStays180Otherwise) {
    analytics_test::Recorders recorders;
    recorders.Install(engine);
    struct Case {
        bool ready;
        const char* value;
        int seconds;
    };
    // A plain whole number is taken as it is, 0 included, which means no wait at all. Text, a
    // fraction and an empty value leave 180, and so does a good "300" when the configuration is
    // not ready yet.
    for (const Case c : {Case{true, "300", 300}, Case{true, "0", 0}, Case{true, "abc", 180},
                         Case{true, "12.5", 180}, Case{true, "", 180}, Case{false, "300", 180}}) {
        recorders.progression->remoteReady = c.ready;
        recorders.progression->remoteValue = c.value;
        // Each row opens the screen again because the cool-down is picked up while it opens;
        // changing the recorder under an open screen is not what this checks.
        Open();
        EXPECT_EQ(screen->randomItemAdCooldownSeconds, c.seconds) << c.value;
    }
    // The cool-down read is the one applied: 300 s with 200 s gone.
    recorders.progression->remoteReady = true;
    recorders.progression->remoteValue = "300";
    RecordAdAt(1000, 0);
    // 1200 - 1000 = 200 s would be enough for the default of 180 but not for 300, so a count of 0
    // shows that the configured value took part in the decision.
    clocks.serverNow = 1200;
    Open();
    EXPECT_EQ(RewardCells(screen), 0);
}

TEST_F(CraftScreen, TheAdTimeIsRecordedFromTheServerAndNotAtAllWithoutIt) {
    OpenWeapons({1});
    // The old times are put in after opening and differ from the clocks set below, so 777 and 888
    // can be traced to the update call.
    RecordAdAt(10, 20);
    clocks.serverNow = 777;
    clocks.deviceNow = 888;
    screen->UpdateLastRandomItemAdTime();
    // The update only sends the query; the fields are written when the answer is handled, which
    // takes a frame.
    engine.RunFrames(1);
    // The clocks carry different numbers so that a swap would show: the server's 777 goes to the
    // first field and the device's 888 to the Local one.
    EXPECT_EQ(gm->lastTimeWhenRandomItemAdWasShown, 777u);
    EXPECT_EQ(gm->lastTimeWhenRandomItemAdWasShownLocal, 888u);
    EXPECT_EQ(engine.prefs().GetString("LastRandomItemAdWatchedLocal"), "888");

    clocks.server = FakeCraftClocks::Server::Fails;
    // The device clock moves on to 999 but must leave no trace. The two times are recorded as a
    // pair, so when the server fails the earlier 777 and 888 both stay.
    clocks.deviceNow = 999;
    screen->UpdateLastRandomItemAdTime();
    engine.RunFrames(1);
    EXPECT_EQ(gm->lastTimeWhenRandomItemAdWasShown, 777u);
    EXPECT_EQ(gm->lastTimeWhenRandomItemAdWasShownLocal, 888u);
}

// The player taps the reward cell and leaves before the server answers: the answer still records the
// ad, so the next visit finds the cool-down running.
TEST_F(CraftScreen, TheAdTimeIsRecordedWhenTheServerAnswersAfterTheScreenWasLeft) {
    OpenWeapons({1});
    RecordAdAt(10, 20);
    clocks.server = FakeCraftClocks::Server::Silent;
    clocks.deviceNow = 888;
    // Opening the screen may have sent queries of its own, so the test counts from here instead of
    // expecting exactly one.
    const size_t before = clocks.queries.size();
    screen->UpdateLastRandomItemAdTime();
    ASSERT_EQ(clocks.queries.size(), before + 1);
    // The pointer is shared and taken before leaving, so the test can still answer this query
    // after the screen has gone.
    const std::shared_ptr<craft_test::FakeTimeAnswer> answer = clocks.queries.back();
    ASSERT_TRUE(engine.CallOperation("ScreenCraft.Quit"));
    engine.RunFor(1);
    ASSERT_EQ(engine.ActiveScene(), "Map");
    // This is the opposite of the offer's query, which Quit cancels. Recording a watched ad must
    // outlast the screen, or leaving quickly would skip the cool-down.
    EXPECT_FALSE(answer->cancelled);

    // By now the map is the active scene, so the answer has to be handled without the screen. The
    // results are read from the game manager and the saved keys for the same reason.
    answer->Answer(777);
    engine.RunFrames(1);
    EXPECT_EQ(gm->lastTimeWhenRandomItemAdWasShown, 777u);
    EXPECT_EQ(gm->lastTimeWhenRandomItemAdWasShownLocal, 888u);
    EXPECT_EQ(engine.prefs().GetString("LastRandomItemAdWatched"), "777");
}

// ---------------------------------------------------------------- equipping

TEST_F(CraftScreen, MergingTwoThreesEquipsTheFourJumpsAndShowsItsSpell) {
    // The weapon in hand already equals the best one on the board, so opening has nothing to raise
    // and the change to 4 below comes from the merge alone.
    gm->weapon_id = 3;
    OpenWeapons({3, 3});
    DinoCraft* dino = screen->dino.get();
    SkillsCraft* skills = screen->skills.get();
    EXPECT_EQ(SpriteName(skills->skill_3), "Icon_Spell/Spell_none");
    engine.RunFor(1);  // any jump of the opening is over
    ASSERT_EQ(dino->state, DinoCraftState::Wait);

    // Dropping slot 1 on slot 0 turns two 3s into a 4. That is above the equipped 3, so the one
    // drag has to reach the game manager, the dino and the spell icons together.
    Drag(SlotPx(1), SlotPx(0));
    EXPECT_EQ(gm->weapon_id, 4);
    EXPECT_EQ(dino->state, DinoCraftState::Jump);
    EXPECT_EQ(dino->animator->CurrentState(), "DinoJump_1");
    // Picture numbers run one ahead of the ids: id 4 shows Gun_5.
    EXPECT_EQ(dino->weapon->sprite->name(), "Guns/Gun_5");
    EXPECT_EQ(SpriteName(skills->skill_3), "Icon_Spell/BtnSpellOn0003");
    EXPECT_EQ(SpriteName(skills->skill_4), "Icon_Spell/Spell_none");
    engine.RunFor(1);
    EXPECT_EQ(dino->state, DinoCraftState::Wait) << "the jump clip ends with EndAnimation";
    EXPECT_EQ(dino->animator->CurrentState(), "DinoWait_1");
}

TEST_F(CraftScreen, EquippedIdsOnlyGoUp) {
    // The helmet in use, 9, is better than the best on its board, 6, so it must stay. The armour
    // board's best is 11 and is taken even though it is not in the first slot.
    gm->helmet_id = 9;
    SetBoard(gm->helmetArr, {4, 6});
    SetBoard(gm->armorArr, {2, 11});
    OpenWeapons({0});
    EXPECT_EQ(gm->helmet_id, 9);
    EXPECT_EQ(gm->armor_id, 11);
    EXPECT_EQ(gm->weapon_id, 0);
    // The pictures follow the equipped ids, not the boards: 9 gives number 10 for both the helmet
    // and its jaw, and 11 gives Armor_12.
    EXPECT_EQ(screen->dino->helmet->sprite->name(), "Helmets/Helmet_10");
    EXPECT_EQ(screen->dino->jaw->sprite->name(), "Helmets/Jaw_10");
    EXPECT_EQ(screen->dino->armor->sprite->name(), "Armor/Armor_12");
}

TEST_F(CraftScreen, TheSpellIconsFollowTheWeapon) {
    struct Case {
        int id;
        const char* third;
        const char* fourth;
    };
    // Below 4 there is no extra spell, from 4 to 7 there is one, and from 8 on there are two. The
    // rows fit a cycle of four by id: 5 % 4 and 13 % 4 are both 1 and both give BtnSpellOn0005,
    // and the fourth icon is then the next number, 0006.
    const Case cases[] = {{0, "Spell_none", "Spell_none"},          {3, "Spell_none", "Spell_none"},
                          {4, "BtnSpellOn0003", "Spell_none"},      {5, "BtnSpellOn0005", "Spell_none"},
                          {6, "BtnSpellOn0007", "Spell_none"},      {7, "BtnSpellOn0009", "Spell_none"},
                          {8, "BtnSpellOn0003", "BtnSpellOn0004"},  {13, "BtnSpellOn0005", "BtnSpellOn0006"},
                          {18, "BtnSpellOn0007", "BtnSpellOn0008"}, {19, "BtnSpellOn0009", "BtnSpellOn0010"}};
    OpenWeapons({0});
    for (const Case& c : cases) {
        // Init is called directly, so each id is tried without a merge. The icons are reused from
        // row to row, which means a row must also clear what the one before it set.
        screen->skills->Init(c.id);
        EXPECT_EQ(SpriteName(screen->skills->skill_3), std::string("Icon_Spell/") + c.third) << c.id;
        EXPECT_EQ(SpriteName(screen->skills->skill_4), std::string("Icon_Spell/") + c.fourth) << c.id;
    }
}

// ---------------------------------------------------------------- tabs and marks

TEST_F(CraftScreen, TheOpenTabIsKeptWhenTheScreenIsOpenedAgain) {
    Open();
    // `selectType` is a static member, so it belongs to no single screen and its value lasts after
    // one is destroyed. That is what carries the tab over to the next visit.
    EXPECT_EQ(ScreenCraft::selectType, "helmet") << "the first visit opens the helmets";
    EXPECT_EQ(SpriteName(screen->btnSprite_1), "UI/BtnHelmet_on");
    MarkSounds();
    ASSERT_TRUE(engine.CallOperation("ScreenCraft.Open_Armor", {{"true"}}));
    // Switching tabs plays sound 12 exactly once, and the list also shows that no other numbered
    // sound came with it.
    EXPECT_EQ(SoundsSinceMark(), (std::vector<int>{12}));
    EXPECT_EQ(SpriteName(screen->btnSprite_1), "UI/BtnHelmet_off");
    EXPECT_EQ(SpriteName(screen->btnSprite_2), "UI/BtnArmor_on");
    EXPECT_EQ(SpriteName(screen->btnSprite_3), "UI/BtnWeapon_off");
    ASSERT_TRUE(engine.CallOperation("ScreenCraft.Quit"));
    engine.RunFor(1);
    ASSERT_EQ(engine.ActiveScene(), "Map");

    // This builds a new screen, so the open armour field cannot be left over from the old objects.
    // The two other fields must be hidden as well as the chosen one shown.
    Open();
    EXPECT_EQ(ScreenCraft::selectType, "armor");
    EXPECT_TRUE(screen->armor_field->activeSelf());
    EXPECT_FALSE(screen->helmet_field->activeSelf());
    EXPECT_FALSE(screen->weapon_field->activeSelf());
    EXPECT_EQ(screen->VisiblePanel(), screen->Panel("armor"));
}

TEST_F(CraftScreen, ATabIsMarkedWhileItsBoardHoldsAPair) {
    // The two 1s are not neighbours: a pair counts wherever its halves lie. Armour holds three
    // different items and gets no mark.
    SetBoard(gm->helmetArr, {1, 2, 1});
    SetBoard(gm->armorArr, {1, 2, 3});
    OpenWeapons({4, 4});
    EXPECT_TRUE(screen->helmet_indic->activeSelf());
    EXPECT_FALSE(screen->armor_indic->activeSelf());
    EXPECT_TRUE(screen->weapon_indic->activeSelf());
    // The merge leaves a single 5 on the board, so no pair remains and the mark has to go out
    // without the screen being reopened.
    Drag(SlotPx(1), SlotPx(0));
    EXPECT_FALSE(screen->weapon_indic->activeSelf());
}

TEST_F(CraftScreen, QuitSavesAndGoesBackToTheMapOnce) {
    OpenWeapons({4, 4});
    Drag(SlotPx(1), SlotPx(0));
    MarkSounds();
    ASSERT_TRUE(engine.CallOperation("ScreenCraft.Quit"));
    // The second call still finds its target and returns true, but it must do nothing: sound 25 is
    // heard once for the two calls.
    EXPECT_TRUE(engine.CallOperation("ScreenCraft.Quit"));
    EXPECT_EQ(SoundsSinceMark(), (std::vector<int>{25}));
    // Each slot is saved under the array's name followed by its index. The merge left a 5 in slot
    // 0, and the emptied slot 1 is stored as -1.
    EXPECT_EQ(engine.prefs().GetInt("weaponArr0"), 5);
    EXPECT_EQ(engine.prefs().GetInt("weaponArr1"), -1);
    EXPECT_EQ(gm->sceenName, "Map");
    engine.RunFor(1);
    EXPECT_EQ(engine.ActiveScene(), "Map");
}

// The run ends on the screen (the window closed, a stop signal): the merge is saved as Quit saves it;
// after Quit, nothing is saved a second time.
TEST_F(CraftScreen, TheEndOfTheRunSavesTheBoardAsQuitDoes) {
    OpenWeapons({4, 4});
    Drag(SlotPx(1), SlotPx(0));
    // The merge by itself does not write the board. Without this check the 5 expected after the
    // quit signal could have been saved earlier and would prove nothing.
    ASSERT_NE(engine.prefs().GetInt("weaponArr0"), 5);
    engine.SendApplicationQuit();
    EXPECT_EQ(engine.prefs().GetInt("weaponArr0"), 5);
    EXPECT_EQ(engine.prefs().GetInt("weaponArr1"), -1);

    ASSERT_TRUE(engine.CallOperation("ScreenCraft.Quit"));
    // The scrap is changed after Quit has saved, as a probe: if the quit signal saved again, 321
    // would turn up in the key.
    gm->scrap = 321;
    engine.SendApplicationQuit();
    EXPECT_NE(engine.prefs().GetInt("scrap"), 321);
}

// ---------------------------------------------------------------- the dialog

TEST_F(CraftScreen, TheDialogDescribesTheItemInTheGamesLanguage) {
    struct Case {
        const char* language;
        const char* type;
        int id;
        const char* name;
        const char* description;
        const char* skills;              // nullptr: hidden
        std::vector<const char*> icons;  // shown skill icons, in order
    };
    // The weapon rows cover the three stages of the spells: 2 has only its basic icon, 5 adds one
    // and 10 adds two. Helmets show one icon, and armour hides both the icons and their heading.
    const Case cases[] = {
        {"EN", "helmet", 5, "Helmet", "Bite damage: 35", "skills:", {"BtnSpellOn0001"}},
        {"RU", "helmet", 0, "Шлем", "Урон от укуса: 10", "умения:", {"BtnSpellOn0001"}},
        {"EN", "armor", 19, "Armor", "HP: 4500", nullptr, {}},
        {"RU", "armor", 3, "Броня", "Жизнь 350", nullptr, {}},
        {"EN", "weapon", 2, "Weapon", "DPM: 200", "skills:", {"BtnSpellOn0002"}},
        {"EN", "weapon", 5, "Weapon", "DPM: 450", "skills:", {"BtnSpellOn0002", "BtnSpellOn0005"}},
        {"RU",
         "weapon",
         10,
         "Оружие",
         "Урон от пушки: 1250 в мин",
         "умения:",
         {"BtnSpellOn0002", "BtnSpellOn0007", "BtnSpellOn0008"}},
    };
    Open();
    // One dialog serves all the rows, so anything a row fails to hide or rewrite would show up in
    // the next. The armour rows depend on this, coming right after rows with skills.
    NewItemCraftDialog* dialog = screen->craftDialog.get();
    for (const Case& c : cases) {
        gm->language = c.language;
        screen->OpenCraftDialog(c.type, c.id, false);
        EXPECT_EQ(gm->localstate, CraftState::Dialog);
        EXPECT_TRUE(dialog->gameObject().activeSelf());
        EXPECT_EQ(dialog->nameTxt->text, c.name);
        EXPECT_EQ(dialog->descriptionTxt->text, c.description);
        EXPECT_EQ(dialog->skillsTxt->gameObject().activeSelf(), c.skills != nullptr) << c.type;
        // A hidden heading may keep its old text, so the wording is compared only where the
        // heading is shown.
        if (c.skills) {
            EXPECT_EQ(dialog->skillsTxt->text, c.skills);
        }
        EXPECT_EQ(dialog->icon->sprite->name(), craft::ItemPicture(c.type, c.id));
        std::vector<std::string> shown;
        // The first 11 characters are the folder "Icon_Spell/", cut off to match the table. A
        // visible icon without a sprite gives an empty name, and substr then throws, so that case
        // cannot pass unnoticed.
        for (auto* icon : {&dialog->skill_1, &dialog->skill_2, &dialog->skill_3})
            if ((*icon)->gameObject().activeSelf()) shown.push_back(SpriteName(*icon).substr(11));
        EXPECT_EQ(shown, std::vector<std::string>(c.icons.begin(), c.icons.end())) << c.type << " " << c.id;
        EXPECT_FALSE(dialog->newTxt->gameObject().activeSelf());
        // Closing puts the state back to Normal, so the Dialog state expected in the next row has
        // to be set anew by opening.
        dialog->Close();
        EXPECT_EQ(gm->localstate, CraftState::Normal);
    }
}

TEST_F(CraftScreen, TheRarityLineAndTheNewItemBanner) {
    Open();
    NewItemCraftDialog* dialog = screen->craftDialog.get();
    for (int id = 0; id < 20; ++id) {
        dialog->Init("weapon", id, false);
        // The colours change every four ids: 3 / 4 = 0 is the first colour and 4 / 4 = 1 the
        // second. Ids 16 to 19 use the fifth, at index 4.
        EXPECT_EQ(dialog->line->color, dialog->clorArr[static_cast<size_t>(id < 16 ? id / 4 : 4)]) << id;
    }
    for (const auto& [language, text] : {std::pair{"EN", "New Item!"}, std::pair{"RU", "Новый предмет!"}}) {
        gm->language = language;
        dialog->Init("armor", 1, true);
        EXPECT_TRUE(dialog->newTxt->gameObject().activeSelf());
        EXPECT_EQ(dialog->newTxt->text, text);
    }
    gm->language = "DE";  // another language leaves the texts as they were
    dialog->Init("helmet", 1, false);
    // The helmet was asked for, yet the name is still that of the armour shown last in Russian.
    // The result depends on the loop above ending with "RU".
    EXPECT_EQ(dialog->nameTxt->text, "Броня");
}

TEST_F(CraftScreen, TheDialogClosesWithItsButtonAndCoversTheBoard) {
    OpenWeapons({5, 5});
    Tap(SlotPx(0));
    ASSERT_EQ(gm->localstate, CraftState::Dialog);
    // With the dialog open, a point over slot 1 counts as interface, which keeps a touch there
    // from reaching the items underneath.
    EXPECT_TRUE(engine.Sys<engine::UISystem>().IsPointerOverUI(SlotPx(1)));
    MarkSounds();
    ASSERT_TRUE(engine.CallOperation("NewItemCraftDialog.Close"));
    EXPECT_EQ(SoundsSinceMark(), (std::vector<int>{25}));
    EXPECT_EQ(gm->localstate, CraftState::Normal);
    EXPECT_FALSE(screen->craftDialog->gameObject().activeSelf());
    // The same two slots that were covered can be merged once the dialog is closed: two 5s become
    // a 6, so the board takes input again.
    Drag(SlotPx(1), SlotPx(0));
    EXPECT_EQ(gm->weaponArr[0], 6);
}

}  // namespace
