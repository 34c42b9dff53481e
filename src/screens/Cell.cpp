#include "screens/Cell.hpp"

#include <cmath>

#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/Particles.hpp"
#include "engine/Renderer2D.hpp"
#include "engine/Tween.hpp"
#include "screens/CraftItems.hpp"
#include "screens/CraftPanel.hpp"
#include "screens/DinoCraft.hpp"
#include "screens/ScreenCraft.hpp"
#include "services/MaxIntegration.hpp"

namespace {

using engine::Vec3;

constexpr const char* kBoxPicture = "Box";
constexpr float kBoxScale = 0.8f;  // of the normal picture scale
constexpr const char* kFramePrefix = "Craft/Frame_";
constexpr int kPreciousBand = craft::kRarityBands - 1;

// Feel: how a cell lifts, lands and pops (seconds, factors of the drawn size).
constexpr float kLiftScale = 1.12f;
constexpr float kLiftSeconds = 0.08f;
constexpr float kGlideSeconds = 0.12f;
constexpr float kPopScale = 1.3f;
constexpr float kPopSeconds = 0.3f;
constexpr float kFlashSeconds = 0.35f;
constexpr float kFlashStartScale = 0.6f, kFlashEndScale = 1.7f;

float PlanarDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

void Play(int sound) {
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(sound);
}

}  // namespace

CraftPanel* Cell::Panel() const {
    engine::GameObject* parent = transform().parent();
    return parent ? parent->GetComponent<CraftPanel>() : nullptr;
}

void Cell::Init(int _index, int _id, const std::string& _type, std::function<void()> onRandomItemGenerated,
                bool isRewarded) {
    index = _index;
    id = _id;
    type = _type;
    _onRandomItemGenerated = std::move(onRandomItemGenerated);
    change_image();
    if (engine::GameObject* mark = rewardedImage.get()) mark->SetActive(isRewarded);
}

void Cell::change_image() {
    engine::Resources& res = engine().Sys<engine::Resources>();
    const bool reward = id == craft::kRewardCellId;
    if (!reward && !craft::KindOf(type)) return;  // a cell of another kind keeps its picture
    if (engine::SpriteRenderer* sr = icon.get()) {
        sr->sprite = res.LoadSprite(reward ? std::string(kBoxPicture) : craft::ItemPicture(type, id));
        const float s = iconScale * (reward ? kBoxScale : 1.f);
        sr->transform().localScale = {s, s, 1};
    }
    CentreIcon();
    const int band = craft::RarityBand(id);
    if (engine::SpriteRenderer* sr = frame.get()) {
        sr->gameObject().SetActive(!reward);
        sr->sprite = res.LoadSprite(kFramePrefix + std::to_string(band));
    }
    if (engine::GameObject* go = precious.get()) go->SetActive(!reward && band == kPreciousBand);
    if (engine::GameObject* go = badge.get()) go->SetActive(!reward);
    if (engine::TextMesh* t = level.get()) t->text = std::to_string(id + 1);
}

// Item pictures rest on their bottom edge (where a dropped one lies on the ground); on a board every
// picture is centred on its cell whatever its pivot.
void Cell::CentreIcon() {
    engine::SpriteRenderer* sr = icon.get();
    if (!sr || !sr->sprite) return;
    const engine::Vec2 size = sr->sprite->WorldSize();
    const Vec3 s = sr->transform().localScale;
    sr->transform().localPosition = {(sr->sprite->pivot().x - 0.5f) * size.x * s.x,
                                     (sr->sprite->pivot().y - 0.5f) * size.y * s.y, 0};
}

bool Cell::IsUnder(engine::Vec2 px) const {
    Vec3 finger;
    if (!FingerDrag::FingerPoint(px, 0, finger)) return false;
    const Vec3 at = transform().position();
    const Vec3 scale = transform().lossyScale();
    return std::fabs(finger.x - at.x) <= touchSize.x * std::fabs(scale.x) / 2 &&
           std::fabs(finger.y - at.y) <= touchSize.y * std::fabs(scale.y) / 2;
}

void Cell::Update() {
    engine::Input& in = engine().input();
    const engine::Vec2 px = in.PointerPosition();
    if (isMoved) {
        drag_.Follow(gameObject(), px);
        // A release ends the drag; so does a pointer found up without one (the window lost it), so a
        // cell is never left hanging on the finger.
        if (in.PointerUp() || !in.PointerHeld()) Release();
        return;
    }
    if (in.PointerDown() && IsUnder(px) && !FingerDrag::IsOverUI(engine(), px)) OnTouched(px);
}

void Cell::OnDisable() {
    if (!isMoved) return;
    isMoved = false;
    if (GameManager* gm = GameManager::instance) gm->isTouch = false;
}

void Cell::OnTouched(engine::Vec2 px) {
    if (id == craft::kRewardCellId) {
        // The box asks for its ad; the ad's time is recorded at once, whether or not one could be shown.
        if (MaxIntegration* ads = MaxIntegration::Instance()) {
            engine::Ref<Cell> self(this);
            ads->ShowRewardedAd(kRewardedPlacement, [self] {
                if (Cell* c = self.get()) c->GenerateRandomItem();
            });
        }
        if (ScreenCraft* screen = ScreenCraft::OnMainCamera()) screen->UpdateLastRandomItemAdTime();
        return;
    }
    GameManager* gm = GameManager::instance;
    if (isMoved || !gm || gm->isTouch || gm->localstate != CraftState::Normal) return;
    BringToFront(gameObject());
    if (!drag_.PickUp(gameObject(), px)) return;
    distance = drag_.distance;
    delta = drag_.delta;
    isMoved = true;
    gm->isTouch = true;
    Lift(true);
    Play(sounds::kCraftPickUp);
}

void Cell::Release() {
    isMoved = false;
    if (GameManager* gm = GameManager::instance) gm->isTouch = false;
    Lift(false);
    CraftPanel* panel = Panel();
    craft::BoardArray* arr = panel ? panel->Arr() : nullptr;
    if (!arr) {
        ReturnToSlot();
        return;
    }
    const Vec3 local = transform().localPosition;
    if (PlanarDistance(local, panel->posXY[index]) < kTapUnits) {
        if (ScreenCraft* screen = ScreenCraft::OnMainCamera()) screen->OpenCraftDialog(type, id, false);
        ReturnToSlot();
        Play(sounds::kCraftPutDown);
        return;
    }
    // The first slot in slot order within reach decides, not the nearest one.
    for (int i = 0; i < craft::kSlots; ++i) {
        if (PlanarDistance(local, panel->posXY[i]) >= kSlotUnits) continue;
        if (i == index) break;
        DropOnSlot(*panel, i);
        panel->CheckTutorialHand();
        return;
    }
    TryTrash(*panel);
    panel->CheckTutorialHand();
}

void Cell::DropOnSlot(CraftPanel& panel, int slot) {
    craft::BoardArray& arr = *panel.Arr();
    if (arr[slot] == craft::kEmptySlot) {
        // A reward cell may lie there (its slot is free in the array): it takes the slot this item
        // leaves, so the two never share one.
        Cell* reward = panel.cellArr[slot].get();
        const int from = index;
        arr[slot] = id;
        arr[from] = craft::kEmptySlot;
        panel.cellArr[slot] = this;
        panel.cellArr[from] = reward;
        MoveTo(slot);
        if (reward) reward->MoveTo(from);
        Play(sounds::kCraftPutDown);
    } else if (arr[slot] == id && id != craft::kTopId) {
        Merge(panel, slot);
    } else {
        ReturnToSlot();
        Play(sounds::kCraftPutDown);
    }
}

void Cell::Merge(CraftPanel& panel, int slot) {
    craft::BoardArray& arr = *panel.Arr();
    Play(sounds::kCraftMerge);
    if (Cell* target = panel.cellArr[slot].get()) {
        target->id = id + 1;
        target->change_image();
        target->PlayMergeFlash();
    }
    arr[slot] += 1;
    arr[index] = craft::kEmptySlot;
    panel.cellArr[index] = nullptr;
    if (ScreenCraft* screen = ScreenCraft::OnMainCamera()) {
        screen->FindMaxItemId();
        if (DinoCraft* d = screen->dino.get()) d->ChangeSkin();
        screen->FindDoubles(type);
        screen->CraftFx(transform().position());
    }
    engine().Destroy(&gameObject());
}

void Cell::TryTrash(CraftPanel& panel) {
    engine::GameObject* trash = engine().Find("Trash");
    if (!trash || PlanarDistance(transform().position(), trash->transform.position()) >= kTrashWorldUnits) {
        ReturnToSlot();
        return;
    }
    craft::BoardArray& arr = *panel.Arr();
    int max = 0, count = 0;
    for (int v : arr) {
        if (v > max) max = v;
        if (v != craft::kEmptySlot) ++count;
    }
    // The board's best item, and any item of the best id, stays; so does the last item.
    if (id < max && count >= 2) {
        arr[index] = craft::kEmptySlot;
        panel.cellArr[index] = nullptr;
        if (ScreenCraft* screen = ScreenCraft::OnMainCamera()) screen->FindDoubles(type);
        engine().Destroy(&gameObject());
        Play(sounds::kCraftThrownAway);
    } else {
        ReturnToSlot();
        Play(sounds::kKeyOutOfZone);
    }
}

void Cell::GenerateRandomItem() {
    if (id != craft::kRewardCellId) return;  // granted already
    GameManager* gm = GameManager::instance;
    CraftPanel* panel = Panel();
    craft::BoardArray* arr = panel ? panel->Arr() : nullptr;
    const craft::Kind* kind = craft::KindOf(type);
    if (!gm || !arr || !kind) return;
    // The reward cell's slot is free in the array (see CraftPanel). Should anything have written
    // there all the same, the item goes to the first free slot instead of over what lies there.
    if ((*arr)[index] != craft::kEmptySlot) {
        const int free = panel->FirstFreeSlot();
        if (free < 0) {
            engine::Debug::LogWarning("Craft: no free slot for the random " + type + "; the box stays");
            return;
        }
        panel->cellArr[index] = nullptr;
        panel->cellArr[free] = this;
        MoveTo(free);
    }
    const int equipped = gm->*kind->equipped;
    id = equipped > 0 ? engine().random().Range(0, equipped - 1) : 0;
    (*arr)[index] = id;
    change_image();
    gm->SaveData();
    if (ScreenCraft* screen = ScreenCraft::OnMainCamera()) screen->ChestFx(transform().position());
    if (_onRandomItemGenerated) _onRandomItemGenerated();
    if (engine::GameObject* mark = rewardedImage.get()) mark->SetActive(false);
    PlayMergeFlash();
}

void Cell::MoveTo(int slot) {
    CraftPanel* panel = Panel();
    if (!panel) return;
    const Vec3 from = transform().localPosition;
    index = slot;
    transform().localPosition = panel->posXY[slot];
    GlideFrom(from);
}

void Cell::ReturnToSlot() {
    MoveTo(index);
}

// The cell itself is in its slot at once; only its picture glides there from where it was.
void Cell::GlideFrom(Vec3 oldLocal) {
    engine::GameObject* a = art.get();
    if (!a) return;
    const Vec3 offset = oldLocal - transform().localPosition;
    glide_.Kill();
    a->transform.localPosition = offset;
    if (offset.x == 0 && offset.y == 0) return;
    glide_ = engine::Tweens::LocalMove(a, {0, 0, 0}, kGlideSeconds).SetEase(engine::EaseType::OutQuad);
}

void Cell::Lift(bool up) {
    engine::GameObject* a = art.get();
    if (!a) return;
    scale_.Kill();
    scale_ = engine::Tweens::Scale(a, artScale * (up ? kLiftScale : 1.f), kLiftSeconds);
}

void Cell::PlayMergeFlash() {
    if (engine::GameObject* a = art.get()) {
        scale_.Kill();
        a->transform.localScale = {artScale * kPopScale, artScale * kPopScale, artScale};
        scale_ = engine::Tweens::Scale(a, artScale, kPopSeconds).SetEase(engine::EaseType::OutBack);
    }
    engine::SpriteRenderer* f = flash.get();
    if (!f) return;
    engine::GameObject* go = &f->gameObject();
    engine::Tweens::Kill(go);
    go->SetActive(true);
    f->color.a = 1;
    go->transform.localScale = {kFlashStartScale, kFlashStartScale, 1};
    engine::Tweens::Scale(go, kFlashEndScale, kFlashSeconds);
    engine::Ref<engine::SpriteRenderer> ref(f);
    engine::Tweens::Alpha(go, 1, 0, kFlashSeconds, [ref](float a) {
        if (engine::SpriteRenderer* sr = ref.get()) sr->color.a = a;
    });
}
