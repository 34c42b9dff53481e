/*
 * Implements a tree of game objects with local transforms, and the components and named operations
 * attached to them. World values are not cached: they are computed by walking up the parents on
 * each call, so a change to a parent shows at once in its descendants. Changes of activity,
 * enabling and attachment are made here first and then reported to the engine, which also runs the
 * routines and delayed calls that components ask for. Operations are found by name in each
 * component's table, for one component or for a whole object.
 */
#include "engine/Object.hpp"

#include <atomic>
#include <cmath>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace engine {

// ---------------- Transform ----------------

namespace {
// Scales first, then turns counterclockwise about z; z itself is only scaled. With scale 2 and 90
// degrees, (1, 0) becomes (2, 0) and then about (0, 2). Zero degrees skips the trigonometry and
// keeps x and y free of rounding from it.
Vec3 RotateScale(Vec3 p, float degrees, Vec3 scale) {
    float x = p.x * scale.x, y = p.y * scale.y;
    if (degrees == 0) return {x, y, p.z * scale.z};
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {x * c - y * s, x * s + y * c, p.z * scale.z};
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = RotateScale(local, localRotation, localScale) + localPosition;
    return parent_ ? parent_->transform.TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order: the ancestors first, from the root down, then this
// object's position, rotation and scale.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->transform.InverseTransformPoint(world) : world;
    p -= localPosition;
    float r = -localRotation * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    Vec3 q{p.x * c - p.y * s, p.x * s + p.y * c, p.z};
    // An axis scaled to zero has no inverse; it yields 0 instead of an infinity or NaN that would
    // spread into positions.
    auto div = [](float v, float d) { return d == 0 ? 0.f : v / d; };
    return {div(q.x, localScale.x), div(q.y, localScale.y), div(q.z, localScale.z)};
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transform.TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->transform.InverseTransformPoint(world) : world;
}

// A plain sum up the chain, not wrapped to 360: a parent at 300 and a child at 100 give 400.
float Transform::rotation() const {
    return parent_ ? parent_->transform.rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->transform.rotation() : worldDegrees;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate when a turned child sits
// under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale;
    Vec3 p = parent_->transform.lossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

GameObject* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto* ch : children_) {
        if (ch->name != head) continue;
        if (slash == std::string_view::npos) return ch;
        // Siblings may share a name, so a failed search below one match goes on to the next: "a/b"
        // is found under the second "a" if the first has no "b".
        if (auto* found = ch->transform.Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->transform.children_;
    std::erase(siblings, &owner_);
    siblings.push_back(&owner_);
}

void Transform::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so parenting an object to itself is refused too. A cycle
    // would make every walk up the parents endless.
    for (auto* p = parent; p; p = p->transform.parent_)
        if (p == &owner_) {
            Debug::LogWarning("SetParent: cannot parent '" + owner_.name + "' under its own child");
            return;
        }
    // World values and activity must be read before relinking, since they depend on the old
    // parent.
    bool wasActive = owner_.activeInHierarchy();
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->transform.children_, &owner_);
    parent_ = parent;
    if (parent_) parent_->transform.children_.push_back(&owner_);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides the old world scale by the new parent's: a world scale of 6 under a parent of 2
        // becomes a local 3. Without worldPositionStays the local values are kept and the object
        // may jump.
        Vec3 ps = parent_ ? parent_->transform.lossyScale() : Vec3::One();
        auto div = [](float v, float d) { return d == 0 ? 0.f : v / d; };
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    if (wasActive != owner_.activeInHierarchy()) owner_.engine().OnActiveChanged(owner_);
}

// ---------------- GameObject ----------------

namespace {
// Atomic, so objects created on different threads still get distinct serials; numbering starts at
// 1.
std::atomic<uint64_t> g_nextObjectSerial{1};
}  // namespace

GameObject::GameObject(Engine& engine, std::string n)
    : name(std::move(n)), engine_(engine), serial_(g_nextObjectSerial++) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->transform.parent())
        if (!g->activeSelf_) return false;
    return true;
}

bool GameObject::isPersistent() const {
    const GameObject* g = this;
    while (g->transform.parent()) g = g->transform.parent();
    return g->persistent_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool before = activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent the effective state stays false either way, so the flag is stored
    // but the engine is not told.
    if (before != activeInHierarchy()) engine_.OnActiveChanged(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, unsigned frameHooks) {
    // The owner and hooks are set, and the component stored, before the engine is told, so its
    // handler sees a fully attached component.
    c->gameObject_ = this;
    c->frameHooks_ = frameHooks;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    engine_.OnComponentAttached(*raw);
}

Component* GameObject::GetComponentByType(std::string_view typeName) const {
    for (auto& c : components_)
        if (typeName == c->TypeName()) return c.get();
    return nullptr;
}

// Runs op on each component that has it, skipping those being destroyed, and returns how many ran;
// unlike CallOp, a missing operation gives no warning.
int GameObject::SendMessage(const std::string& op, const OpArgs& args) {
    int n = 0;
    // Index loop: an operation may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The pointer is to the component, not to the vector's slot, so it stays valid if the
        // operation adds components and the vector reallocates. Those added are visited too,
        // because the size is read again each turn.
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        const OpTable* ops = c->GetOps();
        if (!ops) continue;
        auto it = ops->find(op);
        if (it == ops->end()) continue;
        it->second(*c, args);
        ++n;
    }
    return n;
}

// ---------------- Component ----------------

Component::~Component() = default;

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroying_;
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (gameObject_) engine().OnComponentEnabledChanged(*this);
}

bool Component::CallOp(const std::string& op, const OpArgs& args) {
    const OpTable* ops = GetOps();
    if (ops) {
        auto it = ops->find(op);
        if (it != ops->end()) {
            it->second(*this, args);
            return true;
        }
    }
    Debug::LogWarning(std::string(TypeName()) + " has no operation '" + op + "'");
    return false;
}

void Component::StartRoutine(const std::string& name, Routine routine) {
    engine().StartRoutine(*this, name, std::move(routine));
}
void Component::StopRoutine(const std::string& name) {
    engine().StopRoutine(*this, name);
}
void Component::StopAllRoutines() {
    engine().StopAllRoutines(*this);
}
bool Component::IsRoutineRunning(const std::string& name) const {
    return engine().IsRoutineRunning(*this, name);
}

void Component::Invoke(const std::string& op, float delaySeconds) {
    Ref<Component> self(this);
    // The call may fire after this component is gone, so the lambda holds a Ref and checks it then
    // instead of capturing this. The operation's name is also the invoke's name, which is what
    // CancelInvoke and IsInvoking are given.
    engine().AddInvoke(
        *this,
        [self, op] {
            if (auto* c = self.get()) c->CallOp(op);
        },
        delaySeconds, op);
}
void Component::InvokeFn(std::function<void()> fn, float delaySeconds, const std::string& name) {
    engine().AddInvoke(*this, std::move(fn), delaySeconds, name);
}
void Component::CancelInvoke() {
    engine().CancelInvoke(*this, nullptr);
}
void Component::CancelInvoke(const std::string& name) {
    engine().CancelInvoke(*this, &name);
}
bool Component::IsInvoking(const std::string& name) const {
    return engine().IsInvoking(*this, name);
}

// ---------------- Ops ----------------

int OpArgs::Int(size_t i, int def) const {
    if (i >= values.size()) return def;
    try {
        size_t used = 0;
        int v = std::stoi(values[i], &used);
        // The whole value must be the number: "12abc" stops after 2 of 5 characters and gives def.
        // Text with no number, or one out of range, makes stoi throw and also ends at def.
        return used == values[i].size() ? v : def;
    } catch (...) {
        return def;
    }
}

float OpArgs::Float(size_t i, float def) const {
    if (i >= values.size()) return def;
    try {
        size_t used = 0;
        float v = std::stof(values[i], &used);
        return used == values[i].size() ? v : def;
    } catch (...) {
        return def;
    }
}

std::string OpArgs::Str(size_t i, const std::string& def) const {
    return i < values.size() ? values[i] : def;
}

// Splits at the first dot, so "A.b.c" gives type "A" and op "b.c". With no dot or an empty half it
// returns false and leaves both outputs untouched.
bool SplitBinding(std::string_view binding, std::string& type, std::string& op) {
    auto dot = binding.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == binding.size()) return false;
    type = std::string(binding.substr(0, dot));
    op = std::string(binding.substr(dot + 1));
    return true;
}

}  // namespace engine
