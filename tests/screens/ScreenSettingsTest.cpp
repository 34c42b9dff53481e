// The settings panel: volume steps in single precision, sliders that apply at once and save on
// close, the language switch, and the reset dialog that wipes once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelFixture.hpp"
#include "engine/TextCodec.hpp"

namespace {

using panel_test::PanelTest;
using ScreenSettingsTest = PanelTest;

// Describes one volume through member pointers and plain functions, so the step tests run the same
// code on music and sound and differ only in the row they take.
struct Volume {
    const char* name;
    float GameManager::*field;
    void (*plus)(ScreenSettings&);
    void (*minus)(ScreenSettings&);
    engine::Ref<engine::Slider> ScreenSettings::*slider;
};
// The lambdas capture nothing, which is what lets them be stored as plain function pointers.
const Volume kVolumes[] = {
    {"music", &GameManager::musVolume, [](ScreenSettings& s) { s.Plus_Mus(); },
     [](ScreenSettings& s) { s.Min_Mus(); }, &ScreenSettings::musSlider},
    {"sound", &GameManager::soundVolume, [](ScreenSettings& s) { s.Plus_Sound(); },
     [](ScreenSettings& s) { s.Min_Sound(); }, &ScreenSettings::soundSlider},
};

TEST_F(ScreenSettingsTest, OpeningShowsTheVolumesInFrontOfTheOtherPanels) {
    gm->musVolume = 0.7f;
    gm->soundVolume = 0.2f;
    // The credits panel is opened first so that the settings have another panel to come in front
    // of. The last child of the canvas is the one in front, which is what the index below checks.
    credits->Init();
    settings->Init();
    EXPECT_TRUE(Shown(settings->panel));
    const engine::GameObject* canvas = settings->panel->transform.parent();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->transform.GetChild(canvas->transform.childCount() - 1), settings->panel.get());
    EXPECT_FLOAT_EQ(settings->musSlider->value(), 0.7f);
    EXPECT_FLOAT_EQ(settings->soundSlider->value(), 0.2f);
    EXPECT_FLOAT_EQ(gm->musVolume, 0.7f);  // opening moves no volume
    EXPECT_EQ(Sounds(25), 1);
}

TEST_F(ScreenSettingsTest, SixStepsUpFromTheDefaultReachExactlyOneAndStayThere) {
    for (const Volume& v : kVolumes) {
        SCOPED_TRACE(v.name);
        // Six steps of 0.1 from 0.4 should give 1, but single precision can land just beside it.
        // The comparison is exact, so the result must be 1 itself, and a seventh press may not go
        // past it.
        gm->*v.field = 0.4f;
        settings->Init();
        MarkSounds();
        for (int i = 0; i < 6; ++i) v.plus(*settings);
        EXPECT_EQ(gm->*v.field, 1.0f);
        v.plus(*settings);
        EXPECT_EQ(gm->*v.field, 1.0f);
        EXPECT_EQ((settings->*v.slider)->value(), 1.0f);
        EXPECT_EQ(Sounds(25), 7);  // every press clicks, even the one that changes nothing
    }
}

TEST_F(ScreenSettingsTest, FourStepsDownLeaveATinyVolumeAndTheFifthReachesZero) {
    for (const Volume& v : kVolumes) {
        SCOPED_TRACE(v.name);
        // Neither 0.4 nor 0.1 is exact in single precision, so four steps down leave about
        // 0.0000000149 and not 0. The volume is therefore still above zero and a fifth press has
        // work to do: it would go to about -0.1 and must stop at 0.
        gm->*v.field = 0.4f;
        settings->Init();
        for (int i = 0; i < 4; ++i) v.minus(*settings);
        EXPECT_GT(gm->*v.field, 0.f);
        EXPECT_NEAR(gm->*v.field, 1.49e-8f, 0.01e-8f);  // single precision leaves this much
        v.minus(*settings);
        EXPECT_EQ(gm->*v.field, 0.f);
        v.minus(*settings);
        EXPECT_EQ(gm->*v.field, 0.f);
        EXPECT_EQ((settings->*v.slider)->value(), 0.f);
    }
}

TEST_F(ScreenSettingsTest, StepsAndSlidersApplyAtOnceButAreSavedOnlyOnClose) {
    settings->Init();
    // The saved keys are wiped after opening, so finding "musVolume" absent further down shows
    // that neither the step nor the sliders saved anything.
    engine.prefs().DeleteAll();
    settings->Plus_Sound();
    // One step takes the default 0.4 to 0.5, and the sound channels have to follow at once, not
    // just the stored number.
    EXPECT_FLOAT_EQ(sound->channel_1->volume, 0.5f);
    EXPECT_FLOAT_EQ(sound->super_channel->volume, 0.5f);
    settings->musSlider->SetValue(0.25f);  // as a drag does
    EXPECT_FLOAT_EQ(gm->musVolume, 0.25f);
    EXPECT_FLOAT_EQ(sound->musicSource->volume, 0.25f);
    settings->soundSlider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(gm->soundVolume, 0.75f);
    EXPECT_FLOAT_EQ(sound->channel_3->volume, 0.75f);
    // This has to come before Close, which is the point where both volumes are written.
    EXPECT_FALSE(engine.prefs().HasKey("musVolume"));

    MarkSounds();
    settings->Close();
    EXPECT_FALSE(Shown(settings->panel));
    // The fallback of -1 lies outside the range of a volume, so a missing key cannot pass for a
    // saved one.
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat("musVolume", -1), 0.25f);
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat("soundVolume", -1), 0.75f);
    EXPECT_EQ(Sounds(12), 1);
}

TEST_F(ScreenSettingsTest, ALanguageReloadsTheMapWithAHalfSecondFadeOnce) {
    struct Case {
        void (*op)(ScreenSettings&);
        const char* language;
    };
    for (const Case& c :
         {Case{[](ScreenSettings& s) { s.Ru(); }, "RU"}, Case{[](ScreenSettings& s) { s.En(); }, "EN"}}) {
        SCOPED_TRACE(c.language);
        // Each row starts from the other language, so the value checked after the press must have
        // been set by it.
        gm->language = std::string(c.language) == "RU" ? "EN" : "RU";
        engine.LoadSceneNow("Map");
        engine::GameObject* canvas = engine::UI::CreateCanvas(engine, "Canvas");
        // The switch ends by reloading the map, which destroys the panel in it. Every row
        // therefore builds its own, and `settings` must point to the new one before it is used.
        settings = content::BuildSettingsPanel(canvas);
        settings->Init();
        MarkSounds();
        c.op(*settings);
        EXPECT_EQ(gm->language, c.language);
        EXPECT_EQ(gm->sceenName, "Map");
        EXPECT_TRUE(gm->isMusicChenged);
        EXPECT_EQ(Sounds(25), 1);
        // The flag is cleared by hand after the first press, so that it would show a second switch
        // being started.
        gm->isMusicChenged = false;
        // In the "EN" row this press asks for the other language, so the language staying "EN"
        // shows it was ignored. In the "RU" row only the flag can tell.
        settings->Ru();  // the switch is under way: another press starts nothing
        EXPECT_FALSE(gm->isMusicChenged);
        EXPECT_EQ(gm->language, c.language);
        // The fade lasts 0.5 s, so the checks sit on both sides of it: at 0.45 s the panel still
        // exists, and at 0.55 s the reload has removed it.
        engine.RunFor(0.45);
        EXPECT_TRUE(engine.FindObjectOfType<ScreenSettings>());  // still the old map
        engine.RunFor(0.1);
        EXPECT_FALSE(engine.FindObjectOfType<ScreenSettings>());  // the map again (here an empty one)
        engine.RunFor(1);
    }
}

TEST_F(ScreenSettingsTest, TheLabelsAreTheGamesTextsInEachLanguage) {
    struct Case {
        const char* language;
        const char *name, *music, *sound, *reset;
    };
    const Case cases[] = {
        {"EN", "Settings", "Music", "Sound", "Reset\ndata"},
        {"RU", "Настройки", "Музыка", "Звук", "Сброс\nпрогресса"},
        {"DE", "Настройки", "Музыка", "Звук", "Сброс\nпрогресса"},  // another language keeps them
    };
    // Translate is called directly on the same labels in each row. "DE" follows "RU" and so finds
    // Russian texts to keep; with the rows in another order it would keep other ones.
    for (const Case& c : cases) {
        gm->language = c.language;
        settings->Translate();
        EXPECT_EQ(settings->NameTxt->text, c.name) << c.language;
        EXPECT_EQ(settings->musTxt->text, c.music) << c.language;
        EXPECT_EQ(settings->soundTxt->text, c.sound) << c.language;
        EXPECT_EQ(settings->ResetTxt->text, c.reset) << c.language;
    }
}

// ------------------------------------------------------------------ the reset dialog

TEST_F(ScreenSettingsTest, TheFullscreenSwitchFollowsTheWindowAndTurnsIt) {
    std::vector<bool> asked;
    engine.setFullscreen = [&](bool on) {  // the window backend's switch
        asked.push_back(on);
        engine.platform().fullscreen = on;
    };
    settings->Init();
    ASSERT_TRUE(settings->fullscreenOn && settings->fullscreenOff);  // the desktop has the switch
    EXPECT_FALSE(Shown(settings->fullscreenOn));
    EXPECT_TRUE(Shown(settings->fullscreenOff));
    MarkSounds();
    settings->Fullscreen();
    EXPECT_EQ(asked, std::vector<bool>{true});
    EXPECT_TRUE(Shown(settings->fullscreenOn));
    EXPECT_FALSE(Shown(settings->fullscreenOff));
    EXPECT_EQ(Sounds(25), 1);
    // The window is changed behind the panel's back, so the icons can be right again only after
    // the panel has looked at the flag in the next frame.
    engine.platform().fullscreen = false;  // F11, or the browser's own Escape
    engine.RunFrames(1);
    EXPECT_TRUE(Shown(settings->fullscreenOff));
    settings->Fullscreen();
    // The second press asks for fullscreen again, not for a window. The request is worked out from
    // the window's present state; a switch that merely flipped its own last value would have asked
    // for false here.
    EXPECT_EQ(asked, (std::vector<bool>{true, true}));
    // `engine` belongs to the fixture and outlives the local list the lambda refers to, so the
    // function is removed before the list goes.
    engine.setFullscreen = nullptr;
}

TEST_F(ScreenSettingsTest, TheResetButtonSwapsThePanelForTheDialog) {
    settings->Init();
    // The block is set by hand as if a press had already been used up, so that opening the dialog
    // has something to clear.
    reset->isBlock = true;
    MarkSounds();
    settings->Open_Reset_Data();
    EXPECT_FALSE(Shown(settings->panel));
    EXPECT_TRUE(Shown(settings->screenReset));
    EXPECT_FALSE(reset->isBlock);  // ready for one press
    EXPECT_EQ(Sounds(25), 1);
}

TEST_F(ScreenSettingsTest, YesTwiceWipesOnceKeepingTheLanguageAndReloadsTheLoader) {
    // Every value set here differs from what a new game holds, so each later check can tell a
    // wiped value from one that was kept.
    gm->language = "RU";
    gm->curStage = 9;
    gm->scrap = 5000;
    gm->musVolume = 0.9f;
    gm->soundVolume = 0.1f;
    gm->isSecret = true;
    settings->Open_Reset_Data();
    MarkSounds();
    reset->Touch_Yes();
    gm->curStage = 3;  // were a second press to wipe again, this would go
    reset->Touch_Yes();
    EXPECT_EQ(gm->curStage, 3);
    EXPECT_EQ(Sounds(12), 1);
    EXPECT_EQ(gm->scrap, 0);
    EXPECT_EQ(gm->language, "RU");
    // Both volumes return to the default of 0.4, one from above and one from below. The language
    // is the only setting here that the wipe carries over.
    EXPECT_FLOAT_EQ(gm->musVolume, 0.4f);
    EXPECT_FLOAT_EQ(gm->soundVolume, 0.4f);
    EXPECT_TRUE(gm->isSecret);                            // the developer flags last the run
    // The saved stage is 0 although the one in memory is 3 by now: the save belongs to the first
    // press, and the second wrote nothing.
    EXPECT_EQ(engine.prefs().GetInt("curStage", -1), 0);  // saved as wiped
    EXPECT_EQ(engine.prefs().GetInt("gdpr_accept_qx", 0), 1);
    engine.RunFrames(1);  // at once, no fade
    EXPECT_EQ(engine.ActiveScene(), "Loader");
}

TEST_F(ScreenSettingsTest, NoAndCloseHideTheDialogAndIgnoreFurtherPressesUntilItOpensAgain) {
    using Press = void (*)(ScreenReset&);
    for (Press press :
         {Press{[](ScreenReset& r) { r.Touch_No(); }}, Press{[](ScreenReset& r) { r.Close(); }}}) {
        // Opening the dialog lifts the block left by the previous row, so each way of dismissing
        // it starts out ready for one press.
        settings->Open_Reset_Data();
        MarkSounds();
        press(*reset);
        EXPECT_FALSE(Shown(settings->screenReset));
        EXPECT_FALSE(Shown(settings->panel));  // the settings stay closed
        reset->gameObject().SetActive(true);   // even were it still there,
        reset->Touch_Yes();                    // a later press is ignored
        // An accepted Yes would ask for the Loader scene, so no pending load means that the press
        // went nowhere. The single sound 12 below belongs to the press that closed the dialog.
        EXPECT_FALSE(engine.SceneLoadPending());
        EXPECT_EQ(Sounds(12), 1);
        // The dialog was shown again only for the ignored press and is hidden here, so the next
        // row begins with it closed.
        reset->gameObject().SetActive(false);
    }
}

TEST_F(ScreenSettingsTest, TheDialogSpeaksTheGamesLanguage) {
    struct Case {
        const char* language;
        const char *attention, *text, *yes, *no;
    };
    const Case cases[] = {
        {"EN", "Attention!", "It will erase your\n current progtess.\n Reset?", "Yes", "No"},
        {"RU", "Внимание!", "Это сотрет\n текущий прогресс.\n Удалить?", "Да", "Нет"},
    };
    for (const Case& c : cases) {
        gm->language = c.language;
        // The texts are set each time the dialog opens, so a language changed in between is picked
        // up without building the dialog again.
        settings->Open_Reset_Data();
        EXPECT_EQ(reset->attantionTxt->text, c.attention);
        EXPECT_EQ(reset->textTxt->text, c.text);
        EXPECT_EQ(reset->yesTxt->text, c.yes);
        EXPECT_EQ(reset->noTxt->text, c.no);
    }
}

}  // namespace
