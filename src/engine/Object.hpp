#pragma once
// Scene objects: a GameObject with a transform and components, and the Component base with the
// lifecycle callbacks the engine calls. Objects are owned by the Engine; everything else refers to
// them through Ref<T> handles or, within one call, through plain references.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Ops.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"

namespace engine {

class Engine;
class GameObject;
class Component;
class Collider2D;
struct PointerEvent;

// `c` as a T, or nullptr. For a final class the exact type is tested, which costs a fraction of a cast
// that searches the class hierarchy (the UI walk asks every object for its canvas and its rect).
template <class T, class C>
T* ComponentCast(C* c) {
    if constexpr (std::is_final_v<std::remove_const_t<T>>)
        return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

// The per-frame hooks a component class has of its own (bits of Component::FrameHooks): the frame
// walks only the components that have each one.
enum FrameHook : unsigned { kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4 };
template <class T>
constexpr unsigned FrameHooksOf();

// Position (world units), rotation about z (degrees) and scale, relative to the parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition{};
    float localRotation = 0;  // degrees, counter-clockwise
    Vec3 localScale = Vec3::One();

    GameObject& gameObject() const { return owner_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Finds a descendant by a slash-separated path of names ("Head/Jaw").
    GameObject* Find(std::string_view path) const;

    // Re-parents; keeps the world position/rotation/scale when worldPositionStays.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Moves this object to the end of its parent's children: drawn (and hit) in front of its siblings.
    void SetAsLastSibling();

    Vec3 position() const;  // world position
    void SetPosition(Vec3 world);
    float rotation() const;  // world rotation, degrees
    void SetRotation(float worldDegrees);
    Vec3 lossyScale() const;  // world scale (product of the chain)

    // Local <-> world for points.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    void Translate(Vec3 delta) { localPosition += delta; }

private:
    friend class Engine;
    GameObject& owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
};

class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    Transform transform{*this};

    Engine& engine() const { return engine_; }
    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const;
    // Calls OnEnable/OnDisable of the components whose effective state changes (this object and its
    // children); deactivation also ends their routines.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // True from Destroy() until the object is gone at the end of the frame.
    bool isDestroying() const { return destroying_; }
    bool isPersistent() const;
    // Counts up with every object made, so "created earlier" can be told without a walk of them all.
    uint64_t creationIndex() const { return serial_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c), FrameHooksOf<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first over this object and its descendants; includeInactive as in the usual engines.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    Component* GetComponentByType(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component of this object that publishes it (the way
    // animation events reach their object). Returns how many components received it.
    int SendMessage(const std::string& op, const OpArgs& args = {});

private:
    friend class Engine;
    friend class Component;
    void AttachComponent(std::unique_ptr<Component> c, unsigned frameHooks);

    Engine& engine_;
    uint64_t serial_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool persistent_ = false;  // set on the root by DontDestroyOnLoad
    bool building_ = false;    // created inside a build batch whose Awake calls are still pending
    bool finalized_ = false;   // destruction callbacks done; freed at the end of the flush
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return gameObject_->transform; }
    Engine& engine() const { return gameObject_->engine(); }

    // The class name as the game's operations address it ("Player", "ScreenMap").
    virtual const char* TypeName() const { return "Component"; }
    // Named operations of this class; nullptr when it publishes none.
    virtual const OpTable* GetOps() const { return nullptr; }
    // Calls one of this component's operations; false (and a warning) when it has no such one.
    bool CallOp(const std::string& op, const OpArgs& args = {});

    // Behaviour switch: a disabled component gets no Update/FixedUpdate/LateUpdate; toggling calls
    // OnEnable/OnDisable when the object is active.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // True from Destroy() of it or its object until it is gone at the end of the frame.
    bool isDestroying() const { return destroying_; }
    // True once its Start has run (from step 3 of its first frame on).
    bool hasStarted() const { return started_; }

    // --- lifecycle hooks (called by the engine on the main thread) ---
    // Once, when the component first exists in an active scene (inside AddComponent, Instantiate or
    // the scene load), before any other hook.
    virtual void Awake() {}
    // Each time the component becomes enabled and its object active (right after Awake the first time).
    virtual void OnEnable() {}
    // Once, in the first frame after creation, before the component's first Update.
    virtual void Start() {}
    // Every frame, after the fixed steps.
    virtual void Update() {}
    // Every fixed step of 0.02 s of scaled time (0..n per frame).
    virtual void FixedUpdate() {}
    // Every frame, after tweens and animation.
    virtual void LateUpdate() {}
    // When the component stops being enabled-and-active (also just before destruction).
    virtual void OnDisable() {}
    // Once, at the end of the frame in which its object (or the component) was destroyed.
    virtual void OnDestroy() {}
    // The FrameHook bits of this component's class (see FrameHooksOf).
    unsigned frameHooks() const { return frameHooks_; }

    // Trigger contacts, sent after the fixed step that found them.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // Pointer callbacks for objects with a UI rect or a collider under the pointer.
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    virtual void OnPointerClick(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    // Application focus changes (the window gained or lost focus).
    virtual void OnApplicationFocus(bool /*focus*/) {}
    // Once, when the run ends normally (the window closed, a stop signal, the script's quit, the time
    // limit), before the last save is written.
    virtual void OnApplicationQuit() {}

    // --- timed routines, by name; the first step runs at once ---
    void StartRoutine(const std::string& name, Routine routine);
    void StopRoutine(const std::string& name);
    void StopAllRoutines();
    bool IsRoutineRunning(const std::string& name) const;

    // --- delayed calls in seconds of game time ---
    void Invoke(const std::string& op, float delaySeconds);  // a named operation of this component
    void InvokeFn(std::function<void()> fn, float delaySeconds, const std::string& name = "");
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable has run and OnDisable not yet
    bool destroying_ = false;
    bool finalized_ = false;
    int routineCount_ = 0;
    unsigned frameHooks_ = 0;
};

// Found from the class itself: where T (or a base between it and Component) declares no Update of
// its own, &T::Update names Component's empty one. One that cannot be named from here (private, or
// overloaded) counts as its own, so a doubt costs only an empty call.
template <class T>
constexpr unsigned FrameHooksOf() {
    using Hook = void (Component::*)();
    unsigned hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Hook>; }) hooks |= kUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; })
        hooks |= kFixedUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; })
        hooks |= kLateUpdateHook;
    return hooks;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (auto* ch : transform.children())
        if (auto* c = ch->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (auto* ch : transform.children())
        for (auto* c : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
}

}  // namespace engine
