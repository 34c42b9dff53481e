/*
 * UpdateHp sets the front fill at once and Update moves the rear one later; the two methods share
 * the hold_ deadline, which a drop restarts.
 */
#include "player/HpBar.hpp"

#include <algorithm>

#include "engine/UI.hpp"

void HpBar::UpdateHp(float n, const std::string& t) {
    auto* line = hpLine.get();
    // Compared before the new fill is set; afterwards the drop could no longer be seen.
    if (line && n < line->fillAmount) hold_.Start(engine().time(), kTrailHoldSeconds);
    if (line) line->SetFillAmount(n);
    if (auto* label = txt.get()) label->text = t;
}

void HpBar::Update() {
    auto* line = hpLine.get();
    auto* trail = expLine.get();
    if (!line || !trail) return;
    if (trail->fillAmount <= line->fillAmount) {
        trail->SetFillAmount(line->fillAmount);
        return;
    }
    if (!hold_.IsDue(engine().time())) return;
    const float drained = trail->fillAmount - kTrailDrainPerSecond * static_cast<float>(engine().deltaTime());
    trail->SetFillAmount(std::max(drained, line->fillAmount));
}
