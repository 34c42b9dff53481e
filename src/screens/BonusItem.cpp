/*
 * Looks up an item's icon by kind and id and puts it on the configured image.
 */
#include "screens/BonusItem.hpp"

#include <string>

#include "core/ArtPaths.hpp"
#include "engine/Graphics.hpp"

void BonusItem::Init(int id, int type) {
    engine::Image* image = img.get();
    if (!image || type < 0 || type >= art::kItemKindCount) return;
    image->sprite = engine().Sys<engine::Resources>().LoadSprite(art::ItemIcon(type, id));
}
