// The ad façade: one instance for the whole run, and no ad without a connected service.
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "services/MaxIntegration.hpp"

namespace {

TEST(MaxIntegrationTest, OneInstanceAcrossScenesAndNoAdsWithoutAService) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    engine.RegisterScene(
        "A", [](engine::Engine& e) { e.CreateObject("MaxIntegration")->AddComponent<MaxIntegration>(); });
    engine.LoadSceneNow("A");
    MaxIntegration* first = MaxIntegration::Instance();
    ASSERT_NE(first, nullptr);
    engine.LoadSceneNow("A");  // the copy of the second visit goes away
    engine.RunFrames(1);
    EXPECT_EQ(MaxIntegration::Instance(), first);
    EXPECT_EQ(engine.FindObjectsOfType<MaxIntegration>().size(), 1u);

    bool watched = false;
    EXPECT_FALSE(first->ShowInterstitial("fight_to_map_inter"));
    EXPECT_FALSE(first->ShowRewardedAd("box", [&] { watched = true; }));
    engine.RunFrames(10);
    EXPECT_FALSE(watched);
}

}  // namespace
