#include "pool/Scrap.hpp"

#include "engine/Graphics.hpp"
#include "engine/Renderer2D.hpp"
#include "pool/ObjectPooler.hpp"
#include "pool/ScrapFlight.hpp"

const engine::OpTable* Scrap::GetOps() const {
    static const engine::OpTable ops = {{"Despawn", engine::Op(&Scrap::Despawn)}};
    return &ops;
}

void Scrap::InitObject() {
    if (!sprite) sprite = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    const int picture = engine().random().Range(1, 3);
    if (auto* renderer = sprite.get())
        renderer->sprite = engine().Sys<engine::Resources>().LoadSprite("Scrap_" + std::to_string(picture));
}

void Scrap::OnObjectSpawn() { InvokeFn([this] { Despawn(); }, timer, "Despawn"); }

void Scrap::Despawn() {
    if (ObjectPooler::Instance) ObjectPooler::Instance->Despawn(&gameObject());
}

void Scrap::Init(float ground, const std::string& layName, engine::Color colr) {
    engine::Random& random = engine().random();
    if (auto* renderer = sprite.get()) renderer->color = colr;
    groundY = ground;
    isRight = true;
    isMove = true;

    rotationVec3.z = -random.Range(2.f, 10.f);
    gravX = 0.008f;
    speedX = random.Range(10.f, 30.f) / 100;
    if (random.Range(0.f, 100.f) > 50) {  // half the pieces fly left
        isRight = false;
        speedX = -speedX;
        rotationVec3.z = -rotationVec3.z;
    }
    gravY = 0.01f;
    jumpY = 0.1f;
    speedY = random.Range(15.f, 35.f) / 100;

    posVec3 = transform().position();
    if (auto* group = gameObject().GetComponent<engine::SortingGroup>()) group->sortingLayerName = layName;
    else if (auto* renderer = sprite.get()) renderer->sortingLayerName = layName;
}

void Scrap::FixedUpdate() { scrap_flight::Step(*this, transform()); }
