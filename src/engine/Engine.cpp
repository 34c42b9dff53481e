/*
 * Runs the game: it creates and frees scene objects, drives their component callbacks, and
 * advances clock, routines and delayed calls one frame at a time. Frame is the centre; it calls
 * the Run methods in a fixed order and leaves removal and scene changes to its end, so the lists
 * it walks hold no freed components. Creation goes through build batches, which hold back Awake
 * until the objects are complete. Destroy only marks and queues; FlushDestroys runs the farewell
 * callbacks and then frees memory. Routines and delayed calls hold a weak token of their owner,
 * and stopping one marks its entry for a later sweep.
 */
#include "engine/Engine.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/Due.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/Web.hpp"

namespace engine {

namespace {
// The engine that Current() returns. Each engine remembers the one before it in previous_, so
// engines may be nested as long as the inner one ends first.
Engine* g_current = nullptr;
}  // namespace

// One started coroutine and the wait it is in. The entry owns the coroutine frame behind root and
// has to destroy it exactly once; root is emptied afterwards wherever the entry stays in the list.
struct Engine::RoutineEntry {
    Component* owner = nullptr;
    // Expires with the owner, so it must be checked before owner is followed in a later frame.
    std::weak_ptr<void> ownerAlive;
    std::string name;
    Routine::Handle root;
    std::coroutine_handle<> resume;  // the innermost suspended coroutine of this routine
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;
    // Frame in which the current wait began; RunRoutines resumes the routine only in a later one.
    uint64_t waitFrame = 0;
    AsyncOpPtr op;
    std::function<bool()> cond;
    // True while the coroutine is on the call stack, when its frame must not be destroyed.
    bool running = false;
    // Stopped or finished. The entry stays in the list until RunRoutines sweeps it.
    bool dead = false;
};

// Rethrows the exception in flight only to learn its type and message. Returning normally sends
// the coroutine on to its final suspend point, so a failing routine ends like a finished one and
// the frame goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("routine failed");
    }
}

namespace detail {
void SuspendCurrentRoutine(std::coroutine_handle<> h, WaitKind kind, double seconds, AsyncOpPtr op,
                           std::function<bool()> cond) {
    Engine::Current().SuspendCurrent(h, kind, seconds, std::move(op), std::move(cond));
}
}  // namespace detail

// ====================================================================== lifetime

Engine::Engine() : previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    // Orderly shutdown: every object gets OnDisable/OnDestroy while the subsystems still exist.
    for (auto& o : objects_)
        if (!o->transform.parent() && !o->destroying_) Destroy(o.get());
    // Runs the callbacks now, while routines, delayed calls, subsystems, web and prefs are still
    // there for an OnDestroy to use.
    FlushDestroys();
    for (auto& r : routines_)
        if (!r->dead && r->root) r->root.destroy();
    routines_.clear();
    invokes_.clear();
    while (!systems_.empty()) systems_.pop_back();
    // The index holds plain pointers into systems_, so it is of no use once they are gone. The
    // subsystems went newest first, which lets one still use an older one while it is torn down.
    sysIndex_.clear();
    web_.reset();
    prefs_.reset();
    // Only the current engine hands the place back; if another one has taken over since, it stays
    // current.
    if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

// ====================================================================== objects

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    auto go = std::make_unique<GameObject>(*this, name);
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    // Joins the innermost open batch. The building_ mark makes OnComponentAttached and
    // OnActiveChanged leave the object alone until EndBuild.
    if (!buildStack_.empty()) {
        raw->building_ = true;
        buildStack_.back().push_back(raw);
    }
    if (parent) raw->transform.SetParent(parent, false);
    return raw;
}

void Engine::BeginBuild() {
    buildStack_.emplace_back();
}

void Engine::EndBuild() {
    assert(!buildStack_.empty());
    // The batch leaves the stack before any Awake runs, so objects created by an Awake do not join
    // a list that is being walked: they go to the enclosing batch, or awake at once if there is
    // none.
    auto batch = std::move(buildStack_.back());
    buildStack_.pop_back();
    std::vector<Ref<GameObject>> refs(batch.begin(), batch.end());
    // The marks are cleared for the whole batch first. A component that one Awake attaches to a
    // later object of the batch is then awoken on the spot, and AwakeObject finds it already
    // awoken.
    for (auto* go : batch) go->building_ = false;
    for (auto& r : refs)
        if (auto* go = r.get(); go && !go->destroying_) AwakeObject(*go);
}

void Engine::AwakeObject(GameObject& go) {
    if (!go.activeInHierarchy()) return;  // inactive objects awake when first activated
    // By index with the size read again each time, since an Awake may add components to this same
    // object.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (c->destroying_) continue;
        if (!c->awoken_) {
            // Set before the call, so that an Awake which switches its object off and on does not
            // run a second time.
            c->awoken_ = true;
            c->Awake();
        }
        RefreshEnabled(*c);
    }
}

// Registers the component in the lists of the hooks its class has, then awakes it at once unless
// the object is still being built or is inactive. In those cases EndBuild or the first activation
// does it.
void Engine::OnComponentAttached(Component& c) {
    components_.push_back(&c);
    if (c.frameHooks_ & kUpdateHook) updaters_.push_back(&c);
    if (c.frameHooks_ & kFixedUpdateHook) fixedUpdaters_.push_back(&c);
    if (c.frameHooks_ & kLateUpdateHook) lateUpdaters_.push_back(&c);
    GameObject& go = c.gameObject();
    if (go.building_ || !go.activeInHierarchy()) return;
    c.awoken_ = true;
    c.Awake();
    RefreshEnabled(c);
}

void Engine::RefreshEnabled(Component& c) {
    // Compares what the component should be with what it was last told (enabledCalled_). OnEnable
    // and OnDisable therefore alternate strictly: switching off a parent whose child is already
    // off tells the child nothing new.
    bool should = c.awoken_ && !c.destroying_ && c.enabled_ && c.gameObject_->activeInHierarchy();
    if (should && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        // Disabling leaves the entry in the queue, so a component enabled, disabled and enabled
        // again before its Start would otherwise be queued twice.
        if (!c.started_ && std::find(pendingStart_.begin(), pendingStart_.end(), &c) == pendingStart_.end())
            pendingStart_.push_back(&c);
        c.OnEnable();
    } else if (!should && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

// Parents come before their children in the result, which sets the order of callbacks in the
// methods that use it.
void Engine::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (auto* ch : go->transform.children()) CollectSubtree(ch, out);
}

void Engine::OnActiveChanged(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectSubtree(&root, tree);
    // The tree is fixed before any callback runs, because Awake, OnEnable or OnDisable may change
    // the hierarchy. Each object is looked up again through its Ref when its turn comes.
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    for (auto& r : refs) {
        GameObject* go = r.get();
        if (!go || go->building_ || go->destroying_) continue;
        bool active = go->activeInHierarchy();
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->destroying_) continue;
            if (active && !c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            RefreshEnabled(*c);
            // Going inactive ends the routines for good, and activation does not restart them.
            // Delayed calls are kept, and disabling only the component stops neither.
            if (!active) StopAllRoutines(*c);
        }
    }
}

void Engine::OnComponentEnabledChanged(Component& c) {
    // Inside a batch only the enabled_ flag counts; AwakeObject applies it at the end.
    if (!c.gameObject_->building_) RefreshEnabled(c);
}

GameObject* Engine::Instantiate(const Prefab& prefab, Vec3 position, float rotation, GameObject* parent) {
    if (!prefab) {
        Debug::LogWarning("Instantiate: empty template '" + prefab.name + "'");
        return nullptr;
    }
    BeginBuild();
    GameObject* go = prefab.build(*this);
    if (go) {
        if (parent) go->transform.SetParent(parent, false);
        // The pose is set after the parent and before EndBuild, so the Awake calls already see the
        // object in its place.
        go->transform.SetPosition(position);
        go->transform.SetRotation(rotation);
    }
    EndBuild();
    return go;
}

GameObject* Engine::Instantiate(const Prefab& prefab, GameObject* parent) {
    if (!prefab) {
        Debug::LogWarning("Instantiate: empty template '" + prefab.name + "'");
        return nullptr;
    }
    BeginBuild();
    GameObject* go = prefab.build(*this);
    if (go && parent) go->transform.SetParent(parent, false);
    EndBuild();
    return go;
}

void Engine::Destroy(GameObject* go) {
    if (!go || go->destroying_) return;
    std::vector<GameObject*> tree;
    CollectSubtree(go, tree);
    // The whole subtree is marked at once, so lookups and the frame's loops skip it from now on.
    // Only the top is queued, since DestroyNow walks down from there.
    for (auto* g : tree) {
        g->destroying_ = true;
        for (auto& c : g->components_) c->destroying_ = true;
    }
    pendingDestroyObjects_.push_back(go);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    pendingDestroyComponents_.push_back(c);
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    while (go->transform.parent()) go = go->transform.parent();
    go->persistent_ = true;
}

void Engine::FlushDestroys() {
    bool any = false;
    // Repeats until both queues stay empty, because OnDisable and OnDestroy may destroy more.
    // Memory is not freed inside the loop, so a queued pointer stays valid even if its object was
    // already finalized along with a parent.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        any = true;
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto* c : comps)
            if (!c->finalized_ && !c->gameObject_->finalized_) DestroyComponentNow(c);
        auto objs = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (auto* go : objs)
            if (!go->finalized_) DestroyNow(go);
    }
    if (!any) return;
    // Free everything finalized in one pass, so no list changes while callbacks walk it.
    auto gone = [](Component* c) { return c->finalized_ || c->gameObject_->finalized_; };
    // The plain pointer lists are cleaned before the owning lists below. The test reads the
    // component and its object, which have to exist still.
    std::erase_if(components_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(fixedUpdaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    std::erase_if(pendingStart_, gone);
    for (auto& o : objects_)
        if (!o->finalized_)
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->finalized_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->finalized_; });
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || e.ownerAlive.expired(); });
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    // A component that never awoke, such as one on an object that was inactive all its life, hears
    // no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    StopAllRoutines(*c);
    CancelInvoke(*c, nullptr);
    c->finalized_ = true;
}

void Engine::DestroyNow(GameObject* go) {
    std::vector<GameObject*> tree;
    // Collected afresh, so a child attached after the Destroy call goes too.
    CollectSubtree(go, tree);
    // First OnDisable for the whole tree, then OnDestroy, and only then the final marks. A
    // callback can thus still reach its siblings and children, which have not been finalized by
    // this pass.
    for (auto* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    for (auto* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awoken_ && !c->finalized_) c->OnDestroy();
        }
    for (auto* g : tree) {
        for (auto& c : g->components_) {
            StopAllRoutines(*c);
            CancelInvoke(*c, nullptr);
            c->finalized_ = true;
        }
        // Subsystems let go of the object while its memory is still there; FlushDestroys frees it
        // later.
        ForEachSystem([&](Subsystem& s) { s.ObjectDestroyed(*g); });
        g->finalized_ = true;
    }
    // Only the top is unlinked, so that a surviving parent keeps no pointer to it. The links
    // inside the subtree go with it.
    RemoveFromParent(go);
}

void Engine::RemoveFromParent(GameObject* go) {
    if (auto* p = go->transform.parent_) std::erase(p->transform.children_, go);
    go->transform.parent_ = nullptr;
}

GameObject* Engine::Find(const std::string& name) const {
    // A plain name matches at any depth, but a path has to start at a root. "Canvas/Menu/Play"
    // looks for a root named "Canvas" and searches "Menu/Play" below it; if that fails, the next
    // root of the same name is tried.
    auto slash = name.find('/');
    std::string head = name.substr(0, slash);
    for (auto& o : objects_) {
        if (o->destroying_ || !o->activeInHierarchy() || o->name != head) continue;
        if (slash == std::string::npos) return o.get();
        if (o->transform.parent()) continue;
        if (auto* f = o->transform.Find(std::string_view(name).substr(slash + 1))) return f;
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroying_ && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

Component* Engine::FindComponentByType(const std::string& typeName, bool includeInactive) const {
    for (auto& o : objects_) {
        if (o->destroying_ || (!includeInactive && !o->activeInHierarchy())) continue;
        if (auto* c = o->GetComponentByType(typeName); c && !c->destroying_) return c;
    }
    return nullptr;
}

bool Engine::CallOperation(const std::string& binding, const OpArgs& args) {
    std::string type, op;
    if (!SplitBinding(binding, type, op)) return false;
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o->destroying_ || !o->activeInHierarchy()) continue;
        for (auto& c : o->components_) {
            if (c->destroying_ || type != c->TypeName()) continue;
            const OpTable* ops = c->GetOps();
            if (!ops) continue;
            auto it = ops->find(op);
            if (it == ops->end()) continue;
            it->second(*c, args);
            // Returns straight after the call: the operation may add objects or components, and
            // the loops above must not go on over lists it changed.
            return true;
        }
    }
    return false;
}

const Prefab* Engine::GetPrefab(const std::string& name) const {
    auto it = prefabs_.find(name);
    if (it == prefabs_.end()) {
        Debug::LogWarning("no template named '" + name + "'");
        return nullptr;
    }
    // Points into the map. It stays valid while other templates are registered, and registering
    // the same name again changes the template it points to.
    return &it->second;
}

// ====================================================================== scenes

void Engine::RegisterScene(const std::string& name, std::function<void(Engine&)> builder) {
    scenes_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return scenes_.count(name) > 0;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogWarning("LoadScene: no scene named '" + name + "'");
        return;
    }
    // Overwrites an earlier request, so the last one made in a frame wins.
    pendingScene_ = name;
}

void Engine::LoadSceneNow(const std::string& name) {
    // Inside a frame this becomes a request, since a load here would free components that the
    // frame's loops are still walking.
    if (inFrame_) {
        LoadScene(name);
        return;
    }
    if (!HasScene(name)) {
        Debug::LogWarning("LoadScene: no scene named '" + name + "'");
        return;
    }
    PerformSceneLoad(name);
}

void Engine::PerformSceneLoad(const std::string& name) {
    // A copy, so that registering this name again during the build cannot destroy the function
    // that is running.
    auto builder = scenes_[name];
    // The saves of the scene that ends go from the store's log into its file here, between scenes,
    // rather than inside one of the next scene's saves.
    if (prefs_) prefs_->Checkpoint();
    sceneComing_ = name;
    ForEachSystem([&](Subsystem& s) { s.SceneUnloading(); });
    sceneComing_.clear();
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform.parent() && !o->persistent_) roots.push_back(o.get());
    for (auto* r : roots) Destroy(r);
    // The old scene is gone before the new one is built, and its OnDestroy calls still see the old
    // name in ActiveScene().
    FlushDestroys();
    activeScene_ = name;
    // Objects the builder creates directly awake together at EndBuild. A template it instantiates
    // has an inner batch of its own and awakes when that one ends.
    BeginBuild();
    builder(*this);
    EndBuild();
    // A copy, because a callback may add another to sceneLoaded; the new one is first heard at the
    // next load.
    auto callbacks = sceneLoaded;
    for (auto& cb : callbacks) cb(name);
}

// ====================================================================== frame

double Engine::frames60() const {
    constexpr double kRate = 60;     // the frame rate the per-frame rules are written for
    if (frameCount_ == 0) return 1;  // a call before the first frame (a build step) counts as one
    // The cap bounds a long hitch: a frame of 0.5 s counts as 0.1 s, which is 6 frames.
    const double frames = std::min(unscaledDeltaTime_, kMaxCatchUp) * kRate;
    // 1/60 s times 60 may round a hair off 1; such a frame is one frame, so 60 fps keeps its numbers.
    return std::fabs(frames - 1) < 1e-9 ? 1.0 : frames;
}

void Engine::Frame(double dt) {
    Engine* saved = g_current;
    g_current = this;
    inFrame_ = true;
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    unscaledTime_ += dt;
    // At a time scale of 0 this is 0. Update and LateUpdate still run, but scaled waits and
    // delayed calls stand still.
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;

    // (1) input
    input_.BeginFrame();
    ForEachSystem([&](Subsystem& s) { s.AfterInput(); });
    // (2) fixed steps with trigger contacts
    RunFixedSteps(deltaTime_);
    // (3) Start
    RunStarts();
    // (4) Update
    for (size_t i = 0, n = updaters_.size(); i < n; ++i) {
        // The count is taken before the loop and the list is read by index, so an Update may
        // attach components, which grows the list; the new ones are left for a later frame.
        Component* c = updaters_[i];
        if (c->started_ && c->enabledCalled_ && !c->destroying_) c->Update();
    }
    // (5) routines, then delayed calls
    if (web_) web_->Poll();
    ForEachSystem([&](Subsystem& s) { s.BeforeRoutines(); });
    RunRoutines();
    RunInvokes();
    // (6) tweens, then animation
    ForEachSystem([&](Subsystem& s) { s.Tweens(); });
    ForEachSystem([&](Subsystem& s) { s.Animate(); });
    // (7) LateUpdate
    for (size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (c->started_ && c->enabledCalled_ && !c->destroying_) c->LateUpdate();
    }
    // (8) destroys, then a requested scene load
    FlushDestroys();
    ForEachSystem([&](Subsystem& s) { s.EndOfFrame(); });
    if (!pendingScene_.empty()) {
        // Taken out of the member first, so that the new scene's Awake can request another load,
        // which then waits for the end of the next frame.
        std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        inFrame_ = false;
        PerformSceneLoad(next);
    }
    inFrame_ = false;
    g_current = saved;
}

void Engine::RunFixedSteps(double scaledDelta) {
    // The remainder carries over. At 60 fps the first frame holds 0.0167 s and runs no step, the
    // second 0.0333 s and runs one, leaving 0.0133 s; six frames give five steps. After a hitch of
    // 1 s the sum is cut to 0.1 s, so five steps run and the rest is dropped.
    accumulator_ = std::min(accumulator_ + scaledDelta, kMaxCatchUp);
    // IsDue lets a step run when rounding leaves the sum a hair short. The accumulator may then
    // end slightly below zero, which the next frame makes up.
    while (IsDue(accumulator_, kFixedDeltaTime)) {
        accumulator_ -= kFixedDeltaTime;
        fixedTime_ += kFixedDeltaTime;
        inFixedStep_ = true;
        for (size_t i = 0, n = fixedUpdaters_.size(); i < n; ++i) {
            Component* c = fixedUpdaters_[i];
            if (c->started_ && c->enabledCalled_ && !c->destroying_) c->FixedUpdate();
        }
        inFixedStep_ = false;
        ForEachSystem([](Subsystem& s) { s.AfterFixedStep(); });
    }
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    // Components enabled during these Starts collect in the emptied queue and get their Start in
    // the next frame.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c || c->destroying_ || c->started_) continue;
        if (!c->enabledCalled_) continue;  // re-queued when it is enabled again
        c->started_ = true;
        c->Start();
    }
}

void Engine::PrepareDraw() {
    ForEachSystem([](Subsystem& s) { s.BeforeDraw(); });
}

void Engine::RunFrames(int n) {
    for (int i = 0; i < n; ++i) Frame(1.0 / fps_);
}

void Engine::RunFor(double seconds) {
    // Rounds to the nearest whole frame: at 60 fps 1.5 s is 90 frames, 0.01 s is 1 and 0.008 s is
    // none.
    int frames = static_cast<int>(seconds * fps_ + 0.5);
    RunFrames(frames);
}

// ====================================================================== routines

void Engine::StartRoutine(Component& owner, const std::string& name, Routine routine) {
    if (!routine.valid()) return;
    if (!owner.gameObject().activeInHierarchy() || owner.destroying_) {
        Debug::LogWarning("routine '" + name + "' not started: '" + owner.gameObject().name +
                          "' is inactive");
        return;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = &owner;
    entry->ownerAlive = owner.AliveToken();
    entry->name = name;
    entry->root = routine.release();
    // The first resume enters the outermost coroutine; later SuspendCurrent puts the one that is
    // waiting here.
    entry->resume = entry->root;
    // Stays valid when routines_ grows, since the list holds pointers to entries.
    RoutineEntry* e = entry.get();
    routines_.push_back(std::move(entry));
    ++owner.routineCount_;

    // The routine runs up to its first wait before StartRoutine returns, not in step 5.
    ResumeRoutine(e);
    if (e->root.done() || e->dead) {
        // A routine stopped from inside was already taken off the count by StopRoutine or
        // StopAllRoutines, which left the destroying to this place.
        if (!e->dead) --owner.routineCount_;
        e->root.destroy();
        e->root = {};
        e->dead = true;
    }
}

void Engine::ResumeRoutine(RoutineEntry* e) {
    // A routine may start another one. Putting the outer entry back lets the outer routine's next
    // wait be recorded in its own entry.
    RoutineEntry* saved = currentRoutine_;
    currentRoutine_ = e;
    e->running = true;
    e->resume.resume();
    e->running = false;
    currentRoutine_ = saved;
}

void Engine::SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds, AsyncOpPtr op,
                            std::function<bool()> cond) {
    RoutineEntry* e = currentRoutine_;
    assert(e && "a wait was awaited outside a routine started with StartRoutine");
    if (!e) return;
    // With nested coroutines this is the one that awaited, so the next resume goes straight to it
    // rather than to root.
    e->resume = h;
    e->kind = kind;
    // A wait takes at least one frame, even one of 0 seconds: begun in frame 10, it can end in
    // frame 11 at the earliest.
    e->waitFrame = frameCount_;
    e->op = std::move(op);
    e->cond = std::move(cond);
    switch (kind) {
        case WaitKind::ScaledSeconds:
            // Counted in scaled time, which a pause stops. A wait of 0.5 s begun at time 2.0 is
            // due at 2.5; the real-time case below keeps running through a pause.
            e->until = time_ + seconds;
            break;
        case WaitKind::RealSeconds:
            e->until = unscaledTime_ + seconds;
            break;
        default:
            e->until = 0;
            break;
    }
}

void Engine::StopRoutine(Component& owner, const std::string& name) {
    if (owner.routineCount_ == 0) return;
    for (auto& e : routines_) {
        if (e->dead || e->owner != &owner || e->name != name) continue;
        e->dead = true;
        --owner.routineCount_;
        // A coroutine that stops itself is still executing, and destroying its frame now would be
        // undefined behaviour. It is only marked, and the code that resumed it destroys it when it
        // next suspends.
        if (!e->running && e->root) {
            e->root.destroy();
            e->root = {};
        }
    }
}

void Engine::StopAllRoutines(Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (auto& e : routines_) {
        if (e->dead || e->owner != &owner) continue;
        // Marked rather than erased, because RunRoutines may be walking the list at this moment.
        e->dead = true;
        --owner.routineCount_;
        if (!e->running && e->root) {
            e->root.destroy();
            e->root = {};
        }
    }
}

bool Engine::IsRoutineRunning(const Component& owner, const std::string& name) const {
    if (owner.routineCount_ == 0) return false;
    for (auto& e : routines_)
        if (!e->dead && e->owner == &owner && e->name == name) return true;
    return false;
}

void Engine::RunRoutines() {
    // The count is fixed before the loop, so routines started during the pass, which have already
    // run to their first wait, are not visited.
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->dead || e->ownerAlive.expired() || frameCount_ <= e->waitFrame) continue;
        bool due = false;
        switch (e->kind) {
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::ScaledSeconds:
                due = IsDue(time_, e->until);
                break;
            case WaitKind::RealSeconds:
                due = IsDue(unscaledTime_, e->until);
                break;
            case WaitKind::Async:
                // A wait without an operation counts as done, so it cannot hang.
                due = !e->op || e->op->IsDone();
                break;
            case WaitKind::Condition:
                due = !e->cond || e->cond();
                break;
        }
        // The condition just called may have stopped this very routine.
        if (!due || e->dead) continue;
        // Cleared before the resume, because the next wait fills these fields again.
        e->op.reset();
        e->cond = nullptr;
        ResumeRoutine(e);
        if (e->root && (e->root.done() || e->dead)) {
            if (!e->dead) {
                e->dead = true;
                // The count lives in the owner, so it is lowered only while the owner exists.
                if (!e->ownerAlive.expired()) --e->owner->routineCount_;
            }
            e->root.destroy();
            e->root = {};
        }
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->dead && !e->running; });
}

// ====================================================================== delayed calls

void Engine::AddInvoke(Component& owner, std::function<void()> fn, double delay, const std::string& name) {
    // The delay runs on scaled time, so a pause holds the call back.
    invokes_.push_back({&owner, owner.AliveToken(), std::move(fn), time_ + delay, name});
}

void Engine::CancelInvoke(const Component& owner, const std::string* name) {
    // Marks entries without erasing them, so it can be called from inside a delayed call. A null
    // name matches each of the owner's entries.
    for (auto& e : invokes_)
        if (e.owner == &owner && (!name || e.name == *name)) e.cancelled = true;
}

bool Engine::IsInvoking(const Component& owner, const std::string& name) const {
    for (auto& e : invokes_)
        if (!e.cancelled && e.owner == &owner && e.name == name && !e.ownerAlive.expired()) return true;
    return false;
}

void Engine::RunInvokes() {
    // The due calls are picked before any runs; one added by them with no delay waits for the next
    // frame.
    std::vector<size_t> due;
    for (size_t i = 0; i < invokes_.size(); ++i) {
        auto& e = invokes_[i];
        if (!e.cancelled && !e.ownerAlive.expired() && IsDue(time_, e.due)) due.push_back(i);
    }
    // Calls run by due time, and equal times keep the order they were added. If one long frame
    // reaches delays of 0.3 s and 0.1 s, the 0.1 s call runs first.
    std::stable_sort(due.begin(), due.end(),
                     [this](size_t a, size_t b) { return invokes_[a].due < invokes_[b].due; });
    // Run from copies: a call may add or cancel others (which grows the vector).
    std::vector<std::pair<std::weak_ptr<void>, std::function<void()>>> run;
    for (size_t i : due) {
        // Spent before it runs, so IsInvoking does not count it during its own call and the
        // function may schedule itself again.
        invokes_[i].cancelled = true;
        run.emplace_back(invokes_[i].ownerAlive, std::move(invokes_[i].fn));
    }
    for (auto& [alive, fn] : run)
        if (!alive.expired() && fn) fn();
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || e.ownerAlive.expired(); });
}

// ====================================================================== services

void Engine::SetFocus(bool focused) {
    // Components hear of changes only, not of a repeated report of the same state.
    if (platform_.focused == focused) return;
    platform_.focused = focused;
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->enabledCalled_ && !c->destroying_) c->OnApplicationFocus(focused);
    }
}

void Engine::SendApplicationQuit() {
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->enabledCalled_ && !c->destroying_) c->OnApplicationQuit();
    }
}

PrefsStore& Engine::prefs() {
    if (!prefs_) prefs_ = std::make_unique<PrefsStore>();
    return *prefs_;
}

void Engine::SetPrefs(std::unique_ptr<PrefsStore> store) {
    // The previous store is destroyed here, so references taken from prefs() earlier must not be
    // used any more. Passing null makes the next prefs() call create a default store.
    prefs_ = std::move(store);
}

WebClient& Engine::web() {
    // Created on first use; until then Frame has no client to poll.
    if (!web_) web_ = std::make_unique<WebClient>();
    return *web_;
}

}  // namespace engine
