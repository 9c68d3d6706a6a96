#pragma once

#include <memory>

namespace engine {

// Liveness token shared by an object or component with the handles that point at it.
struct LifeToken {};
using LifeRef = std::shared_ptr<LifeToken>;

// A weak reference to a scene object or component: reads as empty once the target is removed.
// Handles compare by identity.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: an empty handle from nullptr
    Handle(T* target, const LifeRef& life) : ptr_(target), life_(life) {
        if (!target) life_.reset();
    }
    // From a derived handle.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : ptr_(other.get()), life_(other.token()) {}  // NOLINT

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    const std::weak_ptr<LifeToken>& token() const { return life_; }

    template <class U>
    bool operator==(const Handle<U>& o) const {
        return get() == o.get();
    }
    bool operator==(const T* o) const { return get() == o; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> life_;
};

}  // namespace engine
