#pragma once
// Weak handles to scene objects. Every GameObject and Component carries a liveness token; a Ref reads
// as null once its target has been destroyed (at the end of the frame in which Destroy was called),
// so "check for a missing object and return" is always safe.
#include <cassert>
#include <cstddef>
#include <memory>

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<void> AliveToken() const { return alive_; }

private:
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = target->AliveToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // The target, or nullptr once it is gone.
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferenced a destroyed object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }
    // Identity comparison; two dead refs to different objects still differ.
    bool operator==(const Ref& o) const { return ptr_ == o.ptr_ && get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace engine
