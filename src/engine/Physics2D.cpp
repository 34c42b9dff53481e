#include "engine/Physics2D.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

uint64_t PairKey(uint32_t lo, uint32_t hi) {
    return (uint64_t{lo} << 32) | hi;
}

// Half the length of a box's shadow on a unit axis.
float ProjectedRadius(const Shape2D& box, Vec2 axis) {
    return box.half.x * std::fabs(Dot(box.axisX, axis)) + box.half.y * std::fabs(Dot(box.axisY, axis));
}

// Separating-axis test over the four face normals of two oriented boxes.
bool BoxesOverlap(const Shape2D& a, const Shape2D& b) {
    Vec2 d = b.center - a.center;
    for (Vec2 axis : {a.axisX, a.axisY, b.axisX, b.axisY})
        if (std::fabs(Dot(d, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis)) return false;
    return true;
}

// The circle's centre against the box's closest point, in the box's own frame.
bool BoxCircleOverlap(const Shape2D& box, const Shape2D& circle) {
    Vec2 d = circle.center - box.center;
    float lx = Dot(d, box.axisX), ly = Dot(d, box.axisY);
    float ex = lx - Mathf::Clamp(lx, -box.half.x, box.half.x);
    float ey = ly - Mathf::Clamp(ly, -box.half.y, box.half.y);
    return ex * ex + ey * ey <= circle.radius * circle.radius;
}

bool CirclesOverlap(const Shape2D& a, const Shape2D& b) {
    Vec2 d = b.center - a.center;
    float r = a.radius + b.radius;
    return Dot(d, d) <= r * r;
}

bool BoundsOverlap(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

// ====================================================================== shapes

Shape2D Shape2D::Box(Vec2 center, Vec2 size, float rotationDegrees) {
    Shape2D s;
    s.kind = Kind::Box;
    s.center = center;
    s.half = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    if (rotationDegrees != 0) {
        float r = rotationDegrees * Mathf::Deg2Rad, c = std::cos(r), sn = std::sin(r);
        s.axisX = {c, sn};
        s.axisY = {-sn, c};
    }
    return s;
}

Shape2D Shape2D::Circle(Vec2 center, float radius) {
    Shape2D s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

Rect Shape2D::Bounds() const {
    float ex = radius, ey = radius;
    if (kind == Kind::Box) {
        ex = ProjectedRadius(*this, {1, 0});
        ey = ProjectedRadius(*this, {0, 1});
    }
    return {center.x - ex, center.y - ey, 2 * ex, 2 * ey};
}

bool Shape2D::Overlaps(const Shape2D& o) const {
    if (kind == Kind::Box) return o.kind == Kind::Box ? BoxesOverlap(*this, o) : BoxCircleOverlap(*this, o);
    return o.kind == Kind::Box ? BoxCircleOverlap(o, *this) : CirclesOverlap(*this, o);
}

bool Shape2D::Contains(Vec2 p) const {
    return Overlaps(Circle(p, 0));
}

// ====================================================================== colliders

Collider2D::~Collider2D() {
    // OnDisable always runs before destruction; this only guards a collider freed some other way.
    if (physics_) physics_->Unregister(*this);
}

void Collider2D::OnEnable() {
    engine().Sys<Physics2D>().Register(*this);
}

void Collider2D::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

void Collider2D::OnDestroy() {
    if (auto* physics = engine().FindSys<Physics2D>()) physics->ColliderDestroyed(*this);
}

Shape2D BoxCollider2D::WorldShape() const {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    return Shape2D::Box(t.TransformPoint(Vec3(offset)).xy(), {size.x * scale.x, size.y * scale.y},
                        t.rotation());
}

Shape2D CircleCollider2D::WorldShape() const {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    float k = std::max(std::fabs(scale.x), std::fabs(scale.y));
    return Shape2D::Circle(t.TransformPoint(Vec3(offset)).xy(), radius * k);
}

// ====================================================================== registration

Physics2D::~Physics2D() {
    for (auto* c : colliders_) c->physics_ = nullptr;
}

void Physics2D::Register(Collider2D& c) {
    if (c.physics_) return;
    c.physics_ = this;
    c.id_ = nextId_++;
    colliders_.push_back(&c);  // ids grow, so the list stays in id order
}

void Physics2D::Unregister(Collider2D& c) {
    std::erase(colliders_, &c);
    c.physics_ = nullptr;
    c.id_ = 0;
}

void Physics2D::ColliderDestroyed(Collider2D& c) {
    std::vector<Pair> ended;
    std::erase_if(contacts_, [&](Pair& p) {
        if (p.a != &c && p.b != &c) return false;
        ended.push_back(std::move(p));
        return true;
    });
    Ref<Collider2D> self = &c;
    for (const Pair& p : ended) {
        const Ref<Collider2D>& other = p.a == &c ? p.b : p.a;
        if (other && other->isActive()) Deliver(Contact::Exit, other, self);
    }
}

// ====================================================================== contacts

// Sort and sweep on x over the bounds of the active colliders, then the exact test on each candidate.
// The sweep walks small bound records; the full shapes are only read for candidates.
void Physics2D::FindHits() {
    proxies_.clear();
    bounds_.clear();
    for (auto* c : colliders_) {
        if (c->isDestroying()) continue;
        Shape2D s = c->WorldShape();
        Rect r = s.Bounds();
        bounds_.push_back({r.x, r.x + r.w, r.y, r.y + r.h, static_cast<uint32_t>(proxies_.size())});
        proxies_.push_back({c, &c->gameObject(), c->id(), c->isTrigger, s});
    }
    // Ties keep registration order (stable), so the sweep never depends on addresses.
    std::stable_sort(bounds_.begin(), bounds_.end(),
                     [](const Bounds& p, const Bounds& q) { return p.minX < q.minX; });
    hits_.clear();
    for (size_t i = 0; i < bounds_.size(); ++i) {
        const Bounds& bp = bounds_[i];
        for (size_t j = i + 1; j < bounds_.size() && bounds_[j].minX <= bp.maxX; ++j) {
            const Bounds& bq = bounds_[j];
            if (bq.minY > bp.maxY || bp.minY > bq.maxY) continue;
            const Proxy& p = proxies_[bp.index];
            const Proxy& q = proxies_[bq.index];
            if ((!p.trigger && !q.trigger) || p.object == q.object) continue;
            if (!p.shape.Overlaps(q.shape)) continue;
            if (p.id < q.id)
                hits_.push_back({PairKey(p.id, q.id), p.collider, q.collider});
            else
                hits_.push_back({PairKey(q.id, p.id), q.collider, p.collider});
        }
    }
    std::sort(hits_.begin(), hits_.end(), [](const Hit& x, const Hit& y) { return x.key < y.key; });
}

// Merges last step's contacts with this step's hits (both sorted by key) into the step's events:
// exits first, then enters and stays, each in key order.
void Physics2D::Diff() {
    next_.clear();
    events_.clear();
    current_.clear();
    size_t i = 0, j = 0;
    while (i < contacts_.size() || j < hits_.size()) {
        if (j == hits_.size() || (i < contacts_.size() && contacts_[i].key < hits_[j].key)) {
            Pair& old = contacts_[i++];
            // A side whose collider is gone, disabled or dying hears nothing.
            bool toA = old.a && old.a->isActive();
            bool toB = old.b && old.b->isActive();
            if (toA || toB) events_.push_back({Contact::Exit, std::move(old), toA, toB});
        } else if (i < contacts_.size() && contacts_[i].key == hits_[j].key) {
            next_.push_back(std::move(contacts_[i++]));
            ++j;
            current_.push_back({Contact::Stay, next_.back()});
        } else {
            const Hit& h = hits_[j++];
            next_.push_back({h.key, h.a, h.b});
            current_.push_back({Contact::Enter, next_.back()});
        }
    }
    std::move(current_.begin(), current_.end(), std::back_inserter(events_));
    current_.clear();
    contacts_.swap(next_);
    next_.clear();
}

void Physics2D::AfterFixedStep() {
    FindHits();
    Diff();
    // The step's events were all collected before the first call: handlers may destroy, disable or
    // move anything. The list is taken out so nothing a handler does can touch it.
    std::vector<Event> events = std::move(events_);
    for (const Event& e : events) {
        if (e.toA) Deliver(e.kind, e.pair.a, e.pair.b);
        if (e.toB) Deliver(e.kind, e.pair.b, e.pair.a);
    }
    events.clear();
    events_ = std::move(events);  // keeps its capacity for the next step
}

// To every component of the receiver's object, while both colliders are alive and the object active.
void Physics2D::Deliver(Contact kind, const Ref<Collider2D>& receiver, const Ref<Collider2D>& other) {
    // Components are only freed at the end of the frame, so indexing stays valid while handlers run;
    // the checks before each call still stop at anything a handler has taken down. A live collider
    // means a live object: components never outlive their object.
    for (size_t i = 0;; ++i) {
        Collider2D* self = receiver.get();
        Collider2D* o = other.get();
        if (!self || !o) return;
        GameObject& go = self->gameObject();
        if (!go.activeInHierarchy() || i >= go.components().size()) return;
        Component& c = *go.components()[i];
        switch (kind) {
            case Contact::Enter:
                c.OnTriggerEnter2D(*o);
                break;
            case Contact::Stay:
                c.OnTriggerStay2D(*o);
                break;
            case Contact::Exit:
                c.OnTriggerExit2D(*o);
                break;
        }
    }
}

// ====================================================================== queries

std::vector<Collider2D*> Physics2D::Query(const Shape2D& shape, size_t max, const Collider2D* self,
                                          const std::string* tag) const {
    std::vector<Collider2D*> out;
    if (max == 0) return out;
    Rect box = shape.Bounds();
    for (auto* c : colliders_) {
        if (c->isDestroying()) continue;
        if (self && &c->gameObject() == &self->gameObject()) continue;
        if (tag && c->gameObject().tag != *tag) continue;
        Shape2D s = c->WorldShape();
        if (!BoundsOverlap(box, s.Bounds()) || !shape.Overlaps(s)) continue;
        out.push_back(c);
        if (out.size() == max) break;
    }
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& c, size_t max) const {
    return Query(c.WorldShape(), max, &c, nullptr);
}
std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& c, size_t max,
                                                    const std::string& tag) const {
    return Query(c.WorldShape(), max, &c, &tag);
}
std::vector<Collider2D*> Physics2D::OverlapCircle(Vec2 center, float radius, size_t max) const {
    return Query(Shape2D::Circle(center, radius), max, nullptr, nullptr);
}
std::vector<Collider2D*> Physics2D::OverlapCircle(Vec2 center, float radius, size_t max,
                                                  const std::string& tag) const {
    return Query(Shape2D::Circle(center, radius), max, nullptr, &tag);
}
std::vector<Collider2D*> Physics2D::OverlapPoint(Vec2 p, size_t max) const {
    return Query(Shape2D::Circle(p, 0), max, nullptr, nullptr);
}
std::vector<Collider2D*> Physics2D::OverlapPoint(Vec2 p, size_t max, const std::string& tag) const {
    return Query(Shape2D::Circle(p, 0), max, nullptr, &tag);
}
std::vector<Collider2D*> Physics2D::OverlapBox(Vec2 center, Vec2 size, size_t max) const {
    return Query(Shape2D::Box(center, size), max, nullptr, nullptr);
}
std::vector<Collider2D*> Physics2D::OverlapBox(Vec2 center, Vec2 size, size_t max,
                                               const std::string& tag) const {
    return Query(Shape2D::Box(center, size), max, nullptr, &tag);
}

}  // namespace engine
