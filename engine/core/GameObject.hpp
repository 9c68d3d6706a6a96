#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Engine;

// A scene object: name, tag, layer, active flag, transform and an ordered list of components it owns.
// Created and removed through the Engine.
class GameObject {
  public:
    GameObject(Engine& engine, std::string name, uint64_t serial);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Takes effect at once: enable/disable (and first-activation creation) hooks run inside the call.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }
    // Creation order; older objects have smaller serials.
    uint64_t serial() const { return serial_; }
    // Asked for itself or for one of its ancestors.
    bool destroyRequested() const;
    // True while its scene is loaded: false during an unload and at quit.
    bool isSceneLoaded() const;
    const LifeRef& life() const { return life_; }
    Handle<GameObject> handle() { return Handle<GameObject>(this, life_); }

    // --- components ---
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // By registered type name; nullptr (with a log line) when unknown.
    Component* AddComponent(const std::string& typeName);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Lookups in component order; a component due for removal answers until the end of the frame.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    template <class T>
    bool HasComponent() const {
        return GetComponent<T>() != nullptr;
    }
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (auto* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }
    // This object, then its descendants depth first; inactive descendants only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* found = GetComponent<T>()) return found;
        for (const Transform* child : transform_.children()) {
            const GameObject& go = child->gameObject();
            if (!includeInactive && !go.activeInHierarchy()) continue;
            if (auto* found = go.GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    // Called by Transform when this object moves under another parent.
    void OnParentChanged(bool wasActiveInHierarchy);

  private:
    friend class Engine;
    friend class SceneLoader;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (const Transform* child : transform_.children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    void RunActivationHooks();
    void RunDeactivationHooks();

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    bool constructing_ = false;
    bool destroyedForGood_ = false;
    uint64_t serial_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeRef life_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

// A handle to any object or component pointer (empty for nullptr).
inline Handle<GameObject> HandleOf(GameObject* go) {
    return go ? go->handle() : Handle<GameObject>();
}
template <class T>
requires std::is_base_of_v<Component, T> Handle<T> HandleOf(T* c) {
    return c ? Handle<T>(c, c->life()) : Handle<T>();
}
inline Handle<Transform> HandleOf(Transform* t) {
    return t ? Handle<Transform>(t, t->gameObject().life()) : Handle<Transform>();
}

}  // namespace engine
