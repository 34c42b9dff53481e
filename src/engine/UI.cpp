/*
 * Keeps a tree of UI objects laid out, drawn and wired to keys and pointer. Components register
 * with UISystem in OnEnable and leave in OnDisable, so the system works from its own lists. Walk
 * turns the hierarchy into a flat list of visible objects with screen rects, parents before
 * children and later entries on top. Draw paints that list from the start, and PointerView
 * searches it from the end, so what is seen and what is hit agree. Both refresh the layout first,
 * because safe areas and grids write the anchors and offsets that Walk reads.
 */
#include "engine/UI.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Log.hpp"
#include "engine/Renderer2D.hpp"
#include "engine/TextCodec.hpp"

namespace engine {

namespace {

uint64_t g_nextCanvasSerial = 1;
constexpr float kDefaultReferenceHeight = 1080;  // for rects with no canvas above them

// How a subtree maps its layout rectangles to the screen: layout rects are pixels with y up from the
// bottom of the screen, before the scales of the transforms above; screen = a * layout + b per axis.
struct Frame {
    // The layout rect stays unscaled because children place their anchors in it; the scales of
    // transforms gather in ax..by and are applied once, when a screen rect is asked for.
    Rect layout;
    float ax = 1, bx = 0, ay = 1, by = 0;
    float scale = 1;  // pixels per reference unit
};

Frame ScreenFrame(float w, float h, float scale) {
    Frame f;
    f.layout = Rect{0, 0, w, h};
    f.scale = scale;
    return f;
}

// Anchors are fractions of the parent rect, and sizeDelta is added to the span between them. With
// a parent 1920 wide, both x anchors and the pivot at 0.5, sizeDelta.x 200 and scale 1, the span
// is 0 at 960, so the rect is 200 wide and starts at 860.
Frame ChildFrame(const Frame& parent, const RectTransform& rt) {
    const Rect& p = parent.layout;
    const float s = parent.scale;
    float ax0 = p.x + rt.anchorMin.x * p.w, ax1 = p.x + rt.anchorMax.x * p.w;
    float ay0 = p.y + rt.anchorMin.y * p.h, ay1 = p.y + rt.anchorMax.y * p.h;
    Vec2 offset = rt.anchoredPosition + rt.transform().localPosition.xy();
    float w = (ax1 - ax0) + rt.sizeDelta.x * s;
    float h = (ay1 - ay0) + rt.sizeDelta.y * s;
    float px = ax0 + (ax1 - ax0) * rt.pivot.x + offset.x * s;
    float py = ay0 + (ay1 - ay0) * rt.pivot.y + offset.y * s;
    Frame f;
    f.layout = Rect{px - w * rt.pivot.x, py - h * rt.pivot.y, w, h};
    f.scale = s;
    // This rect's scale about its pivot, then everything above.
    Vec3 ls = rt.transform().localScale;
    // Scaling about the pivot is p + ls * (x - p), which is ls * x + p * (1 - ls), and the
    // parent's mapping is applied to that. With an unscaled parent, pivot 100 and scale 2, a is 2
    // and b is -100: 100 stays at 100 while 110 goes to 120.
    f.ax = parent.ax * ls.x;
    f.bx = parent.ax * px * (1 - ls.x) + parent.bx;
    f.ay = parent.ay * ls.y;
    f.by = parent.ay * py * (1 - ls.y) + parent.by;
    return f;
}

// The frame's own rectangle on screen: pixels, origin top-left.
Rect ScreenRectOf(const Frame& f, float screenH) {
    float x0 = f.ax * f.layout.x + f.bx, x1 = f.ax * (f.layout.x + f.layout.w) + f.bx;
    float y0 = f.ay * f.layout.y + f.by, y1 = f.ay * (f.layout.y + f.layout.h) + f.by;
    // A negative scale mirrors the rect and puts its edges in reverse order; swapping them keeps
    // width and height from going negative, which hit tests and drawing would take as empty.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    // Layout y grows upwards and screen y downwards, so the upper edge y1 becomes the top of the
    // returned rect.
    return Rect{x0, screenH - y1, x1 - x0, y1 - y0};
}

float ScaleAt(const GameObject& go, float screenH) {
    // The nearest canvas decides, not the outermost one. Walk also restarts the scale at each
    // nested canvas, so rects asked for singly match those in the drawn list.
    for (const GameObject* g = &go; g; g = g->transform.parent())
        if (auto* c = g->GetComponent<Canvas>()) return c->ScaleFactor(screenH);
    return screenH / kDefaultReferenceHeight;
}

// Plain UI parts never take pointer events themselves; events pass up to what holds them.
bool IsPlainUIPart(const Component* c) {
    return dynamic_cast<const RectTransform*>(c) || dynamic_cast<const Image*>(c) ||
           dynamic_cast<const Text*>(c) || dynamic_cast<const Canvas*>(c) ||
           dynamic_cast<const SafeArea*>(c) || dynamic_cast<const GridLayoutGroup*>(c);
}

// One component outside the plain list is enough. Whether it is enabled plays no part here;
// SendToAll leaves out inactive components when the event is delivered.
bool TakesPointerEvents(const GameObject& go) {
    for (auto& c : go.components())
        if (!IsPlainUIPart(c.get())) return true;
    return false;
}

// An enabled image or text of the object itself that catches the pointer.
bool CatchesPointer(const GameObject& go) {
    // Only the enabled flag and raycastTarget count. Colour is not looked at, so a fully
    // transparent image still catches the pointer.
    for (auto& comp : go.components()) {
        if (!comp->enabled()) continue;
        auto* img = dynamic_cast<const Image*>(comp.get());
        auto* text = dynamic_cast<const Text*>(comp.get());
        if ((img && img->raycastTarget) || (text && text->raycastTarget)) return true;
    }
    return false;
}

// Every enabled component of the object has run its Start.
bool HasStarted(const GameObject& go) {
    for (auto& comp : go.components())
        if (comp->enabled() && !comp->hasStarted()) return false;
    return true;
}

bool IsDescendantOf(const GameObject* go, const GameObject& ancestor) {
    for (; go; go = go->transform.parent())
        if (go == &ancestor) return true;
    return false;
}

// What to name as covering a point whose topmost raycast target is `hit`: the control the tap goes to
// (a button under its own label), else the image or text that catches it (a backdrop, a pop-up).
GameObject* CoverOf(GameObject* hit) {
    GameObject* receiver = UISystem::EventReceiver(hit);
    return receiver && PointerView::RespondsToTouch(*receiver) ? receiver : hit;
}

// The root canvas object above `go` (itself when it is one), for naming what covers a button.
const GameObject* CanvasOf(const GameObject& go) {
    const GameObject* found = nullptr;
    // There is no early exit: the last canvas met on the way up is the outermost one.
    for (const GameObject* g = &go; g; g = g->transform.parent())
        if (g->GetComponent<Canvas>()) found = g;
    return found;
}

template <class Fn>
void SendToAll(GameObject* go, Fn fn) {
    if (!go) return;
    // The targets are gathered as references before any call, because a handler may add, remove or
    // destroy components of this object. Each one is looked up again just before its own call.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components()) targets.emplace_back(c.get());
    for (auto& r : targets)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(*c);
}

// Corner angles of a rect seen from its centre, clockwise from straight up, radians.
std::vector<float> PieAngles(float halfW, float halfH, float end) {
    // The angle from straight up to the top right corner; the other three follow by symmetry.
    // Corners passed before `end` become extra points, since a straight edge between two sides
    // would cut the corner off. For a square and end = Pi the result is 0, Pi/4, 3Pi/4, Pi, which
    // makes three triangles.
    float a = std::atan2(halfW, halfH);
    std::vector<float> out{0};
    for (float corner : {a, Mathf::Pi - a, Mathf::Pi + a, 2 * Mathf::Pi - a})
        if (corner < end) out.push_back(corner);
    out.push_back(end);
    return out;
}

// Where a ray from the centre at `angle` (clockwise from up) leaves the rect.
Vec2 RectEdgePoint(Rect r, float angle) {
    float hw = r.w / 2, hh = r.h / 2;
    // Screen y grows downwards, so up is minus the cosine.
    float dx = std::sin(angle), dy = -std::cos(angle);
    // Distances along the ray to the vertical and horizontal sides; the nearer one is where it
    // leaves. A ray parallel to a pair of sides gets a huge distance instead of a division by
    // zero. In a 100 x 50 rect at angle 0, tx is 1e9 and ty is 25, so the point is the middle of
    // the top edge.
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f;
    float t = std::min(tx, ty);
    return {r.x + hw + dx * t, r.y + hh + dy * t};
}

void DrawImage(RenderContext& ctx, const Image& img, Rect rect, Color tint) {
    Color c = Multiply(img.color, tint);
    float fill = Mathf::Clamp01(img.fillAmount);
    if (c.a <= 0 || fill <= 0 || rect.w <= 0 || rect.h <= 0) return;
    const Sprite* sp = img.sprite && img.sprite->texture() ? img.sprite.get() : nullptr;
    const Rect spRect = sp ? sp->rect() : Rect{};
    // Shrinks the rect to the sprite's proportions and centres it. A 200 x 100 sprite in a 300 x
    // 100 rect has aspect 2 against 3, so it is drawn 200 wide, 50 in from the left. This comes
    // before the fill, so fill fractions are taken of the fitted rect.
    if (sp && img.preserveAspect && spRect.h > 0) {
        float aspect = spRect.w / spRect.h;
        if (rect.w / rect.h > aspect) {
            float w = rect.h * aspect;
            rect = Rect{rect.x + (rect.w - w) / 2, rect.y, w, rect.h};
        } else {
            float h = rect.w / aspect;
            rect = Rect{rect.x, rect.y + (rect.h - h) / 2, rect.w, h};
        }
    }
    if (fill >= 1) {
        if (sp)
            ctx.DrawTexture(sp->texture(), spRect, rect, c);
        else
            ctx.FillRect(rect, c);
        return;
    }
    // Texture coordinates of the sprite's region.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // The partial fills below work in texture fractions of the whole texture, so a sprite that is
    // one region of a larger sheet needs its pixel rect divided by the texture size.
    if (sp) {
        float tw = static_cast<float>(sp->texture()->width()),
              th = static_cast<float>(sp->texture()->height());
        u0 = spRect.x / tw;
        v0 = spRect.y / th;
        u1 = (spRect.x + spRect.w) / tw;
        v1 = (spRect.y + spRect.h) / th;
    }
    switch (img.fillMethod) {
        case FillMethod::Horizontal: {
            // Position and texture are cut by the same fraction, so the sprite is revealed from
            // the left rather than squeezed.
            Rect part{rect.x, rect.y, rect.w * fill, rect.h};
            if (sp)
                ctx.DrawTextureUV(sp->texture(), part, u0, v0, u0 + (u1 - u0) * fill, v1, c);
            else
                ctx.FillRect(part, c);
            break;
        }
        case FillMethod::Vertical: {
            // Fills from the bottom up. At fill 0.25 and height 100 the part starts 75 below the
            // top and is 25 high, and v starts a quarter above v1, so it shows the sprite's bottom
            // quarter.
            Rect part{rect.x, rect.y + rect.h * (1 - fill), rect.w, rect.h * fill};
            if (sp)
                ctx.DrawTextureUV(sp->texture(), part, u0, v1 - (v1 - v0) * fill, u1, v1, c);
            else
                ctx.FillRect(part, c);
            break;
        }
        case FillMethod::Radial360: {
            SDL_Color col = ToSdlColor(c);
            // Texture coordinates follow from the position in the rect, so the picture stays put
            // while the pie uncovers it.
            auto vertex = [&](Vec2 p) {
                float u = u0 + (u1 - u0) * (p.x - rect.x) / rect.w,
                      v = v0 + (v1 - v0) * (p.y - rect.y) / rect.h;
                return SDL_Vertex{SDL_FPoint{p.x, p.y}, col, SDL_FPoint{u, v}};
            };
            Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
            auto angles = PieAngles(rect.w / 2, rect.h / 2, fill * 2 * Mathf::Pi);
            std::vector<SDL_Vertex> tris;
            // Each pair of neighbouring angles gives one triangle from the centre to the rect's
            // edge; together they sweep clockwise from the top. A full circle never gets here, as
            // fill >= 1 returned earlier.
            for (size_t i = 0; i + 1 < angles.size(); ++i) {
                tris.push_back(vertex(centre));
                tris.push_back(vertex(RectEdgePoint(rect, angles[i])));
                tris.push_back(vertex(RectEdgePoint(rect, angles[i + 1])));
            }
            ctx.DrawTriangles(sp ? sp->texture() : nullptr, tris);
            break;
        }
    }
}

}  // namespace

// ====================================================================== Canvas, RectTransform

Canvas::Canvas() : serial_(g_nextCanvasSerial++) {}

float Canvas::ScaleFactor(float screenHeightPx) const {
    // Only the height sets the scale: a reference height of 1080 on a 2160 pixel screen gives 2,
    // whatever the width. A reference height of zero or less means one pixel per unit.
    return referenceResolution.y > 0 ? screenHeightPx / referenceResolution.y : 1;
}

void Canvas::OnEnable() {
    engine().Sys<UISystem>().Add(this);
}

void Canvas::OnDisable() {
    // FindSys may give null, so a canvas that is disabled when there is no UISystem to be found
    // simply skips the removal. The other components here do the same.
    if (auto* ui = engine().FindSys<UISystem>()) ui->Remove(this);
}

Rect RectTransform::ScreenRect() const {
    const auto& p = engine().platform();
    return ScreenRectFor(static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight));
}

Rect RectTransform::ScreenRectFor(float w, float h) const {
    // The chain from the nearest canvas (the whole screen) down to this object.
    std::vector<const GameObject*> chain;
    // The canvas itself is left out of the chain because it stands for the whole screen; asking
    // for the rect of a canvas object therefore returns the full screen. Objects without a
    // RectTransform pass their parent's frame on unchanged.
    for (const GameObject* g = &gameObject(); g; g = g->transform.parent()) {
        if (g->GetComponent<Canvas>()) break;
        chain.push_back(g);
    }
    Frame f = ScreenFrame(w, h, ScaleAt(gameObject(), h));
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (auto* rt = (*it)->GetComponent<RectTransform>()) f = ChildFrame(f, *rt);
    return ScreenRectOf(f, h);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

// ====================================================================== SafeArea

void SafeArea::Apply() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    const auto& p = engine().platform();
    if (!rt || p.screenWidth <= 0 || p.screenHeight <= 0) return;
    // This runs at every layout update, so it stops early while nothing has changed. It follows
    // that anchors altered by other code stay altered until the screen or the safe area changes,
    // or the component is enabled again.
    if (p.safeArea == applied_ && p.screenWidth == appliedW_ && p.screenHeight == appliedH_) return;
    applied_ = p.safeArea;
    appliedW_ = p.screenWidth;
    appliedH_ = p.screenHeight;
    float w = static_cast<float>(p.screenWidth), h = static_cast<float>(p.screenHeight);
    // The anchors are fractions of the screen, so the result is right only when the parent rect
    // fills the screen. On a screen 2000 high with a safe area from y = 100 and height 1800, the y
    // anchors become 0.05 and 0.95.
    rt->anchorMin = {p.safeArea.x / w, p.safeArea.y / h};
    rt->anchorMax = {(p.safeArea.x + p.safeArea.w) / w, (p.safeArea.y + p.safeArea.h) / h};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
}

void SafeArea::OnEnable() {
    // No real area has a negative size, so this makes the first Apply after enabling write the
    // anchors.
    applied_ = Rect{-1, -1, -1, -1};
    Apply();
    engine().Sys<UISystem>().Add(this);
}

void SafeArea::OnDisable() {
    if (auto* ui = engine().FindSys<UISystem>()) ui->Remove(this);
}

// ====================================================================== Text

std::string Text::DisplayedText() const {
    return DecodeGameText(text);
}

int Text::PixelSizeFor(float scale, Rect rectPx) const {
    int base = static_cast<int>(std::lround(fontSize * scale));
    if (!bestFit || text.empty() || base <= 1) return base;
    // Measuring text repeatedly for every draw would be wasteful, so the last result is reused
    // while the text, rect size, scale and font size are the same.
    if (fitText_ == text && fitW_ == rectPx.w && fitH_ == rectPx.h && fitScale_ == scale &&
        fitFontSize_ == fontSize)
        return fitResult_;
    // The lower limit never exceeds the normal size and never drops below one pixel. It is also
    // the answer when nothing fits, so text may still overflow a very small rect.
    int lo = std::max(1, static_cast<int>(std::lround(std::min(minFontSize, fontSize) * scale)));
    auto fits = [&](int px) {
        // A wrap width of 0 is passed for text that does not wrap; the half pixel of slack below
        // keeps rounding from rejecting a size that just fits.
        Vec2 size = RenderContext::MeasureText(text, px, wrap ? rectPx.w : 0);
        return size.x <= rectPx.w + 0.5f && size.y <= rectPx.h + 0.5f;
    };
    int best = lo;
    if (fits(base)) {
        best = base;
    } else {
        int hi = base - 1;  // the largest size that fits lies in lo..hi
        // Binary search, relying on larger sizes needing more room. With lo 10 and base 40, hi is
        // 39 and 24 is tried first: if it fits, the search goes on in 25..39, otherwise in 10..23.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    fitText_ = text;
    fitW_ = rectPx.w;
    fitH_ = rectPx.h;
    fitScale_ = scale;
    fitFontSize_ = fontSize;
    fitResult_ = best;
    return best;
}

// ====================================================================== Button

Color Button::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::Click() {
    // Checked here as well as by the callers, so a click made from code on a disabled button does
    // nothing.
    if (!IsInteractable()) return;
    if (!binding.empty()) {
        // With a target, only the operation part of the binding is used, or the whole string if it
        // cannot be split. Without one, the engine looks up the full binding. A binding that
        // nothing handles is logged, and the listeners still run.
        if (Component* t = target.get()) {
            std::string type, op;
            if (!SplitBinding(binding, type, op)) op = binding;
            t->CallOp(op, args);
        } else if (!engine().CallOperation(binding, args)) {
            Debug::LogWarning("Button '" + gameObject().name + "': nothing handles '" + binding + "'");
        }
    }
    // A copy: a listener may change the list.
    auto listeners = onClick;
    for (auto& fn : listeners)
        if (fn) fn();
}

void Button::OnEnable() {
    engine().Sys<UISystem>().Add(this);
}

void Button::OnDisable() {
    // The release may never reach a disabled button, and without this it would come back with its
    // pressed tint.
    pressed_ = false;
    if (auto* ui = engine().FindSys<UISystem>()) ui->Remove(this);
}

// ====================================================================== Slider

float Slider::Constrain(float v) const {
    // The limits may be given in reverse order; a slider from 10 to 0 is still clamped to 0..10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Constrain(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // The comparison uses the constrained value, so there is no callback when the result is the
    // same: with whole numbers, moving from 2 to 2.3 stores 2 again. The visuals are already up to
    // date when the callback runs.
    if (value_ != before && onValueChanged) onValueChanged(value_);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. A reversed range works, since both differences change
    // sign: from 10 to 0, the value 7 gives -3 / -10 = 0.3.
    return maxValue == minValue ? 0 : Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    // Anchors carry the value, so both parts follow when the slider's size changes. At 0.25 the
    // fill spans the left quarter. The handle has both x anchors at 0.25 and keeps its sizeDelta,
    // which is its own width.
    if (auto* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {n, 1};
        fill->anchoredPosition = {0, 0};
        fill->sizeDelta = {0, 0};
    }
    if (auto* handle = handleRect.get()) {
        handle->anchorMin = {n, 0};
        handle->anchorMax = {n, 1};
        handle->anchoredPosition = {0, 0};
    }
}

void Slider::SetFromPointer(Vec2 px) {
    if (!IsInteractable()) return;
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->ScreenRect();
    if (r.w <= 0) return;
    // Clamping pins the value at an end when a drag goes past it. For a rect from x = 100 with
    // width 200, a pointer at 150 gives 0.25, which is 2 on a slider from 0 to 8.
    float n = Mathf::Clamp01((px.x - r.x) / r.w);
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    SetFromPointer(e.position);
}
void Slider::OnDrag(const PointerEvent& e) {
    SetFromPointer(e.position);
}

// ====================================================================== GridLayoutGroup

void GridLayoutGroup::SetLayout() {
    const int cols = std::max(columns, 1);
    float startX = paddingLeft;
    if (childAlignment == GridAlignment::UpperCenter) {
        if (auto* own = gameObject().GetComponent<RectTransform>()) {
            float h = static_cast<float>(engine().platform().screenHeight);
            // The screen width is in pixels while cells and spacing are in reference units, hence
            // the division by the scale.
            float widthRef = own->ScreenRectFor(static_cast<float>(engine().platform().screenWidth), h).w /
                             ScaleAt(gameObject(), h);
            int used = 0;
            for (auto* ch : transform().children())
                if (ch->activeSelf() && ch->GetComponent<RectTransform>()) ++used;
            // A grid with fewer children than columns is centred on the cells in use. With width
            // 500, two children, cells of 100 and spacing 10, the row is 210 wide and starts at
            // 145. A short last row starts at the same x as the full rows; paddingLeft is not used
            // in this mode.
            int n = std::min(used, cols);
            float rowWidth = n * cellSize.x + std::max(n - 1, 0) * spacing.x;
            startX = (widthRef - rowWidth) / 2;
        }
    }
    int i = 0;
    for (auto* ch : transform().children()) {
        if (!ch->activeSelf()) continue;
        auto* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        int col = i % cols, row = i / cols;
        // Every cell hangs from the parent's top left corner, so y offsets are negative, and the
        // pivot terms make the result independent of the child's pivot. With 3 columns, cells of
        // 100, spacing 10, no padding and centred pivots, child 4 is in column 1, row 1, at (160,
        // -160).
        rt->anchorMin = rt->anchorMax = Vec2{0, 1};
        rt->sizeDelta = cellSize;
        rt->anchoredPosition =
            Vec2{startX + col * (cellSize.x + spacing.x) + rt->pivot.x * cellSize.x,
                 -(paddingTop + row * (cellSize.y + spacing.y)) - (1 - rt->pivot.y) * cellSize.y};
        // Counts placed children only, so inactive ones and those without a RectTransform leave no
        // gap.
        ++i;
    }
}

void GridLayoutGroup::OnEnable() {
    SetLayout();
    engine().Sys<UISystem>().Add(this);
}

void GridLayoutGroup::OnDisable() {
    if (auto* ui = engine().FindSys<UISystem>()) ui->Remove(this);
}

// ====================================================================== UISystem

UISystem::UISystem(Engine& e) : Subsystem(e) {
    // The renderer's overlay list may outlive this system. The weak pointer expires together with
    // alive_, so the callback can tell without touching `this`.
    std::weak_ptr<char> alive = alive_;
    engine_.Sys<Renderer2D>().overlays.push_back([this, alive](RenderContext& ctx) {
        if (!alive.expired()) Draw(ctx);
    });
}

UISystem::~UISystem() = default;

template <class T>
static void AddOnce(std::vector<T*>& v, T* x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}

void UISystem::Add(Canvas* c) {
    AddOnce(canvases_, c);
}
void UISystem::Remove(Canvas* c) {
    std::erase(canvases_, c);
}
void UISystem::Add(Button* b) {
    AddOnce(buttons_, b);
}
void UISystem::Remove(Button* b) {
    std::erase(buttons_, b);
}
void UISystem::Add(GridLayoutGroup* g) {
    AddOnce(grids_, g);
}
void UISystem::Remove(GridLayoutGroup* g) {
    std::erase(grids_, g);
}
void UISystem::Add(SafeArea* s) {
    AddOnce(safeAreas_, s);
}
void UISystem::Remove(SafeArea* s) {
    std::erase(safeAreas_, s);
}

void UISystem::UpdateLayout() {
    // Safe areas first: grids may sit inside them.
    for (auto* s : safeAreas_) s->Apply();
    for (auto* g : grids_) g->SetLayout();
}

std::vector<UISystem::Visited> UISystem::Walk(float w, float h) const {
    std::vector<Canvas*> roots;
    // Only canvases with no canvas above them are roots. A nested one is reached through its
    // parent, and starting from it too would list its subtree twice.
    for (auto* c : canvases_) {
        bool nested = false;
        for (GameObject* g = c->gameObject().transform.parent(); g && !nested; g = g->transform.parent())
            nested = g->GetComponent<Canvas>() != nullptr;
        if (!nested && c->isActiveAndEnabled()) roots.push_back(c);
    }
    // A lower sortingOrder comes first and so lies underneath; among equals the older canvas does.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->creationIndex() < b->creationIndex();
    });
    std::vector<Visited> out;
    // Depth-first in hierarchy order; a Canvas restarts from the whole screen.
    auto visit = [&](auto&& self, GameObject* go, const Frame& parent) -> void {
        // Returning here drops the whole subtree, as does a disabled canvas below. Such objects
        // are neither drawn nor hit.
        if (!go->activeSelf() || go->isDestroying()) return;
        Frame f = parent;
        if (auto* canvas = go->GetComponent<Canvas>()) {
            if (!canvas->enabled()) return;
            f = ScreenFrame(w, h, canvas->ScaleFactor(h));
        } else if (auto* rt = go->GetComponent<RectTransform>()) {
            f = ChildFrame(parent, *rt);
        }
        out.push_back(Visited{go, ScreenRectOf(f, h), f.scale});
        for (auto* child : go->transform.children()) self(self, child, f);
    };
    for (auto* c : roots) {
        if (!c->gameObject().activeInHierarchy()) continue;
        visit(visit, &c->gameObject(), ScreenFrame(w, h, c->ScaleFactor(h)));
    }
    return out;
}

void UISystem::Draw(RenderContext& ctx) {
    UpdateLayout();
    float w = static_cast<float>(ctx.width()), h = static_cast<float>(ctx.height());
    for (const Visited& v : Walk(w, h)) {
        // The tint reaches only images on the button's own object; label text and child images
        // keep their colours.
        Button* button = v.object->GetComponent<Button>();
        for (auto& comp : v.object->components()) {
            if (!comp->enabled()) continue;
            if (auto* img = dynamic_cast<Image*>(comp.get())) {
                DrawImage(ctx, *img, v.rect,
                          button && button->enabled() ? button->CurrentTint() : Color::White());
            } else if (auto* text = dynamic_cast<Text*>(comp.get())) {
                if (text->text.empty()) continue;
                int px = text->PixelSizeFor(v.scale, v.rect);
                if (px >= 1) ctx.DrawText(text->text, px, text->color, v.rect, text->alignment, text->wrap);
            }
        }
    }
}

GameObject* UISystem::Raycast(Vec2 px) {
    // Builds a fresh view each time, layout and walk included. For several queries on an unchanged
    // scene it is cheaper to keep one PointerView.
    return PointerView(*this).HitAt(px);
}

GameObject* UISystem::EventReceiver(GameObject* hit) {
    // Falls back to the hit object itself when nothing above it takes events; null in gives null
    // out.
    for (GameObject* g = hit; g; g = g->transform.parent())
        if (TakesPointerEvents(*g)) return g;
    return hit;
}

std::vector<Button*> UISystem::Buttons() const {
    // The registry holds every button between its OnEnable and OnDisable, so no walk over all the
    // scene's components is needed (the built-in player asks several times a frame). It is kept in
    // the order buttons were enabled; listings go by object creation, then by component.
    std::vector<Button*> out;
    out.reserve(buttons_.size());
    for (auto* b : buttons_)
        if (b->isActiveAndEnabled() && !b->gameObject().isDestroying()) out.push_back(b);
    // Breaks ties between two buttons on the same object, which share a creation index.
    auto componentIndex = [](const Button* b) {
        const auto& comps = b->gameObject().components();
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i].get() == b) return i;
        return comps.size();
    };
    std::sort(out.begin(), out.end(), [&](const Button* a, const Button* b) {
        const uint64_t ia = a->gameObject().creationIndex(), ib = b->gameObject().creationIndex();
        return ia != ib ? ia < ib : componentIndex(a) < componentIndex(b);
    });
    return out;
}

void UISystem::AfterInput() {
    UpdateLayout();
    HandleKeys();
    HandlePointer();
}

void UISystem::HandleKeys() {
    Input& in = engine_.input();
    if (!in.AnyKeyDown()) return;
    const auto& p = engine_.platform();
    auto order = Walk(static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight));
    // Per key, only the topmost button (drawn last) is pressed: Escape closes the front popup only.
    // A key is a shortcut for a tap, so a button a finger could not reach (covered by an overlay,
    // hidden) ignores it.
    const PointerView view(*this);
    // Choices are collected first and clicked after the loop, because a click may enable or
    // disable buttons and so change buttons_ during iteration. Each key maps to the highest draw
    // position so far: of two Escape buttons at positions 12 and 40, the second wins.
    std::map<std::string, std::pair<long, Ref<Button>>> chosen;
    for (auto* b : buttons_) {
        if (b->keyName.empty() || !b->IsInteractable() || !in.GetKeyDown(b->keyName)) continue;
        if (!view.ReachOf(b->gameObject()).reachable()) continue;
        long index = -1;
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].object == &b->gameObject()) index = static_cast<long>(i);
        auto key = Input::Normalize(b->keyName);
        auto it = chosen.find(key);
        if (it == chosen.end() || index > it->second.first) chosen[key] = {index, Ref<Button>(b)};
    }
    for (auto& [key, entry] : chosen)
        if (Button* b = entry.second.get()) b->Click();
}

void UISystem::HandlePointer() {
    Input& in = engine_.input();
    Vec2 pos = in.PointerPosition();
    if (in.PointerDown()) {
        // If another press arrives before a release was seen, the earlier button must not stay
        // tinted as pressed.
        if (GameObject* old = pressed_.get())
            if (auto* b = old->GetComponent<Button>()) b->pressed_ = false;
        GameObject* receiver = EventReceiver(Raycast(pos));
        pressed_ = receiver;
        pressPosition_ = pos;
        if (receiver) {
            if (auto* b = receiver->GetComponent<Button>(); b && b->IsInteractable()) b->pressed_ = true;
            PointerEvent e{pos, pos, {0, 0}};
            SendToAll(receiver, [&](Component& c) { c.OnPointerDown(e); });
        }
    } else if (in.PointerHeld()) {
        // Drags go to the object that took the press, even after the pointer has left it, and only
        // in frames where the pointer moved.
        GameObject* g = pressed_.get();
        if (g && (in.PointerDelta().x != 0 || in.PointerDelta().y != 0)) {
            PointerEvent e{pos, pressPosition_, in.PointerDelta()};
            SendToAll(g, [&](Component& c) { c.OnDrag(e); });
        }
    }
    // Not an else branch: a press and release within the same frame are both handled in this pass.
    if (in.PointerUp()) {
        // The stored press is cleared before any handler runs, and the local reference shows
        // whether the object survived OnPointerUp.
        Ref<GameObject> ref = pressed_;
        pressed_.reset();
        GameObject* g = ref.get();
        if (!g) return;
        Button* button = g->GetComponent<Button>();
        if (button) button->pressed_ = false;
        PointerEvent e{pos, pressPosition_, in.PointerDelta()};
        SendToAll(g, [&](Component& c) { c.OnPointerUp(e); });
        // A click needs the release to land on the receiver of the press. The raycast is done
        // anew, so whatever OnPointerUp opened or moved already counts.
        if (ref.get() && EventReceiver(Raycast(pos)) == g) {
            SendToAll(g, [&](Component& c) { c.OnPointerClick(e); });
            Ref<Button> b = g->GetComponent<Button>();
            if (b) b->Click();
        }
    }
}

// ====================================================================== Reach, PointerView

std::string Reach::Why() const {
    switch (kind) {
        case Kind::Reachable:
            return "";
        case Kind::Hidden:
            return "hidden";
        case Kind::OffScreen:
            return "off the screen";
        case Kind::NotStarted:
            return "not started yet (it appeared this frame)";
        case Kind::NoTarget:
            return "nothing at its centre takes a tap";
        case Kind::Covered:
            break;
    }
    const GameObject* c = cover.get();
    if (!c) return "covered";
    std::string why = "covered by " + c->name;
    // Adds the outermost canvas when it is another object, as in "covered by Panel on Popups".
    if (const GameObject* canvas = CanvasOf(*c); canvas && canvas != c) why += " on " + canvas->name;
    return why;
}

// Takes a snapshot of the visible objects and their rects as raw pointers. Use it only while the
// hierarchy stays as it is, and build a new one after objects move, appear or are destroyed.
PointerView::PointerView(UISystem& ui) {
    ui.UpdateLayout();  // safe areas and grids place rects there
    const PlatformInfo& p = ui.engine_.platform();
    width_ = static_cast<float>(p.screenWidth);
    height_ = static_cast<float>(p.screenHeight);
    order_ = ui.Walk(width_, height_);
    index_.reserve(order_.size());
    for (size_t i = 0; i < order_.size(); ++i) index_[order_[i].object] = i;
    // -1 means not asked yet; HitAt fills in 0 or 1 on first need, so repeated queries do not scan
    // the components again.
    catches_.assign(order_.size(), -1);
}

GameObject* PointerView::HitAt(Vec2 px) const {
    // From last drawn to first, so the topmost catching object under the point wins. An object
    // that does not catch lets the search go on beneath it.
    for (size_t i = order_.size(); i-- > 0;) {
        if (!order_[i].rect.Contains(px)) continue;
        if (catches_[i] < 0) catches_[i] = CatchesPointer(*order_[i].object) ? 1 : 0;
        if (catches_[i]) return order_[i].object;
    }
    return nullptr;
}

bool PointerView::RespondsToTouch(const GameObject& go) {
    // A Button decides alone, then a Slider; other objects need a component that takes events and
    // a graphic of their own that catches them.
    if (const Button* b = go.GetComponent<Button>()) return b->IsInteractable();
    if (const Slider* s = go.GetComponent<Slider>()) return s->IsInteractable();
    return TakesPointerEvents(go) && CatchesPointer(go);
}

// Tests a single point, the centre of the rect, so an object with only its centre covered counts
// as covered. The checks run from hidden to covered and the first that applies is reported.
Reach PointerView::ReachOf(const GameObject& go) const {
    Reach r;
    auto at = index_.find(&go);
    if (at == index_.end() || go.isDestroying()) return r;  // Hidden: not drawn at all
    r.rect = order_[at->second].rect;
    r.centre = {r.rect.x + r.rect.w / 2, r.rect.y + r.rect.h / 2};
    if (r.rect.w <= 0 || r.rect.h <= 0) return r;
    if (r.centre.x < 0 || r.centre.x >= width_ || r.centre.y < 0 || r.centre.y >= height_) {
        r.kind = Reach::Kind::OffScreen;
        return r;
    }
    if (!HasStarted(go)) {
        r.kind = Reach::Kind::NotStarted;
        return r;
    }
    GameObject* hit = HitAt(r.centre);
    // Nothing, or only something drawn behind it, catches the pointer there.
    const bool behind = !hit || (index_.at(hit) < at->second && !IsDescendantOf(hit, go));
    if (TakesPointerEvents(go)) {
        // Climbing from the hit lets a button count as reachable when its own label or icon is
        // what catches the pointer.
        GameObject* receiver = UISystem::EventReceiver(hit);
        if (receiver == &go) {
            r.kind = Reach::Kind::Reachable;
        } else if (behind) {
            r.kind = Reach::Kind::NoTarget;
        } else {
            r.kind = Reach::Kind::Covered;
            r.cover = CoverOf(hit);
        }
        return r;
    }
    // A plain part (a label, a slot's image): the tap lands on it unless something above catches it.
    if (behind || IsDescendantOf(hit, go)) {
        r.kind = Reach::Kind::Reachable;
    } else {
        r.kind = Reach::Kind::Covered;
        r.cover = CoverOf(hit);
    }
    return r;
}

std::vector<GameObject*> PointerView::Touchables() const {
    // The result is in draw order, from back to front.
    std::vector<GameObject*> out;
    for (const UISystem::Visited& v : order_)
        if (RespondsToTouch(*v.object) && ReachOf(*v.object).reachable()) out.push_back(v.object);
    return out;
}

std::vector<GameObject*> PointerView::Named(const std::string& name) const {
    std::vector<GameObject*> out;
    for (const UISystem::Visited& v : order_)
        if (v.object->name == name) out.push_back(v.object);
    return out;
}

}  // namespace engine
