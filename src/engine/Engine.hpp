#pragma once
// The engine: owns every scene object, the clock, scenes, routines, delayed calls and the
// subsystems (physics, tweens, animation, rendering, UI, audio, web). One frame runs:
//   (1) input  (2) fixed steps of 0.02 s, each followed by trigger contacts  (3) Start
//   (4) Update  (5) routines whose wait is over, then due delayed calls  (6) tweens, then animators
//   (7) LateUpdate  (8) destroys, then a requested scene load  (9) render (by the backend, which
//   first brings what is drawn up to date: PrepareDraw)
// Everything runs on the main thread. Only one Engine is current at a time (Engine::Current()).
//
// Reaching the game's single instances (one idiom, everywhere): read the static instance field at
// the point of use and check it, `if (GameManager* gm = GameManager::instance) ...`; sound through
// `SoundManager::instance`; the running battle through `GameManager::instance->LM`. Never keep a
// copy in a field of your own: an instance can be replaced (a second "Loader" visit, a test), and a
// stale copy is the one bug this rule prevents. Where the game's own design gives a component a `GM`
// field, it is a `GameStateRef` (core/GameStateRef.hpp): no copy either, the instance read at each
// use, and one warning per holder when there is none.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Input.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"

namespace engine {

class PrefsStore;
class WebClient;

// A part of the engine with hooks into the frame. Created on first use through Engine::Sys<T>().
class Subsystem {
public:
    explicit Subsystem(Engine& e) : engine_(e) {}
    virtual ~Subsystem() = default;
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;

    virtual void AfterInput() {}      // step 1, after the input state is updated
    virtual void AfterFixedStep() {}  // step 2, after each fixed step
    virtual void BeforeRoutines() {}  // step 5, before routines resume (async deliveries)
    virtual void Tweens() {}          // step 6
    virtual void Animate() {}         // step 6, after tweens
    virtual void EndOfFrame() {}      // step 8, after destroys
    virtual void BeforeDraw() {}      // step 9 (or a screenshot), before anything is drawn
    virtual void SceneUnloading() {}  // before the objects of a scene are destroyed by a load
    // Objects are going away; drop anything referring to them.
    virtual void ObjectDestroyed(GameObject& /*go*/) {}

protected:
    Engine& engine_;
};

enum class PlatformKind { Desktop, Android, IOS, Web };

// The platform's name as the command line, the dump and replays write it.
constexpr const char* PlatformName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Desktop:
            return "desktop";
        case PlatformKind::Android:
            return "android";
        case PlatformKind::IOS:
            return "ios";
        case PlatformKind::Web:
            return "web";
    }
    return "desktop";
}

// Device facts the game asks for; the driver fills them from the command line and the backend.
struct PlatformInfo {
    PlatformKind platform = PlatformKind::Desktop;
    std::string language = "English";  // device language name ("Russian", "English", ...)
    int screenWidth = 1280;            // pixels
    int screenHeight = 720;
    Rect safeArea{0, 0, 1280, 720};  // pixels, origin bottom-left as phone platforms report it
    bool focused = true;
    bool isTablet = false;
    bool fullscreen = false;  // the window fills its display (the page fills the screen)
    std::string dataDir;      // where saves, logs and stores live
};

// A template of an object: a function that builds it (components, children, fields).
struct Prefab {
    std::string name;
    std::function<GameObject*(Engine&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // ---------- objects ----------
    // A new empty object. Inside a build batch (a scene load or Instantiate) its components'
    // Awake/OnEnable are deferred to the end of the batch; otherwise AddComponent awakes at once.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    // Builds a template at a position/rotation (world), optionally under a parent; Awake/OnEnable
    // of the whole tree run before this returns.
    GameObject* Instantiate(const Prefab& prefab, Vec3 position, float rotation = 0,
                            GameObject* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    // Deferred to the end of the frame (step 8), children included.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    // Keeps a root object (and its children) across scene loads.
    void DontDestroyOnLoad(GameObject* go);
    // First active object with this name (or path "Root/Child").
    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->destroying_ || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->destroying_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto* c : o->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Batches: objects created between Begin and End awake together at End, in creation order.
    void BeginBuild();
    void EndBuild();

    // ---------- named operations ----------
    // Calls "Type.Op" on the first live, active component of that type that publishes it (the
    // single instances and screens). False when there is none.
    bool CallOperation(const std::string& binding, const OpArgs& args = {});
    Component* FindComponentByType(const std::string& typeName, bool includeInactive = false) const;

    // ---------- scenes ----------
    void RegisterScene(const std::string& name, std::function<void(Engine&)> builder);
    bool HasScene(const std::string& name) const;
    // Replaces the scene at the end of this frame (step 8). Unknown names log a warning.
    void LoadScene(const std::string& name);
    // Loads at once, outside a frame (start-up and tests).
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveScene() const { return activeScene_; }
    // While the subsystems hear SceneUnloading: the scene about to be built; empty otherwise.
    const std::string& SceneComing() const { return sceneComing_; }
    bool SceneLoadPending() const { return !pendingScene_.empty(); }
    // Called after each scene load with the scene's name.
    std::vector<std::function<void(const std::string&)>> sceneLoaded;

    // ---------- prefabs by name (content registers them) ----------
    void RegisterPrefab(const Prefab& p) { prefabs_[p.name] = p; }
    const Prefab* GetPrefab(const std::string& name) const;

    // ---------- time ----------
    static constexpr double kFixedDeltaTime = 0.02;  // seconds of scaled time per fixed step
    static constexpr double kMaxCatchUp = 0.1;       // seconds of fixed steps one frame may run
    double time() const { return time_; }            // scaled seconds since start
    double deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // How many 60 Hz frames this frame stood for, for the few quantities the game counts per frame
    // (the finale's walk, the camera shake, the gun's follow, the music fade): exactly 1 at 60 fps,
    // 0.4166… at 144, 2 at 30, so every display plays the same game. Real frames, not scaled time,
    // as before (a pause does not stop them); capped like the fixed steps' catch-up.
    double frames60() const;
    double fixedTime() const { return fixedTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // ---------- the frame ----------
    // Runs one frame of `unscaledSeconds` of real (or virtual) time.
    void Frame(double unscaledSeconds);
    // Manual clock for tests and the headless runner: frames of 1/fps seconds.
    void RunFrames(int n);
    void RunFor(double seconds);
    // Brings what a drawing shows up to date (each subsystem's BeforeDraw); the renderer calls it
    // before it draws a frame or a screenshot.
    void PrepareDraw();
    void SetFps(int fps) { fps_ = fps > 0 ? fps : 60; }
    int fps() const { return fps_; }

    // ---------- services ----------
    Input& input() { return input_; }
    Random& random() { return random_; }
    PlatformInfo& platform() { return platform_; }
    const PlatformInfo& platform() const { return platform_; }
    void SetFocus(bool focused);
    // The run is ending normally: every enabled component hears OnApplicationQuit.
    void SendApplicationQuit();
    // The preference store; an in-memory one until the driver sets a file-backed store.
    PrefsStore& prefs();
    void SetPrefs(std::unique_ptr<PrefsStore> store);
    WebClient& web();
    // Opens a web page in the system browser (the driver installs the real opener).
    std::function<bool(const std::string& url)> openUrl;
    // Fullscreen (true) or a window (false). The window backends install the real switch, which
    // keeps platform().fullscreen true to the window; without one (headless) only that flag changes.
    std::function<void(bool on)> setFullscreen;
    void SetFullscreen(bool on) {
        if (setFullscreen)
            setFullscreen(on);
        else
            platform_.fullscreen = on;
    }

    // Subsystems by type, created on first use.
    template <class T>
    T& Sys() {
        auto key = std::type_index(typeid(T));
        auto it = sysIndex_.find(key);
        if (it != sysIndex_.end()) return static_cast<T&>(*it->second);
        auto sys = std::make_unique<T>(*this);
        T& ref = *sys;
        sysIndex_[key] = sys.get();
        systems_.push_back(std::move(sys));
        return ref;
    }
    template <class T>
    T* FindSys() const {
        auto it = sysIndex_.find(std::type_index(typeid(T)));
        return it == sysIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---------- internals used by Component/GameObject ----------
    struct RoutineEntry;
    void StartRoutine(Component& owner, const std::string& name, Routine routine);
    void StopRoutine(Component& owner, const std::string& name);
    void StopAllRoutines(Component& owner);
    bool IsRoutineRunning(const Component& owner, const std::string& name) const;
    void SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds, AsyncOpPtr op,
                        std::function<bool()> cond);
    // Runs `e` up to its next wait as the current routine, so that its wait finds its entry.
    void ResumeRoutine(RoutineEntry* e);
    void AddInvoke(Component& owner, std::function<void()> fn, double delay, const std::string& name);
    void CancelInvoke(const Component& owner, const std::string* name);
    bool IsInvoking(const Component& owner, const std::string& name) const;
    void OnComponentAttached(Component& c);
    void OnActiveChanged(GameObject& go);
    void OnComponentEnabledChanged(Component& c);

private:
    // By index: a hook may create a subsystem on first use, which grows the list.
    template <class F>
    void ForEachSystem(F&& f) {
        for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
    }
    void RunFixedSteps(double scaledDelta);
    void RunStarts();
    void RunRoutines();
    void RunInvokes();
    void FlushDestroys();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void PerformSceneLoad(const std::string& name);
    void AwakeObject(GameObject& go);
    void RefreshEnabled(Component& c);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
    void RemoveFromParent(GameObject* go);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // every live component, creation order
    // Those whose class has the hook (Component::frameHooks), creation order: the frame walks these.
    std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_;
    std::vector<Component*> pendingStart_;  // enabled and awoken, Start not yet run
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::vector<std::vector<GameObject*>> buildStack_;

    std::unordered_map<std::string, std::function<void(Engine&)>> scenes_;
    std::unordered_map<std::string, Prefab> prefabs_;
    std::string activeScene_;
    std::string pendingScene_;
    std::string sceneComing_;  // see SceneComing

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    RoutineEntry* currentRoutine_ = nullptr;
    struct InvokeEntry {
        Component* owner;
        std::weak_ptr<void> ownerAlive;
        std::function<void()> fn;
        double due;
        std::string name;
        bool cancelled = false;
    };
    std::vector<InvokeEntry> invokes_;

    std::vector<std::unique_ptr<Subsystem>> systems_;
    std::unordered_map<std::type_index, Subsystem*> sysIndex_;

    Input input_;
    Random random_;
    PlatformInfo platform_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<WebClient> web_;

    double time_ = 0, deltaTime_ = 0, unscaledTime_ = 0, unscaledDeltaTime_ = 0, fixedTime_ = 0;
    double accumulator_ = 0;
    float timeScale_ = 1;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    bool inFrame_ = false;
    int fps_ = 60;
    Engine* previous_ = nullptr;
};

}  // namespace engine
