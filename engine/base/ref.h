#pragma once
// Weak handles: a Ref<T> reads null once its target has been destroyed.

#include <memory>
#include <type_traits>

#include "engine/base/block_pool.h"

namespace engine {

// Shared flag that outlives its owner; handles test it before every use.
struct Lifetime {
    bool alive = true;
};

// Base of everything a Ref can point at (scene objects, components, event subscribers).
class Trackable {
public:
    // The flag comes from the block pool: objects made and dropped during play (one-shot sounds) reuse them.
    Trackable() : life_(std::allocate_shared<Lifetime>(detail::RecyclingAllocator<Lifetime>{})) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { life_->alive = false; }

    bool alive() const { return life_->alive; }
    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

protected:
    // Called when destruction begins, so handles read null before the memory goes.
    void mark_dead() { life_->alive = false; }

private:
    std::shared_ptr<Lifetime> life_;
};

// Non-owning handle to a Trackable; cheap to copy, never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->lifetime() : nullptr) {}
    Ref(T& target) : ptr_(&target), life_(target.lifetime()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(ptr_ ? other.lifetime() : nullptr) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool expired() const { return get() == nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

    // Same target (or both empty); a dead target equals nothing but itself.
    bool operator==(const Ref& o) const { return ptr_ == o.ptr_ && life_ == o.life_; }
    bool operator==(const T* p) const { return get() == p; }

    template <class U>
    Ref<U> cast() const {
        U* u = dynamic_cast<U*>(get());
        return u ? Ref<U>(u) : Ref<U>();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

}  // namespace engine
