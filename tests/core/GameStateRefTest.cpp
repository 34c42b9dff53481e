// The `GM` field of the components that have one: the game state as it is at each read, never a
// copy from earlier; without a game state the holder goes on without it and says so once, however
// often it reads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/ScreenPause.hpp"
#include "battle/ScrollTexture.hpp"
#include "core/GameManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer2D.hpp"

namespace {

// How often each warning line was written since `mark`.
int LinesSince(size_t mark, const std::string& line) {
    int n = 0;
    for (const std::string& l : engine::Debug::LastLines(engine::Debug::LineCount() - mark)) n += l == line;
    return n;
}

// A scenery layer whose texture scrolls with the camera target, read every frame.
ScrollTexture* ScrollingLayer(engine::Engine& e) {
    engine::GameObject* go = e.CreateObject("Holder");
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->material = std::make_shared<engine::Material>();
    auto* scroll = go->AddComponent<ScrollTexture>();
    scroll->delay = 4;
    return scroll;
}

struct Holder {
    const char* name;
    // Adds the holder to `e` and returns one of its reads of the game state.
    std::function<std::function<void()>(engine::Engine& e)> make;
};

const Holder kHolders[] = {
    {"ScrollTexture",
     [](engine::Engine& e) -> std::function<void()> {
         ScrollingLayer(e);
         return [&e] { e.RunFrames(1); };  // Update, every frame
     }},
    {"ScreenPause",
     [](engine::Engine& e) -> std::function<void()> {
         auto* pause = e.CreateObject("Holder")->AddComponent<ScreenPause>();
         return [pause] {
             pause->Translate();
             pause->PressContinue();
         };
     }},
    {"Enemy_1",
     [](engine::Engine& e) -> std::function<void()> {
         auto* enemy = e.CreateObject("Holder")->AddComponent<Enemy_1>();
         enemy->Init(1, 0);
         return [&e] { e.RunFor(0.5); };  // one activation check: where is the player?
     }},
};

TEST(GameStateRef, WithoutAGameStateEachHolderWarnsOnceAndGoesOn) {
    engine::Debug::SetEcho(false);
    for (const Holder& h : kHolders) {
        engine::Engine e;
        ASSERT_EQ(GameManager::instance, nullptr);
        const size_t mark = engine::Debug::LineCount();
        const std::function<void()> read = h.make(e);
        for (int i = 0; i < 100; ++i) read();
        EXPECT_EQ(LinesSince(mark, std::string("warning: ") + h.name + " 'Holder': no game state"), 1)
            << h.name;
    }
}

TEST(GameStateRef, ReadsTheGameStateThatExistsNowNotAnEarlierOne) {
    engine::Debug::SetEcho(false);
    engine::Engine e;
    ScrollTexture* scroll = ScrollingLayer(e);
    e.RunFrames(3);  // no game state yet: the layer stands
    EXPECT_EQ(scroll->offset.x, 0);

    engine::GameObject* first = e.CreateObject("GameManager");
    first->AddComponent<GameManager>()->camPosX = 8;
    e.RunFrames(1);
    EXPECT_FLOAT_EQ(scroll->offset.x, 2);

    e.Destroy(first);
    e.RunFrames(1);  // gone at the end of this frame
    e.RunFrames(3);
    EXPECT_FLOAT_EQ(scroll->offset.x, 2);  // nothing to follow: the layer keeps its place

    e.CreateObject("GameManager")->AddComponent<GameManager>()->camPosX = -4;
    e.RunFrames(1);
    EXPECT_FLOAT_EQ(scroll->offset.x, -1);
}

}  // namespace
