/*
 * Owns the scene objects and runs the frame loop over them, together with the engine modules,
 * routines and delayed calls. Hooks may create, destroy or load at any moment, so such requests
 * are mostly recorded and settled at fixed points: Destroy marks, ProcessRemovals frees near the
 * end of the frame, and a requested scene replaces the old one after that. Loops over objects use
 * indexes, since a hook may make objects_ grow. Shutdown runs the closing hooks once and empties
 * the object list.
 */
#include "engine/core/Engine.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/EngineTypes.hpp"
#include "engine/core/Localization.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Template.hpp"

namespace engine {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      routines_(time_),
      invokes_(time_, registry_),
      assets_(config_.contentDir),
      random_() {
    std::optional<std::filesystem::path> prefsFile;
    // Without a preference folder the store gets no file at all.
    if (!config_.prefsDir.empty()) prefsFile = config_.prefsDir / "preferences.json";
    prefs_ = std::make_unique<PreferenceStore>(prefsFile);
    localization_ = std::make_unique<Localization>();
    application_ = std::make_unique<Application>(*this, config_.prefsDir);
    display_ = std::make_unique<Display>();
    registry_.Register<Component, void>("Component");
    RegisterEngineTypes(registry_);
    RegisterEngineAssets(*this);
    assets_.RegisterLoader<Template>([](const std::filesystem::path& full, const std::string& path) {
        return Template::LoadFile(full.string(), path);
    });
    // These files are optional: one that does not exist is skipped without a log line. The
    // error_code form of exists answers false where the plain one would throw.
    if (!config_.contentDir.empty()) {
        std::error_code ec;
        if (std::filesystem::exists(config_.contentDir / "layers.json", ec))
            layers_.Load(config_.contentDir / "layers.json");
        if (std::filesystem::exists(config_.contentDir / "scenes" / "build.json", ec))
            scenes_.LoadBuildList(config_.contentDir / "scenes" / "build.json");
        if (std::filesystem::exists(config_.contentDir / "quality.json", ec))
            display_->LoadQualityLevels(config_.contentDir / "quality.json");
        if (std::filesystem::exists(config_.contentDir / "text", ec))
            localization_->LoadFolder(config_.contentDir / "text");
    }
}

Engine::~Engine() {
    if (!quit_) Shutdown();
    // Shutdown has emptied the list already; this drops objects made after it, while the engine's
    // members are still there for their destructors.
    objects_.clear();
}

std::vector<EngineModule*> Engine::ModulesSnapshot() const {
    // A phase may create a module (a first collider made by a callback); iterate over a copy.
    std::vector<EngineModule*> list;
    list.reserve(modules_.size());
    // The modules are owned through unique_ptr, so these pointers stay good when modules_ grows or
    // is sorted. A module added during a phase joins at the next snapshot.
    for (const auto& [type, m] : modules_) list.push_back(m.get());
    return list;
}

void Engine::AddModule(std::unique_ptr<EngineModule> module, std::type_index type) {
    modules_.emplace_back(type, std::move(module));
    // Modules run in ascending order(); the stable sort keeps those with equal order in the
    // sequence they were added.
    std::stable_sort(modules_.begin(), modules_.end(),
                     [](const auto& a, const auto& b) { return a.second->order() < b.second->order(); });
}

// --- objects ---

GameObject& Engine::NewObject(const std::string& name) {
    objects_.push_back(std::make_unique<GameObject>(*this, name, nextSerial_++));
    return *objects_.back();
}

GameObject& Engine::CreateGameObject(const std::string& name, Transform* parent) {
    GameObject& go = NewObject(name);
    go.constructing_ = true;
    // The parent is set before the refresh, which then sees the object at its place in the tree.
    if (parent) go.transform().SetParent(parent, false);
    go.constructing_ = false;
    go.RefreshActiveInHierarchy();
    return go;
}

GameObject* Engine::Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    const SceneLoader::Placement placement{position, rotation};
    auto roots = SceneLoader::Build(*this, tmpl.data(), tmpl.path(), parent, &placement);
    // Only the first root is returned, and null when the template yields none.
    return roots.empty() ? nullptr : roots.front();
}

GameObject* Engine::Instantiate(const Template& tmpl, Transform* parent) {
    auto roots = SceneLoader::Build(*this, tmpl.data(), tmpl.path(), parent, nullptr);
    return roots.empty() ? nullptr : roots.front();
}

GameObject* Engine::Instantiate(const std::string& templatePath, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    // This shared_ptr keeps the template alive through the build, even if a hook clears the asset
    // cache meanwhile.
    auto tmpl = assets_.Load<Template>(templatePath);
    if (!tmpl) return nullptr;
    return Instantiate(*tmpl, position, rotation, parent);
}

void Engine::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // Stored as a handle and an absolute time: asked at 10.0 with a delay of 2, it falls due
        // in the first frame whose time reaches 12.0. A handle is used because the object may go
        // before that.
        delayedDestroys_.emplace_back(object.handle(), time_.timeAsDouble() + delaySeconds);
        return;
    }
    // Its children go with it: whatever hangs under it at the end of the frame is removed too.
    object.destroyRequested_ = true;
    // Only marked: the object stays usable, and its hooks keep running, until ProcessRemovals.
    removalsPending_ = true;
}

void Engine::Destroy(Component& component) {
    // A second request is ignored, so the list holds a component once.
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    componentRemovals_.push_back(HandleOf(&component));
    removalsPending_ = true;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root, where IsPersistent looks, so the whole tree survives a scene
    // load. An object moved under another root later takes that root's answer.
    object.transform().root()->gameObject().persistent_ = true;
}

bool Engine::IsPersistent(const GameObject& object) const {
    const Transform* t = &object.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject().persistent_;
}

// Gives the first match in creation order. Inactive objects are passed over, while one that is
// only marked for removal is still found.
GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (const auto& go : objects_) {
        if (go->activeInHierarchy() && !go->destroyedForGood_ && go->tag() == tag) return go.get();
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_) {
        if (go->activeInHierarchy() && !go->destroyedForGood_ && go->tag() == tag) out.push_back(go.get());
    }
    return out;
}

GameObject* Engine::Find(const std::string& name) const {
    for (const auto& go : objects_) {
        if (go->activeInHierarchy() && !go->destroyedForGood_ && go->name() == name) return go.get();
    }
    return nullptr;
}

void Engine::RegisterPendingStart(Component& c) {
    pendingStarts_.push_back(HandleOf(&c));
}

void Engine::NotifyLayerChanged(GameObject& object) {
    for (EngineModule* m : ModulesSnapshot()) m->OnLayerChanged(object);
}

// --- the loop ---

void Engine::RunPendingStarts() {
    std::vector<Handle<Component>> list;
    // Swapping the list out lets Start hooks register more components without disturbing this
    // loop; those wait for the next call.
    list.swap(pendingStarts_);
    for (const Handle<Component>& h : list) {
        Component* c = h.get();
        if (!c || c->started_) continue;
        if (c->destroyRequested()) continue;  // a removal asked before the first frame prevents it
        if (!c->enabled_ || !c->gameObject().activeInHierarchy())
            continue;  // registered again when switched on
        // Set before the call, so that a second entry for the same component, or a nested run,
        // does not start it twice.
        c->started_ = true;
        c->Start();
    }
}

template <class F>
void Engine::ForEachActiveComponent(F&& f) {
    // The counts are taken up front: objects and components added by f wait for the next pass.
    // Indexing is needed because such additions may reallocate the vectors. Destroy only marks, so
    // it does not shift the indexes.
    const size_t count = objects_.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* go = objects_[i].get();
        if (!go->activeInHierarchy_ || go->destroyedForGood_) continue;
        const size_t n = go->components_.size();
        for (size_t j = 0; j < n; ++j) {
            // Asked again for each component, since the previous one may have switched its own
            // object off.
            if (!go->activeInHierarchy_) break;
            Component* c = go->components_[j].get();
            // A component that has not had its Start is left out, which keeps Start ahead of the
            // first update.
            if (c->enabled_ && c->started_) f(*c);
        }
    }
}

void Engine::FixedPhase() {
    int steps = 0;
    while (time_.FixedStepDue(steps)) {
        time_.BeginFixedStep();
        // Repeated for each step, so that an object made in one step is started before the
        // FixedUpdate of the next. A frame with no step due leaves the starts to Frame.
        RunPendingStarts();
        ForEachActiveComponent([](Component& c) { c.FixedUpdate(); });
        // Modules step after the FixedUpdate hooks, so they work with what the hooks set in this
        // same step.
        for (EngineModule* m : ModulesSnapshot()) m->FixedStep(time_.fixedDeltaTime());
        routines_.ResumeAfterFixedStep();
        time_.EndFixedStep();
        ++steps;
    }
    // Reached when a long frame used up its allowed steps.
    if (steps >= time_.maxFixedStepsPerFrame()) time_.ClampFrameToFixedSteps();
}

void Engine::Frame(float realDelta) {
    if (quit_) return;
    time_.BeginFrame(realDelta);
    for (EngineModule* m : ModulesSnapshot()) m->PollInput();
    FixedPhase();
    // Covers components registered since the last fixed step, or all waiting ones when no step
    // ran.
    RunPendingStarts();
    ForEachActiveComponent([](Component& c) { c.Update(); });
    routines_.ResumeFrame();
    invokes_.RunDue();
    if (!delayedDestroys_.empty()) {
        const double now = time_.timeAsDouble();
        std::vector<Handle<GameObject>> due;
        // Dead handles are dropped, later entries stay, and due ones are gathered so that Destroy
        // runs only once the list is settled. An entry for 12.0 stays at 11.9 and goes at 12.1.
        auto it = std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(), [&](const auto& entry) {
            if (!entry.first) return true;
            if (entry.second > now) return false;
            due.push_back(entry.first);
            return true;
        });
        delayedDestroys_.erase(it, delayedDestroys_.end());
        for (auto& h : due) {
            // Only marks the object, which still gets this frame's LateUpdate before it is
            // removed.
            if (GameObject* go = h.get()) Destroy(*go);
        }
    }
    for (EngineModule* m : ModulesSnapshot()) m->AfterUpdate();
    ForEachActiveComponent([](Component& c) { c.LateUpdate(); });
    for (EngineModule* m : ModulesSnapshot()) m->Visibility();
    // Noted before Draw, while the request is still pending; ApplySceneLoad clears it further
    // down.
    lastFrameHadLoad_ = scenes_.pending().has_value();
    for (EngineModule* m : ModulesSnapshot()) m->Draw();
    routines_.ResumeEndOfFrame();
    for (EngineModule* m : ModulesSnapshot()) m->BeforeRemovals();
    // Removals asked for during the frame are settled before a scene load, and both come before a
    // shutdown, so a load requested together with a quit is still carried out.
    ProcessRemovals();
    if (scenes_.pending()) ApplySceneLoad();
    if (quitRequested_) Shutdown();
}

void Engine::RunFrames(int count, float realDelta) {
    for (int i = 0; i < count && !quit_; ++i) Frame(realDelta);
}

void Engine::RemoveComponentNow(GameObject& object, Component& c) {
    // OnDisable goes only to a component that was awake and on, so it does not come a second time
    // after a switch-off.
    if (c.awoken_ && c.enabled_ && object.activeInHierarchy()) c.OnDisable();
    // Routines and delayed calls refer to the component, so they are cancelled before it is freed.
    routines_.StopAllOf(c);
    invokes_.CancelAll(c);
    if (c.awoken_) c.OnDestroy();
    auto& comps = object.components_;
    // Frees the component; c must not be used after this.
    comps.erase(std::remove_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; }),
                comps.end());
}

void Engine::ProcessRemovals() {
    // Hooks of removed objects may ask for more removals; settle them all.
    for (int round = 0; round < 16 && removalsPending_; ++round) {
        // Cleared first, so that a request made by a hook below sets it again and brings another
        // round. After 16 rounds the rest waits for the next call.
        removalsPending_ = false;
        std::vector<Handle<Component>> comps;
        comps.swap(componentRemovals_);
        for (const auto& h : comps) {
            if (Component* c = h.get()) RemoveComponentNow(c->gameObject(), *c);
        }
        const std::vector<GameObject*> doomed = DoomedObjects();
        if (doomed.empty()) continue;
        // The whole group is switched off before the first OnDestroy, so no OnDestroy sees another
        // doomed object still active.
        for (GameObject* go : doomed) DisableForRemoval(*go);
        for (GameObject* go : doomed) {
            for (size_t i = 0; i < go->components_.size(); ++i) {
                Component* c = go->components_[i].get();
                if (c->awoken_) c->OnDestroy();
            }
        }
        // Links are cut on both sides before anything is freed, so that no surviving transform
        // points to a removed one. Routines are stopped again because OnDestroy may have started
        // some.
        for (GameObject* go : doomed) {
            routines_.StopAllOn(*go);
            go->transform().DetachFromParent();
            for (Transform* child : go->transform().children()) child->parent_ = nullptr;
            go->transform().children_.clear();
        }
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [](const auto& go) { return go->destroyedForGood_; }),
                       objects_.end());
    }
}

std::vector<GameObject*> Engine::DoomedObjects() const {
    std::vector<GameObject*> doomed;
    for (const auto& go : objects_) {
        // Skips objects already disabled for removal, whose hooks have had their turn.
        if (!go->destroyedForGood_ && go->destroyRequested()) doomed.push_back(go.get());
    }
    return doomed;
}

void Engine::DisableForRemoval(GameObject& go) {
    routines_.StopAllOn(go);
    if (go.activeInHierarchy_) {
        for (size_t i = 0; i < go.components_.size(); ++i) {
            Component* c = go.components_[i].get();
            if (c->awoken_ && c->enabled_) c->OnDisable();
        }
    }
    // Set after the hooks, so OnDisable still sees its object as active. From here on, lookups and
    // update loops pass it over.
    go.destroyedForGood_ = true;
    go.activeInHierarchy_ = false;
}

void Engine::UnloadSceneObjects() {
    // Objects made by the unload's own hooks belong to the old scene too.
    for (int round = 0; round < 16; ++round) {
        bool any = false;
        for (const auto& go : objects_) {
            // Persistence is asked of the root, so children of a kept object stay too.
            if (IsPersistent(*go) || go->destroyedForGood_) continue;
            go->destroyRequested_ = true;
            any = true;
        }
        if (!any) break;
        removalsPending_ = true;
        ProcessRemovals();
    }
}

namespace {

// "menu" gives scenes/menu.json in the content folder, "extra/a.json" is taken relative to that
// folder, and an absolute .json path is used as it is.
std::filesystem::path ScenePath(const EngineConfig& config, const std::string& nameOrPath) {
    std::filesystem::path p(nameOrPath);
    if (p.extension() == ".json") return p.is_absolute() ? p : config.contentDir / p;
    return config.contentDir / "scenes" / (nameOrPath + ".json");
}

// "extra/a.json" is named "a"; a plain name stays as given.
std::string SceneName(const std::string& nameOrPath) {
    std::filesystem::path p(nameOrPath);
    return p.extension() == ".json" ? p.stem().string() : nameOrPath;
}

}  // namespace

bool Engine::LoadSceneNow(const std::string& nameOrPath) {
    const std::filesystem::path path = ScenePath(config_, nameOrPath);
    bool ok = false;
    const nlohmann::json data = SceneLoader::ParseFile(path.string(), path.string(), ok);
    // The new scene is parsed and validated before anything is unloaded, so a bad file leaves the
    // current scene running.
    if (!ok || !SceneLoader::Validate(data, path.string())) {
        Log::Error("Scene '" + nameOrPath + "' could not be loaded");
        return false;
    }
    for (EngineModule* m : ModulesSnapshot()) m->BeforeSceneUnload();
    unloading_ = true;
    UnloadSceneObjects();
    unloading_ = false;
    // Saved after the old scene's OnDisable and OnDestroy hooks, so that what they stored is
    // included.
    prefs_->Save();
    const std::string name = SceneName(nameOrPath);
    // Set before the build, so that code run while building reads the new name.
    scenes_.SetActiveScene(name);
    SceneLoader::Build(*this, data, path.string(), nullptr);
    for (EngineModule* m : ModulesSnapshot()) m->AfterSceneLoad();
    scenes_.RaiseLoaded(name);
    return true;
}

void Engine::LoadScene(const std::string& name) {
    // Only recorded; Frame applies it at its end, when no loop over the objects is running.
    scenes_.RequestLoad(name);
}

void Engine::LoadScene(int buildIndex) {
    const std::string name = scenes_.NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("No scene at build index " + std::to_string(buildIndex));
        return;
    }
    scenes_.RequestLoad(name);
}

void Engine::ApplySceneLoad() {
    // Copied and cleared before loading: the pending string goes away with the clear, and a
    // request made by a hook during the load then stays for the next frame.
    const std::string name = *scenes_.pending();
    scenes_.ClearPending();
    LoadSceneNow(name);
}

void Engine::Shutdown() {
    if (quit_) return;
    for (EngineModule* m : ModulesSnapshot()) m->BeforeQuit();
    // Makes a nested Shutdown return at once and turns later Frame calls into no-ops.
    quit_ = true;
    // Three passes, so that each awake component hears of the quit before the first one is
    // disabled, and OnDisable is over everywhere before OnDestroy begins. Sizes are read afresh
    // each time, which takes in objects that hooks add during a pass.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        for (size_t j = 0; j < go->components_.size(); ++j) {
            Component* c = go->components_[j].get();
            if (c->awoken_) c->OnApplicationQuit();
        }
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        routines_.StopAllOn(*go);
        if (!go->activeInHierarchy_) continue;
        for (size_t j = 0; j < go->components_.size(); ++j) {
            Component* c = go->components_[j].get();
            if (c->awoken_ && c->enabled_) c->OnDisable();
        }
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        go->destroyedForGood_ = true;
        go->activeInHierarchy_ = false;
        for (size_t j = 0; j < go->components_.size(); ++j) {
            Component* c = go->components_[j].get();
            if (c->awoken_) c->OnDestroy();
        }
    }
    // Saved after the last hooks, which may still write preferences.
    prefs_->Save();
    // Stops routines that the closing hooks may have started, before their owners are freed.
    for (const auto& go : objects_) routines_.StopAllOn(*go);
    objects_.clear();
}

}  // namespace engine
