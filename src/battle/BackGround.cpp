/*
 * Dresses four scenery layers for the chosen map, then slides their parent sideways with the
 * camera each frame. Init gives each layer its place, size and material through Dress. Update
 * moves only this object, and the layers follow because their positions are local to it.
 */
#include "battle/BackGround.hpp"

#include "core/ArtPaths.hpp"
#include "core/GameShape.hpp"
#include "engine/Graphics.hpp"
#include "engine/Renderer2D.hpp"

namespace {
// World units; the layers are 23 units wide, enough for the widest phone view.
constexpr engine::Vec3 kSkyPos{0, 3.3f, 30}, kSkyScale{23, 7.5f, 1};
constexpr engine::Vec3 kBackPos{0, 2.4f, 29}, kBackScale{23, 6.2f, 1};
constexpr engine::Vec3 kGroundPos{0, -1.6f, 28}, kGroundScale{23, 5.6f, 1};
// The third map's ground picture is drawn higher and taller.
constexpr engine::Vec3 kGroundPosMap2{0, -1.1f, 28}, kGroundScaleMap2{23, 6.4f, 1};
// At z 5 this layer lies between the battle camera, at z -10, and the enemies, created at z 20;
// the other three lie behind them.
constexpr engine::Vec3 kFrontPos{0, -4.5f, 5}, kFrontScale{23, 4.7f, 1};
}  // namespace

void BackGround::Init(int curMap) {
    pos = {0, 0, 0};
    if (curMap < 0 || curMap >= shape::kMaps) return;
    const bool third = curMap == art::kTallGroundMap;
    Dress(sky.get(), kSkyPos, kSkyScale, art::SceneryMaterialName(curMap, 0));
    Dress(back.get(), kBackPos, kBackScale, art::SceneryMaterialName(curMap, 1));
    Dress(ground.get(), third ? kGroundPosMap2 : kGroundPos, third ? kGroundScaleMap2 : kGroundScale,
          art::SceneryMaterialName(curMap, 2));
    Dress(front.get(), kFrontPos, kFrontScale, art::SceneryMaterialName(curMap, 3));
}

void BackGround::Dress(engine::GameObject* layer, engine::Vec3 position, engine::Vec3 scale,
                       const std::string& material) {
    if (!layer) return;
    layer->SetActive(true);
    layer->transform.localPosition = position;
    layer->transform.localScale = scale;
    if (auto* sr = layer->GetComponent<engine::SpriteRenderer>())
        sr->material = engine().Sys<engine::Resources>().LoadMaterial(art::SceneryMaterial(material));
}

void BackGround::Update() {
    const engine::GameObject* cam = camTrans.get();
    const float x = cam ? cam->transform.position().x : 0;
    // Takes y and z from pos every frame, so a height set straight on the transform would be lost
    // here.
    transform().SetPosition({x, pos.y, pos.z});
}
