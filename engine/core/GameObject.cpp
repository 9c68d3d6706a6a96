/*
 * Runs the life cycle of a scene object and its components: attaching, switching on and off, and
 * the hooks that follow. SetActive and OnParentChanged both lead to RefreshActiveInHierarchy,
 * which recomputes activeInHierarchy_ down the tree and fires hooks where it changed. Each
 * component's awoken_, enabled_ and started_ flags decide which hooks it gets. Hooks may call back
 * into the object, so state is updated before they run and tested again afterwards.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name, uint64_t serial)
    : engine_(&engine),
      name_(std::move(name)),
      serial_(serial),
      transform_(*this),
      life_(std::make_shared<LifeToken>()) {}

// Members go in reverse order of declaration, so components are destroyed while transform_, name_
// and engine_ still exist.
GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    // Out-of-range and unchanged layers are ignored, so the engine is notified only of real
    // changes.
    if (layer < 0 || layer >= 32 || layer == layer_) return;
    layer_ = layer;
    engine_->NotifyLayerChanged(*this);
}

bool GameObject::destroyRequested() const {
    // The flag is looked up along the parent chain, so a request on a parent covers its
    // descendants without marking them.
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (t->gameObject().destroyRequested_) return true;
    }
    return false;
}

bool GameObject::isSceneLoaded() const {
    return !engine_->sceneUnloading() && !engine_->hasQuit();
}

Component* GameObject::AddComponent(const std::string& typeName) {
    std::unique_ptr<Component> c = engine_->registry().Create(typeName);
    if (!c) {
        Log::Error("Cannot add component '" + typeName + "' to " + name_ +
                   (engine_->registry().Find(typeName) ? ": an abstract type" : ": unknown type"));
        return nullptr;
    }
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before any hook runs, because the component's own lookups go through gameObject_.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // Hooks are put off while the object is inactive: awoken_ stays false and RunActivationHooks
    // calls Awake on the first activation.
    if (constructing_ || !activeInHierarchy_) return;
    c->awoken_ = true;
    c->Awake();
    // Tested after Awake, which may have disabled the component, asked for its removal or switched
    // the object off.
    if (c->enabled_ && !c->destroyRequested_ && activeInHierarchy_) {
        c->OnEnable();
        engine_->RegisterPendingStart(*c);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    (void)wasActiveInHierarchy;
    // Reads the parent from transform_, so the new parent must already be in place.
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    // Depth first with a stack of our own: a parent chain may be far deeper than the call stack.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject& go = *stack.back();
        stack.pop_back();
        // Skips the object and, as its children are not pushed, everything below it.
        if (go.constructing_) continue;
        const Transform* parent = go.transform_.parent();
        // Parents are handled before their children, so the parent's flag is already up to date
        // here.
        const bool now =
            go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_) && !go.destroyedForGood_;
        if (now != go.activeInHierarchy_) {
            go.activeInHierarchy_ = now;
            if (now)
                go.RunActivationHooks();
            else
                go.RunDeactivationHooks();
        }
        // Read after the hooks, which may re-parent children; first child on top.
        const std::vector<Transform*>& children = go.transform_.children();
        // Pushed in reverse so that the first child is popped first: for children A and B, A and
        // its whole subtree come before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
}

void GameObject::RunActivationHooks() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!activeInHierarchy_) return;  // a hook switched us off again
        if (c->destroyRequested_) continue;
        if (!c->awoken_) {
            // Set before the call, so switching the object off and on inside Awake cannot run
            // Awake a second time.
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && activeInHierarchy_) {
            c->OnEnable();
            if (!c->started_) engine_->RegisterPendingStart(*c);
        }
    }
}

void GameObject::RunDeactivationHooks() {
    // Routines are stopped before the OnDisable hooks run.
    engine_->routines().StopAllOn(*this);
    // An index stays valid if a hook adds a component and the vector grows. Such a component is
    // not awoken, as the object is already inactive, so it gets no OnDisable.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->awoken_ && c->enabled_) c->OnDisable();
    }
}

}  // namespace engine
