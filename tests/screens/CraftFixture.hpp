#pragma once
// The craft scene as the game builds it, on the screens' world (the game state, silent sounds, a
// stand-in "Map" to leave for), with the ad façade over a scripted ad service with a rewarded ad
// ready and clocks the test controls. Fingers are driven through the engine's pointer input at the
// screen positions the screen reports, as a player's would land.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../services/FakeAdService.hpp"
#include "FakeCraftClocks.hpp"
#include "ScreenFixture.hpp"
#include "content/CraftScene.hpp"
#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer2D.hpp"
#include "screens/Cell.hpp"
#include "screens/CraftPanel.hpp"
#include "screens/ScreenCraft.hpp"
#include "services/MaxIntegration.hpp"

namespace craft_test {

class CraftWorld : public screens_test::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        engine.RegisterScene("Craft", content::BuildCraftScreen);
        engine.LoadSceneNow("Map");
        ads = engine.CreateObject("MaxIntegration")->AddComponent<MaxIntegration>();
        auto service = std::make_unique<FakeAdService>();
        fakeAds = service.get();
        fakeAds->rewardedReady = true;
        ads->UseService(std::move(service));
        fakeAds->FinishInit();
        engine.RunFrames(1);  // the game state's first frame (language from the device)
        gm->language = "EN";
        ScreenCraft::selectType.clear();
    }
    void TearDown() override { ScreenCraft::selectType.clear(); }

    // Loads "Craft" and runs its first frame with the test's clocks.
    ScreenCraft* Open() {
        engine.LoadSceneNow("Craft");
        screen = ScreenCraft::OnMainCamera();
        EXPECT_NE(screen, nullptr);
        if (screen) screen->clocks = clocks.Make();
        engine.RunFrames(1);
        return screen;
    }
    // Opens the screen on the weapon tab with these items from slot 0 on (the rest free). An ad
    // counts as recorded just now, so no reward cell shows unless a test asks for one.
    ScreenCraft* OpenWeapons(const std::vector<int>& items) {
        SetBoard(gm->weaponArr, items);
        RecordAdAt(clocks.serverNow, clocks.deviceNow);
        ScreenCraft::selectType = "weapon";
        return Open();
    }
    static void SetBoard(craft::BoardArray& arr, const std::vector<int>& items) {
        arr.fill(-1);
        std::copy(items.begin(), items.end(), arr.begin());
    }
    void RecordAdAt(uint32_t server, uint32_t device) {
        gm->lastTimeWhenRandomItemAdWasShown = server;
        gm->lastTimeWhenRandomItemAdWasShownLocal = device;
        gm->SaveData();
    }

    CraftPanel* Board(const std::string& type) const { return screen ? screen->Panel(type) : nullptr; }
    Cell* CellAt(const std::string& type, int slot) const {
        CraftPanel* p = Board(type);
        return p ? p->cellArr[static_cast<size_t>(slot)].get() : nullptr;
    }
    // Ids of the cells lying in the slots (-1 none, -2 reward), as the dump reports them.
    std::vector<int> Cells(const std::string& type) const {
        std::vector<int> out;
        for (int k = 0; k < craft::kSlots; ++k) {
            const Cell* c = CellAt(type, k);
            out.push_back(c && !c->isDestroying() ? c->id : -1);
        }
        return out;
    }
    static std::vector<int> Values(const craft::BoardArray& arr, size_t n = craft::kSlots) {
        return {arr.begin(), arr.begin() + static_cast<long>(n)};
    }

    engine::Vec2 SlotPx(int k) const {
        engine::Vec2 p;
        EXPECT_TRUE(screen && screen->SlotScreenPoint(k, p));
        return p;
    }
    engine::Vec2 TrashPx() const {
        engine::Vec2 p;
        EXPECT_TRUE(screen && screen->TrashScreenPoint(p));
        return p;
    }
    // Screen pixels of a point in the visible board's own units.
    engine::Vec2 BoardPx(engine::Vec3 local) const {
        CraftPanel* p = screen->VisiblePanel();
        return engine::Camera::main()->WorldToScreenPoint(p->transform().TransformPoint(local));
    }
    float BoardUnitsPerPixel() const { return 1 / (BoardPx({1, 0, 0}).x - BoardPx({0, 0, 0}).x); }

    void Tap(engine::Vec2 p) {
        engine.input().QueuePointerMove(p);
        engine.input().QueuePointerDown(p);
        engine.input().QueuePointerUp(p);
        engine.RunFrames(2);
    }
    // Down at `from`, a few frames of moves, up at `to` (a finger's drag).
    void Drag(engine::Vec2 from, engine::Vec2 to, int moves = 6) {
        engine::Input& in = engine.input();
        in.QueuePointerMove(from);
        in.QueuePointerDown(from);
        engine.RunFrames(1);
        for (int i = 1; i <= moves; ++i) {
            in.QueuePointerMove(from + (to - from) * (static_cast<float>(i) / moves));
            engine.RunFrames(1);
        }
        in.QueuePointerUp(to);
        engine.RunFrames(1);
    }

    bool Logged(size_t since, const std::string& text) const {
        for (const std::string& line : engine::Debug::LastLines(engine::Debug::LineCount() - since))
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    MaxIntegration* ads = nullptr;
    FakeAdService* fakeAds = nullptr;
    FakeCraftClocks clocks;
    ScreenCraft* screen = nullptr;
};

}  // namespace craft_test
