#pragma once
// Screen-space UI drawn after the world: canvases with a reference resolution (1920x1080, scaled to
// match the screen height), rect transforms anchored in their parent's rect, images, texts, buttons,
// sliders and a grid layout. UI elements are descendants of a Canvas object. Rects are computed in
// screen pixels (origin top-left); anchors and pivots follow the usual engines ((0, 0) = bottom-left).
//
// Pointer input: the topmost raycast target under the pointer (the last one drawn) is hit; the event
// goes to that object or, when it only holds plain UI parts (rect, image, text, layout), to its
// nearest ancestor that holds something else (a button, a slider, a game component) — so a button's
// label presses the button, and an image drawn over a button blocks it.
//
// Reach (PointerView below) applies the same rule to one element at the centre of its rect; the
// script driver's `press` and the state dump's lists use it, so nothing reaches what a finger cannot.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"

namespace engine {

class Button;
class Canvas;
class GridLayoutGroup;
class PointerView;
class SafeArea;

class Canvas final : public Component {
public:
    Canvas();
    const char* TypeName() const override { return "Canvas"; }

    Vec2 referenceResolution{1920, 1080};  // reference units of every rect below
    int sortingOrder = 0;                  // canvases draw in this order (then creation)

    // Screen pixels per reference unit ("scale with screen size", matching the height).
    float ScaleFactor(float screenHeightPx) const;
    uint64_t creationIndex() const { return serial_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t serial_;
};

// A rectangle relative to the parent's rect (the nearest ancestor RectTransform, or the canvas: the
// whole screen). Sizes and positions are reference units; the transform's localScale scales the
// rect (and its children) about its pivot, and its localPosition (x, y) adds to anchoredPosition so
// transform tweens move UI elements too.
class RectTransform final : public Component {
public:
    const char* TypeName() const override { return "RectTransform"; }

    Vec2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent rect, (0, 0) = bottom-left
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};       // 0..1 of this rect
    Vec2 anchoredPosition{0, 0};  // pivot from the anchors' reference point, reference units
    Vec2 sizeDelta{100, 100};     // size beyond the anchors' span, reference units

    // Screen pixels, origin top-left, for the platform's screen size.
    Rect ScreenRect() const;
    Rect ScreenRectFor(float screenWidthPx, float screenHeightPx) const;
    // The anchors spanning the whole parent, no offsets.
    void Stretch();
};

// Keeps its RectTransform fitted to the platform's safe area (notches, rounded corners).
class SafeArea final : public Component {
public:
    const char* TypeName() const override { return "SafeArea"; }
    // Fits the rect if the safe area or the screen changed since the last fit.
    void Apply();
    void OnEnable() override;
    void OnDisable() override;

private:
    Rect applied_{-1, -1, -1, -1};
    int appliedW_ = -1, appliedH_ = -1;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Component {
public:
    const char* TypeName() const override { return "Image"; }

    std::shared_ptr<Sprite> sprite;  // none: a flat colour
    Color color = Color::White();
    bool raycastTarget = true;  // catches the pointer (even fully transparent)
    float fillAmount = 1;       // 0..1 of the rect drawn
    FillMethod fillMethod =
        FillMethod::Horizontal;   // from the left / from the bottom / clockwise from the top
    bool preserveAspect = false;  // fit the sprite's proportions inside the rect, centred

    void SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
};

class Text final : public Component {
public:
    const char* TypeName() const override { return "Text"; }

    std::string text;   // the game's text, in either Russian form
    int fontSize = 40;  // line height in reference units
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;      // lines break to fit the rect's width
    bool bestFit = false;  // shrink (down to minFontSize) until the block fits the rect
    int minFontSize = 10;  // reference units
    bool raycastTarget = true;

    // The text as the player reads it (proper UTF-8).
    std::string DisplayedText() const;
    // The pixel size it is drawn at inside a rect of this size (bestFit applied).
    int PixelSizeFor(float scale, Rect rectPx) const;

private:
    mutable std::string fitText_;
    mutable float fitW_ = -1, fitH_ = -1, fitScale_ = -1;
    mutable int fitFontSize_ = -1, fitResult_ = 0;
};

class Button final : public Component {
public:
    const char* TypeName() const override { return "Button"; }

    bool interactable = true;
    // The named operation a click calls, "Component.Operation"; the script driver finds buttons by it
    // (and by object name).
    std::string binding;
    OpArgs args;                                 // passed along with the operation
    Ref<Component> target;                       // when set, a click calls target->CallOp(operation)
    std::vector<std::function<void()>> onClick;  // further listeners, after the operation
    std::string keyName;                         // a key that presses the button too ("Escape")
    // Tints multiplied into the Image on the same object.
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Does what a real click does (when interactable): the operation, then the listeners.
    void Click();
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }
    Color CurrentTint() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    bool pressed_ = false;
};

class Slider final : public Component {
public:
    const char* TypeName() const override { return "Slider"; }

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    // Shown by the slider: fill's rect spans up to the value, handle's rect sits at it.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); calls onValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    void UpdateVisuals();

    void Awake() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    void SetFromPointer(Vec2 px);
    float Constrain(float v) const;
    float value_ = 0;
};

enum class GridAlignment { UpperLeft, UpperCenter };

// Places the active children's rects in rows of `columns` cells, starting at the upper left.
class GridLayoutGroup final : public Component {
public:
    const char* TypeName() const override { return "GridLayoutGroup"; }

    Vec2 cellSize{100, 100};                // reference units
    Vec2 spacing{0, 0};                     // reference units between cells
    int columns = 1;                        // fixed column count
    float paddingLeft = 0, paddingTop = 0;  // reference units
    GridAlignment childAlignment = GridAlignment::UpperLeft;

    void SetLayout();
    void OnEnable() override;
    void OnDisable() override;
};

class UISystem final : public Subsystem {
public:
    explicit UISystem(Engine& e);
    ~UISystem() override;

    // Layout, keys that press buttons, then the pointer: down, drag while held, up and click.
    void AfterInput() override;
    // Safe areas and grids, before hit tests and drawing.
    void UpdateLayout();
    // Draws the canvases by sortingOrder, each depth-first in hierarchy order.
    void Draw(RenderContext& ctx);

    // The topmost raycast target under the pointer (platform screen pixels), or nullptr.
    GameObject* Raycast(Vec2 px);
    bool IsPointerOverUI(Vec2 px) { return Raycast(px) != nullptr; }
    // The object pointer events go to for that hit (see the header comment).
    static GameObject* EventReceiver(GameObject* hit);
    // Enabled buttons, in object creation order.
    std::vector<Button*> Buttons() const;

    // Registration (components call these while enabled).
    void Add(Canvas* c);
    void Remove(Canvas* c);
    void Add(Button* b);
    void Remove(Button* b);
    void Add(GridLayoutGroup* g);
    void Remove(GridLayoutGroup* g);
    void Add(SafeArea* s);
    void Remove(SafeArea* s);

private:
    friend class PointerView;
    struct Visited {
        GameObject* object;
        Rect rect;    // screen pixels
        float scale;  // pixels per reference unit
    };
    std::vector<Visited> Walk(float widthPx, float heightPx) const;
    void HandleKeys();
    void HandlePointer();

    std::vector<Canvas*> canvases_;
    std::vector<Button*> buttons_;
    std::vector<GridLayoutGroup*> grids_;
    std::vector<SafeArea*> safeAreas_;
    Ref<GameObject> pressed_;  // received the last pointer down
    Vec2 pressPosition_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);  // the overlay checks it
};

// What a finger could do with one UI element right now, judged at the centre of its rect.
struct Reach {
    enum class Kind {
        Reachable,   // a tap at the centre goes to the element (for a plain part: lands on it)
        Hidden,      // inactive, on no active canvas, being destroyed, or a rect of no size
        OffScreen,   // the centre lies outside the screen
        NotStarted,  // created this frame: a finger's tap cannot arrive before its first frame
        Covered,     // something drawn above it takes the tap (`cover`)
        NoTarget,    // nothing of it catches the pointer at its centre
    };
    Kind kind = Kind::Hidden;
    Rect rect;              // screen pixels, origin top-left
    Vec2 centre;            // screen pixels
    Ref<GameObject> cover;  // Covered: what the tap goes to instead

    bool reachable() const { return kind == Kind::Reachable; }
    // Why it is out of reach, for messages: "covered by Back on HUD", "hidden", "" when reachable.
    std::string Why() const;
};

// One layout of the screen, for many questions in a row (a listing asks about every button). It
// reflects the hierarchy at its creation; take a new one once anything has run.
class PointerView {
public:
    explicit PointerView(UISystem& ui);

    // The topmost raycast target at a point (screen pixels), or nullptr.
    GameObject* HitAt(Vec2 px) const;
    Reach ReachOf(const GameObject& go) const;
    // Does the element answer a touch: an interactable button or slider, or a game component on an
    // object whose own image or text catches the pointer. Plain parts and disabled controls do not.
    static bool RespondsToTouch(const GameObject& go);
    // The elements that answer a touch and are within reach, in drawing order.
    std::vector<GameObject*> Touchables() const;
    // Every drawn UI object with this name, in drawing order.
    std::vector<GameObject*> Named(const std::string& name) const;

private:
    std::vector<UISystem::Visited> order_;  // drawing order
    // Per entry of order_: 1 it catches the pointer, 0 it does not, -1 not asked yet (a hit test
    // stops at the first entry from the top that catches it, so most are never asked).
    mutable std::vector<signed char> catches_;
    std::unordered_map<const GameObject*, size_t> index_;
    float width_ = 0, height_ = 0;
};

// Builders that keep scene code short. Each creates the object (under `parent`) with its
// RectTransform; positions and sizes are reference units, anchors centred unless given.
namespace UI {
GameObject* CreateCanvas(Engine& e, const std::string& name, int sortingOrder = 0);
RectTransform* CreateRect(GameObject* parent, const std::string& name, Vec2 anchoredPosition = {0, 0},
                          Vec2 size = {100, 100});
Image* CreateImage(GameObject* parent, const std::string& name, Color color, Vec2 anchoredPosition = {0, 0},
                   Vec2 size = {100, 100}, std::shared_ptr<Sprite> sprite = nullptr);
Text* CreateText(GameObject* parent, const std::string& name, const std::string& text, int fontSize = 40,
                 Color color = Color::White(), Vec2 anchoredPosition = {0, 0}, Vec2 size = {400, 100},
                 TextAnchor alignment = TextAnchor::MiddleCenter);
// A button with an Image background and a stretched "Text" child showing `label` (none when empty).
Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label,
                     const std::string& binding, Vec2 anchoredPosition = {0, 0}, Vec2 size = {300, 100},
                     Color background = Color::Rgb(60, 60, 60), int labelFontSize = 40);
// Background image, "Fill" child (stretched up to the value) and "Handle" child.
Slider* CreateSlider(GameObject* parent, const std::string& name, Vec2 anchoredPosition = {0, 0},
                     Vec2 size = {600, 40}, float minValue = 0, float maxValue = 1, float value = 0);
// Sets the anchors of `rt` (and zeroes its offsets when stretching both axes).
void SetAnchors(RectTransform* rt, Vec2 anchorMin, Vec2 anchorMax);
}  // namespace UI

}  // namespace engine
