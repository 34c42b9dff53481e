#pragma once
// One merge board of the craft screen (helmets, armour or weapons): 25 slots holding the cells of
// the items in the game state's array of its kind, at positions the screen measured once. The board
// copies nothing: it reads and writes that array itself (Arr()), so every move, merge and deletion is
// already part of what the game saves.
//
// Besides the items a board may hold one reward cell (id -2). It is never written into the array:
// its slot stays -1 there, so to a drop that slot counts as free. Dropping an item on it does not
// make the two share the slot: the item takes the slot and the reward cell moves into the slot the
// item came from, which the move has just freed. So every slot holds at most one cell, the reward
// cell's slot is always -1 in the array, and granting the reward never overwrites an item.
//
// While the player is new (equipped weapon id below 2) a pointing hand travels between the first
// pair that can be merged.
#include <array>
#include <string>

#include "engine/Engine.hpp"
#include "screens/CraftItems.hpp"

class Cell;
class ScreenCraft;

class CraftPanel final : public engine::Component {
public:
    static constexpr float kHandLegSeconds = 1;  // the hand's travel each way

    const char* TypeName() const override { return "CraftPanel"; }
    const engine::OpTable* GetOps() const override;

    // Configured.
    engine::Prefab cellPrefab;  // the item cell
    engine::Prefab handPrefab;  // the pointing hand

    // The game state's array of this kind (which member; Arr() reads it through the live game state).
    craft::BoardArray GameManager::*arr = nullptr;
    std::array<engine::Vec3, craft::kSlots> posXY{};       // slot positions, board units
    std::array<engine::Ref<Cell>, craft::kSlots> cellArr;  // the cell lying in each slot
    engine::Ref<engine::GameObject> hand;
    bool isHand = false;
    std::string type;                    // "helmet", "armor" or "weapon"
    engine::Vec3 firstVec3, secondVec3;  // the hand travels from the first to the second

    // Builds the board from the array (the game state's array of the kind `_arr` names).
    void Init(craft::BoardArray GameManager::*_arr, const std::string& _type,
              const std::array<engine::Vec3, craft::kSlots>& _posXY);
    // A reward cell in the first free slot; a full board gets none.
    void EnableRandomRewardItem();
    // Removes the board's reward cell, if it has one.
    void DisableRandomRewardItem();
    // Merges every pair, then lays the items out in descending order from slot 0.
    void Sort();
    // Shows, moves or removes the pointing hand.
    void CheckTutorialHand();
    // Restarts the hand's trip to the second item and back.
    void ChangeHandDirection();
    // A reward cell of this board became an item.
    void OnRandomItemGenerated();

    // The game state's array of this board, or nullptr without a game state.
    craft::BoardArray* Arr() const;
    // The first slot whose array value is -1 and that holds no cell; -1 when there is none.
    int FirstFreeSlot() const;
    // The slot holding the reward cell; -1 when there is none.
    int RewardSlot() const;

private:
    Cell* CreateCell(int slot, int id, bool rewarded);
    void RemoveHand();
};

// The merge pass and the order pass of a sort, on the values alone. Exposed for tests.
void SortBoard(craft::BoardArray& arr);
