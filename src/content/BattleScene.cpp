// The "Battle" and "LastBattle" scenes: the camera carrying the battle controller (LevelManager or
// LastBattle), the object pool, the scenery, the dinosaur, and the HUD canvas (player HUD, progress
// bar, kill counter, boss warning and bar, pause button) with the pause screen above a dark backdrop
// and the battle report over everything.
#include <string>
#include <type_traits>

#include "battle/BackGround.hpp"
#include "battle/HudBand.hpp"
#include "battle/HudFit.hpp"
#include "battle/LastBattle.hpp"
#include "battle/LevelManager.hpp"
#include "battle/ProgressBar.hpp"
#include "battle/ScreenPause.hpp"
#include "battle/ScreenReport.hpp"
#include "battle/ScrollTexture.hpp"
#include "content/EffectTemplates.hpp"
#include "content/EnemyTemplates.hpp"
#include "content/HudArt.hpp"
#include "content/LootTemplates.hpp"
#include "content/MenuArt.hpp"
#include "content/PlayerHud.hpp"
#include "content/PlayerTemplate.hpp"
#include "content/ProjectileTemplates.hpp"
#include "content/ReportScreen.hpp"
#include "content/SceneryArt.hpp"
#include "content/Scenes.hpp"
#include "content/ScreenLayout.hpp"
#include "content/SpellTemplates.hpp"
#include "core/CameraZoom.hpp"
#include "enemies/Boss_HP.hpp"
#include "engine/Graphics.hpp"
#include "engine/Renderer2D.hpp"
#include "engine/UI.hpp"
#include "player/Player.hpp"
#include "pool/ObjectPooler.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace UI = engine::UI;

constexpr float kHudMargin = 40;  // reference units from the safe area's edges
constexpr Vec2 kProgressSize{580, 150};
constexpr Vec2 kPauseSize{130, 130};
constexpr float kKillsTop = 204;  // reference units from the top to the last battle's kill counter
// The pause screen: the menu left of the centre, the statistics (720 x 640, shown at 0.85) right of
// it; together they span -590..666 of a 4:3 screen's -720..720.
constexpr float kPauseMenuX = -360;
constexpr float kPauseStatsX = 360;
constexpr float kPauseStatsScale = 0.85f;
const Color kSkyFallback = Color::Rgb(40, 44, 60);

// One scenery layer: drawn with its material over a 1 x 1 rectangle that BackGround scales, its
// texture scrolling one repeat per `delay` units of camera travel.
struct LayerSetup {
    const char* name;
    const char* sortingLayer;
    int order;
    float delay;  // world units; the ground's 23 keeps it fixed to the world (the layers are 23 wide)
};
constexpr LayerSetup kLayers[] = {
    {"Sky", "Default", -40, 230},
    {"Back", "Default", -30, 69},
    {"Ground", "Default", -20, 23},
    {"Front", "Layer_4", -100, 11.5f},  // in front of every line, behind the effects
};

GameObject* BuildLayer(engine::Engine& e, GameObject* parent, const LayerSetup& setup) {
    GameObject* go = e.CreateObject(setup.name, parent);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->size = {SceneryRepeats(), 1};  // the picture repeats past the screen's edges
    sr->sortingLayerName = setup.sortingLayer;
    sr->sortingOrder = setup.order;
    go->AddComponent<ScrollTexture>()->delay = setup.delay;
    go->SetActive(false);  // BackGround.Init shows it dressed for the map
    return go;
}

BackGround* BuildScenery(engine::Engine& e, GameObject* camera) {
    RegisterSceneryArt(e);
    GameObject* root = e.CreateObject("BackGround");
    auto* bg = root->AddComponent<BackGround>();
    bg->camTrans = camera;
    bg->sky = BuildLayer(e, root, kLayers[0]);
    bg->back = BuildLayer(e, root, kLayers[1]);
    bg->ground = BuildLayer(e, root, kLayers[2]);
    bg->front = BuildLayer(e, root, kLayers[3]);
    return bg;
}

// A rect filling its parent, with the platform's safe area applied.
GameObject* SafePanel(GameObject* parent, const std::string& name) {
    engine::RectTransform* rt = UI::CreateRect(parent, name);
    rt->Stretch();
    rt->gameObject().AddComponent<engine::SafeArea>();
    return &rt->gameObject();
}

// The stage title on its plate and the progress bar under it; HudFit keeps the block clear of the
// HP bar and the pause button on every screen.
ProgressBar* BuildProgressBar(GameObject* panel) {
    engine::RectTransform* rt = UI::CreateRect(panel, "Progress", {0, 0}, kProgressSize);
    layout::PinTo(rt, {0.5f, 1}, {0, -kHudMargin});
    GameObject* go = &rt->gameObject();
    auto* bar = go->AddComponent<ProgressBar>();
    layout::CreatePicture(go, "TitleBack", "Hud/Plate", {0, 41}, {380, 68});
    bar->stageTxt = layout::CreateLabel(go, "Title", "Stage 1-1", {0, 42}, {370, 64}, 50);
    bar->stageTxt->bestFit = true;
    bar->stageTxt->minFontSize = 30;
    layout::CreatePicture(go, "Frame", "Hud/ProgressFrame", {0, -38}, {580, 60});
    engine::Image* fill =
        layout::CreatePicture(go, "Line", "Hud/ProgressBar", {0, -38}, {556, 40}, Color::Rgb(104, 218, 96));
    fill->fillAmount = 0;
    bar->line = fill;
    bar->persentTxt = layout::CreateLabel(go, "Persent", "0%", {0, -36}, {556, 40}, 34);
    return bar;
}

// A picture of the HUD painted when first drawn and shared by every battle built after: each level
// builds its scene again, and most never show the warning or the boss bar.
std::shared_ptr<engine::Sprite> SharedDeferred(std::shared_ptr<engine::Sprite>& kept, const char* name,
                                               std::shared_ptr<engine::Texture> (*paint)()) {
    if (!kept)
        kept =
            engine::Sprite::Deferred(name, [name, paint] { return engine::Sprite::Create(paint(), name); });
    return kept;
}

// A yellow hazard triangle with an exclamation mark.
std::shared_ptr<engine::Texture> PaintWarning() {
    auto t = engine::Texture::Create(220, 200);
    t->FillPolygon({{110, 8}, {214, 192}, {6, 192}}, Color::Rgb(250, 204, 40));
    t->FillPolygon({{110, 40}, {184, 174}, {36, 174}}, Color::Rgb(210, 40, 36));
    t->FillRect(100, 80, 20, 56, Color::Rgb(250, 240, 220));
    t->FillCircle(110, 152, 11, Color::Rgb(250, 240, 220));
    t->Outline(Color::Rgb(30, 20, 20), 3);
    return t;
}

std::shared_ptr<engine::Sprite> WarningSprite() {
    static std::shared_ptr<engine::Sprite> kept;
    return SharedDeferred(kept, "Warning", PaintWarning);
}

GameObject* BuildWarning(GameObject* panel) {
    engine::Image* sign =
        UI::CreateImage(panel, "Warning", Color::White(), {0, 200}, {330, 300}, WarningSprite());
    sign->raycastTarget = false;
    sign->gameObject().SetActive(false);
    return &sign->gameObject();
}

// A red skull: the boss bar's badge.
std::shared_ptr<engine::Texture> PaintSkull() {
    auto t = engine::Texture::Create(96, 96);
    t->FillCircle(48, 42, 34, Color::Rgb(236, 232, 220));
    t->FillRect(28, 62, 40, 24, Color::Rgb(236, 232, 220));
    t->FillCircle(35, 44, 10, Color::Rgb(200, 30, 40));
    t->FillCircle(61, 44, 10, Color::Rgb(200, 30, 40));
    t->FillPolygon({{48, 54}, {42, 66}, {54, 66}}, Color::Rgb(40, 30, 30));
    for (int i = 0; i < 4; ++i) t->FillRect(31 + 9 * i, 74, 6, 12, Color::Rgb(40, 30, 30));
    t->Outline(Color::Rgb(30, 20, 20), 3);
    return t;
}

std::shared_ptr<engine::Sprite> SkullSprite() {
    static std::shared_ptr<engine::Sprite> kept;
    return SharedDeferred(kept, "BossSkull", PaintSkull);
}

// The boss's health bar, tagged "BossHP": the boss finds it when it enters and keeps its fill.
GameObject* BuildBossBar(GameObject* panel) {
    // As wide as the progress bar it replaces, so it keeps clear of the dinosaur's bar.
    engine::RectTransform* rt = UI::CreateRect(panel, "BossHp", {0, 0}, {580, 70});
    layout::PinTo(rt, {0.5f, 1}, {0, -60});
    GameObject* go = &rt->gameObject();
    go->tag = "BossHP";
    layout::CreatePicture(go, "Frame", "Hud/BossFrame", {0, 0}, {580, 70});
    layout::CreatePicture(go, "Back", "Hud/BarBack", {38, 0}, {484, 46});
    engine::Image* line =
        layout::CreatePicture(go, "Line", "Hud/ProgressBar", {38, 0}, {484, 46}, Color::Rgb(220, 44, 62));
    UI::CreateImage(go, "Skull", Color::White(), {-245, 0}, {84, 84}, SkullSprite())->raycastTarget = false;
    go->AddComponent<Boss_HP>()->line = line;
    go->SetActive(false);
    return go;
}

ScreenPause* BuildPauseScreen(GameObject* area, GameObject* stats) {
    engine::RectTransform* rt = UI::CreateRect(area, "ScreenPause");
    rt->Stretch();
    GameObject* go = &rt->gameObject();
    auto* screen = go->AddComponent<ScreenPause>();
    // The menu and the statistics side by side, both within the 1440 units of a 4:3 screen.
    screen->txt_pause = layout::CreateLabel(go, "Title", "PAUSE", {kPauseMenuX, 230}, {560, 140}, 104);
    layout::Fit(screen->txt_pause.get());
    layout::Shadow(screen->txt_pause.get());
    engine::Button* cont = layout::CreateButton(go, "Continue", "Continue", "ScreenPause.PressContinue",
                                                {kPauseMenuX, 40}, {460, 130}, layout::kAccentButton, screen);
    cont->keyName = "Escape";  // the topmost Escape button wins, so Escape closes the pause
    screen->txt_continue = layout::ButtonLabel(cont);
    engine::Button* quit =
        layout::CreateButton(go, "Quit", "Quit", "ScreenPause.PressQuit", {kPauseMenuX, -120}, {460, 120},
                             layout::kQuietButton, screen);
    screen->txt_quit = layout::ButtonLabel(quit);
    for (engine::Button* b : {cont, quit})
        if (engine::Text* label = layout::ButtonLabel(b)) layout::Fit(label);
    if (stats) {
        // The statistics panel is shown beside the menu, drawn above the backdrop.
        stats->transform.SetParent(go, false);
        if (auto* srt = stats->GetComponent<engine::RectTransform>()) {
            srt->anchoredPosition = {kPauseStatsX, 0};
            srt->transform().localScale = {kPauseStatsScale, kPauseStatsScale, 1};
        }
        layout::UsePlate(stats->GetComponent<engine::Image>(), "Menu/Frame", kFrameBorder);
        stats->GetComponent<engine::Image>()->color = Color::White();
        screen->stats = stats;
    }
    go->SetActive(false);
    return screen;
}

// The scene of one battle level, run by a `Controller` (LevelManager or LastBattle).
template <class Controller>
Controller* BuildBattle(engine::Engine& e) {
    RegisterHudArt(e);
    // The camera first, so the controller moves it before the scenery follows it each frame.
    GameObject* cam = layout::CreateCamera(e, kSkyFallback);
    auto* lm = cam->AddComponent<Controller>();
    lm->prefabsArr.assign(1, engine::Prefab{});  // entry 0 is never used
    for (int id = 1; id <= kEnemyKinds; ++id) lm->prefabsArr.push_back(EnemyPrefab(id));
    RegisterLootSprites(e);
    lm->boxPrefab = BoxPrefab();
    lm->chestPrefab = ChestPrefab();

    GameObject* poolObject = e.CreateObject("ObjectPooler");
    auto* pooler = poolObject->AddComponent<ObjectPooler>();
    pooler->Pool = BattlePoolEntries();
    for (PoolObjects& entry : ProjectilePoolEntries()) pooler->Pool.push_back(std::move(entry));
    for (PoolObjects& entry : SpellPoolEntries()) pooler->Pool.push_back(std::move(entry));

    lm->backGround = BuildScenery(e, cam);

    GameObject* dino = e.Instantiate(PlayerPrefab());
    Player* player = dino ? dino->GetComponent<Player>() : nullptr;

    GameObject* canvas = UI::CreateCanvas(e, "HUD");
    GameObject* hud = SafePanel(canvas, "SafeArea");
    BuildPlayerHud(hud, player);
    lm->progress = BuildProgressBar(hud);
    lm->warning = BuildWarning(hud);
    lm->bossHp = BuildBossBar(hud);
    engine::Image* killsPlate = nullptr;
    if constexpr (std::is_same_v<Controller, LastBattle>) {
        // The last battle counts its kills all along: on a plate, readable over any sky.
        killsPlate = layout::CreatePicture(hud, "KillsBack", "Hud/Plate", {0, 0}, {380, 68});
        layout::PinTo(killsPlate, {0.5f, 1}, {0, -kKillsTop});
    }
    engine::Text* killsLabel = layout::CreateLabel(hud, "Kills", "", {0, 0}, {500, 68}, 46);
    // Below the whole top row (the progress block ends 190 units down), so it never meets it.
    layout::PinTo(killsLabel, {0.5f, 1}, {0, -kKillsTop});
    lm->kills = &killsLabel->gameObject();
    engine::Button* pause = layout::CreateIconButton(
        hud, "Pause", "Hud/Pause", std::string(lm->TypeName()) + ".Pause", {0, 0}, kPauseSize, lm);
    pause->keyName = "Escape";
    layout::PinTo(pause, {1, 1}, {-kHudMargin, -kHudMargin});
    // The progress block and the boss bar keep clear of the HP bar and the pause button.
    auto* hpRect = hud->transform.Find("HpBar")
                       ? hud->transform.Find("HpBar")->GetComponent<engine::RectTransform>()
                       : nullptr;
    auto* pauseRect = pause->gameObject().GetComponent<engine::RectTransform>();
    for (engine::GameObject* row : {&lm->progress->gameObject(), lm->bossHp.get()}) {
        auto* fit = row->AddComponent<HudFit>();
        fit->left = hpRect;
        fit->right = pauseRect;
    }
    // The band the whole top row covers, which the damage numbers keep below.
    auto* band = hud->AddComponent<HudBand>();
    for (engine::GameObject* part :
         {hpRect ? &hpRect->gameObject() : nullptr, &lm->progress->gameObject(), lm->bossHp.get(),
          &pause->gameObject(), killsPlate ? &killsPlate->gameObject() : nullptr})
        if (auto* rt = part ? part->GetComponent<engine::RectTransform>() : nullptr)
            band->parts.push_back(rt);
    lm->hudBand = band;

    engine::Image* back = UI::CreateImage(canvas, "Back", Color{0, 0, 0, 0.65f});
    UI::SetAnchors(back->gameObject().GetComponent<engine::RectTransform>(), {0, 0}, {1, 1});
    back->gameObject().SetActive(false);
    lm->back = &back->gameObject();
    GameObject* stats = hud->transform.Find("Stats");
    lm->pauseScreen = BuildPauseScreen(SafePanel(canvas, "PauseArea"), stats);
    lm->reportScreen = BuildReportScreen(canvas);
    return lm;
}

}  // namespace

void BuildBattleScene(engine::Engine& e) {
    BuildBattle<LevelManager>(e);
}

void BuildLastBattleScene(engine::Engine& e) {
    LastBattle* battle = BuildBattle<LastBattle>(e);
    if (engine::GameObject* counter = battle->kills.get())
        battle->txt_kills = counter->GetComponent<engine::Text>();
}

}  // namespace content
