#include "content/ScreenLayout.hpp"

#include "core/CameraZoom.hpp"
#include "engine/Renderer2D.hpp"

namespace content::layout {

namespace UI = engine::UI;

engine::GameObject* CreateCamera(engine::Engine& e, engine::Color background) {
    engine::GameObject* cam = e.CreateObject("Main Camera");
    cam->transform.localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = background;
    cam->AddComponent<CameraZoom>();
    return cam;
}

engine::GameObject* CreateCanvas(engine::Engine& e, const std::string& name, int sortingOrder,
                                 engine::Color background) {
    engine::GameObject* canvas = UI::CreateCanvas(e, name, sortingOrder);
    engine::Image* bg = UI::CreateImage(canvas, "Background", background);
    bg->raycastTarget = false;
    UI::SetAnchors(bg->gameObject().GetComponent<engine::RectTransform>(), {0, 0}, {1, 1});
    engine::RectTransform* panel = UI::CreateRect(canvas, "SafeArea");
    panel->Stretch();
    panel->gameObject().AddComponent<engine::SafeArea>();
    return &panel->gameObject();
}

engine::Text* CreateTitle(engine::GameObject* parent, const std::string& text, engine::Vec2 position,
                          int fontSize) {
    return UI::CreateText(parent, "Title", text, fontSize, kText, position,
                          {1600, static_cast<float>(fontSize) + 40});
}

engine::Text* CreateLabel(engine::GameObject* parent, const std::string& name, const std::string& text,
                          engine::Vec2 position, engine::Vec2 size, int fontSize, engine::Color color) {
    engine::Text* t = UI::CreateText(parent, name, text, fontSize, color, position, size);
    t->raycastTarget = false;
    return t;
}

engine::Image* CreatePanel(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, engine::Color color) {
    return UI::CreateImage(parent, name, color, position, size);
}

engine::Button* CreateButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                             const std::string& binding, engine::Vec2 position, engine::Vec2 size,
                             engine::Color color, engine::Component* target) {
    engine::Button* b = UI::CreateButton(parent, name, label, binding, position, size, color, 54);
    if (target) b->target = target;
    if (engine::Text* t = ButtonLabel(b)) t->color = kText;
    return b;
}

void PinTo(engine::Component* c, engine::Vec2 anchor, engine::Vec2 offset) {
    if (!c) return;
    auto* rt = c->gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = offset;
}

engine::Text* ButtonLabel(engine::Button* button) {
    if (!button) return nullptr;
    engine::GameObject* child = button->transform().Find("Text");
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

}  // namespace content::layout
