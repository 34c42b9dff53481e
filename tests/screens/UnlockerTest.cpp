// The unlock minigame: windows and speeds by stage, the arrow's run between the bar's ends, hits and
// misses, and three hits opening the box.
#include <gtest/gtest.h>

#include <cmath>

#include "HubFixture.hpp"
#include "screens/CanvasWorld.hpp"
#include "screens/Key.hpp"
#include "screens/ScreenBoxes.hpp"
#include "screens/Unlocker.hpp"

namespace {

using hub_test::HubTest;

float LocalX(const engine::Ref<engine::GameObject>& go) {
    return go->transform.localPosition.x;
}

class UnlockerTest : public HubTest {
protected:
    Unlocker* OpenBoxes(int stage) {
        gm->curStage = stage;
        gm->box = 1;
        Open("Boxes");
        unlocker = Find<Unlocker>();
        EXPECT_NE(unlocker, nullptr);
        return unlocker;
    }
    Key& KeyAt(int n) const {
        const engine::Ref<Key>* keys[] = {&unlocker->key_1, &unlocker->key_2, &unlocker->key_3};
        return *keys[n - 1]->get();
    }
    // Puts the arrow of key n at local x and stops it there at once.
    void StopAt(int n, float x) {
        Key& k = KeyAt(n);
        k.arrow->transform.localPosition.x = x;
        k.Stop();
    }
    static float Middle(const Key& k) { return (LocalX(k.p3) + LocalX(k.p4)) / 2; }

    Unlocker* unlocker = nullptr;
};

TEST_F(UnlockerTest, TheStageSetsEachKeysWindowAndSpeed) {
    struct Case {
        int stage;
        int parts[3];
        float speeds[3];  // world units per fixed step
    };
    const Case cases[] = {
        {0, {5, 5, 5}, {0.05f, 0.05f, 0.05f}},  {3, {5, 5, 5}, {0.05f, 0.05f, 0.05f}},
        {4, {5, 5, 5}, {0.05f, 0.05f, 0.05f}},  {5, {5, 6, 7}, {0.07f, 0.06f, 0.07f}},
        {9, {5, 6, 7}, {0.07f, 0.06f, 0.07f}},  {10, {7, 7, 7}, {0.08f, 0.06f, 0.07f}},
        {14, {7, 7, 7}, {0.08f, 0.06f, 0.07f}}, {15, {9, 8, 9}, {0.09f, 0.06f, 0.08f}},
        {20, {9, 8, 9}, {0.09f, 0.06f, 0.08f}}, {21, {5, 5, 5}, {0.05f, 0.05f, 0.05f}},
        {-1, {5, 5, 5}, {0.05f, 0.05f, 0.05f}},
    };
    for (const Case& c : cases) {
        OpenBoxes(c.stage);
        EXPECT_EQ(unlocker->n, 0);
        for (int n = 1; n <= 3; ++n) {
            const Key& k = KeyAt(n);
            const float l1 = LocalX(k.p1), l2 = LocalX(k.p2);
            ASSERT_FLOAT_EQ(l2 - l1, Key::kReferenceBarWidth);
            const float w = Key::kReferenceBarWidth / static_cast<float>(c.parts[n - 1]);
            EXPECT_FLOAT_EQ(k.line->sizeDelta.x, w) << "stage " << c.stage << " key " << n;
            EXPECT_FLOAT_EQ(k.line->sizeDelta.y, Key::kWindowHeight);
            EXPECT_FLOAT_EQ(LocalX(k.p3), k.line->transform().localPosition.x);
            EXPECT_FLOAT_EQ(LocalX(k.p4) - LocalX(k.p3), w);
            // The window lies inside the bar, at least half its width from either end.
            EXPECT_GE(LocalX(k.p3), l1 + 0.5f * w - 1e-3f) << "stage " << c.stage << " key " << n;
            EXPECT_LE(LocalX(k.p4), l2 - 0.5f * w + 1e-3f) << "stage " << c.stage << " key " << n;
            EXPECT_FLOAT_EQ(k.speed, c.speeds[n - 1]) << "stage " << c.stage << " key " << n;
        }
    }
    // Stage 3 in the words of the rule: a window 52 units wide on the 260-unit bar.
    OpenBoxes(3);
    EXPECT_FLOAT_EQ(KeyAt(1).line->sizeDelta.x, 52.f);
}

TEST_F(UnlockerTest, TheArrowRunsLeftFirstAndTurnsAtEachEnd) {
    engine.SetFps(50);  // one fixed step per frame
    OpenBoxes(0);
    Key& k = KeyAt(1);
    const float speed = k.speed;
    const float start = hub::WorldPosition(*k.arrow.get()).x;
    const float left = hub::WorldPosition(*k.p1.get()).x, right = hub::WorldPosition(*k.p2.get()).x;
    engine.RunFrames(10);
    EXPECT_NEAR(hub::WorldPosition(*k.arrow.get()).x, start - 10 * speed, 1e-4f);
    EXPECT_FALSE(k.isRight);
    // To the left end, where it is set exactly and turns.
    const int toLeft = static_cast<int>(std::ceil((start - left) / speed - 1e-4f));
    engine.RunFrames(toLeft - 10);
    EXPECT_FLOAT_EQ(hub::WorldPosition(*k.arrow.get()).x, left);
    EXPECT_TRUE(k.isRight);
    engine.RunFrames(3);
    EXPECT_NEAR(hub::WorldPosition(*k.arrow.get()).x, left + 3 * speed, 1e-4f);
    // Across to the right end.
    const int across = static_cast<int>(std::ceil((right - left) / speed - 1e-4f));
    engine.RunFrames(across - 3);
    EXPECT_FLOAT_EQ(hub::WorldPosition(*k.arrow.get()).x, right);
    EXPECT_FALSE(k.isRight);
    // On screen a 260-unit bar at 0.05 per step takes about two seconds to cross.
    EXPECT_NEAR(across * 0.02, 1.93, 0.05);
    engine.SetFps(60);
}

TEST_F(UnlockerTest, TheWindowsEdgesCountAsInside) {
    struct Case {
        const char* where;
        float offset;  // from p3 (negative) or p4 (positive), local units
        bool fromLeft;
        bool inside;
    };
    const Case cases[] = {
        {"on the left edge", 0, true, true},
        {"on the right edge", 0, false, true},
        {"just before the window", -0.01f, true, false},
        {"just after the window", 0.01f, false, false},
    };
    for (const Case& c : cases) {
        OpenBoxes(0);
        const Key& k = KeyAt(1);
        StopAt(1, (c.fromLeft ? LocalX(k.p3) : LocalX(k.p4)) + c.offset);
        EXPECT_EQ(Sounds(48), c.inside ? 1 : 0) << c.where;
        EXPECT_EQ(Sounds(49), c.inside ? 0 : 1) << c.where;
        EXPECT_EQ(unlocker->n, c.inside ? 1 : 0) << c.where;
    }
}

TEST_F(UnlockerTest, TwoHitsAndAMissStartAllThreeAgain) {
    OpenBoxes(3);
    StopAt(1, Middle(KeyAt(1)));
    StopAt(2, Middle(KeyAt(2)));
    EXPECT_EQ(unlocker->n, 2);
    EXPECT_FALSE(KeyAt(1).moving());
    EXPECT_FALSE(KeyAt(2).moving());
    const float windowX = KeyAt(1).line->transform().localPosition.x;
    StopAt(3, LocalX(KeyAt(3).p4) + 5);
    EXPECT_EQ(unlocker->n, 0);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(KeyAt(n).moving()) << n;
    EXPECT_EQ(KeyAt(1).line->transform().localPosition.x, windowX);  // the windows stay put
    EXPECT_EQ(Sounds(48), 2);
    EXPECT_EQ(Sounds(49), 1);
    // The arrows move on from where they stopped.
    const float stoppedAt = LocalX(KeyAt(1).arrow);
    engine.RunFrames(3);
    EXPECT_NE(LocalX(KeyAt(1).arrow), stoppedAt);
}

TEST_F(UnlockerTest, AStopShowsWhereItStoppedAndAMissShowsWhichKeyMissedPastTheRestart) {
    OpenBoxes(3);
    auto markShown = [&](int n) { return KeyAt(n).mark->gameObject().activeInHierarchy(); };
    const engine::Color barColour = KeyAt(3).bar->color;
    StopAt(1, Middle(KeyAt(1)));
    EXPECT_TRUE(markShown(1));
    EXPECT_EQ(LocalX(&KeyAt(1).mark->gameObject()), Middle(KeyAt(1)));
    const engine::Color hit = KeyAt(1).arrowImage->color;
    EXPECT_GT(hit.g, hit.r);  // green
    const float missAt = LocalX(KeyAt(3).p4) + 5;
    StopAt(3, missAt);
    // All three run again at once; the hit's mark is gone, the miss stays marked on a red bar.
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(KeyAt(n).moving()) << n;
    EXPECT_FALSE(markShown(1));
    EXPECT_EQ(KeyAt(1).arrowImage->color, engine::Color::White());
    EXPECT_TRUE(markShown(3));
    EXPECT_EQ(LocalX(&KeyAt(3).mark->gameObject()), missAt);
    EXPECT_GT(KeyAt(3).mark->color.r, KeyAt(3).mark->color.g);  // red
    EXPECT_NE(KeyAt(3).bar->color, barColour);
    engine.RunFor(Key::kMissShownSeconds - 0.05);
    EXPECT_TRUE(markShown(3));
    engine.RunFor(0.1);
    EXPECT_FALSE(markShown(3));
    EXPECT_EQ(KeyAt(3).bar->color, barColour);
}

TEST_F(UnlockerTest, AStoppedKeyIgnoresFurtherPresses) {
    OpenBoxes(0);
    StopAt(1, Middle(KeyAt(1)));
    KeyAt(1).Stop();
    StopAt(1, LocalX(KeyAt(1).p4) + 20);  // not even a miss
    EXPECT_EQ(unlocker->n, 1);
    EXPECT_EQ(Sounds(48), 1);
    EXPECT_EQ(Sounds(49), 0);
    EXPECT_FALSE(KeyAt(1).moving());
}

TEST_F(UnlockerTest, AStoppedArrowStaysWhereItStopped) {
    OpenBoxes(0);
    StopAt(2, Middle(KeyAt(2)));
    const float x = LocalX(KeyAt(2).arrow);
    engine.RunFor(1.0);
    EXPECT_EQ(LocalX(KeyAt(2).arrow), x);
}

TEST_F(UnlockerTest, ThreeHitsOpenTheBoxAndHideTheMinigame) {
    OpenBoxes(0);
    ScreenBoxes* screen = Find<ScreenBoxes>();
    for (int n = 1; n <= 3; ++n) StopAt(n, Middle(KeyAt(n)));
    EXPECT_FALSE(unlocker->gameObject().activeSelf());
    EXPECT_TRUE(screen->isBlocked());
    EXPECT_TRUE(screen->IsRoutineRunning("Opening"));
    engine.RunFor(2.0);
    EXPECT_EQ(gm->box, 0);
}

TEST_F(UnlockerTest, TheKeysButtonsAreNamedSoAScriptCanTellThemApart) {
    OpenBoxes(0);
    for (int n = 1; n <= 3; ++n) {
        const engine::Button* b = KeyAt(n).gameObject().GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->gameObject().name, "Key_" + std::to_string(n));
        EXPECT_EQ(b->binding, "Key.Stop");
    }
}

}  // namespace
