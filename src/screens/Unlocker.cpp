/*
 * Runs the three-key unlock game: Start() picks the window sizes and arrow speeds for the current
 * stage and hands them to the keys, which then report through Unlock() and Fail(). The count n is
 * the whole state of a try, and a miss resets it together with all the keys.
 */
#include "screens/Unlocker.hpp"

#include "core/GameManager.hpp"
#include "core/GameShape.hpp"
#include "screens/Key.hpp"
#include "screens/ScreenBoxes.hpp"

namespace {
constexpr int kKeysToOpen = 3;
}  // namespace

const Unlocker::StageKeys Unlocker::kStageKeys[4] = {
    {0, {{5, 0.05f}, {5, 0.05f}, {5, 0.05f}}},
    {5, {{5, 0.07f}, {6, 0.06f}, {7, 0.07f}}},
    {10, {{7, 0.08f}, {7, 0.06f}, {7, 0.07f}}},
    {15, {{9, 0.09f}, {8, 0.06f}, {9, 0.08f}}},
};

const Unlocker::StageKeys& Unlocker::KeysFor(int curStage) {
    if (curStage < 0 || curStage > shape::kLastBattleStage) return kStageKeys[0];
    const StageKeys* row = &kStageKeys[0];
    // The rows must stay in ascending order, since the last match wins: stage 12 passes 0, 5 and
    // 10 and ends on the row for 10.
    for (const StageKeys& r : kStageKeys)
        if (curStage >= r.firstStage) row = &r;
    return *row;
}

const engine::OpTable* Unlocker::GetOps() const {
    static const engine::OpTable ops = {
        {"Unlock", engine::Op(&Unlocker::Unlock)},
        {"Fail", engine::Op(&Unlocker::Fail)},
    };
    return &ops;
}

void Unlocker::Start() {
    n = 0;
    const GameManager* gm = GM.get();
    // Without a game state the keys get the setup of stage 0.
    const StageKeys& row = KeysFor(gm ? gm->curStage : 0);
    const engine::Ref<Key>* keys[] = {&key_1, &key_2, &key_3};
    for (size_t i = 0; i < 3; ++i)
        if (Key* k = keys[i]->get()) k->Init(row.keys[i].part, row.keys[i].speed);
}

void Unlocker::Unlock() {
    ++n;
    if (n < kKeysToOpen) return;
    if (ScreenBoxes* screen = screenBoxes.get()) screen->Start_open();
    gameObject().SetActive(false);
}

void Unlocker::Fail() {
    // The count and the keys go back together; a key left stopped could not score again.
    n = 0;
    for (const auto* key : {&key_1, &key_2, &key_3})
        if (Key* k = key->get()) k->Launch();
}
