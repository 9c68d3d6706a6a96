#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/AssetCache.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/EngineModule.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InvokeScheduler.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Quaternion.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

class Template;
class PreferenceStore;
class Localization;
class Application;
class Display;

struct EngineConfig {
    std::filesystem::path contentDir;  // scenes, templates, sprites, sounds, texts
    std::filesystem::path prefsDir;    // empty: preferences live in memory only
    bool headless = true;
};

// Owns the loop, the objects, time, the schedulers, the registry and the modules.
class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    TypeRegistry& registry() { return registry_; }
    const TypeRegistry& registry() const { return registry_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }
    SceneManager& scenes() { return scenes_; }
    const SceneManager& scenes() const { return scenes_; }
    AssetCache& assets() { return assets_; }
    Layers& layers() { return layers_; }
    const Layers& layers() const { return layers_; }
    Random& random() { return random_; }
    PreferenceStore& prefs() { return *prefs_; }
    Localization& localization() { return *localization_; }
    Application& application() { return *application_; }
    Display& display() { return *display_; }
    // Real time and the wall-clock date (the machine's unless a test puts in its own clock).
    const Clock& clock() const { return *clock_; }
    void SetClock(const Clock& clock) { clock_ = &clock; }

    // --- modules ---
    template <class T>
    T& Module() {
        if (T* m = FindModule<T>()) return *m;
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        AddModule(std::move(owned), typeid(T));
        return ref;
    }
    template <class T>
    T* FindModule() const {
        for (const auto& [type, m] : modules_) {
            if (type == std::type_index(typeid(T))) return static_cast<T*>(m.get());
        }
        return nullptr;
    }

    // --- objects ---
    GameObject& CreateGameObject(const std::string& name, Transform* parent = nullptr);
    // Copies a template at a world position, at top level or under a parent (world placement kept).
    // Creation and enable hooks of an active copy run inside the call.
    GameObject* Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation = {},
                            Transform* parent = nullptr);
    GameObject* Instantiate(const Template& tmpl, Transform* parent);
    GameObject* Instantiate(const std::string& templatePath, Vector3 position, Quaternion rotation = {},
                            Transform* parent = nullptr);
    // Copies a live object with its children under a parent (local placement kept): names, tags, layers,
    // active flags, local poses, and every component with its editor-set fields as they are now.
    // References into the copied hierarchy point at the copies. Hooks run as for a template copy.
    GameObject* Instantiate(const GameObject& original, Transform* parent);
    // Removed at the end of the frame, or after a delay in scaled seconds; children go too.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    bool IsPersistent(const GameObject& object) const;

    // --- lookup: active objects, oldest first; objects due for removal answer until the end of the frame ---
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& go : objects_) {
            if (!go->activeInHierarchy()) continue;
            if (T* c = go->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& go : objects_) {
            if (!go->activeInHierarchy()) continue;
            for (T* c : go->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // --- scenes ---
    // Builds a scene now (start-up and tests); false with a log line when it cannot be loaded.
    bool LoadSceneNow(const std::string& nameOrPath);
    // Single-mode load applied at the end of this frame.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    bool sceneUnloading() const { return unloading_; }

    // --- the loop ---
    void Frame(float realDelta);
    void RunFrames(int count, float realDelta);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool hasQuit() const { return quit_; }
    // Quit hooks, disable and destroy hooks of everything, preferences written.
    void Shutdown();
    // True when the last frame had a scene load pending (it is not shown).
    bool lastFrameHadPendingLoad() const { return lastFrameHadLoad_; }

    // --- used by the object model ---
    void RegisterPendingStart(Component& c);
    const TypeInfo* TypeOf(const Component& c) const { return registry_.TypeOf(c); }
    void NotifyLayerChanged(GameObject& object);

  private:
    friend class GameObject;
    friend class SceneLoader;

    void AddModule(std::unique_ptr<EngineModule> module, std::type_index type);
    std::vector<EngineModule*> ModulesSnapshot() const;
    GameObject& NewObject(const std::string& name);
    void RunPendingStarts();
    template <class F>
    void ForEachActiveComponent(F&& f);
    void FixedPhase();
    void ProcessRemovals();
    std::vector<GameObject*> DoomedObjects() const;
    void DisableForRemoval(GameObject& object);
    void RemoveComponentNow(GameObject& object, Component& c);
    void ApplySceneLoad();
    void UnloadSceneObjects();

    EngineConfig config_;
    Time time_;
    TypeRegistry registry_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    SceneManager scenes_;
    AssetCache assets_;
    Layers layers_;
    Random random_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Localization> localization_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<Display> display_;
    const Clock* clock_ = &Clock::System();
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> modules_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<std::pair<Handle<GameObject>, double>> delayedDestroys_;
    std::vector<Handle<Component>> componentRemovals_;
    uint64_t nextSerial_ = 1;
    bool removalsPending_ = false;
    bool unloading_ = false;
    bool quitRequested_ = false;
    bool quit_ = false;
    bool lastFrameHadLoad_ = false;
};

}  // namespace engine
