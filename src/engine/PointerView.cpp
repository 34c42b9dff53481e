#include "engine/PointerView.hpp"

#include "engine/Button.hpp"
#include "engine/Canvas.hpp"
#include "engine/GridLayoutGroup.hpp"
#include "engine/Image.hpp"
#include "engine/RectTransform.hpp"
#include "engine/SafeArea.hpp"
#include "engine/Slider.hpp"
#include "engine/Text.hpp"

namespace engine {

namespace {

// Plain UI parts never take pointer events themselves; events pass up to what holds them.
bool IsPlainUIPart(const Component* c) {
    return ComponentCast<const RectTransform>(c) || ComponentCast<const Image>(c) ||
           ComponentCast<const Text>(c) || ComponentCast<const Canvas>(c) ||
           ComponentCast<const SafeArea>(c) || ComponentCast<const GridLayoutGroup>(c);
}

// Every enabled component of the object has run its Start.
bool HasStarted(const GameObject& go) {
    for (auto& comp : go.components())
        if (comp->enabled() && !comp->hasStarted()) return false;
    return true;
}

bool IsDescendantOf(const GameObject* go, const GameObject& ancestor) {
    for (; go; go = go->transform.parent())
        if (go == &ancestor) return true;
    return false;
}

// What to name as covering a point whose topmost raycast target is `hit`: the control the tap goes to
// (a button under its own label), else the image or text that catches it (a backdrop, a pop-up).
GameObject* CoverOf(GameObject* hit) {
    GameObject* receiver = UISystem::EventReceiver(hit);
    return receiver && PointerView::RespondsToTouch(*receiver) ? receiver : hit;
}

// The root canvas object above `go` (itself when it is one), for naming what covers a button.
const GameObject* CanvasOf(const GameObject& go) {
    const GameObject* found = nullptr;
    for (const GameObject* g = &go; g; g = g->transform.parent())
        if (g->GetComponent<Canvas>()) found = g;
    return found;
}

}  // namespace

bool TakesPointerEvents(const GameObject& go) {
    for (auto& c : go.components())
        if (!IsPlainUIPart(c.get())) return true;
    return false;
}

bool CatchesPointer(const GameObject& go) {
    for (auto& comp : go.components()) {
        if (!comp->enabled()) continue;
        auto* img = ComponentCast<const Image>(comp.get());
        auto* text = ComponentCast<const Text>(comp.get());
        if ((img && img->raycastTarget) || (text && text->raycastTarget)) return true;
    }
    return false;
}

std::string Reach::Why() const {
    switch (kind) {
        case Kind::Reachable:
            return "";
        case Kind::Hidden:
            return "hidden";
        case Kind::OffScreen:
            return "off the screen";
        case Kind::NotStarted:
            return "not started yet (it appeared this frame)";
        case Kind::NoTarget:
            return "nothing at its centre takes a tap";
        case Kind::Covered:
            break;
    }
    const GameObject* c = cover.get();
    if (!c) return "covered";
    std::string why = "covered by " + c->name;
    if (const GameObject* canvas = CanvasOf(*c); canvas && canvas != c) why += " on " + canvas->name;
    return why;
}

PointerView::PointerView(UISystem& ui) {
    ui.UpdateLayout();  // safe areas and grids place rects there
    const PlatformInfo& p = ui.engine_.platform();
    width_ = static_cast<float>(p.screenWidth);
    height_ = static_cast<float>(p.screenHeight);
    order_ = ui.Walk(width_, height_);
    index_.reserve(order_.size());
    for (size_t i = 0; i < order_.size(); ++i) index_[order_[i].object] = i;
    catches_.assign(order_.size(), -1);
}

GameObject* PointerView::HitAt(Vec2 px) const {
    for (size_t i = order_.size(); i-- > 0;) {
        if (!order_[i].rect.Contains(px)) continue;
        if (catches_[i] < 0) catches_[i] = CatchesPointer(*order_[i].object) ? 1 : 0;
        if (catches_[i]) return order_[i].object;
    }
    return nullptr;
}

bool PointerView::RespondsToTouch(const GameObject& go) {
    if (const Button* b = go.GetComponent<Button>()) return b->IsInteractable();
    if (const Slider* s = go.GetComponent<Slider>()) return s->IsInteractable();
    return TakesPointerEvents(go) && CatchesPointer(go);
}

Reach PointerView::ReachOf(const GameObject& go) const {
    Reach r;
    auto at = index_.find(&go);
    if (at == index_.end() || go.isDestroying()) return r;  // Hidden: not drawn at all
    r.rect = order_[at->second].rect;
    r.centre = {r.rect.x + r.rect.w / 2, r.rect.y + r.rect.h / 2};
    if (r.rect.w <= 0 || r.rect.h <= 0) return r;
    if (r.centre.x < 0 || r.centre.x >= width_ || r.centre.y < 0 || r.centre.y >= height_) {
        r.kind = Reach::Kind::OffScreen;
        return r;
    }
    if (!HasStarted(go)) {
        r.kind = Reach::Kind::NotStarted;
        return r;
    }
    GameObject* hit = HitAt(r.centre);
    // Nothing, or only something drawn behind it, catches the pointer there.
    const bool behind = !hit || (index_.at(hit) < at->second && !IsDescendantOf(hit, go));
    if (TakesPointerEvents(go)) {
        GameObject* receiver = UISystem::EventReceiver(hit);
        if (receiver == &go) {
            r.kind = Reach::Kind::Reachable;
        } else if (behind) {
            r.kind = Reach::Kind::NoTarget;
        } else {
            r.kind = Reach::Kind::Covered;
            r.cover = CoverOf(hit);
        }
        return r;
    }
    // A plain part (a label, a slot's image): the tap lands on it unless something above catches it.
    if (behind || IsDescendantOf(hit, go)) {
        r.kind = Reach::Kind::Reachable;
    } else {
        r.kind = Reach::Kind::Covered;
        r.cover = CoverOf(hit);
    }
    return r;
}

std::vector<GameObject*> PointerView::Touchables() const {
    std::vector<GameObject*> out;
    for (const UISystem::Visited& v : order_)
        if (RespondsToTouch(*v.object) && ReachOf(*v.object).reachable()) out.push_back(v.object);
    return out;
}

std::vector<GameObject*> PointerView::Named(const std::string& name) const {
    std::vector<GameObject*> out;
    for (const UISystem::Visited& v : order_)
        if (v.object->name == name) out.push_back(v.object);
    return out;
}

}  // namespace engine
