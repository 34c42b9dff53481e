#include "player/HpBar.hpp"

#include "engine/UI.hpp"

void HpBar::UpdateHp(float n, const std::string& t) {
    if (auto* line = hpLine.get()) line->SetFillAmount(n);
    if (auto* label = txt.get()) label->text = t;
}
