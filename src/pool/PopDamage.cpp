#include "pool/PopDamage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Renderer2D.hpp"
#include "engine/Tween.hpp"

namespace {
constexpr float kRise = 1.5f;  // world units
constexpr float kRiseSeconds = 0.9f;
constexpr float kGrowSeconds = 0.4f;
constexpr float kShrinkDelay = 0.6f;  // seconds after the start
constexpr float kShrinkSeconds = 0.2f;
constexpr double kGoneAfter = kShrinkDelay + kShrinkSeconds;  // seconds: shrunk away, still rising
constexpr double kLookStep = 1.0 / 60;                        // seconds between two looks at a flight
// The drawn text in line heights at scale 1: a digit is about 0.64 wide, the minus 0.36, and the
// digits with their outline 0.8 tall.
constexpr float kDigitWidth = 0.64f, kMinusWidth = 0.36f, kTextHeight = 0.8f;
constexpr float kGap = 0.06f;  // world units kept free between two numbers
// The places tried around where a number is put, nearest first: lanes one box wide beside it and
// rows one box tall below and above it (the rows below first: above lies the HUD).
constexpr int kPlaces[][2] = {{0, 0},  {1, 0}, {-1, 0}, {0, -1}, {1, -1},  {-1, -1}, {0, 1},  {1, 1},
                              {-1, 1}, {2, 0}, {-2, 0}, {2, -1}, {-2, -1}, {0, -2},  {1, -2}, {-1, -2}};
}  // namespace

const engine::OpTable* PopDamage::GetOps() const {
    static const engine::OpTable ops = {
        {"Init", [](engine::Component& c,
                    const engine::OpArgs& a) { static_cast<PopDamage&>(c).Init(a.Int(0), a.Str(1)); }},
        {"Despawn", engine::Op(&PopDamage::Despawn)},
        {"Free", engine::Op(&PopDamage::Free)},
    };
    return &ops;
}

void PopDamage::InitObject() {
    sort = gameObject().GetComponent<engine::SortingGroup>();
    if (!txt) txt = gameObject().GetComponentInChildren<engine::TextMesh>(true);
    if (auto* text = txt.get()) baseColor_ = text->color;
}

double PopDamage::Age() const {
    return engine().time() - flight_.startedAt;
}

// ------------------------------------------------------------------ the flight, foreseen

// The box at an age: the rise and the size the tweens give it then.
engine::Rect PopDamage::BoxAt(const Flight& f, double age) const {
    const float a = static_cast<float>(age);
    float scale = 0;
    if (a < kGrowSeconds)
        scale = engine::Ease(engine::EaseType::OutQuad, a / kGrowSeconds);
    else if (a < kShrinkDelay)
        scale = 1;
    else if (a < static_cast<float>(kGoneAfter))
        scale = 1 - engine::Ease(engine::EaseType::OutQuad, (a - kShrinkDelay) / kShrinkSeconds);
    const float w = f.size.x * scaleUp.x * scale, h = f.size.y * scaleUp.y * scale;
    const float y = f.from.y + kRise * engine::Ease(engine::EaseType::OutQuint, a / kRiseSeconds);
    return {f.from.x - w / 2, y - h / 2, w, h};
}

engine::Rect PopDamage::Box() const {
    return BoxAt(flight_, Age());
}

int PopDamage::Clashes(const Flight& a, const Flight& b) const {
    const double start = std::max(a.startedAt, b.startedAt);
    const double end = std::min(a.startedAt, b.startedAt) + kGoneAfter;
    int clashes = 0;
    for (double t = start; t < end; t += kLookStep) {
        const engine::Rect p = BoxAt(a, t - a.startedAt), q = BoxAt(b, t - b.startedAt);
        if (p.w <= 0 || q.w <= 0) continue;
        const bool apart = p.x + p.w + kGap <= q.x || q.x + q.w + kGap <= p.x || p.y + p.h + kGap <= q.y ||
                           q.y + q.h + kGap <= p.y;
        if (!apart) ++clashes;
    }
    return clashes;
}

std::vector<const PopDamage*> PopDamage::NumbersInTheAir() const {
    std::vector<const PopDamage*> numbers;
    const engine::GameObject* parent = gameObject().transform.parent();
    if (!parent) return numbers;
    for (const engine::GameObject* other : parent->transform.children()) {
        if (other == &gameObject() || !other->activeSelf()) continue;
        const auto* pop = other->GetComponent<PopDamage>();
        if (pop && pop->Age() < kGoneAfter) numbers.push_back(pop);
    }
    return numbers;
}

engine::Vec2 PopDamage::FreePlace(engine::Vec2 at, engine::Vec2 size, float ceiling) const {
    const std::vector<const PopDamage*> others = NumbersInTheAir();
    const double now = engine().time();
    // The highest start from which the top stays under the ceiling all the way up.
    const float highest = ceiling - kRise - size.y * scaleUp.y / 2;
    const float laneWidth = size.x * scaleUp.x + kGap, rowHeight = size.y * scaleUp.y + kGap;
    engine::Vec2 best = {at.x, std::min(at.y, highest)};
    int fewest = -1;
    for (const auto& [lane, row] : kPlaces) {
        const engine::Vec2 from{at.x + lane * laneWidth, std::min(at.y + row * rowHeight, highest)};
        const Flight mine{from, now, size};
        int clashes = 0;
        for (const PopDamage* other : others) clashes += Clashes(mine, other->flight_);
        if (clashes == 0) return from;
        if (fewest < 0 || clashes < fewest) {
            fewest = clashes;
            best = from;
        }
    }
    return best;
}

// ------------------------------------------------------------------ start and end

void PopDamage::SetColor(engine::Color c) {
    if (auto* text = txt.get()) text->color = c;
}

void PopDamage::Despawn() {
    ReturnToPool(gameObject());
}

void PopDamage::Init(int n, const std::string& lay, float ceiling) {
    const std::string shown = "-" + std::to_string(n);
    float lineHeight = 0.5f;
    if (auto* text = txt.get()) {
        text->text = shown;
        text->color = baseColor_;
        lineHeight = text->characterSize;
    }
    for (auto& ref : outline)
        if (auto* copy = ref.get()) copy->text = shown;
    const float digits = static_cast<float>(shown.size() - 1);
    const engine::Vec2 size{(kMinusWidth + kDigitWidth * digits) * lineHeight, kTextHeight * lineHeight};

    engine::GameObject* go = &gameObject();
    const engine::Vec3 put = transform().position();
    const engine::Vec2 from = FreePlace({put.x, put.y}, size, ceiling);
    transform().SetPosition({from.x, from.y, put.z});
    flight_ = {from, engine().time(), size};
    go->transform.localScale = engine::Vec3::Zero();

    auto& tweens = engine().Sys<engine::TweenSystem>();
    tweens.MoveY(go, from.y + kRise, kRiseSeconds).SetEase(engine::EaseType::OutQuint).OnComplete([this] {
        Despawn();
    });
    tweens.Scale(go, scaleUp, kGrowSeconds);
    tweens.Scale(go, engine::Vec3::Zero(), kShrinkSeconds).SetDelay(kShrinkDelay);

    if (auto* group = sort.get()) group->sortingLayerName = lay;
}
