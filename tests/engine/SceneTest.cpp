/*
 * Tests loading scenes and templates from JSON that each test writes into its world's content
 * folder. LoadSceneNow applies a scene before it returns and reports success, while LoadScene
 * leaves the change to the end of the frame, so a Frame call must follow it. Component types have
 * to be registered before a scene names them, which SceneWorld does for Keeper. Two table-driven
 * suites separate data that makes the load fail, leaving the old scene in place, from flaws that
 * are logged while the rest still loads.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"

using enginetest::TestWorld;
using enginetest::Tracer;
using Trace = std::vector<std::string>;

namespace {

// Survives scene loads; a later copy removes itself, as the game's keep-alive objects do.
class Keeper : public engine::Component {
  public:
    std::string label = "k";
    // Set only by the Keeper that stays. A copy that removes itself leaves it at 0 and still hands
    // that to UnsubscribeLoaded, so 0 must not name a live subscription.
    int subscription = 0;
    // Makes label settable from "fields" in scene data, which is how the tests tell k1 from k2.
    static void Reflect(engine::TypeBuilder<Keeper>& t) { t.Field("label", &Keeper::label); }
    void Awake() override {
        // The search counts this component too, so more than one means that an older Keeper is
        // already there. Returning early keeps the copy from becoming persistent, subscribing or
        // starting Count.
        if (engine().FindObjectsOfType<Keeper>().size() > 1) {
            engine().Destroy(gameObject());
            return;
        }
        engine().DontDestroyOnLoad(gameObject());
        // The callback captures this, so it has to be withdrawn in OnDestroy; otherwise a later
        // load would call into a removed component.
        subscription =
            engine().scenes().SubscribeLoaded([this](const std::string& name) { Note("loaded " + name); });
        StartCoroutine(Count());
    }
    void OnDestroy() override {
        engine().scenes().UnsubscribeLoaded(subscription);
        Note(label + ".OnDestroy");
    }
    // Notes once, on its third resumption, when i is 2. Begun as scene A loads, that falls in the
    // third frame, after B has replaced A, and so shows that the routine outlived the load.
    engine::Routine Count() {
        for (int i = 0;; ++i) {
            co_await engine::Wait::NextFrame();
            if (i == 2) Note(label + " still counting");
        }
    }
    void Note(const std::string& s) { enginetest::TraceOf(engine()).push_back(s); }
};

struct SceneWorld : TestWorld {
    SceneWorld() : TestWorld("scenes") { engine.registry().Register<Keeper>("Keeper"); }
};

TEST(Scenes, PersistentObjectsSurviveLoadsAndDuplicatesSettle) {
    SceneWorld w;
    w.WriteScene("A", R"({"objects": [
        {"id": 1, "name": "Keep", "components": [{"type": "Keeper", "fields": {"label": "k1"}}]},
        {"id": 2, "name": "Child", "parent": 1},
        {"id": 3, "name": "Local", "components": [{"type": "Tracer", "fields": {"label": "a", "traceUpdates": false}}]}]})");
    // B brings its own Keep object, so loading it while k1 persists creates the duplicate that has
    // to give way.
    w.WriteScene("B", R"({"objects": [
        {"id": 1, "name": "Keep", "components": [{"type": "Keeper", "fields": {"label": "k2"}}]},
        {"id": 2, "name": "Other"}]})");
    ASSERT_TRUE(w.engine.LoadSceneNow("A"));
    w.engine.Frame(0.02f);
    // Only queues the load. A stays active until the following Frame reaches its end.
    w.engine.LoadScene("B");
    EXPECT_EQ(w.engine.scenes().activeSceneName(), "A");  // applied at the end of the frame
    w.engine.Frame(0.02f);
    EXPECT_EQ(w.engine.scenes().activeSceneName(), "B");
    // The copy asks for its removal in Awake, while B is being loaded at the end of the previous
    // frame. One more frame is needed to carry that out before the Keepers are counted.
    w.engine.Frame(0.02f);
    const auto keepers = w.engine.FindObjectsOfType<Keeper>();
    ASSERT_EQ(keepers.size(), 1u);
    EXPECT_EQ(keepers[0]->label, "k1");
    // Child has no Keeper of its own; it survives because it hangs under the persistent object.
    // Local stood alone in A and goes with it.
    EXPECT_NE(w.engine.Find("Child"), nullptr);
    EXPECT_EQ(w.engine.Find("Local"), nullptr);
    EXPECT_NE(w.engine.Find("Other"), nullptr);
    // The older persistent object comes first in lookups.
    EXPECT_EQ(w.engine.objects().front()->name(), "Keep");
    // The persistent object keeps its routine and its subscription; the copy in B removes itself.
    EXPECT_EQ(w.trace(), (Trace{"a.Awake", "a.OnEnable", "loaded A", "a.Start", "a.OnDisable", "a.OnDestroy",
                                "loaded B", "k1 still counting", "k2.OnDestroy"}));
}

TEST(Scenes, LoadByBuildIndexAndTheSceneCount) {
    SceneWorld w;
    // A scene's build index is its position in this list, and loading by name finds it too: First
    // gives 0.
    w.engine.scenes().SetBuildList({"First", "Second"});
    w.WriteScene("First", R"({"objects": []})");
    w.WriteScene("Second", R"({"objects": [{"id": 1, "name": "Here"}]})");
    ASSERT_TRUE(w.engine.LoadSceneNow("First"));
    EXPECT_EQ(w.engine.scenes().activeSceneBuildIndex(), 0);
    EXPECT_EQ(w.engine.scenes().sceneCountInBuildSettings(), 2);
    w.engine.LoadScene(1);
    w.engine.Frame(0.02f);
    EXPECT_EQ(w.engine.scenes().activeSceneName(), "Second");
    EXPECT_EQ(w.engine.scenes().activeSceneBuildIndex(), 1);
    engine::LogCapture log;
    // The list has two entries, so 2 is just past the end. The error is logged by the call itself,
    // without waiting for a frame.
    w.engine.LoadScene(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No scene at build index 2"));
}

TEST(Scenes, AFrameWithAPendingLoadIsMarkedNotToBeShown) {
    SceneWorld w;
    w.WriteScene("A", R"({"objects": []})");
    ASSERT_TRUE(w.engine.LoadSceneNow("A"));
    w.engine.Frame(0.02f);
    EXPECT_FALSE(w.engine.lastFrameHadPendingLoad());
    // Reloading the active scene counts as a pending load as well. The mark belongs to the frame
    // that ends with the load and is gone again after the next one.
    w.engine.LoadScene("A");
    w.engine.Frame(0.02f);
    EXPECT_TRUE(w.engine.lastFrameHadPendingLoad());
    w.engine.Frame(0.02f);
    EXPECT_FALSE(w.engine.lastFrameHadPendingLoad());
}

TEST(Scenes, TimeGoesOnAcrossLoads) {
    SceneWorld w;
    w.WriteScene("A", R"({"objects": []})");
    ASSERT_TRUE(w.engine.LoadSceneNow("A"));
    w.engine.RunFrames(5, 0.02f);
    // Taken after five frames. A clock restarted by the load would stand at no more than two
    // frames' worth at the check below, and so would fail it.
    const double before = w.engine.time().timeAsDouble();
    w.engine.LoadScene("A");
    w.engine.Frame(0.02f);
    w.engine.Frame(0.02f);
    EXPECT_GT(w.engine.time().timeAsDouble(), before);
    // The frame after a load has the ordinary step; the load adds nothing to it.
    EXPECT_FLOAT_EQ(w.engine.time().deltaTime(), 0.02f);
}

// Scene text that must be refused, with the reason expected in the log after the file's path.
struct BrokenCase {
    const char* name;
    const char* text;  // nullptr: no file at all
    const char* logLine;
};

class BrokenScene : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScene, IsRefusedWithItsPathAndReasonAndTheSceneStays) {
    const BrokenCase& c = GetParam();
    SceneWorld w;
    // A good scene is loaded first so that the test can see it survive: a refusal must leave both
    // the current objects and the active scene name untouched.
    w.WriteScene("Good", R"({"objects": [{"id": 1, "name": "Stays"}]})");
    ASSERT_TRUE(w.engine.LoadSceneNow("Good"));
    // A null text writes nothing, which gives the case of a missing file.
    if (c.text) w.WriteScene("Broken", c.text);
    // Created after the good load, so that the captured lines come from the broken one.
    engine::LogCapture log;
    EXPECT_FALSE(w.engine.LoadSceneNow("Broken"));
    const std::string path = (w.content.path() / "scenes" / "Broken.json").string();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene data " + path + ": " + c.logLine))
        << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_NE(w.engine.Find("Stays"), nullptr);
    EXPECT_EQ(w.engine.scenes().activeSceneName(), "Good");
}

// Each text is meant to break one rule, so that the expected reason is the first one met. In
// ParentCycle both parents exist (1 under 2, 2 under 1), so the fault is the loop and not a
// missing parent. The lambda turns the case name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenScene,
    testing::Values(
        BrokenCase{"Missing", nullptr, "cannot open the file"},
        BrokenCase{"NotJson", R"({"objects": [)", "not valid JSON"},
        BrokenCase{"TopLevelList", R"([])", "the top level must be an object"},
        BrokenCase{"NoObjects", R"({"things": []})", "\"objects\" must be a list"},
        BrokenCase{"ObjectNotRecord", R"({"objects": [3]})", "every entry of \"objects\" must be an object"},
        BrokenCase{"NoId", R"({"objects": [{"name": "A"}]})", "object 'A' has no integer id"},
        BrokenCase{"IdZero", R"({"objects": [{"id": 0}]})", "object 0: id 0 is reserved for 'no parent'"},
        BrokenCase{"DuplicateId", R"({"objects": [{"id": 1}, {"id": 1}]})", "duplicate object id 1"},
        BrokenCase{"MissingParent", R"({"objects": [{"id": 1, "parent": 7}]})",
                   "object 1 names a missing parent 7"},
        BrokenCase{"ParentCycle", R"({"objects": [{"id": 1, "parent": 2}, {"id": 2, "parent": 1}]})",
                   "objects form a parent cycle"},
        BrokenCase{"ParentNotId", R"({"objects": [{"id": 1, "parent": "x"}]})",
                   "object 1: parent must be an id"},
        BrokenCase{"ComponentsNotList", R"({"objects": [{"id": 1, "components": {}}]})",
                   "object 1: \"components\" must be a list"},
        BrokenCase{"ComponentWithoutType", R"({"objects": [{"id": 1, "components": [{"fields": {}}]}]})",
                   "object 1: every component needs a \"type\" name"},
        BrokenCase{"FieldsNotRecord",
                   R"({"objects": [{"id": 1, "components": [{"type": "Tracer", "fields": 3}]}]})",
                   "object 1: \"fields\" of Tracer must be an object"},
        BrokenCase{"TemplateNotPath", R"({"objects": [{"id": 1, "template": 4}]})",
                   "object 1: \"template\" must be a path"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// A flaw that must not stop the load. The objects text is just the list; the test wraps it into a
// whole scene.
struct FlawCase {
    const char* name;
    const char* objects;
    // Of these cases only the unknown field is a warning; the others are logged as errors.
    engine::LogLevel level;
    const char* logLine;
};

class FlawedScene : public testing::TestWithParam<FlawCase> {};

TEST_P(FlawedScene, LoadsWithTheFlawLogged) {
    const FlawCase& c = GetParam();
    SceneWorld w;
    // The std::string is needed because two plain character pointers cannot be joined with +. A
    // list [...] becomes {"objects": [...]}.
    w.WriteScene("Flawed", std::string(R"({"objects": )") + c.objects + "}");
    engine::LogCapture log;
    ASSERT_TRUE(w.engine.LoadSceneNow("Flawed"));
    const std::string path = (w.content.path() / "scenes" / "Flawed.json").string();
    EXPECT_TRUE(log.Contains(c.level, "Scene data " + path + ": " + c.logLine))
        << (log.Lines().empty() ? "" : log.Lines().front().text);
    // Every case therefore needs an object named A that outlives the flaw.
    EXPECT_NE(w.engine.Find("A"), nullptr);
}

// Where the flaw costs an object its name or the object itself, as in BadName and MissingTemplate,
// a second object carries the name A, which also shows that loading goes on past the bad entry.
INSTANTIATE_TEST_SUITE_P(
    Files, FlawedScene,
    testing::Values(
        FlawCase{"UnknownComponent", R"([{"id": 1, "name": "A", "components": [{"type": "Nope"}]}])",
                 engine::LogLevel::Error, "object 1 'A': unknown component type 'Nope'; component skipped"},
        FlawCase{"UnknownField",
                 R"([{"id": 1, "name": "A", "components": [{"type": "Tracer", "fields": {"speed": 1}}]}])",
                 engine::LogLevel::Warning, "object 1 'A': Tracer has no field 'speed'"},
        FlawCase{"FieldOfWrongType",
                 R"([{"id": 1, "name": "A", "components": [{"type": "Tracer", "fields": {"label": 5}}]}])",
                 engine::LogLevel::Error, "object 1 'A': field 'label' of Tracer cannot take 5"},
        FlawCase{"UnknownLayer", R"([{"id": 1, "name": "A", "layer": "Lava"}])", engine::LogLevel::Error,
                 "object 1 'A': unknown layer \"Lava\"; layer 0 used"},
        FlawCase{"BadPosition", R"([{"id": 1, "name": "A", "position": "left"}])", engine::LogLevel::Error,
                 "object 1 'A': bad position"},
        FlawCase{"BadTag", R"([{"id": 1, "name": "A", "tag": 7}])", engine::LogLevel::Error,
                 "object 1 'A': bad tag 7"},
        FlawCase{"BadName", R"([{"id": 1, "name": 7}, {"id": 2, "name": "A"}])", engine::LogLevel::Error,
                 "object 1: bad name 7"},
        FlawCase{"MissingTemplate",
                 R"([{"id": 1, "template": "templates/none.json"}, {"id": 2, "name": "A"}])",
                 engine::LogLevel::Error,
                 "object 1: template 'templates/none.json' could not be loaded; object skipped"}),
    [](const testing::TestParamInfo<FlawCase>& info) { return std::string(info.param.name); });

TEST(Templates, CopiesTakeOverridesAndTheTemplateStaysAsItWas) {
    SceneWorld w;
    // The root carries the tag and the Tracer; Shine hangs one unit above it, so that a copy's
    // children can be checked as well.
    w.content.Write("templates/coin.json", R"({"objects": [
        {"id": 1, "name": "Coin", "tag": "Pickup", "components": [{"type": "Tracer", "fields": {"label": "coin", "traceUpdates": false}}]},
        {"id": 2, "name": "Shine", "parent": 1, "position": [0, 1]}]})");
    // Name and position are given on the scene object itself, while component fields are
    // overridden under the component's type name. The tag is not mentioned and so comes from the
    // template.
    w.WriteScene("Level", R"({"objects": [
        {"id": 1, "name": "Gold", "template": "templates/coin.json", "position": [3, 0],
         "overrides": {"Tracer": {"label": "gold"}}}]})");
    ASSERT_TRUE(w.engine.LoadSceneNow("Level"));
    engine::GameObject* gold = w.engine.Find("Gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->tag(), "Pickup");
    EXPECT_EQ(gold->GetComponent<Tracer>()->label, "gold");
    ASSERT_EQ(gold->transform().childCount(), 1);
    // Shine's local (0, 1) is added to Gold's (3, 0); positions written with two numbers get a z
    // of 0.
    EXPECT_EQ(gold->transform().GetChild(0)->position(), engine::Vector3(3, 1, 0));

    // Loaded after Gold was made with its override. Reading "coin" here, and in the plain copy
    // below, shows that the override changed Gold alone.
    auto tmpl = w.engine.assets().Load<engine::Template>("templates/coin.json");
    ASSERT_TRUE(tmpl);
    EXPECT_TRUE(tmpl->RootHas(w.engine, "Tracer"));
    // Reads the values of the root's Tracer from the template without placing a copy in the scene.
    auto peeked = tmpl->Peek<Tracer>(w.engine);
    ASSERT_TRUE(peeked);
    EXPECT_EQ(peeked->label, "coin");
    engine::GameObject* plain = w.engine.Instantiate(*tmpl, {5, 5, 0});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetComponent<Tracer>()->label, "coin");
}

TEST(Templates, CopyUnderAParentIsPlacedInTheWorld) {
    SceneWorld w;
    w.content.Write("templates/item.json", R"({"objects": [{"id": 1, "name": "Item"}]})");
    engine::GameObject& block = w.engine.CreateGameObject("Block");
    // The parent is both moved and scaled, so that world and local positions cannot be mistaken
    // for each other.
    block.transform().SetPosition({10, 0, 0});
    block.transform().SetLocalScale({2, 2, 1});
    engine::GameObject* item =
        w.engine.Instantiate("templates/item.json", {11, 1, 0}, {}, &block.transform());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform().parent(), &block.transform());
    EXPECT_EQ(item->transform().position(), engine::Vector3(11, 1, 0));
    // The position passed in is a world one: (11, 1, 0) less the block's (10, 0, 0) is (1, 1, 0),
    // and dividing by the scale of 2 leaves 0.5 in x and y.
    EXPECT_EQ(item->transform().localPosition(), engine::Vector3(0.5f, 0.5f, 0));
}

}  // namespace
