#pragma once
// The object pool of a scene: ready-made, inactive copies of each pooled kind, handed out on
// request, taken back afterwards, and grown by one object whenever a kind runs dry. The pool of the
// current scene is ObjectPooler::Instance.
#include <deque>
#include <map>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "pool/IPooledObject.hpp"
#include "pool/PooledObjectType.hpp"

// One configured kind of the pool.
struct PoolObjects {
    PooledObjectType Tag = PooledObjectType::PopCrit;
    engine::Prefab Prefab;  // the template to copy
    int Size = 0;           // objects made at scene start; raised by one each time the kind grows
};

class ObjectPooler final : public engine::Component {
public:
    ~ObjectPooler() override;
    const char* TypeName() const override { return "ObjectPooler"; }

    // On creation: becomes Instance (the most recently created pool wins).
    void Awake() override;
    // First frame: builds every configured kind under a root object "Pool".
    void Start() override;
    // Clears Instance when it is this pool.
    void OnDestroy() override;

    // An active object of kind `tag` at world position `pos` with rotation `rot` (degrees), moved
    // under `parent` (keeping its world position) when one is given. nullptr, with a warning, when
    // the kind has no pool (also before the pool's first frame).
    engine::GameObject* SpawnFromPool(PooledObjectType tag, engine::Vec3 pos, float rot,
                                      engine::GameObject* parent = nullptr);
    // Takes `obj` back into the queue of its kind. Its parent is not restored.
    void Despawn(engine::GameObject* obj);

    static ObjectPooler* Instance;

    // Configured kinds, in order; each kind at most once.
    std::vector<PoolObjects> Pool;
    // The idle objects of each kind, first in first out.
    std::map<PooledObjectType, std::deque<engine::Ref<engine::GameObject>>> PoolDictionary;
    // Position of each kind's entry in Pool.
    std::map<PooledObjectType, int> _poolIndexes;
    // The object under which each kind's objects are made.
    std::map<PooledObjectType, engine::Ref<engine::GameObject>> _poolMasters;

private:
    // One more object of kind `tag`, already handed out; raises the entry's Size.
    engine::GameObject* ExpandPool(PooledObjectType tag, engine::Vec3 pos, float rot);
    // The object's pooled behaviour, attaching a PooledObject when it has none.
    static IPooledObject& TakeOrAttachPooled(engine::GameObject& obj);
};
