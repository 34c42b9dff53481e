#pragma once
// Reading the game state's tuning arrays (GameManager's weapon_damages_arr, bite_power, ...) by an
// id or level from the save.
#include <algorithm>
#include <vector>

// The entry at `index`; a bad index reads the nearest end instead of past it, an empty table T{}.
template <class T>
T TableAt(const std::vector<T>& table, int index) {
    if (table.empty()) return T{};
    return table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
}
