#pragma once
// 2D triggers: box and circle colliders, and the Physics2D subsystem that finds their contacts after
// each fixed step and answers overlap queries. There are no rigid bodies; only overlaps are reported.
//
// World shape of a collider: its centre is the transform's TransformPoint(offset); a box is oriented
// by the world rotation and sized by |lossyScale| per axis; a circle's radius is scaled by the larger
// of |lossyScale.x| and |lossyScale.y|. A rotated child under a non-uniformly scaled parent would be a
// parallelogram; it is treated as the oriented box of its lossy scale, as the common engines do.
// Touching shapes (a shared edge or point) count as overlapping.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.hpp"

namespace engine {

class Physics2D;

// A collider's shape in world units at one moment.
struct Shape2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Circle;
    Vec2 center;
    Vec2 axisX{1, 0}, axisY{0, 1};  // box: unit axes of its local x and y in the world
    Vec2 half;                      // box: half width and half height along those axes
    float radius = 0;               // circle

    static Shape2D Box(Vec2 center, Vec2 size, float rotationDegrees = 0);
    static Shape2D Circle(Vec2 center, float radius);
    // Axis-aligned bounds: x, y is the lower-left corner.
    Rect Bounds() const;
    bool Overlaps(const Shape2D& other) const;
    bool Contains(Vec2 p) const;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vec2 offset;            // centre relative to the object, local units
    bool isTrigger = true;  // pairs where neither collider is a trigger are not reported

    // The shape at the transform's current pose, world units.
    virtual Shape2D WorldShape() const = 0;
    Rect bounds() const { return WorldShape().Bounds(); }
    bool OverlapPoint(Vec2 worldPoint) const { return WorldShape().Contains(worldPoint); }
    bool Overlaps(const Collider2D& other) const { return WorldShape().Overlaps(other.WorldShape()); }

    // Registered with Physics2D (enabled, object active) and not being destroyed.
    bool isActive() const { return physics_ != nullptr && !isDestroying(); }
    // Monotonic per registration (0 while not registered); orders pairs and query results.
    uint32_t id() const { return id_; }

    // Joins the contact set while enabled and active.
    void OnEnable() override;
    // Leaves it; the other side of each of its contacts gets its exit at the next fixed step.
    void OnDisable() override;
    // Its contacts end now, while it can still be named: the other sides get their exits.
    void OnDestroy() override;

private:
    friend class Physics2D;
    Physics2D* physics_ = nullptr;  // set while registered
    uint32_t id_ = 0;
};

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size_, Vec2 offset_ = {}) : size(size_) { offset = offset_; }
    const char* TypeName() const override { return "BoxCollider2D"; }
    Shape2D WorldShape() const override;

    Vec2 size{1, 1};  // local units
};

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius_, Vec2 offset_ = {}) : radius(radius_) { offset = offset_; }
    const char* TypeName() const override { return "CircleCollider2D"; }
    Shape2D WorldShape() const override;

    float radius = 0.5f;  // local units
};

// Finds trigger contacts after each fixed step: OnTriggerEnter2D for a pair that overlaps now and did
// not at the last step, OnTriggerStay2D while it keeps overlapping, OnTriggerExit2D once it stops or
// one of its colliders is disabled or destroyed (then only the side still active hears it). Every
// component of both objects receives them, exits first, then the pairs in the order of their ids.
// A collider being destroyed leaves the contact set at once; the other side hears the exit at the next
// fixed step, or, when the frame ends first, while the collider is destroyed (its last moment alive),
// so the `other` passed to a handler is always a live collider.
class Physics2D final : public Subsystem {
public:
    explicit Physics2D(Engine& e) : Subsystem(e) {}
    ~Physics2D() override;

    // After each fixed step: find the contacts and send their callbacks.
    void AfterFixedStep() override;

    // Active colliders overlapping a shape now, at most `max`, in registration order; with a tag, only
    // colliders whose object carries it. OverlapCollider skips `c` and the colliders of its object.
    std::vector<Collider2D*> OverlapCollider(const Collider2D& c, size_t max) const;
    std::vector<Collider2D*> OverlapCollider(const Collider2D& c, size_t max, const std::string& tag) const;
    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, size_t max) const;
    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, size_t max,
                                           const std::string& tag) const;
    std::vector<Collider2D*> OverlapPoint(Vec2 p, size_t max) const;
    std::vector<Collider2D*> OverlapPoint(Vec2 p, size_t max, const std::string& tag) const;
    // An axis-aligned box, world units.
    std::vector<Collider2D*> OverlapBox(Vec2 center, Vec2 size, size_t max) const;
    std::vector<Collider2D*> OverlapBox(Vec2 center, Vec2 size, size_t max, const std::string& tag) const;

    size_t colliderCount() const { return colliders_.size(); }
    // Pairs found overlapping at the last fixed step.
    size_t contactCount() const { return contacts_.size(); }

private:
    friend class Collider2D;
    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    void ColliderDestroyed(Collider2D& c);

    std::vector<Collider2D*> Query(const Shape2D& shape, size_t max, const Collider2D* self,
                                   const std::string* tag) const;

    enum class Contact { Enter, Stay, Exit };
    // Two colliders in contact, a with the lower id; key = (a's id << 32) | b's id.
    struct Pair {
        uint64_t key;
        Ref<Collider2D> a, b;
    };
    struct Event {
        Contact kind;
        Pair pair;
        bool toA = true, toB = true;
    };
    struct Proxy {
        Collider2D* collider;
        GameObject* object;
        uint32_t id;
        bool trigger;
        Shape2D shape;
    };
    struct Bounds {
        float minX, maxX, minY, maxY;  // world units
        uint32_t index;                // into proxies_
    };
    struct Hit {
        uint64_t key;
        Collider2D *a, *b;
    };
    void FindHits();
    void Diff();
    static void Deliver(Contact kind, const Ref<Collider2D>& receiver, const Ref<Collider2D>& other);

    std::vector<Collider2D*> colliders_;  // registered, in registration (= id) order
    uint32_t nextId_ = 1;
    // Pairs that overlapped at the last step, sorted by key: the step's pairs come out of the sweep
    // sorted anyway, so comparing two steps is a linear merge, with no hashing and no order that
    // depends on addresses.
    std::vector<Pair> contacts_;
    // Scratch reused by every step.
    std::vector<Proxy> proxies_;
    std::vector<Bounds> bounds_;
    std::vector<Hit> hits_;
    std::vector<Pair> next_;
    std::vector<Event> events_;
    std::vector<Event> current_;
};

}  // namespace engine
