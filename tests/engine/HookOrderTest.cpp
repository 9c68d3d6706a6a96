/*
 * Pins the order in which the engine calls component hooks, from object creation to shutdown.
 * Tracer components add entries such as "a.Awake" to the trace of a TestWorld, and the tests
 * compare that list with a literal one. The table tests write a scene file, load it and run some
 * frames; the others build objects by hand and look at the trace between frames. An entry "--"
 * opens each frame, so entries ahead of the first one come from loading or from a direct call.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "engine/core/Log.hpp"

using enginetest::TestWorld;
using Trace = std::vector<std::string>;

namespace {

// One scene and the full trace it must give. All objects share one list, so it fixes the order
// between objects as well as within one, and an extra hook fails a case just as a missing one
// does.
struct HookCase {
    const char* name;
    const char* objects;  // the scene's "objects" list
    int frames;
    // Holds one "--" for each of the frames even when no hook runs in it, which is why some lists
    // end in "--".
    Trace expected;
};

// Stored as templates/s.json in the test content. The Spawn step of a Tracer and the Instantiate
// tests load it by that path, and its label gives the "s." entries.
const char* const kSpawnTemplate =
    R"({"objects": [{"id": 1, "name": "S", "components": [{"type": "Tracer", "fields": {"label": "s"}}]}]})";

class HookOrder : public testing::TestWithParam<HookCase> {};

TEST_P(HookOrder, RunsHooksInOrder) {
    const HookCase& c = GetParam();
    engine::LogCapture quiet;
    TestWorld world("hooks");
    world.content.Write("templates/s.json", kSpawnTemplate);
    world.WriteScene("Scene", std::string(R"({"objects": )") + c.objects + "}");
    // Has to be subscribed before the load, since "loaded" is reported during LoadSceneNow: the
    // lists show it after the creation hooks and before the first "--".
    world.engine.scenes().SubscribeLoaded([&](const std::string&) { world.trace().push_back("loaded"); });
    ASSERT_TRUE(world.engine.LoadSceneNow("Scene"));
    world.Frames(c.frames);
    EXPECT_EQ(world.trace(), c.expected);
}

// Three rules explain the lists. Awake and OnEnable run back to back on one enabled component
// before the next gets either, while Start, FixedUpdate, Update and LateUpdate each pass over all
// running components in turn. A component made during Update waits for its Start: in the spawn
// case s.Awake and s.OnEnable fall between a.Update and a.LateUpdate of frame 1, s gets no
// LateUpdate there, and s.Start opens frame 2 ahead of a.FixedUpdate. Destruction waits for the
// end of the frame, where OnDisable runs on all doomed components before OnDestroy on any.
INSTANTIATE_TEST_SUITE_P(
    Scenes, HookOrder,
    testing::Values(
        HookCase{"SceneOrderCreationBeforeFirstFrame",
                 R"([{"id": 1, "name": "A", "components": [{"type": "Tracer", "fields": {"label": "a"}}]},
                     {"id": 2, "name": "B", "parent": 1, "components": [{"type": "Tracer", "fields": {"label": "b"}}]},
                     {"id": 3, "name": "C", "components": [{"type": "Tracer", "fields": {"label": "c1"}},
                                                           {"type": "Tracer", "fields": {"label": "c2"}}]}])",
                 1,
                 {"a.Awake",       "a.OnEnable",     "b.Awake",        "b.OnEnable",   "c1.Awake",
                  "c1.OnEnable",   "c2.Awake",       "c2.OnEnable",    "loaded",       "--",
                  "a.Start",       "b.Start",        "c1.Start",       "c2.Start",     "a.FixedUpdate",
                  "b.FixedUpdate", "c1.FixedUpdate", "c2.FixedUpdate", "a.Update",     "b.Update",
                  "c1.Update",     "c2.Update",      "a.LateUpdate",   "b.LateUpdate", "c1.LateUpdate",
                  "c2.LateUpdate"}},
        HookCase{"InactiveObjectAndSwitchedOffComponent",
                 R"([{"id": 1, "name": "A", "components": [{"type": "Tracer", "fields": {"label": "a"}}]},
                     {"id": 2, "name": "B", "active": false, "components": [{"type": "Tracer", "fields": {"label": "b"}}]},
                     {"id": 3, "name": "C", "components": [{"type": "Tracer", "enabled": false, "fields": {"label": "c"}}]}])",
                 1,
                 {"a.Awake", "a.OnEnable", "c.Awake", "loaded", "--", "a.Start", "a.FixedUpdate", "a.Update",
                  "a.LateUpdate"}},
        HookCase{
            "RemovalInAwakePreventsStart",
            R"([{"id": 1, "name": "A", "components": [{"type": "Tracer", "fields": {"label": "a", "onAwake": "DestroySelf"}}]},
                     {"id": 2, "name": "B", "components": [{"type": "Tracer", "fields": {"label": "b"}}]}])",
            1,
            {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "loaded", "--", "b.Start", "b.FixedUpdate",
             "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
        HookCase{
            "StartSwitchingItselfOffGetsNoUpdate",
            R"([{"id": 1, "name": "A", "components": [{"type": "Tracer", "fields": {"label": "a", "onStart": "DisableSelf"}}]}])",
            2,
            {"a.Awake", "a.OnEnable", "loaded", "--", "a.Start", "a.OnDisable", "--"}},
        HookCase{
            "DeactivationInStart",
            R"([{"id": 1, "name": "A", "components": [{"type": "Tracer", "fields": {"label": "a", "onStart": "DeactivateSelf"}}]}])",
            2,
            {"a.Awake", "a.OnEnable", "loaded", "--", "a.Start", "a.OnDisable", "--"}},
        HookCase{
            "ObjectCreatedInUpdateStartsNextFrame",
            R"([{"id": 1, "name": "A", "components": [{"type": "Tracer", "fields": {"label": "a", "onUpdate": "Spawn", "spawn": "templates/s.json"}}]}])",
            2,
            {"a.Awake", "a.OnEnable", "loaded", "--", "a.Start", "a.FixedUpdate", "a.Update", "s.Awake",
             "s.OnEnable", "a.LateUpdate", "--", "s.Start", "a.FixedUpdate", "s.FixedUpdate", "a.Update",
             "s.Update", "a.LateUpdate", "s.LateUpdate"}},
        HookCase{
            "ComponentAddedInUpdateStartsBeforeItsFixedStep",
            R"([{"id": 1, "name": "A", "components": [{"type": "Tracer", "fields": {"label": "a", "onUpdate": "AddTracer"}}]}])",
            2,
            {"a.Awake", "a.OnEnable", "loaded", "--", "a.Start", "a.FixedUpdate", "a.Update", "a+.Awake",
             "a+.OnEnable", "a.LateUpdate", "--", "a+.Start", "a.FixedUpdate", "a+.FixedUpdate", "a.Update",
             "a+.Update", "a.LateUpdate", "a+.LateUpdate"}},
        HookCase{
            "RemovalInUpdateTakesEffectAtTheEndOfTheFrame",
            R"([{"id": 1, "name": "A", "components": [{"type": "Tracer", "fields": {"label": "a", "onUpdate": "DestroySelf"}}]},
                     {"id": 2, "name": "B", "parent": 1, "components": [{"type": "Tracer", "fields": {"label": "b"}}]}])",
            2,
            {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "loaded", "--", "a.Start", "b.Start",
             "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
             "a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy", "--"}},
        HookCase{
            "QuitHooksThenDisableThenDestroy",
            R"([{"id": 1, "name": "A", "components": [{"type": "Tracer", "fields": {"label": "a", "onUpdate": "Quit", "traceUpdates": false}}]},
                     {"id": 2, "name": "B", "components": [{"type": "Tracer", "fields": {"label": "b", "traceUpdates": false}}]}])",
            2,
            {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "loaded", "--", "a.Start", "b.Start",
             "a.OnApplicationQuit", "b.OnApplicationQuit", "a.OnDisable", "b.OnDisable", "a.OnDestroy",
             "b.OnDestroy", "--"}}),
    [](const testing::TestParamInfo<HookCase>& info) { return std::string(info.param.name); });

TEST(HookOrderAtRunTime, InactiveObjectWakesAtFirstActivationAndStartsOnce) {
    TestWorld world;
    engine::GameObject& go = world.engine.CreateGameObject("Late");
    // Switching the object off before the component is added is what holds back Awake and
    // OnEnable; on an active object they would be in the trace already.
    go.SetActive(false);
    go.AddComponent<enginetest::Tracer>("x");
    world.Frames(1);
    EXPECT_EQ(world.trace(), (Trace{"--"}));
    world.trace().clear();
    go.SetActive(true);
    EXPECT_EQ(world.trace(), (Trace{"x.Awake", "x.OnEnable"}));
    world.Frames(1);
    // Toggling between frames adds x.OnDisable and x.OnEnable at once, ahead of the next "--".
    // Awake and Start do not repeat, so the second frame goes straight to x.FixedUpdate.
    go.SetActive(false);
    go.SetActive(true);
    world.Frames(1);
    EXPECT_EQ(world.trace(),
              (Trace{"x.Awake", "x.OnEnable", "--", "x.Start", "x.FixedUpdate", "x.Update", "x.LateUpdate",
                     "x.OnDisable", "x.OnEnable", "--", "x.FixedUpdate", "x.Update", "x.LateUpdate"}));
}

TEST(HookOrderAtRunTime, InstantiateRunsCreationHooksInsideTheCall) {
    TestWorld world;
    world.content.Write("templates/s.json", kSpawnTemplate);
    engine::GameObject* copy = world.engine.Instantiate("templates/s.json", {1, 2, 3});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(world.trace(), (Trace{"s.Awake", "s.OnEnable"}));
    EXPECT_EQ(copy->transform().position(), engine::Vector3(1, 2, 3));
    // A creator may write fields of the new copy before its first frame.
    copy->GetComponent<enginetest::Tracer>()->label = "renamed";
    world.Frames(1);
    // Entries 0 to 2 are s.Awake, s.OnEnable and "--". Start comes fourth and already shows the
    // new label, because it waited for the frame.
    EXPECT_EQ(world.trace().at(3), "renamed.Start");
}

TEST(HookOrderAtRunTime, InactiveCopyUnderInactiveParentWaitsForActivation) {
    TestWorld world;
    world.content.Write("templates/s.json", kSpawnTemplate);
    engine::GameObject& parent = world.engine.CreateGameObject("Parent");
    parent.SetActive(false);
    engine::GameObject* copy = world.engine.Instantiate("templates/s.json", {}, {}, &parent.transform());
    ASSERT_NE(copy, nullptr);
    // The copy exists by now, but its inactive parent keeps its hooks waiting. Activating the
    // parent runs them inside SetActive, with no frame needed.
    EXPECT_TRUE(world.trace().empty());
    parent.SetActive(true);
    EXPECT_EQ(world.trace(), (Trace{"s.Awake", "s.OnEnable"}));
}

}  // namespace
