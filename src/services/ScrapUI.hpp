#pragma once
// A label showing the player's scrap, kept current through GameManager::OnScrapChanged.
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class ScrapUI final : public engine::Component {
public:
    const char* TypeName() const override { return "ScrapUI"; }

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

    engine::Ref<engine::Text> scrapText;

private:
    int subscription_ = 0;  // 0: not subscribed
};
