#pragma once
// The craft screen: the three merge boards behind their tabs (helmets, armour, weapons), the
// dinosaur wearing what is equipped, the spell icons of the equipped weapon, the item dialog, Sort
// and the way back to the map. It decides what is equipped: always the highest id that has ever lain
// on each board (equipped ids never go down). At most once per cool-down it offers a random item for
// a rewarded ad, as a reward cell on every board with room; the cool-down is measured by the
// server's clock, or by the device's when the server cannot be reached, each against the time that
// same clock showed at the last such ad.
//
// The component sits on the scene's main camera; the boards and cells find it there (OnMainCamera).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"
#include "screens/CraftClocks.hpp"
#include "screens/CraftItems.hpp"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

class CraftPanel;
class DinoCraft;
class NewItemCraftDialog;
class SkillsCraft;
class SoundManager;

// What a running offer check reads to learn that the screen was left.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<const bool> flag) : flag_(std::move(flag)) {}
    bool IsCancellationRequested() const { return flag_ && *flag_; }

private:
    std::shared_ptr<const bool> flag_;
};

class CancellationSource {
public:
    CancellationToken Token() const { return CancellationToken(flag_); }
    void Cancel() { *flag_ = true; }
    bool IsCancellationRequested() const { return *flag_; }

private:
    std::shared_ptr<bool> flag_ = std::make_shared<bool>(false);
};

class ScreenCraft final : public engine::Component {
public:
    static constexpr int kDefaultCooldownSeconds = 180;
    static constexpr const char* kCooldownKey = "randItemAdCdSec";
    static constexpr const char* kLastAdKey = "LastRandomItemAdWatched";
    static constexpr const char* kLastAdLocalKey = "LastRandomItemAdWatchedLocal";
    static constexpr const char* kCanceledLine = "Operation was canceled: ";

    const char* TypeName() const override { return "ScreenCraft"; }
    const engine::OpTable* GetOps() const override;

    // The open tab, kept while the program runs: "helmet", "armor" or "weapon"; "" until the screen
    // first opens.
    static inline std::string selectType;

    // The screen on the main camera of the running scene, or nullptr.
    static ScreenCraft* OnMainCamera();

    // When created: without a game state the loader is loaded instead; the cool-down is read from
    // the remote configuration.
    void Awake() override;
    // First frame: measures the slots, builds the boards, equips, opens the tab and starts the offer.
    void Start() override;
    // Leaving the scene any way cancels a pending offer check.
    void OnDestroy() override;
    // The run ends on this screen: saved as Quit() saves, or the merges of this visit would be lost.
    void OnApplicationQuit() override;

    // Buttons.
    void Open_Helmet(bool withSound);
    void Open_Armor(bool withSound);
    void Open_Weapon(bool withSound);
    void Sort();
    void Quit();
    void ChangeImg();

    // Called by the boards and cells.
    void OpenCraftDialog(const std::string& type, int id, bool isNew);
    void FindMaxItemId();
    void FindDoubles(const std::string& type);
    void CraftFx(engine::Vec3 posA);
    void ChestFx(engine::Vec3 posA);
    void DisableRewardItems();
    // Records the ad's time once the server answers. The game state runs the wait, so leaving the
    // screen before the answer still records it (and starts the cool-down).
    void UpdateLastRandomItemAdTime();

    void Translate();

    // The board of a kind, and the one on show.
    CraftPanel* Panel(const std::string& type) const;
    CraftPanel* VisiblePanel() const;
    // Screen pixels (origin top-left) of slot k of the boards and of the trash; false when missing.
    bool SlotScreenPoint(int k, engine::Vec2& out) const;
    bool TrashScreenPoint(engine::Vec2& out) const;
    // The offer check is waiting for the server.
    bool isOfferPending() const { return offerPending_; }

    // ---- configured in the scene ----
    GameStateRef GM{*this};        // the game state
    engine::Ref<SoundManager> SM;  // taken on the first frame; sound goes through SoundManager::instance
    engine::Ref<engine::Image> btnSprite_1, btnSprite_2, btnSprite_3;         // the tab pictures
    engine::Ref<engine::GameObject> helmet_indic, armor_indic, weapon_indic;  // "a pair to merge" marks
    engine::Ref<engine::GameObject> basefield;                                // the 25 slot placeholders
    engine::Ref<engine::GameObject> helmet_field, armor_field, weapon_field;  // the boards
    std::array<engine::Vec3, craft::kSlots> local_posXY{};  // measured from basefield, board units
    engine::Ref<NewItemCraftDialog> craftDialog;
    engine::Ref<DinoCraft> dino;
    engine::Ref<engine::ParticleSystem> fx, chestFx;
    engine::Ref<SkillsCraft> skills;
    int randomItemAdCooldownSeconds = kDefaultCooldownSeconds;
    CraftClocks clocks = CraftClocks::Game();

private:
    engine::Routine ActivateRandomItemRewardedIfNeeded(CancellationToken cancellationToken);
    static engine::Routine RecordRandomItemAdTime(GameManager* gm, std::shared_ptr<TimeAnswer> answer,
                                                  std::function<uint32_t()> deviceNow);
    void OpenTab(const std::string& type, bool withSound);
    void EnableRewardItems();
    void LogCanceled();
    engine::GameObject* Field(const std::string& type) const;

    CancellationSource cancellation_;
    std::shared_ptr<TimeAnswer> offerAnswer_;  // the server answer the offer check waits for
    bool offerPending_ = false;
    bool isBlock = false;  // Quit was pressed; later presses are ignored
};
