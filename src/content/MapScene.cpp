// "Map": the hub. The painted map of the four regions with a point per stage (bosses and the last
// battle larger, cleared stages ticked) and the marker on the current one; the stage and the scrap
// along the top; the settings and credits buttons in the top-left corner; the Craft, Upgrade, Boxes
// and Attack buttons along the bottom, the first three with their marks; the settings and credits
// panels over everything.
#include "content/HubArt.hpp"
#include "content/MapPanels.hpp"
#include "content/Scenes.hpp"
#include "content/ScreenLayout.hpp"
#include "core/GameShape.hpp"
#include "engine/UI.hpp"
#include "screens/ScreenCredits.hpp"
#include "screens/ScreenMap.hpp"
#include "screens/ScreenSettings.hpp"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kMapCentre{0, 40};
constexpr float kPointSize = 46, kBossPointSize = 58, kLastPointSize = 76;
constexpr Vec2 kMarkerSize{60, 84};

// The row along the bottom is 1260 units wide, so a 4:3 screen (1440 units) keeps 90 free at
// either side.
constexpr float kButtonsY = -410;
constexpr Vec2 kButtonSize{280, 140};
constexpr Vec2 kAttackSize{340, 140};
constexpr float kButtonGap = 30;
// The stage title between the corner buttons and the scrap count, on the narrowest screen too.
constexpr Vec2 kStageSize{540, 90};
constexpr Vec2 kStagePlateSize{570, 100};
constexpr float kMapFrameRim = 22;  // reference units of frame around the map
constexpr float kIndicatorSize = 62;
constexpr Vec2 kCornerButtonSize{110, 110};

// A panel's button in the top-left corner: its picture on a quiet plate.
engine::Button* CornerButton(GameObject* panel, const char* name, const char* picture, const char* binding,
                             engine::Component* target) {
    engine::Button* b = layout::CreateButton(panel, name, "", binding, {0, 0}, kCornerButtonSize,
                                             layout::kQuietButton, target);
    layout::CreatePicture(&b->gameObject(), "Icon", picture, {0, 4}, kCornerButtonSize * 0.7f);
    return b;
}

// The mark of a button: a red dot over its top-right corner.
GameObject* AddIndicator(engine::Button* button) {
    engine::Image* mark = layout::CreatePicture(&button->gameObject(), "Indicator", "Hub/Indicator", {0, 0},
                                                {kIndicatorSize, kIndicatorSize});
    auto* rt = mark->gameObject().GetComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->anchoredPosition = {-10, -10};
    return &mark->gameObject();
}

engine::Button* AddMapButton(GameObject* panel, ScreenMap& map, const char* name, const char* op, float x,
                             Vec2 size, engine::Color color, engine::Ref<engine::Text>& label) {
    engine::Button* b = layout::CreateButton(panel, name, name, std::string("ScreenMap.") + op,
                                             {x, kButtonsY}, size, color, &map);
    if (engine::Text* t = layout::ButtonLabel(b)) {
        layout::Fit(t);
        // A margin inside the button, so a long word does not touch its edges.
        t->gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {-36, 0};
        label = t;
    }
    return b;
}

// The point of stage i, with its cleared mark (hidden) as a child.
void AddStagePoint(GameObject* mapImage, ScreenMap& map, int i) {
    const bool last = i == kMapPoints - 1;
    const bool boss = !last && shape::IsBossStage(i);
    const float size = last ? kLastPointSize : boss ? kBossPointSize : kPointSize;
    const char* picture = last ? "Hub/PointLast" : boss ? "Hub/PointBoss" : "Hub/Point";
    engine::Image* point =
        layout::CreatePicture(mapImage, "Point_" + std::to_string(i), picture, {0, 0}, {size, size});
    const Vec2 uv = MapPointPositions()[static_cast<size_t>(i)];
    point->transform().localPosition = {(uv.x - 0.5f) * kMapWidth, (uv.y - 0.5f) * kMapHeight, 0};
    map.pointsArr.emplace_back(&point->gameObject());
    engine::Image* done =
        layout::CreatePicture(&point->gameObject(), "Cleared", "Hub/PointDone", {0, 0}, {size, size});
    done->gameObject().SetActive(false);
    map.clearedArr.emplace_back(&done->gameObject());
}

}  // namespace

void BuildMapScene(engine::Engine& e) {
    RegisterHubArt(e);
    GameObject* cam = layout::CreateCamera(e);
    auto* map = cam->AddComponent<ScreenMap>();
    GameObject* panel = layout::CreateCanvas(e);
    GameObject* canvas = panel->transform.parent();

    // The map in a frame, its stage points and the marker (drawn last, over the points).
    layout::CreateFrame(panel, "MapFrame", kMapCentre,
                        {kMapWidth + 2 * kMapFrameRim, kMapHeight + 2 * kMapFrameRim});
    engine::Image* mapImage =
        layout::CreatePicture(panel, "MapPicture", "Hub/Map", kMapCentre, {kMapWidth, kMapHeight});
    for (int i = 0; i < kMapPoints; ++i) AddStagePoint(&mapImage->gameObject(), *map, i);
    engine::Image* marker =
        layout::CreatePicture(&mapImage->gameObject(), "Marker", "Hub/Marker", {0, 0}, kMarkerSize);
    marker->gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0};  // the pin's tip
    map->marker = &marker->gameObject();

    // Along the top: the stage in the middle, the scrap on the right, the panels' buttons on the left.
    layout::PinTo(layout::CreatePlate(panel, "StagePlate", {0, 0}, kStagePlateSize), {0.5f, 1}, {0, -25});
    map->txtStage = layout::CreateLabel(panel, "Stage", "", {0, 0}, kStageSize, 64);
    layout::Fit(map->txtStage.get());  // "Last battle" in Russian is the longest
    layout::Shadow(map->txtStage.get());
    layout::PinTo(map->txtStage.get(), {0.5f, 1}, {0, -30});
    map->txtScrap = layout::CreateScrapCounter(panel);

    // Along the bottom, west to east: Craft, Upgrade, Boxes, then the way on, Attack.
    const float gap = kButtonGap;
    float x = -(3 * kButtonSize.x + kAttackSize.x + 3 * gap) / 2 + kButtonSize.x / 2;
    engine::Button* craft =
        AddMapButton(panel, *map, "Craft", "Craft", x, kButtonSize, layout::kButton, map->txt_1);
    x += kButtonSize.x + gap;
    engine::Button* upgrade =
        AddMapButton(panel, *map, "Upgrade", "Upgrade", x, kButtonSize, layout::kButton, map->txt_3);
    x += kButtonSize.x + gap;
    engine::Button* boxes =
        AddMapButton(panel, *map, "Boxes", "Boxes", x, kButtonSize, layout::kButton, map->txt_2);
    x += (kButtonSize.x + kAttackSize.x) / 2 + gap;
    AddMapButton(panel, *map, "Attack", "Attack", x, kAttackSize, layout::kAccentButton, map->txt_5);
    map->ind_1 = AddIndicator(craft);
    map->ind_2 = AddIndicator(boxes);  // shown as built: the first frame hides it when no box waits
    map->ind_3 = AddIndicator(upgrade);

    // The panels over everything else, and their buttons in the top-left corner.
    ScreenSettings* settings = BuildSettingsPanel(canvas);
    ScreenCredits* credits = BuildCreditsPanel(canvas);
    layout::PinTo(CornerButton(panel, "Settings", "Hub/Gear", "ScreenSettings.Init", settings), {0, 1},
                  {40, -44});
    layout::PinTo(CornerButton(panel, "Credits", "Hub/Info", "ScreenCredits.Init", credits), {0, 1},
                  {40 + kCornerButtonSize.x + 30, -44});
}

}  // namespace content
