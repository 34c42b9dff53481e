// The craft screen fits every screen shape from 4:3 to 21:9 (and a notched phone): the boards, the
// trash and the buttons are all on screen, no button covers a slot or the trash, and the slots are
// far enough apart for the drop rule.
#include "CraftFixture.hpp"
#include "app/Buttons.hpp"
#include "engine/UI.hpp"

namespace {

using craft_test::CraftWorld;
using engine::Rect;
using engine::Vec2;

using CraftLayout = CraftWorld;

bool CraftRectsOverlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect Around(Vec2 centre, float size) {
    return {centre.x - size / 2, centre.y - size / 2, size, size};
}

TEST_F(CraftLayout, EverythingIsOnScreenAndNoButtonCoversTheBoardFrom4By3To21By9) {
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1024, 768}, Size{800, 600}, Size{1280, 720}, Size{1920, 1080}, Size{2560, 1080},
                         Size{3440, 1440}, Size{2400, 1080}}) {
        const std::string what = std::to_string(s.w) + "x" + std::to_string(s.h);
        engine.platform().screenWidth = s.w;
        engine.platform().screenHeight = s.h;
        engine.platform().safeArea = {0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
        OpenWeapons({1, 2, 3});
        const float cellPx = 116 * (BoardPx({1, 0, 0}).x - BoardPx({0, 0, 0}).x);
        const float pxPerWorld = s.h / 10.8f;
        const Rect screenRect{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};

        std::vector<Rect> targets;
        for (int k = 0; k < craft::kSlots; ++k) targets.push_back(Around(SlotPx(k), cellPx));
        targets.push_back(Around(TrashPx(), 1.5f * pxPerWorld));
        for (const Rect& r : targets) {
            EXPECT_GE(r.x, 0) << what;
            EXPECT_GE(r.y, 0) << what;
            EXPECT_LE(r.x + r.w, s.w) << what;
            EXPECT_LE(r.y + r.h, s.h) << what;
        }
        for (const app::ButtonEntry& b : app::ActiveButtons(engine)) {
            Vec2 centre;
            ASSERT_TRUE(app::ButtonScreenCenter(engine, *b.button.get(), centre));
            const Rect r = b.button->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_TRUE(screenRect.Contains({r.x, r.y}) && screenRect.Contains({r.x + r.w, r.y + r.h}))
                << what << " " << b.Label();
            for (const Rect& t : targets) EXPECT_FALSE(CraftRectsOverlap(r, t)) << what << " " << b.Label();
        }
        // A cell is big enough for a finger or a mouse: at least 40 pixels on the smallest screen.
        EXPECT_GE(cellPx, 40) << what;
    }
}

TEST_F(CraftLayout, SlotsLieMoreThanFiftyBoardUnitsApart) {
    Open();
    const auto& pos = screen->Panel("helmet")->posXY;
    for (int i = 0; i < craft::kSlots; ++i)
        for (int j = i + 1; j < craft::kSlots; ++j)
            EXPECT_GT(engine::Vec3::Distance(pos[i], pos[j]), 2 * Cell::kSlotUnits) << i << " " << j;
    for (const char* type : craft::kTypes) EXPECT_EQ(screen->Panel(type)->posXY, pos) << "one layout for all";
}

}  // namespace
