#pragma once
// One item lying on a craft board: picked up with a finger, dragged at the pick-up offset, and on
// release moved to a free slot, merged into the item of the next id, thrown away on the trash, or
// put back; a short tap opens the item's dialog. A cell may also be the board's reward cell (id -2),
// a box that turns into a random item once its rewarded ad has been watched.
//
// The cell works on its board's array of the game state directly (CraftPanel::Arr), so every change
// is at once part of the save. Distances for the tap and the slots are in the board's local units;
// the trash distance is in world units.
#include <functional>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Tween.hpp"
#include "screens/FingerDrag.hpp"

namespace engine {
class SpriteRenderer;
class TextMesh;
class ParticleSystem;
}  // namespace engine

class CraftPanel;

class Cell final : public engine::Component {
public:
    static constexpr float kTapUnits = 10;           // board units: a release this close to its slot is a tap
    static constexpr float kSlotUnits = 50;          // board units: a slot this close takes the drop
    static constexpr float kTrashWorldUnits = 0.5f;  // world units: this close to the trash throws away
    static constexpr const char* kRewardedPlacement = "randomItemRewarded";

    const char* TypeName() const override { return "Cell"; }

    int id = 0;        // item id 0..19, or -2 for the reward cell
    int index = 0;     // the slot it lies in, 0..24
    std::string type;  // its kind, as the board's type
    bool isMoved = false;
    float distance = 0;  // world units from the camera, taken at pick-up
    engine::Vec2 delta;  // the cell's (x, y) minus the finger's point at pick-up, world units
    std::function<void()> _onRandomItemGenerated;   // the board's OnRandomItemGenerated
    engine::Ref<engine::GameObject> rewardedImage;  // the mark only the reward cell shows

    // The drawn parts (configured by the cell template; any may be missing).
    engine::Ref<engine::GameObject> art;        // everything drawn; glides and pops without moving the cell
    engine::Ref<engine::SpriteRenderer> icon;   // the item picture (or the box)
    engine::Ref<engine::SpriteRenderer> frame;  // the rarity tile behind the picture
    engine::Ref<engine::GameObject> precious;   // glow and sparkles of the best band
    engine::Ref<engine::GameObject> badge;      // the number plate
    engine::Ref<engine::TextMesh> level;        // id + 1, on the plate
    engine::Ref<engine::SpriteRenderer> flash;  // the white burst of a merge
    float artScale = 1;                         // the normal uniform scale of `art`
    float iconScale = 1;                        // the picture's normal scale inside `art`
    engine::Vec2 touchSize{116, 116};           // board units a finger can grab

    void Init(int _index, int _id, const std::string& _type, std::function<void()> onRandomItemGenerated,
              bool isRewarded);
    // Redraws the picture from id and type; a cell of another type keeps its picture.
    void change_image();
    // The reward cell's ad was watched: it becomes a random item below the equipped id of its kind.
    void GenerateRandomItem();

    // Each frame: picks up on a touch, follows the finger while dragged, and handles the release.
    void Update() override;
    // A cell hidden or destroyed while dragged lets go of the touch.
    void OnDisable() override;

    // Back to its slot (the picture glides from where it was).
    void ReturnToSlot();
    // The short flash and pop of the item a merge produced.
    void PlayMergeFlash();
    // True when screen pixel `px` lies on the cell.
    bool IsUnder(engine::Vec2 px) const;

private:
    void OnTouched(engine::Vec2 px);
    void Release();
    void DropOnSlot(CraftPanel& panel, int slot);
    void Merge(CraftPanel& panel, int slot);
    void TryTrash(CraftPanel& panel);
    void MoveTo(int slot);
    void Lift(bool up);
    void GlideFrom(engine::Vec3 oldLocal);
    void CentreIcon();
    CraftPanel* Panel() const;

    FingerDrag drag_;
    engine::Tween glide_, scale_;  // the picture's landing glide and its lift or pop
};
