/*
 * Runs the short life of dropped loot. Either Init calls StartFall, which sets the flight values
 * and schedules Free; each fixed step then passes the box to the bounce code and copies posVec3 to
 * the transform.
 */
#include "battle/Box.hpp"

#include "core/ArtPaths.hpp"
#include "engine/Graphics.hpp"
#include "engine/Renderer2D.hpp"
#include "pool/ScrapFlight.hpp"

namespace {
constexpr float kLaunchSpeed = 0.2f;  // world units per fixed step
constexpr float kFirstBounce = 0.1f;  // world units per fixed step, halved at each landing
}  // namespace

const engine::OpTable* Box::GetOps() const {
    static const engine::OpTable ops = {{"Free", engine::Op(&Box::Free)}};
    return &ops;
}

void Box::StartFall(float ground, const std::string& layName) {
    speedY = kLaunchSpeed;
    groundY = ground;
    jumpY = kFirstBounce;
    // Must be set before the first fixed step, which overwrites the transform with posVec3.
    posVec3 = transform().position();
    if (auto* group = gameObject().GetComponent<engine::SortingGroup>()) group->sortingLayerName = layName;
    InvokeFn([this] { Free(); }, kLifeSeconds, "Free");
}

void Box::Init(float ground, const std::string& layName, int type, int id) {
    StartFall(ground, layName);
    if (type < 0 || type >= art::kItemKindCount) return;  // another kind keeps the configured picture
    if (auto* sr = sprite.get())
        sr->sprite = engine().Sys<engine::Resources>().LoadSprite(art::ItemIcon(type, id));
}

// LevelManager passes kind 0 and id 0 for a chest, which Box::Init would turn into an item icon.
void Chest::Init(float ground, const std::string& layName, int /*type*/, int /*id*/) {
    StartFall(ground, layName);
}

void Box::Free() {
    engine().Destroy(&gameObject());
}

void Box::FixedUpdate() {
    if (!isMove) return;
    scrap_flight::Bounce(*this);
    transform().SetPosition(posVec3);
}
