/*
 * Plays the craft screen through queued pointer input, a little per call of Step. A call either
 * moves the drag under way or, once nextActionAt_ is due, has NextAction pick one thing: close a
 * dialog, switch tab, merge a pair, sort or leave. Pairs to drag are found in the cells on show,
 * while the arrays in GameManager are only read, to judge whether a visit is worthwhile. The
 * snapshot taken on leaving is what WantsVisit compares with later.
 */
#include "app/CraftAutoplay.hpp"

#include "app/Buttons.hpp"
#include "core/GameManager.hpp"
#include "engine/Due.hpp"
#include "engine/Engine.hpp"
#include "engine/UI.hpp"
#include "screens/Cell.hpp"
#include "screens/CraftPanel.hpp"
#include "screens/ScreenCraft.hpp"

namespace app {

namespace {

constexpr double kLookSeconds = 0.4;  // loop seconds a player looks before the next action
constexpr double kDragSeconds = 0.3;  // loop seconds one drag takes
constexpr double kFirstLook = 0.8;    // after the screen opens
constexpr const char* kTabOps[] = {"ScreenCraft.Open_Helmet", "ScreenCraft.Open_Armor",
                                   "ScreenCraft.Open_Weapon"};

// Negative ids are skipped, so two empty slots don't count as a pair. Ids from craft::kTopId up
// are left out by the same test as in MergeOnePair.
bool HasMergeablePair(const craft::BoardArray& arr) {
    for (int i = 0; i < craft::kSlots; ++i) {
        if (arr[i] < 0 || arr[i] >= craft::kTopId) continue;
        for (int j = i + 1; j < craft::kSlots; ++j)
            if (arr[j] == arr[i]) return true;
    }
    return false;
}

// The id drawn in slot k, as a player sees it; -1 for nothing or a box.
int ShownId(const CraftPanel& panel, int k) {
    const Cell* c = panel.cellArr[static_cast<size_t>(k)].get();
    return c && !c->isDestroying() && c->id >= 0 ? c->id : -1;
}

}  // namespace

CraftAutoplay::Boards CraftAutoplay::Snapshot() {
    Boards b;
    if (const GameManager* gm = GameManager::instance) {
        b.helmet = gm->helmetArr;
        b.armor = gm->armorArr;
        b.weapon = gm->weaponArr;
    }
    return b;
}

bool CraftAutoplay::WantsVisit() const {
    const GameManager* gm = GameManager::instance;
    if (!gm) return false;
    // Nothing new since the last visit: a pair the bot could not merge then stays unmerged now.
    if (visited_ && Snapshot() == lastSeen_) return false;
    return HasMergeablePair(gm->helmetArr) || HasMergeablePair(gm->armorArr) ||
           HasMergeablePair(gm->weaponArr);
}

void CraftAutoplay::Arrive(ScreenCraft& screen) {
    visit_ = &screen;
    tabsDone_ = 0;
    sortedTab_ = false;
    leaving_ = false;
    // Step looks at drag_.active before anything else, so a drag left from an earlier screen would
    // go on towards that screen's points.
    drag_ = {};
    nextActionAt_ = engine_.unscaledTime() + kFirstLook;
}

void CraftAutoplay::Step() {
    ScreenCraft* screen = ScreenCraft::OnMainCamera();
    if (!screen) return;
    if (visit_.get() != screen) Arrive(*screen);
    if (drag_.active) {
        StepDrag();
        return;
    }
    if (leaving_ || !engine::IsDue(engine_.unscaledTime(), nextActionAt_)) return;
    // A failed action leaves nextActionAt_ as it was, so it is tried again on the next call
    // without another pause.
    if (NextAction(*screen)) nextActionAt_ = engine_.unscaledTime() + kLookSeconds;
}

bool CraftAutoplay::NextAction(ScreenCraft& screen) {
    const GameManager* gm = GameManager::instance;
    if (!gm) return false;
    // A stray tap opened the item dialog: close it.
    if (gm->localstate == CraftState::Dialog) return Tap("NewItemCraftDialog.Close");
    if (tabsDone_ >= 3) {
        lastSeen_ = Snapshot();
        visited_ = true;
        leaving_ = Tap("ScreenCraft.Quit");
        return leaving_;
    }
    // The tabs in order; the first look opens the helmets whatever the screen remembered.
    const std::string type = craft::kTypes[static_cast<size_t>(tabsDone_)];
    if (ScreenCraft::selectType != type) {
        sortedTab_ = false;
        return Tap(kTabOps[tabsDone_]);
    }
    if (MergeOnePair(screen)) return true;
    CraftPanel* panel = screen.Panel(type);
    int items = 0;
    for (int k = 0; panel && k < craft::kSlots; ++k) items += ShownId(*panel, k) >= 0;
    if (items >= kCrowded && !sortedTab_) {
        // Set before the tap, so a tab is sorted at most once and must end. With 20 items and no
        // pair, the first look sorts, and the next one, if there is still no pair, counts the tab
        // as done.
        sortedTab_ = true;
        if (Tap("ScreenCraft.Sort")) {
            ++sorts_;
            return true;
        }
    }
    ++tabsDone_;
    return true;
}

bool CraftAutoplay::MergeOnePair(ScreenCraft& screen) {
    const CraftPanel* panel = screen.VisiblePanel();
    if (!panel) return false;
    for (int i = 0; i < craft::kSlots; ++i) {
        const int id = ShownId(*panel, i);
        if (id < 0 || id >= craft::kTopId) continue;
        for (int j = i + 1; j < craft::kSlots; ++j) {
            if (ShownId(*panel, j) != id) continue;
            engine::Vec2 from, to;
            if (!screen.SlotScreenPoint(j, from) || !screen.SlotScreenPoint(i, to)) return false;
            // The item in the later slot goes to the earlier one: with twins in slots 2 and 7, the
            // drag runs from 7 to 2. The button stays down until StepDrag releases it.
            drag_ = {true, from, to, engine_.unscaledTime()};
            engine_.input().QueuePointerMove(from);
            engine_.input().QueuePointerDown(from);
            ++merges_;
            return true;
        }
    }
    return false;
}

void CraftAutoplay::StepDrag() {
    // Progress follows loop time, not the number of calls: a drag started at 10.0 is halfway at
    // 10.15.
    const double t = (engine_.unscaledTime() - drag_.start) / kDragSeconds;
    engine::Input& input = engine_.input();
    if (t < 1) {
        input.QueuePointerMove(drag_.from + (drag_.to - drag_.from) * static_cast<float>(t));
        return;
    }
    // The last step before this one fell short of the target, so the pointer is put exactly on it
    // before the release.
    input.QueuePointerMove(drag_.to);
    input.QueuePointerUp(drag_.to);
    drag_.active = false;
    nextActionAt_ = engine_.unscaledTime() + kLookSeconds;
}

// Queues a whole click at the centre of the first active button with this binding that has a
// screen position. False means nothing was queued.
bool CraftAutoplay::Tap(const char* binding) {
    for (const ButtonEntry& entry : ActiveButtons(engine_)) {
        if (entry.binding != binding || !entry.button) continue;
        engine::Vec2 centre;
        if (!ButtonScreenCenter(engine_, *entry.button.get(), centre)) continue;
        engine_.input().QueuePointerMove(centre);
        engine_.input().QueuePointerDown(centre);
        engine_.input().QueuePointerUp(centre);
        return true;
    }
    return false;
}

}  // namespace app
