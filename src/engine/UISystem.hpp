#pragma once
// The UI's subsystem: the registry of canvases, buttons, grids and safe areas, their layout and
// drawing, and the routing of keys and the pointer to them.
//
// Pointer input: the topmost raycast target under the pointer (the last one drawn) is hit; the event
// goes to that object or, when it only holds plain UI parts (rect, image, text, layout), to its
// nearest ancestor that holds something else (a button, a slider, a game component) — so a button's
// label presses the button, and an image drawn over a button blocks it.
#include <memory>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"

namespace engine {

class Button;
class Canvas;
class GridLayoutGroup;
class PointerView;
class SafeArea;

class UISystem final : public Subsystem {
public:
    explicit UISystem(Engine& e);
    ~UISystem() override;

    // Layout, keys that press buttons, then the pointer: down, drag while held, up and click; last
    // which button a mouse hovers over (none for a finger).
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
    void HandleHover();

    std::vector<Canvas*> canvases_;
    std::vector<Button*> buttons_;
    std::vector<GridLayoutGroup*> grids_;
    std::vector<SafeArea*> safeAreas_;
    Ref<GameObject> pressed_;  // received the last pointer down
    Ref<GameObject> hovered_;  // the object under a hovering mouse, when it is a button
    Vec2 pressPosition_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);  // the overlay checks it
};

}  // namespace engine
