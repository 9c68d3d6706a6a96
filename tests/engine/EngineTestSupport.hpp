#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace enginetest {

// Where the components of a test write what happened, kept by the engine so no test state is global.
class TraceLog : public engine::EngineModule {
  public:
    explicit TraceLog(engine::Engine& e) : EngineModule(e) {}
    int order() const override { return 0; }
    std::vector<std::string> lines;
};

inline std::vector<std::string>& TraceOf(engine::Engine& e) {
    return e.Module<TraceLog>().lines;
}

// Records every hook as "label.Hook"; the "on*" fields name one action to take inside that hook, once:
// "DestroySelf", "DisableSelf", "DeactivateSelf", "Spawn" (a copy of `spawn`), "AddTracer" (a component
// labelled label + "+"), "Quit".
class Tracer : public engine::Component {
  public:
    std::string label = "t";
    std::string onAwake;
    std::string onStart;
    std::string onUpdate;
    std::string onDestroy;
    std::string spawn;
    bool traceUpdates = true;

    Tracer() = default;
    explicit Tracer(std::string name) : label(std::move(name)) {}

    static void Reflect(engine::TypeBuilder<Tracer>& t) {
        t.Field("label", &Tracer::label)
            .Field("onAwake", &Tracer::onAwake)
            .Field("onStart", &Tracer::onStart)
            .Field("onUpdate", &Tracer::onUpdate)
            .Field("onDestroy", &Tracer::onDestroy)
            .Field("spawn", &Tracer::spawn)
            .Field("traceUpdates", &Tracer::traceUpdates);
        t.Method("Ping", &Tracer::Ping);
    }

    void Ping() { Trace("Ping"); }
    void Awake() override {
        Trace("Awake");
        Act(onAwake);
    }
    void OnEnable() override { Trace("OnEnable"); }
    void OnDisable() override { Trace("OnDisable"); }
    void Start() override {
        Trace("Start");
        Act(onStart);
    }
    void FixedUpdate() override {
        if (traceUpdates) Trace("FixedUpdate");
    }
    void Update() override {
        if (traceUpdates) Trace("Update");
        Act(onUpdate);
    }
    void LateUpdate() override {
        if (traceUpdates) Trace("LateUpdate");
    }
    void OnDestroy() override {
        Trace("OnDestroy");
        Act(onDestroy);
    }
    void OnApplicationQuit() override { Trace("OnApplicationQuit"); }

    void Trace(const std::string& what) { TraceOf(engine()).push_back(label + "." + what); }

  private:
    void Act(std::string& action) {
        const std::string a = action;
        action.clear();
        if (a == "DestroySelf")
            engine().Destroy(gameObject());
        else if (a == "DisableSelf")
            SetEnabled(false);
        else if (a == "DeactivateSelf")
            gameObject().SetActive(false);
        else if (a == "Spawn")
            engine().Instantiate(spawn, {});
        else if (a == "AddTracer")
            gameObject().AddComponent<Tracer>(label + "+");
        else if (a == "Quit")
            engine().RequestQuit();
    }
};

// A folder under the system's temporary folder, removed with everything in it at the end of the test.
class TempDir {
  public:
    explicit TempDir(const std::string& tag);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes text to a file under the folder (folders made as needed) and returns its full path.
    std::filesystem::path Write(const std::string& relative, const std::string& text) const;

  private:
    std::filesystem::path path_;
};

// An engine on a content folder of its own, with Tracer registered.
struct TestWorld {
    explicit TestWorld(const std::string& tag = "world");
    TempDir content;
    engine::Engine engine;

    // Writes content/scenes/<name>.json.
    void WriteScene(const std::string& name, const std::string& json) const;
    std::vector<std::string>& trace() { return TraceOf(engine); }
    // Frames of 0.02 s, so each runs exactly one fixed step; "--" in the trace between frames.
    void Frames(int n);
};

}  // namespace enginetest
