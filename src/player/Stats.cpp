/*
 * Writes six counters of the game state into text labels and zeroes them on request. Start,
 * OnEnable and Reset all end in ShowCounters, which reads GameManager anew and keeps no copy.
 * Without a game state the labels stay as they were.
 */
#include "player/Stats.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "engine/UI.hpp"

namespace {
void SetLabel(const engine::Ref<engine::Text>& label, const char* caption, int value) {
    // A label that is not wired is skipped, so the others are still written.
    if (auto* t = label.get()) t->text = caption + std::to_string(value);
}
}  // namespace

const engine::OpTable* Stats::GetOps() const {
    static const engine::OpTable ops = {{"Reset", engine::Op(&Stats::Reset)}};
    return &ops;
}

void Stats::Start() {
    ShowCounters();
}

void Stats::OnEnable() {
    ShowCounters();
}

void Stats::Reset() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    gm->stat_jaw = 0;
    gm->stat_speed = 0;
    gm->stat_bullet = 0;
    gm->stat_punch = 0;
    gm->stat_spell_1 = 0;
    gm->stat_spell_2 = 0;
    ShowCounters();
}

void Stats::ShowCounters() {
    const GameManager* gm = GameManager::instance;
    if (!gm) return;
    SetLabel(txtBullet, "Bullets: ", gm->stat_bullet);
    SetLabel(txtJaw, "Jaw: ", gm->stat_jaw);
    SetLabel(txtPunch, "Punch: ", gm->stat_punch);
    SetLabel(txt_speed, "Speed: ", gm->stat_speed);
    SetLabel(txt_spell_1, "Spell_1: ", gm->stat_spell_1);
    SetLabel(txt_spell_2, "Spell_2: ", gm->stat_spell_2);
}
