/*
 * Takes a small scene through loading, frames, a coroutine, a delayed call by name and
 * destruction, and compares the order of events at each stage. Every Recorder appends to one
 * vector through gTrace, and the test clears that vector between stages so each comparison covers
 * one stage.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneLoader.hpp"

using namespace engine;

namespace {

// The hooks use this without a null check, so it must be set before the scene is built, which
// already runs Awake and OnEnable.
std::vector<std::string>* gTrace = nullptr;

class Recorder : public Component {
  public:
    std::string label = "r";
    int count = 0;
    static void Reflect(TypeBuilder<Recorder>& t) {
        t.Field("label", &Recorder::label);
        t.Method("Ping", &Recorder::Ping);
    }
    void Ping() { gTrace->push_back(label + ".Ping"); }
    void Awake() override { gTrace->push_back(label + ".Awake"); }
    void OnEnable() override { gTrace->push_back(label + ".OnEnable"); }
    void Start() override { gTrace->push_back(label + ".Start"); }
    void Update() override {
        // Records the first Update only: count is 0 then and 1 or more afterwards. This keeps
        // later frames' traces free of updates.
        if (count++ < 1) gTrace->push_back(label + ".Update");
    }
    void FixedUpdate() override {
        // Reads count without raising it, so fixed steps are recorded only until the first Update
        // has run.
        if (count < 1) gTrace->push_back(label + ".FixedUpdate");
    }
    void OnDisable() override { gTrace->push_back(label + ".OnDisable"); }
    void OnDestroy() override { gTrace->push_back(label + ".OnDestroy"); }
    // The first part runs inside StartCoroutine itself; each wait then hands over to a later
    // frame, even the one of zero seconds.
    Routine Waiter() {
        gTrace->push_back(label + ".routine0");
        co_await Wait::Seconds(0.0f);
        gTrace->push_back(label + ".routine1");
        co_await Wait::NextFrame();
        gTrace->push_back(label + ".routine2");
    }
};

}  // namespace

TEST(CoreSmoke, SceneHooksRoutinesAndInvokes) {
    std::vector<std::string> trace;
    gTrace = &trace;
    Engine e;
    e.registry().Register<Recorder>("Recorder");
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "A", "components": [{"type": "Recorder", "fields": {"label": "a"}}]},
        {"id": 2, "name": "B", "parent": 1, "components": [{"type": "Recorder", "fields": {"label": "b"}}]}
    ]})");
    auto roots = SceneLoader::Build(e, scene, "inline", nullptr);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    trace.clear();
    e.Frame(0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate",
                                               "a.Update", "b.Update"}));
    trace.clear();
    auto* a = roots[0]->GetComponent<Recorder>();
    a->StartCoroutine(a->Waiter());
    a->Invoke("Ping", 0.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.routine0"}));
    e.Frame(0.02f);
    // Within one frame the waiting coroutine resumes before the due Invoke is called.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.routine0", "a.routine1", "a.Ping"}));
    e.Frame(0.02f);
    EXPECT_EQ(trace.back(), "a.routine2");
    trace.clear();
    e.Destroy(*roots[0]);
    // Destroy takes effect during the next frame, so the object can still be used here and its
    // handle is still valid.
    Handle<GameObject> h = roots[0]->handle();
    EXPECT_TRUE(h);
    e.Frame(0.02f);
    EXPECT_FALSE(h);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
    // The vector is a local, so the pointer must not outlive this test. Both recorders are
    // destroyed by now, so tearing down e needs no trace.
    gTrace = nullptr;
}
