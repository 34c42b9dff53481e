#include "screens/SlotGrid.hpp"

void SlotGrid::SetLayout() {
    const auto& children = transform().children();
    const int count = static_cast<int>(children.size());
    if (count == 0 || columns < 1) return;
    const int rows = (count + columns - 1) / columns;
    // Row 0 on top, filled left to right, the whole grid centred on the object.
    const float left = -(columns - 1) * spacing.x / 2, top = (rows - 1) * spacing.y / 2;
    for (int i = 0; i < count; ++i)
        children[static_cast<size_t>(i)]->transform.localPosition = {left + (i % columns) * spacing.x,
                                                                     top - (i / columns) * spacing.y, 0};
}
