/*
 * Assembles the craft screen: picture objects in the world for the boards, the preview and the
 * effects, and a canvas in front of them for tabs, buttons and the item dialog. BuildCraftScreen
 * registers the sprites before the builders ask for them by name, then creates the ScreenCraft
 * component, since the buttons take it as their target. The parts the screen has to reach later
 * are stored in that component's fields, which is how world and canvas come together. The dialog
 * goes in last because its shade has to lie over the other controls.
 */
#include "content/CraftScene.hpp"

#include <string>

#include "content/CraftArt.hpp"
#include "content/CraftTemplates.hpp"
#include "content/HubArt.hpp"
#include "content/LootTemplates.hpp"
#include "content/ParticleKit.hpp"
#include "content/PlayerArt.hpp"
#include "content/ScreenLayout.hpp"
#include "content/SpriteParts.hpp"
#include "engine/Graphics.hpp"
#include "engine/Particles.hpp"
#include "engine/Renderer2D.hpp"
#include "engine/UI.hpp"
#include "screens/CraftPanel.hpp"
#include "screens/DinoCraft.hpp"
#include "screens/NewItemCraftDialog.hpp"
#include "screens/ScreenCraft.hpp"
#include "screens/SkillsCraft.hpp"
#include "screens/SlotGrid.hpp"

namespace content {

namespace {

namespace UI = engine::UI;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kUnitsPerWorld = 100;      // canvas reference units per world unit
constexpr float kCameraHalfHeight = 5.4f;  // world units: 1080 reference units of height

// Positions in reference units from the screen's centre (y up); world = reference / 100.
constexpr Vec2 kBoardCentre{110, -40};
constexpr float kSlotSpacing = 132;  // board units between slot centres (a drop counts within 50)
constexpr int kColumns = 5;
constexpr float kBoardPanel = 700;
constexpr Vec2 kTabSize{190, 130};
// The tabs sit at x -100, 110 and 320, centred over the board with 210 - 190 = 20 units between
// them. Their lower edge, 400 - 65 = 335, clears the board's top at -40 + 350 = 310.
constexpr float kTabY = 400, kTabStep = 210;
constexpr Vec2 kSortPos{590, 230};
constexpr Vec2 kCraftButtonSize{200, 130};
constexpr Vec2 kTrashPos{590, -250};
// Fits a 4:3 screen, whose left edge is at -720: the tail ends at -445 - 230 = -675, and the snout
// at -445 + 190 = -255, just short of the board's left edge at 110 - 350 = -240.
constexpr Vec2 kDinoFeet{-445, -300};  // the tail ends 2.3 units behind, the snout 1.9 ahead
constexpr float kCraftDinoScale = 0.95f;
constexpr Vec2 kSkillsPos{-470, 170};
constexpr Vec2 kBackOffset{50, 50};  // from the safe area's bottom-left corner

// Sorting orders on the default layer.
constexpr int kBackdropOrder = -10, kBoardOrder = 0, kSlotOrder = 1, kTrashOrder = 2, kFxOrder = 20000;

Vec3 World(Vec2 reference) {
    return {reference.x / kUnitsPerWorld, reference.y / kUnitsPerWorld, 0};
}

engine::SpriteRenderer* WorldSprite(engine::Engine& e, const char* name, const char* sprite, Vec3 at,
                                    int order, GameObject* parent = nullptr) {
    GameObject* go = e.CreateObject(name, parent);
    go->transform.localPosition = at;
    return AddSpriteRenderer(go, sprite, order);
}

// ------------------------------------------------------------------ the world

void BuildWorkshop(engine::Engine& e) {
    // The backdrop is far wider than any screen: 21:9 and beyond never see its edge.
    engine::SpriteRenderer* back = WorldSprite(e, "Backdrop", "Craft/Backdrop", {0, 0, 0}, kBackdropOrder);
    // The texture is 8 x 256 pixels, or 0.08 x 2.56 units, so this makes it 40 wide and 11.52
    // high; the camera shows 10.8 in height and 25.2 in width at 21:9.
    back->transform().localScale = {500, 4.5f, 1};
    WorldSprite(e, "BoardBack", "Craft/Board", World(kBoardCentre), kBoardOrder)->transform().localScale = {
        kBoardPanel / 700, kBoardPanel / 700, 1};
    // The top face is painted 8 pixels above the middle of the picture, so lowering the stage by
    // 10 puts that face at -302, right under the feet at -300.
    WorldSprite(e, "Stage", "Craft/Stage", World({kDinoFeet.x - 15, kDinoFeet.y - 10}), kBoardOrder)
        ->transform()
        .localScale = {0.9f, 1, 1};
    WorldSprite(e, "Trash", "Craft/Trash", World(kTrashPos), kTrashOrder);
}

GameObject* BuildBaseField(engine::Engine& e) {
    GameObject* base = e.CreateObject("BaseField");
    base->transform.localPosition = World(kBoardCentre);
    base->transform.localScale = {kBoardScale, kBoardScale, 1};
    auto* grid = base->AddComponent<SlotGrid>();
    grid->columns = kColumns;
    grid->spacing = {kSlotSpacing, kSlotSpacing};
    for (int k = 0; k < craft::kSlots; ++k) {
        engine::SpriteRenderer* slot =
            WorldSprite(e, ("Slot_" + std::to_string(k)).c_str(), "Craft/Slot", {}, kSlotOrder, base);
        // Undoes the base's scale for the picture, so a slot is drawn at its natural size while
        // its position still counts in board units. The slots get no position here; SlotGrid has
        // the columns and the spacing.
        slot->transform().localScale = {1 / kBoardScale, 1 / kBoardScale, 1};
    }
    return base;
}

GameObject* BuildBoard(engine::Engine& e, const char* name) {
    GameObject* board = e.CreateObject(name);
    // Same place and scale as BaseField, so equal local coordinates mean the same spot among the
    // slots and on a board. The three boards lie on top of each other, and this builder leaves all
    // of them active.
    board->transform.localPosition = World(kBoardCentre);
    board->transform.localScale = {kBoardScale, kBoardScale, 1};
    auto* panel = board->AddComponent<CraftPanel>();
    panel->cellPrefab = CellPrefab();
    panel->handPrefab = HandPrefab();
    return board;
}

engine::ParticleSystem* BuildBurst(engine::Engine& e, const char* name, int count, Color from, Color to,
                                   float speed) {
    GameObject* go = e.CreateObject(name);
    auto* fx = OneShotBurst(go, count, 0.1f);
    // Without this the burst would go off as soon as the object wakes; the screen holds the system
    // and can play it when needed.
    fx->playOnAwake = false;
    fx->startLifetime = {0.35f, 0.7f};
    // Slow and fast pieces mix: a speed of 4.5 spreads them between 1.8 and 4.5. Both callers pass
    // an end colour with alpha 0, so pieces fade out instead of vanishing at once.
    fx->startSpeed = {speed * 0.4f, speed};
    fx->startSize = {0.08f, 0.2f};
    fx->endSizeFactor = 0.2f;
    fx->startColor = from;
    fx->endColor = to;
    fx->gravity = 2;
    fx->coneAngle = 180;
    fx->shapeRadius = 0.2f;
    fx->particleShape = engine::ParticleSystem::Shape::Square;
    fx->sortingOrder = kFxOrder;
    return fx;
}

// ------------------------------------------------------------------ the canvas

engine::Image* CraftPicture(GameObject* parent, const char* name, const char* sprite, Vec2 at, Vec2 size) {
    engine::Image* img =
        UI::CreateImage(parent, name, Color::White(), at, size, engine::Resources::Get().LoadSprite(sprite));
    // Pictures don't take taps: one on a button would otherwise catch the tap meant for the button
    // below it.
    img->raycastTarget = false;
    img->preserveAspect = true;
    return img;
}

// A button that is all picture: the image is the button's own (the tabs).
engine::Button* PictureButton(GameObject* parent, const char* name, const char* binding, const char* sprite,
                              Vec2 at, Vec2 size, ScreenCraft* screen) {
    engine::Button* b = UI::CreateButton(parent, name, "", binding, at, size, Color::White());
    b->target = screen;
    if (auto* img = b->gameObject().GetComponent<engine::Image>())
        img->sprite = engine::Resources::Get().LoadSprite(sprite);
    return b;
}

// A coloured button with a picture on it instead of words: the screen has no texts of its own.
engine::Button* CraftIconButton(GameObject* parent, const char* name, const char* binding, const char* icon,
                                Vec2 at, Color color, ScreenCraft* screen) {
    engine::Button* b = layout::CreateButton(parent, name, "", binding, at, kCraftButtonSize, color, screen);
    CraftPicture(&b->gameObject(), "Icon", icon, {0, 0}, {kCraftButtonSize.y - 30, kCraftButtonSize.y - 30});
    return b;
}

// A tab with its "pair to merge" mark in the corner.
engine::Button* BuildTab(GameObject* canvas, const char* name, const char* op, float x, ScreenCraft* screen,
                         engine::Ref<engine::GameObject>& mark) {
    // All three tabs start with the same picture; BuildCraftScreen gives the screen their images
    // as btnSprite_1 to btnSprite_3, so it can swap in the right one for each state.
    engine::Button* tab = PictureButton(canvas, name, op, "UI/BtnHelmet_off", {x, kTabY}, kTabSize, screen);
    tab->args.values = {"true"};
    // The mark is centred 14 units in from the corner and is 56 wide, so it sticks out 28 - 14 =
    // 14 units beyond the tab at the top and the right.
    engine::Image* m = CraftPicture(&tab->gameObject(), "Mark", "Craft/Mark",
                                    {kTabSize.x / 2 - 14, kTabSize.y / 2 - 14}, {56, 56});
    m->gameObject().SetActive(false);
    // `mark` refers to one of the screen's own fields, so this assignment is what lets the screen
    // show it later.
    mark = &m->gameObject();
    return tab;
}

SkillsCraft* BuildSkills(GameObject* canvas) {
    engine::Image* panel = layout::CreateWell(canvas, "Skills", kSkillsPos, {330, 170});
    auto* skills = panel->gameObject().AddComponent<SkillsCraft>();
    skills->skill_3 =
        CraftPicture(&panel->gameObject(), "Skill_3", "Icon_Spell/Spell_none", {-75, 0}, {140, 140});
    skills->skill_4 =
        CraftPicture(&panel->gameObject(), "Skill_4", "Icon_Spell/Spell_none", {75, 0}, {140, 140});
    return skills;
}

engine::Text* DialogLabel(GameObject* parent, const char* name, Vec2 at, Vec2 size, int fontSize,
                          Color color) {
    engine::Text* t = layout::CreateLabel(parent, name, "", at, size, fontSize, color);
    t->alignment = engine::TextAnchor::MiddleLeft;
    layout::Fit(t);
    return t;
}

NewItemCraftDialog* CraftSceneBuildDialog(GameObject* canvas) {
    // The shade covers the whole screen: nothing under the dialog can be touched while it is open.
    engine::Image* shade = UI::CreateImage(canvas, "CraftDialog", Color{0, 0, 0, 0.62f});
    // Anchors at opposite corners stretch the shade with its parent, whatever the screen shape.
    UI::SetAnchors(shade->gameObject().GetComponent<engine::RectTransform>(), {0, 0}, {1, 1});
    GameObject* root = &shade->gameObject();
    auto* dialog = root->AddComponent<NewItemCraftDialog>();
    for (size_t b = 0; b < kRarityColors.size(); ++b) dialog->clorArr[b] = kRarityColors[b];

    engine::Image* panel = layout::CreateFrame(root, "Panel", {0, 0}, {1040, 640});
    panel->raycastTarget = true;  // a tap on the dialog lands on it, not on the shade
    GameObject* p = &panel->gameObject();
    layout::CreateWell(p, "IconBack", {-300, 20}, {320, 320});
    dialog->icon = CraftPicture(p, "Icon", "Icons_Helmet/h_1", {-300, 20}, {280, 280});
    engine::Image* line = UI::CreateImage(p, "Line", Color::White(), {-300, -168}, {320, 22});
    line->raycastTarget = false;
    dialog->line = line;
    dialog->newTxt = layout::CreateLabel(p, "New", "", {0, 250}, {700, 80}, 60, Color::Rgb(255, 214, 90));
    layout::Shadow(dialog->newTxt.get());
    dialog->nameTxt = DialogLabel(p, "Name", {190, 170}, {600, 100}, 76, layout::kText);
    layout::Shadow(dialog->nameTxt.get());
    dialog->descriptionTxt = DialogLabel(p, "Description", {190, 60}, {600, 80}, 50, layout::kText);
    dialog->skillsTxt = DialogLabel(p, "Skills", {190, -40}, {600, 64}, 44, layout::kDimText);
    // Pointers to the dialog's three fields let the loop fill them in order, left to right at x
    // -35, 115 and 265, with 20 units between the 130-wide pictures.
    engine::Ref<engine::Image>* icons[] = {&dialog->skill_1, &dialog->skill_2, &dialog->skill_3};
    for (int i = 0; i < 3; ++i)
        *icons[i] = CraftPicture(p, ("Skill_" + std::to_string(i + 1)).c_str(), "Icon_Spell/Spell_none",
                                 {-35.f + i * 150, -160}, {130, 130});
    engine::Button* close = layout::CreateIconButton(p, "Close", "Hub/Close", "NewItemCraftDialog.Close",
                                                     {450, 250}, {110, 110}, dialog);
    // Quit carries the same key; this button lies under the dialog's root and so is inactive while
    // the dialog is closed.
    close->keyName = "Escape";
    // Done after the parts are in place: the dialog starts closed, and its shade doesn't catch
    // taps meant for the screen.
    root->SetActive(false);
    return dialog;
}

}  // namespace

void BuildCraftScreen(engine::Engine& e) {
    RegisterHubArt(e);  // the dialog's close button
    RegisterCraftArt(e);
    RegisterLootSprites(e);
    RegisterPlayerArt(e);

    GameObject* cam = e.CreateObject("Main Camera");
    cam->transform.localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraHalfHeight;
    camera->backgroundColor = layout::kBackground;
    auto* screen = cam->AddComponent<ScreenCraft>();

    BuildWorkshop(e);
    screen->basefield = BuildBaseField(e);
    screen->helmet_field = BuildBoard(e, "HelmetField");
    screen->armor_field = BuildBoard(e, "ArmorField");
    screen->weapon_field = BuildBoard(e, "WeaponField");
    screen->dino = BuildDinoPreview(e, World(kDinoFeet), kCraftDinoScale);
    screen->fx = BuildBurst(e, "CraftFx", 30, Color::Rgb(255, 250, 210), Color{1, 0.75f, 0.2f, 0}, 4.5f);
    screen->chestFx = BuildBurst(e, "ChestFx", 44, Color::Rgb(220, 170, 255), Color{1, 0.85f, 0.3f, 0}, 5.5f);

    // No full-screen background on this canvas: the boards are in the world behind it.
    GameObject* canvas = UI::CreateCanvas(e, "Canvas");
    engine::RectTransform* safe = UI::CreateRect(canvas, "SafeArea");
    safe->Stretch();
    // Keeps its children clear of notches and rounded corners; only Quit is put under it, as the
    // one control pinned to a screen corner.
    safe->gameObject().AddComponent<engine::SafeArea>();

    engine::Button* helmet = BuildTab(canvas, "Helmet", "ScreenCraft.Open_Helmet", kBoardCentre.x - kTabStep,
                                      screen, screen->helmet_indic);
    engine::Button* armor =
        BuildTab(canvas, "Armor", "ScreenCraft.Open_Armor", kBoardCentre.x, screen, screen->armor_indic);
    engine::Button* weapon = BuildTab(canvas, "Weapon", "ScreenCraft.Open_Weapon", kBoardCentre.x + kTabStep,
                                      screen, screen->weapon_indic);
    screen->btnSprite_1 = helmet->gameObject().GetComponent<engine::Image>();
    screen->btnSprite_2 = armor->gameObject().GetComponent<engine::Image>();
    screen->btnSprite_3 = weapon->gameObject().GetComponent<engine::Image>();

    CraftIconButton(canvas, "Sort", "ScreenCraft.Sort", "Craft/SortIcon", kSortPos, layout::kButton, screen);
    engine::Button* quit = CraftIconButton(&safe->gameObject(), "Quit", "ScreenCraft.Quit", "Craft/BackIcon",
                                           {0, 0}, layout::kQuietButton, screen);
    quit->keyName = "Escape";
    // Replaces the {0, 0} given above with a place measured from the safe area's bottom-left
    // corner.
    layout::PinTo(quit, {0, 0}, kBackOffset);

    screen->skills = BuildSkills(canvas);
    screen->craftDialog = CraftSceneBuildDialog(canvas);
}

}  // namespace content
