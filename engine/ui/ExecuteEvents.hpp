#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"

namespace engine {

// Sends a UI event to the components of an object that implement its handler interface.
class ExecuteEvents {
  public:
    // Calls f on every active, switched-on component of the object implementing H; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* object, F&& f) {
        if (!object || object->destroyRequested()) return false;
        std::vector<H*> handlers = HandlersOn<H>(*object);
        for (H* h : handlers) f(*h);
        return !handlers.empty();
    }

    template <class H>
    static bool CanHandle(const GameObject& object) {
        return !HandlersOn<H>(object).empty();
    }

    // The object itself or its nearest ancestor that can handle H; nullptr when none can.
    template <class H>
    static GameObject* GetEventHandler(GameObject* object) {
        for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
            if (CanHandle<H>(t->gameObject())) return &t->gameObject();
        }
        return nullptr;
    }

  private:
    template <class H>
    static std::vector<H*> HandlersOn(const GameObject& object) {
        std::vector<H*> out;
        if (!object.activeInHierarchy()) return out;
        for (const auto& c : object.components()) {
            if (!c->enabled() || c->destroyRequested()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
        }
        return out;
    }
};

}  // namespace engine
