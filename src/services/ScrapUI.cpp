/*
 * Redraws the label once on enable, then on each change event until it is disabled.
 */
#include "services/ScrapUI.hpp"

#include <string>

#include "core/GameManager.hpp"

void ScrapUI::OnEnable() {
    Refresh();
    // Without the zero check, a second enable would lose the first handler's id.
    if (subscription_ == 0) subscription_ = GameManager::OnScrapChanged.Add([this] { Refresh(); });
}

void ScrapUI::OnDisable() {
    if (subscription_ != 0) GameManager::OnScrapChanged.Remove(subscription_);
    subscription_ = 0;
}

void ScrapUI::Refresh() {
    engine::Text* text = scrapText.get();
    if (!text || !GameManager::instance) return;
    text->text = std::to_string(GameManager::instance->scrap);
}
