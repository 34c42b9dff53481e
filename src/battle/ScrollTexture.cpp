#include "battle/ScrollTexture.hpp"

#include "core/GameManager.hpp"
#include "engine/Graphics.hpp"
#include "engine/Renderer2D.hpp"

void ScrollTexture::Start() {
    if (auto* sr = gameObject().GetComponent<engine::SpriteRenderer>()) mat = sr->material;
}

void ScrollTexture::Update() {
    // The layer may have been given its material after our first frame.
    if (auto* sr = gameObject().GetComponent<engine::SpriteRenderer>()) mat = sr->material;
    const GameManager* gm = GM.get();
    if (!gm || !mat || delay == 0) return;
    offset.x = gm->camPosX / delay;
    mat->textureOffset = {offset.x, 0};
}
