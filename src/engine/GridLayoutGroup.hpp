#pragma once
#include "engine/Engine.hpp"

namespace engine {

enum class GridAlignment { UpperLeft, UpperCenter };

// Places the active children's rects in rows of `columns` cells, starting at the upper left.
class GridLayoutGroup final : public Component {
public:
    const char* TypeName() const override { return "GridLayoutGroup"; }

    Vec2 cellSize{100, 100};                // reference units
    Vec2 spacing{0, 0};                     // reference units between cells
    int columns = 1;                        // fixed column count
    float paddingLeft = 0, paddingTop = 0;  // reference units
    GridAlignment childAlignment = GridAlignment::UpperLeft;

    void SetLayout();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
