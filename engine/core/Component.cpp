/*
 * Implements the part of a component that depends on its object and engine: switching on and off,
 * its names, and forwarding of routines and delayed calls. The component holds only its own flags;
 * routines, scheduled calls and type names live in Engine, reached through gameObject_. Most
 * methods therefore need a component already attached to an object. SetEnabled and Engine's start
 * list work together so that a component first switched on late still gets its Start.
 */
#include "engine/core/Component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle returns malloc'd memory, so the pointer frees it with std::free, not delete.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    std::string s = status == 0 && out ? out.get() : name;
    // Only the part after the last "::" is kept: "engine::Transform" becomes "Transform".
    if (auto colon = s.rfind("::"); colon != std::string::npos) s = s.substr(colon + 2);
    return s;
}

}  // namespace

Component::Component() : life_(std::make_shared<LifeToken>()) {}
Component::~Component() = default;

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is already changed here; only the hooks are held back while the component is not
    // awake, not on an active object or marked for removal.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroyRequested_) return;
    if (value) {
        OnEnable();
        // The start list drops components that were off when it ran, so this one must be put back.
        // A double entry does no harm, as started_ is checked there.
        if (!started_) engine().RegisterPendingStart(*this);
    } else {
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::StartPending() const {
    return !started_ && enabled_ && awoken_ && gameObject_ && gameObject_->activeInHierarchy() &&
           !destroyRequested();
}

bool Component::destroyRequested() const {
    // A component goes with its object, so a request on either one counts.
    return destroyRequested_ || (gameObject_ && gameObject_->destroyRequested());
}

// Needs an attached component, as do engine() and the calls below that go through it without a
// check.
Transform& Component::transform() const {
    return gameObject_->transform();
}
Engine& Component::engine() const {
    return gameObject_->engine();
}

const std::string& Component::TypeName() const {
    if (gameObject_) {
        if (const TypeInfo* t = engine().TypeOf(*this)) return t->name;
    }
    // The reference must outlive the call. The next fallback on the same thread overwrites this
    // text, so a caller that keeps the name must copy it.
    thread_local std::string fallback;
    fallback = Demangle(typeid(*this).name());
    return fallback;
}

std::string Component::ToString() const {
    return (gameObject_ ? gameObject_->name() : std::string("?")) + " (" + TypeName() + ")";
}

std::string ToString(const Component* component) {
    return component ? component->ToString() : std::string();
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->CompareTag(tag);
}

// Returns 0 when the routine was refused.
RoutineId Component::StartCoroutine(Routine routine, const std::string& name) {
    if (!gameObject_) {
        Log::Error("Routine cannot start on a component that is not on an object");
        return 0;
    }
    if (!gameObject_->activeInHierarchy()) {
        Log::Error("Routine cannot start on " + ToString() + ": its object is inactive");
        return 0;
    }
    return engine().routines().Start(*this, std::move(routine), name);
}

void Component::StopCoroutine(RoutineId id) {
    engine().routines().Stop(id);
}
void Component::StopCoroutine(const std::string& name) {
    engine().routines().StopByName(*this, name);
}
void Component::StopAllCoroutines() {
    engine().routines().StopAllOf(*this);
}
bool Component::IsRoutineRunning(RoutineId id) const {
    return engine().routines().IsRunning(id);
}

void Component::Invoke(const std::string& method, float delaySeconds) {
    // The period of 0 goes unused with repeating set to false.
    engine().invokes().Schedule(*this, method, delaySeconds, 0.0f, false);
}
void Component::InvokeRepeating(const std::string& method, float firstDelay, float period) {
    engine().invokes().Schedule(*this, method, firstDelay, period, true);
}
void Component::CancelInvoke() {
    engine().invokes().CancelAll(*this);
}
void Component::CancelInvoke(const std::string& method) {
    engine().invokes().Cancel(*this, method);
}
bool Component::IsInvoking() const {
    return engine().invokes().IsInvoking(*this);
}
bool Component::IsInvoking(const std::string& method) const {
    return engine().invokes().IsInvoking(*this, method);
}
bool Component::CallMethod(const std::string& method, const Arg& arg) {
    return engine().registry().Invoke(*this, method, arg);
}

}  // namespace engine
