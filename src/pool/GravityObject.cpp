#include "pool/GravityObject.hpp"

#include <string>

#include "engine/Renderer2D.hpp"
#include "pool/ScrapFlight.hpp"

namespace {
// Launch speed upward, hundredths of a unit per fixed step: a little higher than Scrap's.
constexpr float kUpMin = 20, kUpMax = 45;
}  // namespace

void GravityObject::InitObject() {
    render = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
}

void GravityObject::Init(float ground, int lay) {
    scrap_flight::Launch(*this, ground, kUpMin, kUpMax);
    if (auto* renderer = render.get()) renderer->sortingLayerName = "Layer_" + std::to_string(lay);
}
