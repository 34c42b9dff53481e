/*
 * Converts object positions between canvas and world units by one fixed factor: world (1, 2) is
 * canvas (108, 216).
 */
#include "screens/CanvasWorld.hpp"

#include "engine/Object.hpp"

namespace hub {

engine::Vec3 WorldPosition(const engine::GameObject& go) {
    return go.transform.position() / kCanvasUnitsPerWorld;
}

void SetWorldPosition(engine::GameObject& go, engine::Vec3 world) {
    go.transform.SetPosition(ToCanvas(world));
}

}  // namespace hub
