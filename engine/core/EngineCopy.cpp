/*
 * Copies a live object hierarchy in two passes. The first creates every object and component and
 * records each original with its copy in a CopyMap; the second copies the registered fields
 * through that map. The CopiedHandle overloads turn references into the hierarchy towards the
 * copies and leave handles to outside objects unchanged. Copies stay marked as constructing until
 * all fields are filled, and only then is their active state refreshed.
 */
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/FieldCopy.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

Handle<GameObject> CopiedHandle(const Handle<GameObject>& h, const CopyMap& map) {
    GameObject* copy = map.CopyOf(h.get());
    return copy ? HandleOf(copy) : h;
}

Handle<Transform> CopiedHandle(const Handle<Transform>& h, const CopyMap& map) {
    GameObject* copy = h ? map.CopyOf(&h->gameObject()) : nullptr;
    return copy ? HandleOf(&copy->transform()) : h;
}

// Unlike the handle versions, this has no fallback to the original: the caller gets whatever the
// map answers.
Component* CopiedComponent(const Component* original, const CopyMap& map) {
    return original ? map.CopyOf(original) : nullptr;
}

LifeRef LifeOf(Component& c) {
    return c.life();
}

namespace {

struct Copied {
    const GameObject* original;
    GameObject* copy;
    std::vector<std::pair<const Component*, Component*>> components;
};

}  // namespace

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
    std::vector<Copied> made;
    CopyMap map;
    // Objects and components first, so every reference can find its copy.
    std::vector<std::pair<const GameObject*, Transform*>> todo{{&original, parent}};
    while (!todo.empty()) {
        auto [from, under] = todo.back();
        todo.pop_back();
        GameObject& go = NewObject(from->name());
        go.constructing_ = true;
        go.tag_ = from->tag_;
        go.layer_ = from->layer_;
        go.activeSelf_ = from->activeSelf_;
        map.Add(from, &go);
        Copied entry{from, &go, {}};
        for (const auto& c : from->components_) {
            const TypeInfo* type = registry_.TypeOf(*c);
            // The new component is created by its registered type name. One without a type entry
            // is left out and gets no map entry either.
            std::unique_ptr<Component> comp = type ? registry_.Create(type->name) : nullptr;
            if (!comp) {
                Log::Warning("Copy of " + from->name() + ": component " + c->TypeName() +
                             " cannot be copied; left out");
                continue;
            }
            Component* raw = comp.get();
            raw->enabled_ = c->enabled_;
            go.Attach(std::move(comp));
            map.Add(c.get(), raw);
            entry.components.emplace_back(c.get(), raw);
        }
        // Parenting comes first, so the local pose set below is relative to the new parent.
        if (under) go.transform().SetParent(under, false);
        go.transform().SetLocalPosition(from->transform().localPosition());
        go.transform().SetLocalRotation(from->transform().localRotation());
        go.transform().SetLocalScale(from->transform().localScale());
        made.push_back(std::move(entry));
        const auto& children = from->transform().children();
        // The list works as a stack, so children are pushed in reverse: with children A and B, A
        // and its descendants are made before B. Parents always precede their children, which
        // makes the first entry of made the root copy.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            todo.emplace_back(&(*it)->gameObject(), &go.transform());
    }
    for (const Copied& entry : made) {
        for (const auto& [from, to] : entry.components) {
            // Walks from the component's own type up through its bases, so inherited fields are
            // copied too.
            for (const TypeInfo* t = registry_.TypeOf(*from); t; t = registry_.Base(*t)) {
                for (const FieldEntry& f : t->fields) {
                    if (f.copy) f.copy(*from, *to, map);
                }
            }
        }
    }
    // The flag is cleared on every copy before the first refresh, so hooks run by a refresh find
    // no copy still under construction.
    for (const Copied& entry : made) entry.copy->constructing_ = false;
    for (const Copied& entry : made) entry.copy->RefreshActiveInHierarchy();
    return made.front().copy;
}

}  // namespace engine
