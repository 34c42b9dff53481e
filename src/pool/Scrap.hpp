#pragma once
// A piece of scrap flying off a hit or dying enemy: launched up and to one side, it bounces three
// times on the enemy's ground line, spinning less each time, then lies still until its timer
// returns it to the pool.
#include <string>

#include "engine/Math.hpp"
#include "pool/FlyingPiece.hpp"

namespace engine {
class SpriteRenderer;
}

class Scrap final : public FlyingPiece {
public:
    const char* TypeName() const override { return "Scrap"; }

    // Once, after the pool made the object: picks "Scrap_1".."Scrap_3" for the object's whole life.
    void InitObject() override;

    // Launches the piece from where it is: ground = the line it lands on (world y), layName = the
    // sorting layer, colr = its tint.
    void Init(float ground, const std::string& layName, engine::Color colr);

    engine::Ref<engine::SpriteRenderer> sprite;  // its picture
};
