#include "content/GameManagerPrefab.hpp"

#include "core/GameManager.hpp"
#include "core/ScreenInfo.hpp"
#include "engine/UI.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

ScreenInfo* BuildScreenInfo(GameObject* canvas) {
    engine::RectTransform* rect = engine::UI::CreateRect(canvas, "ScreenInfo");
    rect->Stretch();
    GameObject* root = &rect->gameObject();
    // Dims the scene and catches every tap outside the panel while the pop-up shows.
    auto* blocker = root->AddComponent<engine::Image>();
    blocker->color = Color{0, 0, 0, 0.6f};

    engine::Image* panel =
        engine::UI::CreateImage(root, "Panel", Color::Rgb(32, 36, 48), {0, 0}, {1000, 520});
    GameObject* panelGo = &panel->gameObject();
    engine::Text* label =
        engine::UI::CreateText(panelGo, "Text", "", 52, Color::White(), {0, 70}, {900, 300});
    engine::Button* close = engine::UI::CreateButton(panelGo, "Close", "OK", "ScreenInfo.Close", {0, -180},
                                                     {320, 110}, Color::Rgb(70, 120, 200), 48);
    close->keyName = "Escape";  // as on every panel: Escape closes the one in front

    auto* info = root->AddComponent<ScreenInfo>();
    info->label = label;
    info->touchBlocker = blocker;
    root->SetActive(false);
    return info;
}

engine::Image* BuildBlackScreen(GameObject* canvas) {
    engine::Image* image = engine::UI::CreateImage(canvas, "BlackScreen", Color{0, 0, 0, 0});
    image->gameObject().GetComponent<engine::RectTransform>()->Stretch();
    image->raycastTarget = false;  // the fade turns it on while it runs
    // Inactive as well as transparent: a fade has to activate the object before a change of alpha
    // can show.
    image->gameObject().SetActive(false);
    return image;
}

GameObject* BuildGameManager(engine::Engine& e) {
    GameObject* root = e.CreateObject("GameManager");
    auto* gm = root->AddComponent<GameManager>();

    GameObject* canvas = engine::UI::CreateCanvas(e, "GameManagerCanvas", kGameManagerCanvasOrder);
    // The canvas is created as an object of its own and joins the manager's tree here.
    canvas->transform.SetParent(root, false);
    // Children draw in order: the fade covers the pop-up too.
    gm->screenInfo = BuildScreenInfo(canvas);
    gm->blackScreen = BuildBlackScreen(canvas);
    return root;
}

}  // namespace

engine::Prefab GameManagerPrefab() {
    return engine::Prefab{"GameManager", BuildGameManager};
}

}  // namespace content
