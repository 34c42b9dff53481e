#include "screens/BonusItem.hpp"

#include <string>

#include "engine/Graphics.hpp"

namespace {
constexpr const char* kIconFolders[] = {"Icons_Helmet/h_", "Icons_Armor/a_", "Icons_Guns/g_"};
}  // namespace

void BonusItem::Init(int id, int type) {
    engine::Image* image = img.get();
    if (!image || type < 0 || type > 2) return;
    image->sprite = engine().Sys<engine::Resources>().LoadSprite(kIconFolders[type] + std::to_string(id + 1));
}
