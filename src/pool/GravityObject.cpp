#include "pool/GravityObject.hpp"

#include <string>

#include "engine/Renderer2D.hpp"
#include "pool/ObjectPooler.hpp"
#include "pool/ScrapFlight.hpp"

const engine::OpTable* GravityObject::GetOps() const {
    static const engine::OpTable ops = {{"Despawn", engine::Op(&GravityObject::Despawn)}};
    return &ops;
}

void GravityObject::InitObject() { render = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true); }

void GravityObject::OnObjectSpawn() { InvokeFn([this] { Despawn(); }, timer, "Despawn"); }

void GravityObject::Despawn() {
    if (ObjectPooler::Instance) ObjectPooler::Instance->Despawn(&gameObject());
}

void GravityObject::Init(float ground, int lay) {
    engine::Random& random = engine().random();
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
    speedY = random.Range(20.f, 45.f) / 100;

    posVec3 = transform().position();
    if (auto* renderer = render.get()) renderer->sortingLayerName = "Layer_" + std::to_string(lay);
}

void GravityObject::FixedUpdate() { scrap_flight::Step(*this, transform()); }
