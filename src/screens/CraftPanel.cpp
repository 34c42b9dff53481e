/*
 * Keeps a board's cell objects in step with the game state's array: it builds cells from the
 * values, rebuilds them after a sort, and adds or removes the reward cell. The array holds the
 * items and cellArr the objects showing them, so code that changes one must change the other.
 * Changes that can make or break a pair are followed by CheckTutorialHand, which searches the
 * array again and starts or removes the hand's looping tween.
 */
#include "screens/CraftPanel.hpp"

#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Tween.hpp"
#include "screens/Cell.hpp"
#include "screens/FingerDrag.hpp"
#include "screens/ScreenCraft.hpp"

namespace {

constexpr int kHandWeaponLimit = 2;  // the hand helps while the equipped weapon id is below this

}  // namespace

const engine::OpTable* CraftPanel::GetOps() const {
    static const engine::OpTable ops = {
        {"Sort", engine::Op(&CraftPanel::Sort)},
        {"CheckTutorialHand", engine::Op(&CraftPanel::CheckTutorialHand)},
        {"ChangeHandDirection", engine::Op(&CraftPanel::ChangeHandDirection)},
        {"EnableRandomRewardItem", engine::Op(&CraftPanel::EnableRandomRewardItem)},
        {"DisableRandomRewardItem", engine::Op(&CraftPanel::DisableRandomRewardItem)},
    };
    return &ops;
}

craft::BoardArray* CraftPanel::Arr() const {
    GameManager* gm = GameManager::instance;
    // The member pointer is applied on every call, so the board keeps no address into a particular
    // game state.
    return gm && arr ? &(gm->*arr) : nullptr;
}

int CraftPanel::FirstFreeSlot() const {
    const craft::BoardArray* a = Arr();
    if (!a) return -1;
    // Both tests are needed: the reward cell's slot is -1 in the array yet holds a cell.
    for (int k = 0; k < craft::kSlots; ++k)
        if ((*a)[k] == craft::kEmptySlot && !cellArr[k]) return k;
    return -1;
}

int CraftPanel::RewardSlot() const {
    // A granted cell has swapped its -2 for an item id, so it no longer matches and
    // DisableRandomRewardItem leaves it alone.
    for (int k = 0; k < craft::kSlots; ++k)
        if (const Cell* c = cellArr[k].get(); c && !c->isDestroying() && c->id == craft::kRewardCellId)
            return k;
    return -1;
}

void CraftPanel::Init(craft::BoardArray GameManager::*_arr, const std::string& _type,
                      const std::array<engine::Vec3, craft::kSlots>& _posXY) {
    type = _type;
    arr = _arr;
    posXY = _posXY;
    // This only forgets the references and destroys no cell, so Init expects a board that has none
    // yet.
    for (auto& c : cellArr) c = nullptr;
    if (const craft::BoardArray* a = Arr())
        for (int k = 0; k < craft::kSlots; ++k)
            if ((*a)[k] != craft::kEmptySlot) CreateCell(k, (*a)[k], false);
    CheckTutorialHand();
}

Cell* CraftPanel::CreateCell(int slot, int id, bool rewarded) {
    if (!cellPrefab) return nullptr;
    // The cell must be a direct child of the board, because Cell finds its panel through its
    // parent. The array is left untouched here; callers pass a value already stored there, or the
    // reward id, which is never stored.
    engine::GameObject* go = engine().Instantiate(cellPrefab, &gameObject());
    Cell* cell = go ? go->GetComponent<Cell>() : nullptr;
    if (!cell) {
        if (go) engine().Destroy(go);
        return nullptr;
    }
    engine::Ref<CraftPanel> self(this);
    cell->Init(
        slot, id, type,
        [self] {
            if (CraftPanel* p = self.get()) p->OnRandomItemGenerated();
        },
        rewarded);
    go->transform.localPosition = posXY[slot];
    cellArr[slot] = cell;
    return cell;
}

void CraftPanel::EnableRandomRewardItem() {
    const int k = FirstFreeSlot();
    if (k >= 0) CreateCell(k, craft::kRewardCellId, true);
}

void CraftPanel::DisableRandomRewardItem() {
    const int k = RewardSlot();
    if (k < 0) return;
    engine().Destroy(&cellArr[k]->gameObject());
    cellArr[k] = nullptr;
}

void SortBoard(craft::BoardArray& arr) {
    // Merge pass: slot 24 is never the one emptied; every merge starts the walk again from slot 0.
    bool merged = true;
    // Each merge removes one item, so the loop must end. Values 0, 0, 1 become -1, 1, 1 and then
    // -1, -1, 2, which the order pass lays out as 2 in slot 0. Items of the top id are skipped and
    // may remain as pairs.
    while (merged) {
        merged = false;
        for (int i = 0; i < craft::kSlots - 1 && !merged; ++i) {
            if (arr[i] == craft::kEmptySlot || arr[i] >= craft::kTopId) continue;
            for (int j = 0; j < craft::kSlots; ++j) {
                if (j == i || arr[j] != arr[i]) continue;
                arr[i] = craft::kEmptySlot;
                arr[j] += 1;
                merged = true;
                break;
            }
        }
    }
    // Order pass: best first, equal ids in slot order.
    craft::BoardArray sorted;
    sorted.fill(craft::kEmptySlot);
    int next = 0;
    for (int id = craft::kTopId; id >= 0; --id)
        for (int v : arr)
            if (v == id) sorted[next++] = v;
    arr = sorted;
}

void CraftPanel::Sort() {
    craft::BoardArray* a = Arr();
    if (!a) return;
    // Every cell goes, the reward cell too, and the board is rebuilt from the sorted values; the
    // array object itself stays the game state's.
    craft::BoardArray values = *a;
    SortBoard(values);
    // Old cells are destroyed and their references cleared before new ones are made, since
    // CreateCell overwrites the slot's reference. The reward cell has no array value, so the
    // rebuild does not bring it back.
    for (auto& ref : cellArr) {
        if (Cell* c = ref.get()) engine().Destroy(&c->gameObject());
        ref = nullptr;
    }
    for (int k = 0; k < craft::kSlots; ++k) (*a)[k] = values[k];
    for (int k = 0; k < craft::kSlots; ++k)
        if ((*a)[k] != craft::kEmptySlot) CreateCell(k, (*a)[k], false);
    if (ScreenCraft* screen = ScreenCraft::OnMainCamera()) {
        screen->FindMaxItemId();
        screen->FindDoubles(type);
    }
    CheckTutorialHand();
}

void CraftPanel::CheckTutorialHand() {
    GameManager* gm = GameManager::instance;
    const craft::BoardArray* a = Arr();
    if (gm && a && gm->weapon_id < kHandWeaponLimit) {
        // The lowest slot with a partner wins. With 3, 5, 3 in slots 0 to 2 the hand travels from
        // slot 0 to slot 2.
        for (int i = 0; i < craft::kSlots; ++i) {
            if ((*a)[i] == craft::kEmptySlot) continue;
            for (int j = 0; j < craft::kSlots; ++j) {
                if (j == i || (*a)[j] != (*a)[i]) continue;
                // An existing hand is reused and starts its new trip from wherever it is; only a
                // new one is placed on the first slot.
                if (!hand && handPrefab) {
                    hand = engine().Instantiate(handPrefab, &gameObject());
                    isHand = static_cast<bool>(hand);
                    if (engine::GameObject* h = hand.get()) h->transform.localPosition = posXY[i];
                }
                firstVec3 = posXY[i];
                secondVec3 = posXY[j];
                ChangeHandDirection();
                if (engine::GameObject* h = hand.get()) BringToFront(*h);
                return;
            }
        }
    }
    RemoveHand();
}

void CraftPanel::RemoveHand() {
    if (engine::GameObject* h = hand.get()) {
        // The endless trip is stopped before its object goes, so its completion callback does not
        // start another round.
        engine::Tweens::Kill(h);
        engine().Destroy(h);
    }
    hand = nullptr;
    isHand = false;
}

void CraftPanel::ChangeHandDirection() {
    engine::GameObject* h = hand.get();
    if (!h) return;
    // Tweens of an earlier trip must go first, or they would move the hand along with the new
    // ones.
    engine::Tweens::Kill(h);
    h->transform.localScale = engine::Vec3::One();
    engine::Tweens::LocalMove(h, secondVec3, kHandLegSeconds);
    engine::Ref<CraftPanel> self(this);
    // The way back waits for the way out: with 1 second a leg, it runs from second 1 to 2, then
    // its completion starts the next round. The weak reference covers a panel that is gone by
    // then.
    engine::Tweens::LocalMove(h, firstVec3, kHandLegSeconds).SetDelay(kHandLegSeconds).OnComplete([self] {
        if (CraftPanel* p = self.get()) p->ChangeHandDirection();
    });
}

void CraftPanel::OnRandomItemGenerated() {
    // Cell::GenerateRandomItem has already written the new id into the array, so both the hand and
    // FindDoubles take the new item into account.
    CheckTutorialHand();
    if (ScreenCraft* screen = ScreenCraft::OnMainCamera()) {
        screen->FindDoubles(type);
        screen->DisableRewardItems();
    }
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(sounds::kCraftMerge);
}
