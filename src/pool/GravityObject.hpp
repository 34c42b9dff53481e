#pragma once
// Scrap's twin for templates that bring their own picture: the same bouncing flight, launched a
// little higher, without a tint, drawn on a numbered depth line.
#include "pool/FlyingPiece.hpp"

namespace engine {
class SpriteRenderer;
}

class GravityObject final : public FlyingPiece {
public:
    const char* TypeName() const override { return "GravityObject"; }

    // Once, after the pool made the object: remembers its renderer.
    void InitObject() override;

    // Launches the piece from where it is: ground = the line it lands on (world y), drawn on the
    // sorting layer "Layer_" + lay.
    void Init(float ground, int lay);

    engine::Ref<engine::SpriteRenderer> render;
};
