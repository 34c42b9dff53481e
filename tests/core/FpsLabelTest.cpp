// The frame-rate readout: one per launch, made after the first scene, counting real frames.
#include <gtest/gtest.h>

#include "core/FpsLabel.hpp"
#include "engine/Engine.hpp"

namespace {

TEST(FpsLabel, OneLabelAfterTheFirstSceneKeptAcrossLoads) {
    engine::Engine engine;
    engine.RegisterScene("A", [](engine::Engine&) {});
    engine.RegisterScene("B", [](engine::Engine&) {});
    // Installing only prepares the label; the object appears once a scene has been loaded.
    InstallFpsLabel(engine);
    EXPECT_EQ(engine.Find("FPS Label"), nullptr);
    engine.LoadSceneNow("A");
    engine::GameObject* label = engine.Find("FPS Label");
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->GetComponent<FpsLabel>(), nullptr);
    engine.LoadSceneNow("B");
    engine.LoadSceneNow("A");
    EXPECT_EQ(engine.FindObjectsOfType<FpsLabel>().size(), 1u);
    // The count alone would also pass if each load replaced the label; the same address shows that
    // the first one was kept.
    EXPECT_EQ(engine.Find("FPS Label"), label);
}

TEST(FpsLabel, AnExistingLabelIsKept) {
    engine::Engine engine;
    // The scene builds its own label, so the installer must look after the scene is built and then
    // add none.
    engine.RegisterScene("A", [](engine::Engine& e) { e.CreateObject("Own")->AddComponent<FpsLabel>(); });
    InstallFpsLabel(engine);
    engine.LoadSceneNow("A");
    EXPECT_EQ(engine.Find("FPS Label"), nullptr);
}

TEST(FpsLabel, ShowsTheRateTwiceASecondInRealTime) {
    engine::Engine engine;
    engine::GameObject* go = FpsLabel::Create(engine);
    auto* fps = go->GetComponent<FpsLabel>();
    engine.SetFps(50);
    // Scaled time stands still at 0, so the half-second window has to run on real time: 24 frames
    // at 50 per second are 0.48 s, one more makes 0.5 s.
    engine.SetTimeScale(0);  // a paused game still counts
    engine.RunFrames(24);
    EXPECT_EQ(fps->shownFps(), 0);
    engine.RunFrames(1);  // 0.5 s
    EXPECT_EQ(fps->shownFps(), 50);
    EXPECT_EQ(fps->label->text, "FPS: 50");
    engine.SetFps(30);
    // 15 frames at 30 per second fill the next half second: 15 / 0.5 = 30.
    engine.RunFrames(15);
    EXPECT_EQ(fps->shownFps(), 30);
}

}  // namespace
