/*
 * Turns pointer pixels into world points and moves an object along with them. PickUp stores the
 * distance and offset that Follow then uses, so it must succeed before the first Follow of a drag.
 */
#include "screens/FingerDrag.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Renderer2D.hpp"
#include "engine/UI.hpp"

bool FingerDrag::IsOverUI(engine::Engine& e, engine::Vec2 px) {
    return e.Sys<engine::UISystem>().IsPointerOverUI(px);
}

bool FingerDrag::FingerPoint(engine::Vec2 px, float distance, engine::Vec3& out) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vec3 onScreen = cam->ScreenToWorldPoint(px);
    out = {onScreen.x, onScreen.y, cam->transform().position().z + distance};
    return true;
}

bool FingerDrag::PickUp(const engine::GameObject& go, engine::Vec2 px) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vec3 at = go.transform.position();
    distance = engine::Vec3::Distance(at, cam->transform().position());
    engine::Vec3 finger;
    FingerPoint(px, distance, finger);
    // Keeping this offset stops the object from jumping to centre itself under the finger.
    delta = {at.x - finger.x, at.y - finger.y};
    return true;
}

void FingerDrag::Follow(engine::GameObject& go, engine::Vec2 px) const {
    engine::Vec3 finger;
    if (!FingerPoint(px, distance, finger)) return;
    const float z = go.transform.position().z;
    go.transform.SetPosition({finger.x + delta.x, finger.y + delta.y, z});
}

void BringToFront(engine::GameObject& go) {
    auto* group = go.GetComponent<engine::SortingGroup>();
    engine::GameObject* parent = go.transform.parent();
    if (!group || !parent) return;
    // Starts from the object's own order, so one already on top keeps it: with siblings at 3 and
    // 5, an order of 2 or 5 becomes 6, while 7 stays 7.
    int top = group->sortingOrder;
    for (engine::GameObject* sibling : parent->transform.children()) {
        if (sibling == &go) continue;
        if (auto* g = sibling->GetComponent<engine::SortingGroup>()) top = std::max(top, g->sortingOrder + 1);
    }
    group->sortingOrder = top;
}
