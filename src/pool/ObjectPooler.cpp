#include "pool/ObjectPooler.hpp"

#include <string>

#include "engine/Log.hpp"
#include "pool/PooledObject.hpp"

ObjectPooler* ObjectPooler::Instance = nullptr;

ObjectPooler::~ObjectPooler() {
    // Also covers a pool that goes away without ever having been awoken or destroyed in a frame.
    if (Instance == this) Instance = nullptr;
}

void ObjectPooler::Awake() {
    Instance = this;
}

void ObjectPooler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ObjectPooler::Start() {
    PoolDictionary.clear();
    _poolIndexes.clear();
    _poolMasters.clear();
    engine::GameObject* root = engine().CreateObject("Pool");
    for (size_t i = 0; i < Pool.size(); ++i) {
        const PoolObjects& entry = Pool[i];
        if (_poolIndexes.contains(entry.Tag)) {
            // A second entry would orphan the first one's objects; the first entry stays in charge.
            engine::Debug::LogWarning(std::string("ObjectPooler: kind ") + PooledObjectTypeName(entry.Tag) +
                                      " is configured twice; the later entry is ignored");
            continue;
        }
        engine::GameObject* master = engine().CreateObject(PooledObjectTypeName(entry.Tag), root);
        _poolIndexes[entry.Tag] = static_cast<int>(i);
        _poolMasters[entry.Tag] = master;

        std::deque<engine::Ref<engine::GameObject>> queue;
        for (int n = 0; n < entry.Size; ++n) {
            engine::GameObject* obj = engine().Instantiate(entry.Prefab, master);
            if (!obj) continue;  // an empty template; Instantiate has warned
            IPooledObject& pooled = TakeOrAttachPooled(*obj);
            pooled.SetPoolType(entry.Tag);
            pooled.InitObject();
            obj->SetActive(false);
            queue.emplace_back(obj);
        }
        PoolDictionary[entry.Tag] = std::move(queue);
    }
}

engine::GameObject* ObjectPooler::SpawnFromPool(PooledObjectType tag, engine::Vec3 pos, float rot,
                                                engine::GameObject* parent) {
    auto it = PoolDictionary.find(tag);
    if (it == PoolDictionary.end()) {
        engine::Debug::LogWarning(std::string("PoolObjects with Tag ") + PooledObjectTypeName(tag) +
                                  " doesn't exist ..");
        return nullptr;
    }
    auto& queue = it->second;
    // Idle objects can die with a parent they were handed out under; those are dropped.
    while (!queue.empty() && (!queue.front() || queue.front()->isDestroying())) queue.pop_front();

    engine::GameObject* obj = nullptr;
    if (!queue.empty()) {
        // Kept in the queue until its spawn hook has run, then removed from the front.
        obj = queue.front().get();
        obj->SetActive(true);
        obj->transform.SetPosition(pos);
        obj->transform.SetRotation(rot);
        if (IPooledObject* pooled = FindPooled(*obj)) pooled->OnObjectSpawn();
        if (!queue.empty()) queue.pop_front();
    } else {
        obj = ExpandPool(tag, pos, rot);
    }
    if (obj && parent) obj->transform.SetParent(parent, true);
    return obj;
}

engine::GameObject* ObjectPooler::ExpandPool(PooledObjectType tag, engine::Vec3 pos, float rot) {
    auto index = _poolIndexes.find(tag);
    if (index == _poolIndexes.end() || index->second < 0 || index->second >= static_cast<int>(Pool.size()))
        return nullptr;
    PoolObjects& entry = Pool[static_cast<size_t>(index->second)];
    engine::GameObject* obj = engine().Instantiate(entry.Prefab, pos, rot, _poolMasters[tag].get());
    if (!obj) return nullptr;  // an empty template; Instantiate has warned
    obj->SetActive(true);
    IPooledObject& pooled = TakeOrAttachPooled(*obj);
    pooled.SetPoolType(tag);
    pooled.InitObject();
    pooled.OnObjectSpawn();
    // Passes through the queue and straight out again: it is handed out, not idle.
    auto& queue = PoolDictionary[tag];
    queue.emplace_back(obj);
    queue.pop_front();
    entry.Size += 1;
    return obj;
}

void ObjectPooler::Despawn(engine::GameObject* obj) {
    if (!obj) return;
    IPooledObject* pooled = FindPooled(*obj);
    if (!pooled) return;
    auto it = PoolDictionary.find(pooled->GetPoolType());
    if (it == PoolDictionary.end()) return;  // not a kind of this pool
    it->second.emplace_back(obj);
    pooled->OnObjectDespawn();
    obj->SetActive(false);
}

void ReturnToPool(engine::GameObject& go) {
    if (ObjectPooler::Instance) ObjectPooler::Instance->Despawn(&go);
}

IPooledObject& ObjectPooler::TakeOrAttachPooled(engine::GameObject& obj) {
    if (IPooledObject* pooled = FindPooled(obj)) return *pooled;
    return *obj.AddComponent<PooledObject>();
}
