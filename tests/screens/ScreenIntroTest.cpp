// The intro: four pictures at 2, 4, 6 and 8 s, "Continue" at 9 s, one press to the map, never
// leaving by itself.
#include <gtest/gtest.h>

#include "HubFixture.hpp"
#include "engine/TextCodec.hpp"
#include "engine/Tween.hpp"
#include "screens/ScreenIntro.hpp"

namespace {

using hub_test::HubTest;

constexpr int kFps = 60;

class ScreenIntroTest : public HubTest {
protected:
    // Opens the intro; its first frame (Start) has run, so its clock starts at that frame.
    ScreenIntro* OpenIntro() {
        Open("Intro");
        intro = Find<ScreenIntro>();
        EXPECT_NE(intro, nullptr);
        return intro;
    }
    float ScaleOf(int n) const {
        const engine::Ref<engine::GameObject>* imgs[] = {&intro->img_1, &intro->img_2, &intro->img_3,
                                                         &intro->img_4};
        return (*imgs[n - 1])->transform.localScale.x;
    }
    // Frames since the intro's first frame.
    void RunTo(double seconds) {
        const int target = static_cast<int>(seconds * kFps + 0.5);
        engine.RunFrames(target - framesRun);
        framesRun = target;
    }

    ScreenIntro* intro = nullptr;
    int framesRun = 0;
};

TEST_F(ScreenIntroTest, PicturesPopInTwoSecondsApartAndTheButtonTurnsToContinueAtNine) {
    OpenIntro();
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(ScaleOf(n), 0.f) << n;
    EXPECT_EQ(intro->txt_skip->text, "Skip");
    for (int n = 1; n <= 4; ++n) {
        const double start = 2.0 * n;  // seconds after the first frame
        RunTo(start - 1.0 / kFps);
        EXPECT_EQ(ScaleOf(n), 0.f) << "picture " << n << " before its time";
        RunTo(start + 0.25);
        // Out-quart: most of the growth is done half-way through.
        EXPECT_NEAR(ScaleOf(n), engine::Ease(engine::EaseType::OutQuart, 0.5f), 0.05f) << "picture " << n;
        RunTo(start + 0.5 + 1.0 / kFps);
        EXPECT_EQ(ScaleOf(n), 1.f) << "picture " << n << " complete";
        if (n < 4) {
            EXPECT_EQ(ScaleOf(n + 1), 0.f) << "picture " << n + 1 << " still waits";
        }
    }
    RunTo(9.0 - 1.0 / kFps);
    EXPECT_EQ(intro->txt_skip->text, "Skip");
    RunTo(9.0);
    EXPECT_EQ(intro->txt_skip->text, "Continue");
    // It never leaves by itself.
    RunTo(40.0);
    EXPECT_EQ(engine.ActiveScene(), "Intro");
    EXPECT_EQ(intro->txt_skip->text, "Continue");
}

TEST_F(ScreenIntroTest, AnEarlyPressGoesToTheMapWithNoFurtherPictureAndASecondPressIsIgnored) {
    OpenIntro();
    RunTo(1.0);
    intro->Skip();
    intro->Skip();
    EXPECT_EQ(gm->sceenName, "Map");
    EXPECT_TRUE(gm->isMusicChenged);
    EXPECT_EQ(Sounds(12), 1);
    EXPECT_FALSE(intro->IsRoutineRunning("Algoritm"));
    RunTo(1.08);  // the last frame of the fade to black
    ASSERT_EQ(engine.ActiveScene(), "Intro");
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(ScaleOf(n), 0.f) << n;
    engine.RunFor(0.5);
    EXPECT_EQ(engine.ActiveScene(), "Map");
}

TEST_F(ScreenIntroTest, TheButtonReadsInTheGamesLanguage) {
    struct Case {
        const char* language;
        const char *skip, *next;          // as stored
        const char *skipRead, *nextRead;  // as the player reads them
    };
    const Case cases[] = {
        {"EN", "Skip", "Continue", "Skip", "Continue"},
        {"RU", "Ïğîïóñòèòü", "Äàëüøå", "Пропустить", "Дальше"},
        {"FR", "Skip", "Skip", "Skip", "Skip"},  // any other language keeps the label as built
    };
    for (const Case& c : cases) {
        gm->language = c.language;
        framesRun = 0;
        OpenIntro();
        EXPECT_EQ(intro->txt_skip->text, c.skip) << c.language;
        EXPECT_EQ(engine::DecodeGameText(intro->txt_skip->text), c.skipRead) << c.language;
        RunTo(9.0);
        EXPECT_EQ(intro->txt_skip->text, c.next) << c.language;
        EXPECT_EQ(engine::DecodeGameText(intro->txt_skip->text), c.nextRead) << c.language;
    }
}

}  // namespace
