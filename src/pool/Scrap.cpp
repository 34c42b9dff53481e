/*
 * Gives a scrap its picture once, then on each launch sets tint and layer and leaves the motion to
 * the shared flight.
 */
#include "pool/Scrap.hpp"

#include "core/ArtPaths.hpp"
#include "engine/Graphics.hpp"
#include "engine/Renderer2D.hpp"
#include "pool/ScrapFlight.hpp"

namespace {
constexpr float kScrapUpMin = 15,
                kScrapUpMax = 35;  // launch speed upward, hundredths of a unit per fixed step
}  // namespace

void Scrap::InitObject() {
    if (!sprite) sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    const int picture = engine().random().Range(1, art::kScrapPictures);
    if (auto* renderer = sprite.get())
        renderer->sprite = engine().Sys<engine::Resources>().LoadSprite(art::ScrapPicture(picture));
}

void Scrap::Init(float ground, const std::string& layName, engine::Color colr) {
    if (auto* renderer = sprite.get()) renderer->color = colr;
    // Starts from the current position, so place the piece first; a draw of 15 gives 0.15 units
    // per step.
    scrap_flight::Launch(*this, ground, kScrapUpMin, kScrapUpMax);
    // The renderer's own layer is set only when the object has no sorting group.
    if (auto* group = gameObject().GetComponent<engine::SortingGroup>())
        group->sortingLayerName = layName;
    else if (auto* renderer = sprite.get())
        renderer->sortingLayerName = layName;
}
