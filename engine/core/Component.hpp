#pragma once

#include <string>
#include <vector>

#include "engine/core/Arg.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Collider2D;
struct Collision2D;
class Engine;
class GameObject;
class Transform;
struct TypeInfo;

// Base of everything attached to a scene object. Hooks are virtual; only the most derived override runs,
// and a derived hook calls its base only when it means to.
class Component {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // --- hooks ---
    // On creation (or at the object's first activation).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, before the first FixedUpdate or Update.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // Contacts; these also reach switched-off components.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    // When a renderer on this object enters or leaves the camera's view; also for switched-off components.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Engine-provided components (renderers, colliders, bodies, animators...) answer false.
    virtual bool IsGameBehaviour() const { return true; }
    // The per-player input component answers true.
    virtual bool IsInputComponent() const { return false; }

    // --- state ---
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    // True while a first-frame hook is due (active, enabled, not yet started).
    bool StartPending() const;
    bool started() const { return started_; }
    bool destroyRequested() const;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& TypeName() const;
    // "ObjectName (TypeName)".
    std::string ToString() const;
    const LifeRef& life() const { return life_; }
    template <class T = Component>
    Handle<T> handle() {
        return Handle<T>(static_cast<T*>(this), life_);
    }

    // --- lookup on the same object (shortcuts) ---
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    bool CompareTag(const std::string& tag) const;

    // --- routines ---
    // Runs at once up to its first wait.
    RoutineId StartCoroutine(Routine routine, const std::string& name = "");
    void StopCoroutine(RoutineId id);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
    bool IsRoutineRunning(RoutineId id) const;

    // --- calls by name, through the type registry ---
    void Invoke(const std::string& method, float delaySeconds);
    void InvokeRepeating(const std::string& method, float firstDelay, float period);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;
    // Calls a registered operation now; false (with a log line) when there is none.
    bool CallMethod(const std::string& method, const Arg& arg = {});

  private:
    friend class GameObject;
    friend class Engine;
    friend class SceneLoader;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
    LifeRef life_;
};

// "ObjectName (TypeName)", or "" for none.
std::string ToString(const Component* component);

}  // namespace engine
