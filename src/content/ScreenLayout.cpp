/*
 * Builds the widgets that menu screens are assembled from, by calling the engine's UI helpers and
 * then restyling what they return. Control runs from the specific to the general: the back button
 * goes through CreateButton, which dresses its image through UseButtonPlate and UsePlate, while
 * frames, wells and plates share PlateImage. Styling helpers accept null and do nothing, so a
 * creation that yields nothing can be passed on to them. No state is kept here; everything lives
 * in the objects handed back. PinTo comes after creation, because it replaces the position given
 * there.
 */
#include "content/ScreenLayout.hpp"

#include "content/EffectTemplates.hpp"
#include "content/MenuArt.hpp"
#include "content/PanelArt.hpp"
#include "core/CameraZoom.hpp"
#include "engine/Graphics.hpp"
#include "engine/Renderer2D.hpp"

namespace content::layout {

namespace UI = engine::UI;

engine::GameObject* CreateCamera(engine::Engine& e, engine::Color background) {
    engine::GameObject* cam = e.CreateObject("Main Camera");
    // Ten units back on z, so objects at z = 0 don't lie in the camera's own plane.
    cam->transform.localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = background;
    cam->AddComponent<CameraZoom>();
    return cam;
}

// The background hangs on the canvas itself and so reaches the screen's edges, while the returned
// panel is confined by SafeArea. Content has to be parented to that panel, not to the canvas, to
// keep clear of the unsafe margins.
engine::GameObject* CreateCanvas(engine::Engine& e, const std::string& name, int sortingOrder,
                                 engine::Color background) {
    engine::GameObject* canvas = UI::CreateCanvas(e, name, sortingOrder);
    engine::Image* bg = UI::CreateImage(canvas, "Background", background);
    // The full-screen picture is only decoration and must not take part in hit tests.
    bg->raycastTarget = false;
    UI::SetAnchors(bg->gameObject().GetComponent<engine::RectTransform>(), {0, 0}, {1, 1});
    engine::RectTransform* panel = UI::CreateRect(canvas, "SafeArea");
    panel->Stretch();
    panel->gameObject().AddComponent<engine::SafeArea>();
    return &panel->gameObject();
}

engine::Text* CreateTitle(engine::GameObject* parent, const std::string& text, engine::Vec2 position,
                          int fontSize) {
    // 1200 wide: inside the 1440 units of a 4:3 screen.
    engine::Text* title = UI::CreateText(parent, "Title", text, fontSize, kText, position,
                                         {1200, static_cast<float>(fontSize) + 40});
    // A long or translated title shrinks from fontSize, but not below kMinMenuFont, to stay inside
    // the box: at size 110 that box is 1200 by 150.
    title->bestFit = true;
    title->minFontSize = kMinMenuFont;
    Shadow(title);
    return title;
}

// The size is fixed here; a caller whose text may outgrow its rect calls Fit on the result.
engine::Text* CreateLabel(engine::GameObject* parent, const std::string& name, const std::string& text,
                          engine::Vec2 position, engine::Vec2 size, int fontSize, engine::Color color) {
    engine::Text* t = UI::CreateText(parent, name, text, fontSize, color, position, size);
    t->raycastTarget = false;
    return t;
}

// A flat coloured rect without a sprite. Unlike the plates below, its raycastTarget is left as
// UI::CreateImage sets it.
engine::Image* CreatePanel(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, engine::Color color) {
    return UI::CreateImage(parent, name, color, position, size);
}

void UsePlate(engine::Image* img, const std::string& sprite, float border) {
    if (!img) return;
    // Registration precedes the lookup, so the "Menu/..." names are known by the time LoadSprite
    // asks for one. It runs for every plate, so it has to bear repeated calls.
    RegisterMenuArt(img->engine());
    img->sprite = img->engine().Sys<engine::Resources>().LoadSprite(sprite);
    img->sliceBorder = border;
}

void UseButtonPlate(engine::Button* button) {
    if (!button) return;
    auto* img = button->gameObject().GetComponent<engine::Image>();
    UsePlate(img, "Menu/Button", kButtonBorder);
    auto& res = button->engine().Sys<engine::Resources>();
    // UsePlate set one slice border on the image, so the hovered and pressed pictures need the
    // same border widths as the normal one.
    button->hoverSprite = res.LoadSprite("Menu/ButtonHover");
    button->pressedSprite = res.LoadSprite("Menu/ButtonPressed");
    button->pressedColor = engine::Color::White();  // the pushed-in picture is darker already
}

namespace {

// The image starts as a plain rect of `color`; once UsePlate gives it a picture, that colour acts
// as the tint, and white leaves the picture as painted.
engine::Image* PlateImage(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                          engine::Vec2 size, engine::Color color, const std::string& sprite, float border) {
    engine::Image* img = UI::CreateImage(parent, name, color, position, size);
    if (!img) return nullptr;
    img->raycastTarget = false;
    UsePlate(img, sprite, border);
    return img;
}

}  // namespace

engine::Image* CreateFrame(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size) {
    return PlateImage(parent, name, position, size, engine::Color::White(), "Menu/Frame", kFrameBorder);
}

engine::Image* CreateWell(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                          engine::Vec2 size, engine::Color color) {
    return PlateImage(parent, name, position, size, color, "Menu/Well", kWellBorder);
}

engine::Image* CreatePlate(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size) {
    return PlateImage(parent, name, position, size, engine::Color::White(), "Menu/Plate", kPlateBorder);
}

void StyleSlider(engine::Slider* slider) {
    if (!slider) return;
    auto* back = slider->gameObject().GetComponent<engine::Image>();
    UsePlate(back, "Menu/Well", kBarBorder);
    // White drops whatever tint the slider was created with, so the recess shows its own shades.
    back->color = engine::Color::White();
    if (engine::RectTransform* fill = slider->fillRect.get()) {
        auto* img = fill->gameObject().GetComponent<engine::Image>();
        UsePlate(img, "Menu/Bar", kBarBorder);
        img->color = engine::Color::Rgb(96, 214, 92);
    }
    if (engine::RectTransform* handle = slider->handleRect.get()) {
        // The knob is a square 1.6 times the slider's height: a slider 40 high gets one of 64.
        // sizeDelta.y is the real height only while the slider's anchors are not stretched
        // vertically.
        const float h = slider->gameObject().GetComponent<engine::RectTransform>()->sizeDelta.y;
        handle->sizeDelta = {h * 1.6f, h * 1.6f};
        auto* img = handle->gameObject().GetComponent<engine::Image>();
        img->sprite = PanelIcon("knob");
        img->preserveAspect = true;
    }
    // Comes last, so the slider lays out its parts with the new knob size in place.
    slider->UpdateVisuals();
}

void Shadow(engine::Text* text) {
    if (text) text->shadowColor = kTextShadow;
}

void Fit(engine::Text* text) {
    if (!text) return;
    text->bestFit = true;
    text->minFontSize = kMinMenuFont;
}

engine::Button* CreateBackButton(engine::GameObject* panel, const std::string& binding,
                                 engine::Component* target) {
    constexpr engine::Vec2 kSize{280, 110};
    constexpr float kArrowSize = 64, kArrowX = -82;
    engine::Button* back = CreateButton(panel, "Back", "Back", binding, {0, 0}, kSize, kQuietButton, target);
    if (!back) return nullptr;
    back->keyName = "Escape";  // a desktop habit: Escape leaves the screen as Back does
    PinTo(back, {0, 1}, {40, -44});
    // "Menu/Back" is loaded after CreateButton, whose UsePlate call has already registered the
    // menu art; CreatePicture registers nothing itself.
    CreatePicture(&back->gameObject(), "Arrow", "Menu/Back", {kArrowX, 4}, {kArrowSize, kArrowSize});
    if (engine::Text* label = ButtonLabel(back)) {
        // Right of the arrow, with a margin at the plate's right edge.
        auto* rt = label->gameObject().GetComponent<engine::RectTransform>();
        // With anchors stretched over the plate, a negative size is an inset: 280 - 124 leaves 156
        // units, centred at 42, so the label runs from -36 to 120. The arrow ends at -50 and the
        // plate at 140, which leaves gaps of 14 and 20. Changing kArrowSize moves both values, but
        // kArrowX must be adjusted by hand.
        rt->sizeDelta = {-(kArrowSize + 60), 0};
        rt->anchoredPosition = {(kArrowSize + 20) / 2, 4};
        Fit(label);
    }
    return back;
}

engine::Button* CreateButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                             const std::string& binding, engine::Vec2 position, engine::Vec2 size,
                             engine::Color color, engine::Component* target) {
    engine::Button* b = UI::CreateButton(parent, name, label, binding, position, size, color, 54);
    if (!b) return nullptr;
    // Without a target, the button keeps the one UI::CreateButton gave it.
    if (target) b->target = target;
    UseButtonPlate(b);
    if (engine::Text* t = ButtonLabel(b)) {
        t->color = kText;
        t->minFontSize = kMinMenuFont;
        Shadow(t);
    }
    return b;
}

void PinTo(engine::Component* c, engine::Vec2 anchor, engine::Vec2 offset) {
    if (!c) return;
    auto* rt = c->gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return;
    // Equal anchors keep the rect's size independent of its parent, and the matching pivot makes
    // the offset run corner to corner. With anchor (1, 1), an offset of (-24, -25) puts the
    // top-right corner 24 units left of and 25 below the parent's.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = offset;
}

engine::Text* ButtonLabel(engine::Button* button) {
    if (!button) return nullptr;
    // The label is found by its child name, "Text". Renaming that child makes this return null,
    // and callers then skip the label's styling without a message.
    engine::GameObject* child = button->transform().Find("Text");
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

// The sprite's art must be registered beforehand, as CreateScrapCounter does for the scrap
// picture.
engine::Image* CreatePicture(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                             engine::Vec2 position, engine::Vec2 size, engine::Color color) {
    if (!parent) return nullptr;
    engine::Image* img = UI::CreateImage(parent, name, color, position, size,
                                         parent->engine().Sys<engine::Resources>().LoadSprite(sprite));
    if (img) img->raycastTarget = false;
    return img;
}

engine::Button* CreateIconButton(engine::GameObject* parent, const std::string& name,
                                 const std::string& sprite, const std::string& binding, engine::Vec2 position,
                                 engine::Vec2 size, engine::Component* target) {
    // White keeps the picture's own colours. UseButtonPlate is not applied, so no hovered or
    // pressed picture is set here.
    engine::Button* b = UI::CreateButton(parent, name, "", binding, position, size, engine::Color::White());
    if (!b) return nullptr;
    if (auto* img = b->gameObject().GetComponent<engine::Image>())
        img->sprite = parent->engine().Sys<engine::Resources>().LoadSprite(sprite);
    if (target) b->target = target;
    return b;
}

// Pass the canvas rather than its safe-area panel: the dimmed layer stretches over its parent, and
// a safe area of its own is made inside it. If the layer can't be created, both pointers come back
// null.
Overlay CreateOverlay(engine::GameObject* canvas, const std::string& name, engine::Vec2 panelSize) {
    Overlay out;
    engine::Image* dim = UI::CreateImage(canvas, name, engine::Color{0, 0, 0, 0.72f});
    if (!dim) return out;
    UI::SetAnchors(dim->gameObject().GetComponent<engine::RectTransform>(), {0, 0}, {1, 1});
    out.root = &dim->gameObject();
    engine::RectTransform* safe = UI::CreateRect(out.root, "SafeArea");
    safe->Stretch();
    safe->gameObject().AddComponent<engine::SafeArea>();
    engine::Image* frame = CreateFrame(&safe->gameObject(), "Panel", {0, 0}, panelSize);
    frame->raycastTarget = true;  // a tap on the pop-up itself lands on it, not on the layer
    out.panel = &frame->gameObject();
    out.root->SetActive(false);
    return out;
}

engine::Text* CreateScrapCounter(engine::GameObject* panel) {
    if (!panel) return nullptr;
    RegisterEffectSprites(panel->engine());
    // On the HUD's plate, as the battle shows its counts.
    PinTo(CreatePlate(panel, "ScrapPlate", {0, 0}, {380, 100}), {1, 1}, {-24, -25});
    engine::Image* icon =
        CreatePicture(panel, "ScrapIcon", "Scrap_1", {0, 0}, {70, 70}, engine::Color::Rgb(214, 220, 232));
    PinTo(icon, {1, 1}, {-40, -40});
    // Room for six digits; narrow enough to stay clear of a centred title on a 4:3 screen.
    engine::Text* count = CreateLabel(panel, "Scrap", "0", {0, 0}, {260, 80}, 60);
    // Right-aligned, so the last digit stays beside the icon as the count grows.
    count->alignment = engine::TextAnchor::MiddleRight;
    count->bestFit = true;
    PinTo(count, {1, 1}, {-125, -35});
    return count;
}

}  // namespace content::layout
