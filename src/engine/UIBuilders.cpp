// Builders that keep scene code short: each makes the object with its RectTransform and parts.
#include "engine/Log.hpp"
#include "engine/UI.hpp"

namespace engine {

namespace UI {

// The object has no parent and its rect is stretched, so it spans the whole screen and its
// children's anchors resolve against the screen edges.
GameObject* CreateCanvas(Engine& e, const std::string& name, int sortingOrder) {
    GameObject* go = e.CreateObject(name);
    go->AddComponent<RectTransform>()->Stretch();
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
}

// The image and text builders go through here, so a missing parent is logged once and comes back
// from them as nullptr. Anchors and pivot keep their centred defaults, which makes
// anchoredPosition an offset from the parent's centre.
RectTransform* CreateRect(GameObject* parent, const std::string& name, Vec2 anchoredPosition, Vec2 size) {
    if (!parent) {
        Debug::LogWarning("UI: '" + name + "' needs a parent under a canvas");
        return nullptr;
    }
    GameObject* go = parent->engine().CreateObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchoredPosition = anchoredPosition;
    rt->sizeDelta = size;
    return rt;
}

Image* CreateImage(GameObject* parent, const std::string& name, Color color, Vec2 anchoredPosition, Vec2 size,
                   std::shared_ptr<Sprite> sprite) {
    RectTransform* rt = CreateRect(parent, name, anchoredPosition, size);
    if (!rt) return nullptr;
    auto* img = rt->gameObject().AddComponent<Image>();
    img->color = color;
    img->sprite = std::move(sprite);
    return img;
}

Text* CreateText(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                 Color color, Vec2 anchoredPosition, Vec2 size, TextAnchor alignment) {
    RectTransform* rt = CreateRect(parent, name, anchoredPosition, size);
    if (!rt) return nullptr;
    auto* t = rt->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    return t;
}

Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label,
                     const std::string& binding, Vec2 anchoredPosition, Vec2 size, Color background,
                     int labelFontSize) {
    Image* img = CreateImage(parent, name, background, anchoredPosition, size);
    if (!img) return nullptr;
    GameObject* go = &img->gameObject();
    auto* b = go->AddComponent<Button>();
    b->binding = binding;
    if (!label.empty()) {
        Text* t = CreateText(go, "Text", label, labelFontSize, Color::White(), {0, 0}, {0, 0});
        // Stretching takes the place of the zero size passed above, so the label follows the
        // button's rect when that is resized later.
        t->gameObject().GetComponent<RectTransform>()->Stretch();
    }
    return b;
}

Slider* CreateSlider(GameObject* parent, const std::string& name, Vec2 anchoredPosition, Vec2 size,
                     float minValue, float maxValue, float value) {
    Image* background = CreateImage(parent, name, Color::Rgb(40, 40, 40), anchoredPosition, size);
    if (!background) return nullptr;
    GameObject* go = &background->gameObject();
    Image* fill = CreateImage(go, "Fill", Color::Rgb(90, 200, 90), {0, 0}, {0, 0});
    // Sized from the slider's height: a 600x40 slider starts with a 40x20 handle.
    Image* handle = CreateImage(go, "Handle", Color::White(), {0, 0}, {size.y, size.y * 0.5f});
    // The slider sits on the background's object, so a touch on Fill or Handle, which hold only
    // plain parts, goes up to it.
    auto* s = go->AddComponent<Slider>();
    // Range and rects go in before the value, so the value is set against the final limits and
    // parts.
    s->minValue = minValue;
    s->maxValue = maxValue;
    s->fillRect = fill->gameObject().GetComponent<RectTransform>();
    s->handleRect = handle->gameObject().GetComponent<RectTransform>();
    s->SetValueWithoutNotify(value);
    return s;
}

void SetAnchors(RectTransform* rt, Vec2 anchorMin, Vec2 anchorMax) {
    if (!rt) return;
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    // With one axis unstretched the offsets stay, since sizeDelta still holds that axis's size.
    // Anchors (0, 0) to (1, 0) with a sizeDelta of (300, 40) give a rect 300 units wider than its
    // parent.
    if (anchorMin.x != anchorMax.x && anchorMin.y != anchorMax.y) {
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = {0, 0};
    }
}

}  // namespace UI

}  // namespace engine
