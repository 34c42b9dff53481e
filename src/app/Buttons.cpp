#include "app/Buttons.hpp"

#include "engine/Engine.hpp"
#include "engine/UI.hpp"

namespace app {

std::vector<ButtonEntry> ActiveButtons(engine::Engine& engine) {
    std::vector<ButtonEntry> out;
    for (engine::Button* b : engine.Sys<engine::UISystem>().Buttons()) {
        if (!b->IsInteractable() || b->gameObject().isDestroying()) continue;
        out.push_back({b->gameObject().name, b->binding, engine::Ref<engine::Button>(b)});
    }
    return out;
}

int MatchButton(const std::vector<ButtonEntry>& buttons, const std::string& what, std::string& error) {
    std::vector<int> matches;
    auto collect = [&](auto&& pred) {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (pred(buttons[i])) matches.push_back(static_cast<int>(i));
    };
    if (const size_t colon = what.find(':'); colon != std::string::npos) {
        const std::string name = what.substr(0, colon), binding = what.substr(colon + 1);
        collect([&](const ButtonEntry& b) { return b.name == name && b.binding == binding; });
    } else {
        collect([&](const ButtonEntry& b) { return b.binding == what; });
        if (matches.empty()) collect([&](const ButtonEntry& b) { return b.name == what; });
    }
    if (matches.empty()) {
        error = "no active button";
        return -1;
    }
    if (matches.size() > 1) {
        error = "ambiguous, " + std::to_string(matches.size()) + " active buttons match (";
        for (size_t i = 0; i < matches.size(); ++i)
            error += (i ? ", " : "") + buttons[static_cast<size_t>(matches[i])].Label();
        error += "); name one as Name:Component.Operation";
        return -1;
    }
    return matches[0];
}

bool ButtonScreenCenter(engine::Engine& engine, engine::Button& button, engine::Vec2& out) {
    engine.Sys<engine::UISystem>().UpdateLayout();  // grids and safe areas place rects there
    auto* rt = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return false;
    const engine::Rect r = rt->ScreenRect();
    if (r.w <= 0 || r.h <= 0) return false;
    out = {r.x + r.w / 2, r.y + r.h / 2};
    return true;
}

}  // namespace app
