#pragma once

#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.hpp"

namespace engine {

class Component;
class GameObject;
class Transform;

// Originals and their copies while a live object is copied: a reference to something inside the copied
// hierarchy is pointed at its copy, a reference to anything else is kept.
class CopyMap {
  public:
    void Add(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
    void Add(const Component* original, Component* copy) { components_[original] = copy; }
    GameObject* CopyOf(const GameObject* original) const {
        auto it = objects_.find(original);
        return it == objects_.end() ? nullptr : it->second;
    }
    Component* CopyOf(const Component* original) const {
        auto it = components_.find(original);
        return it == components_.end() ? nullptr : it->second;
    }

  private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

// Handle of a copy; defined with the object model.
Handle<GameObject> CopiedHandle(const Handle<GameObject>& h, const CopyMap& map);
Handle<Transform> CopiedHandle(const Handle<Transform>& h, const CopyMap& map);
Component* CopiedComponent(const Component* original, const CopyMap& map);
LifeRef LifeOf(Component& c);

// Copies one editor-set field from an original component to its copy. Values are assigned; references
// are redirected into the copy.
template <class T, class Enable = void>
struct FieldCopy {
    static void Copy(const T& from, T& to, const CopyMap&) {
        if constexpr (std::is_copy_assignable_v<T>) to = from;
    }
};

template <class T>
struct FieldCopy<Handle<T>> {
    static void Copy(const Handle<T>& from, Handle<T>& to, const CopyMap& map) {
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
            to = CopiedHandle(from, map);
        } else {
            Component* copy = CopiedComponent(from.get(), map);
            T* typed = copy ? dynamic_cast<T*>(copy) : nullptr;
            to = typed ? Handle<T>(typed, LifeOf(*copy)) : from;
        }
    }
};

template <class T>
struct FieldCopy<std::vector<T>> {
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CopyMap& map) {
        if constexpr (std::is_default_constructible_v<T>) {
            to.resize(from.size());
            for (size_t i = 0; i < from.size(); ++i) FieldCopy<T>::Copy(from[i], to[i], map);
        }
    }
};

}  // namespace engine
