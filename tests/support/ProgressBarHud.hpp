#pragma once
// The battle HUD's progress bar for test battles: a "Progress" object on `canvas` with its title,
// percentage and fill line, the parts the battle writes to.
#include "battle/ProgressBar.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/UI.hpp"

namespace test_support {

inline ProgressBar* AddProgressBar(engine::Engine& engine, engine::GameObject* canvas) {
    engine::GameObject* bar = engine.CreateObject("Progress", canvas);
    auto* progress = bar->AddComponent<ProgressBar>();
    progress->stageTxt = engine::UI::CreateText(bar, "Title", "");
    progress->persentTxt = engine::UI::CreateText(bar, "Persent", "");
    progress->line = engine::UI::CreateImage(bar, "Line", engine::Color::White());
    return progress;
}

}  // namespace test_support
