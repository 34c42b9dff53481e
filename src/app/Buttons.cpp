/*
 * Works out which buttons and elements a finger could press, and resolves the text of a script
 * command to one of them. Listed filters the buttons and attaches an engine::Reach to each; the
 * ActiveButtons variants drop those out of reach, while InteractableButtons keeps them so that
 * PickButton can say what is in the way. MatchButton and PickButton share the naming rules of
 * Matches and return indexes into the very list they were given. TouchableElements and
 * ElementCentre ask engine::PointerView directly, since their elements need not be buttons.
 */
#include "app/Buttons.hpp"

#include "engine/Engine.hpp"
#include "engine/UI.hpp"

namespace app {

namespace {

using Wanted = std::function<bool(const engine::Button&)>;

// Interactable buttons (those with `binding` only, unless it is null, and only those `wanted`
// accepts, when given) with their reach.
std::vector<ButtonEntry> Listed(engine::Engine& engine, const std::string* binding,
                                const Wanted* wanted = nullptr) {
    engine::UISystem& ui = engine.Sys<engine::UISystem>();
    std::vector<engine::Button*> buttons = ui.Buttons();
    // The cheap tests come first and short-circuit, so `wanted` is asked only about interactable
    // buttons that already have the right binding. The vector is a local one, so erasing here does
    // not touch the UI system's own list.
    std::erase_if(buttons, [binding, wanted](const engine::Button* b) {
        return !b->IsInteractable() || b->gameObject().isDestroying() ||
               (binding && b->binding != *binding) || (wanted && !(*wanted)(*b));
    });
    if (buttons.empty()) {
        ui.UpdateLayout();  // as a view would: the screen is laid out either way
        return {};
    }
    // One view serves the whole list and is made only once something is left to judge.
    const engine::PointerView view(ui);
    std::vector<ButtonEntry> out;
    out.reserve(buttons.size());
    for (engine::Button* b : buttons)
        out.push_back({b->gameObject().name, b->binding, engine::Ref<engine::Button>(b),
                       view.ReachOf(b->gameObject())});
    return out;
}

std::vector<ButtonEntry> InReach(std::vector<ButtonEntry> all) {
    std::erase_if(all, [](const ButtonEntry& b) { return !b.reach.reachable(); });
    return all;
}

}  // namespace

std::vector<ButtonEntry> InteractableButtons(engine::Engine& engine) {
    return Listed(engine, nullptr);
}

std::vector<ButtonEntry> ActiveButtons(engine::Engine& engine) {
    return InReach(Listed(engine, nullptr));
}

std::vector<ButtonEntry> ActiveButtons(engine::Engine& engine, const std::string& binding) {
    return InReach(Listed(engine, &binding));
}

std::vector<ButtonEntry> ActiveButtons(engine::Engine& engine, const std::string& binding,
                                       const Wanted& wanted) {
    return InReach(Listed(engine, &binding, &wanted));
}

namespace {

// Does WHAT name the button by both name and binding ("Name:Component.Operation"), by binding alone,
// or (`byName`) by object name alone?
bool Names(const ButtonEntry& b, const std::string& what, bool byName) {
    // The split is at the first colon, and with a colon present both halves must match, whatever
    // byName says.
    if (const size_t colon = what.find(':'); colon != std::string::npos)
        return b.name == what.substr(0, colon) && b.binding == what.substr(colon + 1);
    return byName ? b.name == what : b.binding == what;
}

// Indexes of the buttons WHAT names: by binding, else by object name.
std::vector<size_t> Matches(const std::vector<ButtonEntry>& buttons, const std::string& what) {
    std::vector<size_t> out;
    // Bindings are tried first and object names only if no binding matched, so a name that equals
    // some binding cannot make it ambiguous. A text with a colon gives the same answer in both
    // rounds, so one is enough.
    for (bool byName : {false, true}) {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (Names(buttons[i], what, byName)) out.push_back(i);
        if (!out.empty() || what.find(':') != std::string::npos) break;
    }
    return out;
}

std::string Ambiguous(const std::vector<ButtonEntry>& buttons, const std::vector<size_t>& matches) {
    std::string error = "ambiguous, " + std::to_string(matches.size()) + " active buttons match (";
    for (size_t i = 0; i < matches.size(); ++i) error += (i ? ", " : "") + buttons[matches[i]].Label();
    return error + "); name one as Name:Component.Operation";
}

}  // namespace

// Reach is not looked at here: the caller decides by the list it passes whether covered buttons
// take part.
int MatchButton(const std::vector<ButtonEntry>& buttons, const std::string& what, std::string& error) {
    const std::vector<size_t> matches = Matches(buttons, what);
    if (matches.empty()) {
        error = "no active button";
        return -1;
    }
    if (matches.size() > 1) {
        error = Ambiguous(buttons, matches);
        return -1;
    }
    return static_cast<int>(matches[0]);
}

int PickButton(const std::vector<ButtonEntry>& buttons, const std::string& what, std::string& error) {
    std::vector<size_t> inReach, outOfReach;
    for (size_t i : Matches(buttons, what))
        (buttons[i].reach.reachable() ? inReach : outOfReach).push_back(i);
    // A covered twin does not make the one a finger can press ambiguous.
    if (inReach.size() == 1) return static_cast<int>(inReach[0]);
    if (inReach.size() > 1) {
        error = Ambiguous(buttons, inReach);
        return -1;
    }
    // With several matches, none within reach, the reason given is that of the first in list
    // order.
    error = outOfReach.empty() ? "no active button" : buttons[outOfReach[0]].reach.Why();
    return -1;
}

std::vector<UiElement> TouchableElements(engine::Engine& engine) {
    const engine::PointerView view(engine.Sys<engine::UISystem>());
    std::vector<UiElement> out;
    for (engine::GameObject* go : view.Touchables()) {
        const engine::Button* b = go->GetComponent<engine::Button>();
        // An element without a Button component is listed with an empty binding.
        out.push_back({go->name, b ? b->binding : "", view.ReachOf(*go).rect});
    }
    return out;
}

bool ElementCentre(engine::Engine& engine, const std::string& name, bool start, engine::Vec2& out,
                   std::string& error) {
    const engine::PointerView view(engine.Sys<engine::UISystem>());
    const std::vector<engine::GameObject*> named = view.Named(name);
    if (named.empty()) {
        error = "no visible element named '" + name + "'";
        return false;
    }
    using Kind = engine::Reach::Kind;
    std::vector<std::pair<engine::GameObject*, engine::Reach>> fit;
    engine::Reach first;
    // `first` keeps the reach of the first element of that name, to explain the failure if none
    // qualifies.
    for (engine::GameObject* go : named) {
        engine::Reach r = view.ReachOf(*go);
        // An end point may be covered, as a drag can be let go over anything on the screen; a
        // start point may not.
        const bool ok = start ? r.reachable() : (r.kind != Kind::Hidden && r.kind != Kind::OffScreen);
        if (ok) fit.emplace_back(go, r);
        if (go == named.front()) first = r;
    }
    if (fit.size() > 1) {
        // A button and a plain image of the same name: the one that answers a touch is meant.
        auto responders = fit;
        // Filtering a copy keeps the full set when nothing in it answers a touch. A lone plain
        // image can then still be a drag's end, while two of them stay ambiguous.
        std::erase_if(responders,
                      [](const auto& f) { return !engine::PointerView::RespondsToTouch(*f.first); });
        if (!responders.empty()) fit = std::move(responders);
    }
    if (fit.size() == 1) {
        out = fit[0].second.centre;
        return true;
    }
    if (fit.empty())
        error = first.Why();  // never empty: the first one does not qualify
    else
        error = "ambiguous, " + std::to_string(fit.size()) + " visible elements are named '" + name + "'";
    return false;
}

// Gives the middle of the rectangle without asking whether a finger can reach it. A rectangle at
// (100, 40) of 200 by 60 gives (200, 70); one without width or height gives false and leaves `out`
// alone.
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
