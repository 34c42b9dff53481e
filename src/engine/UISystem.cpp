/*
 * Keeps lists of registered UI components and, from them, lays out, draws and feeds input to the
 * UI. Walk flattens the live canvases into one list in paint order; Draw paints it front to back
 * of the list, and HandleKeys reads positions in it as depth. Pointer handling remembers the
 * pressed and hovered objects between frames through Refs, because handlers may destroy them.
 * AfterInput lays out before it handles input, since hits depend on current rects.
 */
#include "engine/UISystem.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/Button.hpp"
#include "engine/Canvas.hpp"
#include "engine/GridLayoutGroup.hpp"
#include "engine/Image.hpp"
#include "engine/PointerView.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Renderer2D.hpp"
#include "engine/SafeArea.hpp"
#include "engine/Text.hpp"
#include "engine/UIFrame.hpp"

namespace engine {

namespace {

// Calls `fn` on the components of `go` that are active at their turn. The list is copied into Refs
// first, so a handler may add, remove or destroy components without upsetting the loop; one that
// died or was disabled meanwhile is skipped.
template <class Fn>
void SendToAll(GameObject* go, Fn fn) {
    if (!go) return;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components()) targets.emplace_back(c.get());
    for (auto& r : targets)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(*c);
}

}  // namespace

UISystem::UISystem(Engine& e) : Subsystem(e) {
    // The overlay callback captures `this` and is not taken out of the renderer's list on
    // destruction. The weak pointer expires together with this object, so the callback must test
    // it before calling Draw.
    std::weak_ptr<char> alive = alive_;
    engine_.Sys<Renderer2D>().overlays.push_back([this, alive](RenderContext& ctx) {
        if (!alive.expired()) Draw(ctx);
    });
}

UISystem::~UISystem() = default;

// Registering twice leaves a single entry, so one Remove is enough and no component is processed
// twice.
template <class T>
static void AddOnce(std::vector<T*>& v, T* x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}

void UISystem::Add(Canvas* c) {
    AddOnce(canvases_, c);
}
void UISystem::Remove(Canvas* c) {
    std::erase(canvases_, c);
}
void UISystem::Add(Button* b) {
    AddOnce(buttons_, b);
}
void UISystem::Remove(Button* b) {
    std::erase(buttons_, b);
}
void UISystem::Add(GridLayoutGroup* g) {
    AddOnce(grids_, g);
}
void UISystem::Remove(GridLayoutGroup* g) {
    std::erase(grids_, g);
}
void UISystem::Add(SafeArea* s) {
    AddOnce(safeAreas_, s);
}
void UISystem::Remove(SafeArea* s) {
    std::erase(safeAreas_, s);
}

void UISystem::UpdateLayout() {
    // Safe areas first: grids may sit inside them.
    for (auto* s : safeAreas_) s->Apply();
    for (auto* g : grids_) g->SetLayout();
}

// Lists the visible objects with their screen rects, parents before children, so a later entry is
// painted over an earlier one.
std::vector<UISystem::Visited> UISystem::Walk(float w, float h) const {
    std::vector<Canvas*> roots;
    for (auto* c : canvases_) {
        bool nested = false;
        // A canvas below another one is reached through its ancestor's walk; taking it as a root
        // too would list its objects twice.
        for (GameObject* g = c->gameObject().transform.parent(); g && !nested; g = g->transform.parent())
            nested = g->GetComponent<Canvas>() != nullptr;
        if (!nested && c->isActiveAndEnabled()) roots.push_back(c);
    }
    // Lower sortingOrder comes first and so ends up underneath; equal orders fall back to
    // creation. Orders 5, 0, 0 give the two zeros, older first, then 5.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->creationIndex() < b->creationIndex();
    });
    std::vector<Visited> out;
    // Depth-first in hierarchy order; a Canvas restarts from the whole screen.
    auto visit = [&](auto&& self, GameObject* go, const UIFrame& parent) -> void {
        // Checking the object's own flag is enough: the root was checked against its whole
        // hierarchy, and the walk never goes below an inactive object.
        if (!go->activeSelf() || go->isDestroying()) return;
        UIFrame f = parent;
        if (auto* canvas = go->GetComponent<Canvas>()) {
            // A disabled canvas hides its whole subtree, nested canvases included.
            if (!canvas->enabled()) return;
            f = ScreenFrame(w, h, canvas->ScaleFactor(h));
        } else if (auto* rt = go->GetComponent<RectTransform>()) {
            f = ChildFrame(parent, *rt);
        }
        // An object with neither canvas nor rect transform passes its parent's frame on unchanged,
        // so it can group rects without moving them.
        out.push_back(Visited{go, ScreenRectOf(f, h), f.scale});
        for (auto* child : go->transform.children()) self(self, child, f);
    };
    for (auto* c : roots) {
        if (!c->gameObject().activeInHierarchy()) continue;
        visit(visit, &c->gameObject(), ScreenFrame(w, h, c->ScaleFactor(h)));
    }
    return out;
}

void UISystem::Draw(RenderContext& ctx) {
    // Layout runs again here, so drawing does not rely on the one done in AfterInput.
    UpdateLayout();
    float w = static_cast<float>(ctx.width()), h = static_cast<float>(ctx.height());
    for (const Visited& v : Walk(w, h)) {
        Button* button = v.object->GetComponent<Button>();
        for (auto& comp : v.object->components()) {
            if (!comp->enabled()) continue;
            if (auto* img = ComponentCast<Image>(comp.get())) {
                // The button restyles each enabled Image on its own object. Without an enabled
                // button the image keeps its own sprite and a white tint.
                const bool styled = button && button->enabled();
                DrawImage(ctx, *img, styled ? button->CurrentSprite(img->sprite) : img->sprite, v.rect,
                          styled ? button->CurrentTint() : Color::White(), v.scale);
            } else if (auto* text = ComponentCast<Text>(comp.get())) {
                if (text->text.empty()) continue;
                int px = text->PixelSizeFor(v.scale, v.rect);
                if (px < 1) continue;
                if (text->shadowColor.a > 0) {
                    Color shade = text->shadowColor;
                    // The shadow fades with its text: shadow alpha 0.5 and text alpha 0.5 give
                    // 0.25. It is drawn first so that the text covers it.
                    shade.a *= text->color.a;
                    const float d = Text::ShadowOffset(px);
                    ctx.DrawText(text->text, px, shade, Rect{v.rect.x + d, v.rect.y + d, v.rect.w, v.rect.h},
                                 text->alignment, text->wrap);
                }
                ctx.DrawText(text->text, px, text->color, v.rect, text->alignment, text->wrap);
            }
        }
    }
}

// Each call builds a new PointerView; code with many questions in a row should hold on to one, as
// HandleKeys does.
GameObject* UISystem::Raycast(Vec2 px) {
    return PointerView(*this).HitAt(px);
}

// Climbs from the hit to the nearest object that takes pointer events. When none does, the hit
// itself is returned, so a plain image still counts as a receiver; null gives null.
GameObject* UISystem::EventReceiver(GameObject* hit) {
    for (GameObject* g = hit; g; g = g->transform.parent())
        if (TakesPointerEvents(*g)) return g;
    return hit;
}

std::vector<Button*> UISystem::Buttons() const {
    // The registry holds every button between its OnEnable and OnDisable, so no walk over all the
    // scene's components is needed (the built-in player asks several times a frame). It is kept in
    // the order buttons were enabled; listings go by object creation, then by component.
    std::vector<Button*> out;
    out.reserve(buttons_.size());
    for (auto* b : buttons_)
        if (b->isActiveAndEnabled() && !b->gameObject().isDestroying()) out.push_back(b);
    // Breaks the tie between buttons on one object, which share a creation index, by their place
    // in its component list.
    auto componentIndex = [](const Button* b) {
        const auto& comps = b->gameObject().components();
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i].get() == b) return i;
        return comps.size();
    };
    std::sort(out.begin(), out.end(), [&](const Button* a, const Button* b) {
        const uint64_t ia = a->gameObject().creationIndex(), ib = b->gameObject().creationIndex();
        return ia != ib ? ia < ib : componentIndex(a) < componentIndex(b);
    });
    return out;
}

void UISystem::AfterInput() {
    UpdateLayout();
    HandleKeys();
    HandlePointer();
    HandleHover();
}

// Works in two passes: first it picks one button per key, then it clicks the picks. Clicks can
// change the UI, so none runs while buttons_ is being iterated, and a picked button destroyed by
// an earlier click is skipped through its Ref.
void UISystem::HandleKeys() {
    Input& in = engine_.input();
    if (!in.AnyKeyDown()) return;
    const auto& p = engine_.platform();
    auto order = Walk(static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight));
    // Per key, only the topmost button (drawn last) is pressed: Escape closes the front popup only.
    // A key is a shortcut for a tap, so a button a finger could not reach (covered by an overlay,
    // hidden) ignores it.
    const PointerView view(*this);
    std::map<std::string, std::pair<long, Ref<Button>>> chosen;
    for (auto* b : buttons_) {
        if (b->keyName.empty() || !b->IsInteractable() || !in.GetKeyDown(b->keyName)) continue;
        if (!view.ReachOf(b->gameObject()).reachable()) continue;
        // Position in paint order, higher meaning nearer the front; -1 when the walk did not list
        // the object.
        long index = -1;
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].object == &b->gameObject()) index = static_cast<long>(i);
        // Normalized names let different spellings of one key compete for a single click. With
        // candidates at 4 and 9, the one at 9 wins.
        auto key = Input::Normalize(b->keyName);
        auto it = chosen.find(key);
        if (it == chosen.end() || index > it->second.first) chosen[key] = {index, Ref<Button>(b)};
    }
    for (auto& [key, entry] : chosen)
        if (Button* b = entry.second.get()) b->Click();
}

void UISystem::HandleHover() {
    Input& in = engine_.input();
    // When the pointer is not hovering the receiver is null, which also clears the highlight left
    // on the previous button.
    GameObject* receiver = in.PointerHovering() ? EventReceiver(Raycast(in.PointerPosition())) : nullptr;
    Button* now = receiver ? receiver->GetComponent<Button>() : nullptr;
    Button* before = hovered_.get() ? hovered_->GetComponent<Button>() : nullptr;
    if (before && before != now) before->hovered_ = false;
    if (now) now->hovered_ = true;  // again each frame: a button enabled anew under the mouse
    hovered_ = receiver;
}

// The object that takes the press keeps the gesture: drag and up go to it even after the pointer
// has left it.
void UISystem::HandlePointer() {
    Input& in = engine_.input();
    Vec2 pos = in.PointerPosition();
    if (in.PointerDown()) {
        // A press still held from before is dropped here, so its button does not stay drawn as
        // pressed.
        if (GameObject* old = pressed_.get())
            if (auto* b = old->GetComponent<Button>()) b->pressed_ = false;
        GameObject* receiver = EventReceiver(Raycast(pos));
        pressed_ = receiver;
        pressPosition_ = pos;
        if (receiver) {
            if (auto* b = receiver->GetComponent<Button>(); b && b->IsInteractable()) b->pressed_ = true;
            PointerEvent e{pos, pos, {0, 0}};
            SendToAll(receiver, [&](Component& c) { c.OnPointerDown(e); });
        }
    } else if (in.PointerHeld()) {
        GameObject* g = pressed_.get();
        if (g && (in.PointerDelta().x != 0 || in.PointerDelta().y != 0)) {
            PointerEvent e{pos, pressPosition_, in.PointerDelta()};
            SendToAll(g, [&](Component& c) { c.OnDrag(e); });
        }
    }
    // Tested apart from the down branch, so a press and release within one frame still make a full
    // tap.
    if (in.PointerUp()) {
        Ref<GameObject> ref = pressed_;
        // Cleared before the handlers run, so the gesture is already over for whatever they do;
        // the local Ref keeps track of the object.
        pressed_.reset();
        GameObject* g = ref.get();
        if (!g) return;
        Button* button = g->GetComponent<Button>();
        if (button) button->pressed_ = false;
        PointerEvent e{pos, pressPosition_, in.PointerDelta()};
        SendToAll(g, [&](Component& c) { c.OnPointerUp(e); });
        // OnPointerUp may have destroyed the object, hence the new look at the Ref. A click also
        // needs the release to land on the same receiver: sliding off cancels it, while dragging
        // within it does not.
        if (ref.get() && EventReceiver(Raycast(pos)) == g) {
            SendToAll(g, [&](Component& c) { c.OnPointerClick(e); });
            Ref<Button> b = g->GetComponent<Button>();
            if (b) b->Click();
        }
    }
}

}  // namespace engine
