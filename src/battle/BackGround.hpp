#pragma once
// The battle scenery: four wide layers (sky, back, ground, front) hung below this object, dressed
// for the map and kept under the camera; their textures scroll on their own (ScrollTexture).
#include <string>

#include "engine/Engine.hpp"
#include "engine/Math.hpp"

class BackGround final : public engine::Component {
public:
    const char* TypeName() const override { return "BackGround"; }

    engine::Ref<engine::GameObject> camTrans;  // the battle camera
    engine::Vec3 pos{0, 0, 0};                 // y and z of this object; x follows the camera
    engine::Ref<engine::GameObject> sky, back, ground, front;

    // Places and dresses the four layers for map 0..3; another value leaves them as they are.
    void Init(int curMap);
    // Every frame: under the camera.
    void Update() override;

private:
    // Shows `layer`, puts it at `position` (relative to this object) with `scale` and gives its
    // renderer the scenery material of that name (art::SceneryMaterial; none when there is none).
    void Dress(engine::GameObject* layer, engine::Vec3 position, engine::Vec3 scale,
               const std::string& material);
};
