/*
 * Tests how the engine removes objects and components, and how it finds them by tag, by type and
 * along the parent tree. Destroy is a request that is carried out at the end of a frame, so the
 * removal tests ask for it, check what still answers, run a frame and check again. References and
 * raw pointers to a removed object dangle after that frame, so handles are taken beforehand and
 * asked instead. The lookup tests run no frame, because their searches must reflect changes at
 * once.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "engine/core/Log.hpp"

using enginetest::TestWorld;
using enginetest::Tracer;
using Trace = std::vector<std::string>;

namespace {

// Holds no data, so the lookup tests tell instances apart by address alone.
struct Tagged : engine::Component {};

TEST(Removal, HandlesReadAsMissingFromTheEndOfTheFrame) {
    TestWorld w;
    engine::GameObject& go = w.engine.CreateGameObject("Doomed");
    auto* t = go.AddComponent<Tracer>("d");
    const engine::Handle<engine::GameObject> object = go.handle();
    const engine::Handle<Tracer> component = engine::HandleOf(t);
    const engine::Handle<engine::Transform> transform = engine::HandleOf(&go.transform());
    w.engine.Destroy(go);
    // Until the end of the frame it still answers.
    EXPECT_TRUE(object && component && transform);
    // Destroy has only marked the object: its component is still attached and found, and
    // destroyRequested is the visible sign of the mark.
    EXPECT_EQ(go.GetComponent<Tracer>(), t);
    EXPECT_TRUE(go.destroyRequested());
    w.engine.Frame(0.02f);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(transform);
    // From here go and t dangle. The handles are still usable because they answer null for
    // something that is gone.
    EXPECT_EQ(object.get(), nullptr);
}

TEST(Removal, HandlesCompareByIdentity) {
    TestWorld w;
    engine::GameObject& a = w.engine.CreateGameObject("A");
    engine::GameObject& b = w.engine.CreateGameObject("B");
    EXPECT_TRUE(a.handle() == engine::HandleOf(&a));
    EXPECT_FALSE(a.handle() == b.handle());
    EXPECT_TRUE(a.handle() == &a);
}

TEST(Removal, WhateverHangsUnderTheObjectAtTheEndOfTheFrameGoesWithIt) {
    TestWorld w;
    engine::GameObject& parent = w.engine.CreateGameObject("Parent");
    engine::GameObject& old = w.engine.CreateGameObject("Old", &parent.transform());
    engine::GameObject& movedAway = w.engine.CreateGameObject("MovedAway", &parent.transform());
    w.engine.Destroy(parent);
    // Created after the request but under a marked parent, so it counts as marked at once, as the
    // next check shows.
    engine::GameObject& late = w.engine.CreateGameObject("Late", &parent.transform());
    EXPECT_TRUE(late.destroyRequested());
    // Leaving the parent before the end of the frame saves this object: the subtree that goes is
    // the one found then, not the one present when Destroy was called.
    movedAway.transform().SetParent(nullptr);
    const auto oldHandle = old.handle();
    const auto lateHandle = late.handle();
    const auto movedHandle = movedAway.handle();
    w.engine.Frame(0.02f);
    EXPECT_FALSE(oldHandle);
    EXPECT_FALSE(lateHandle);
    EXPECT_TRUE(movedHandle);
}

TEST(Removal, ClearingChildrenSparesCopiesMadeLaterInTheFrame) {
    TestWorld w;
    engine::GameObject& parent = w.engine.CreateGameObject("List");
    engine::GameObject& old = w.engine.CreateGameObject("Old", &parent.transform());
    // Walking the child list while destroying is sound only because Destroy leaves the list alone
    // until the end of the frame. The parent itself is not marked, so a child added later is
    // spared, unlike in the test above.
    for (engine::Transform* child : parent.transform().children()) w.engine.Destroy(child->gameObject());
    engine::GameObject& fresh = w.engine.CreateGameObject("Fresh", &parent.transform());
    const auto oldHandle = old.handle();
    const auto freshHandle = fresh.handle();
    w.engine.Frame(0.02f);
    EXPECT_FALSE(oldHandle);
    ASSERT_TRUE(freshHandle);
    EXPECT_EQ(parent.transform().childCount(), 1);
}

TEST(Removal, DelayedRemovalCountsScaledSeconds) {
    TestWorld w;
    engine::GameObject& go = w.engine.CreateGameObject("Later");
    const auto h = go.handle();
    // The delay runs on scaled time. Ten frames at scale 0 add nothing; at scale 1 two frames give
    // 0.04, still short of 0.05, and the third gives 0.06 and removes the object.
    w.engine.Destroy(go, 0.05f);
    w.engine.time().SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) w.engine.Frame(0.02f);
    EXPECT_TRUE(h);
    w.engine.time().SetTimeScale(1.0f);
    w.engine.Frame(0.02f);
    w.engine.Frame(0.02f);
    EXPECT_TRUE(h);
    w.engine.Frame(0.02f);
    EXPECT_FALSE(h);
}

TEST(Removal, ComponentRemovalRunsDisableAndDestroyAtTheEndOfTheFrame) {
    TestWorld w;
    engine::GameObject& go = w.engine.CreateGameObject("Host");
    auto* t = go.AddComponent<Tracer>("c");
    // Keeps per-frame entries out of the trace, so that the exact comparison at the end lists
    // lifecycle calls only.
    t->traceUpdates = false;
    // Lets Start run before the removal is asked for; the expected trace has c.Start ahead of
    // c.OnDisable.
    w.engine.Frame(0.02f);
    const auto h = engine::HandleOf(t);
    w.engine.Destroy(*t);
    EXPECT_EQ(go.GetComponent<Tracer>(), t);
    w.engine.Frame(0.02f);
    EXPECT_FALSE(h);
    EXPECT_EQ(go.GetComponent<Tracer>(), nullptr);
    EXPECT_TRUE(go.handle());
    EXPECT_EQ(w.trace(), (Trace{"c.Awake", "c.OnEnable", "c.Start", "c.OnDisable", "c.OnDestroy"}));
}

TEST(Removal, SceneIsReportedUnloadedDuringUnloadAndQuitOnly) {
    TestWorld w;
    struct Watcher : engine::Component {
        void OnDestroy() override {
            enginetest::TraceOf(engine()).push_back(gameObject().isSceneLoaded() ? "loaded" : "unloaded");
        }
    };
    // Scene data names components by string, so the type has to be registered before a scene that
    // uses it is loaded.
    w.engine.registry().Register<Watcher>("Watcher");
    w.WriteScene("A", R"({"objects": [{"id": 1, "name": "W", "components": [{"type": "Watcher"}]}]})");
    w.WriteScene("B", R"({"objects": [{"id": 1, "name": "W", "components": [{"type": "Watcher"}]},
                                      {"id": 2, "name": "X", "components": [{"type": "Watcher"}]}]})");
    ASSERT_TRUE(w.engine.LoadSceneNow("A"));
    ASSERT_TRUE(w.engine.LoadSceneNow("B"));
    w.engine.Destroy(*w.engine.Find("X"));
    w.engine.Frame(0.02f);
    w.engine.Shutdown();
    // The first entry is A's watcher going as B replaces A. The second is X, removed singly while
    // B stays loaded. The third is B's remaining watcher going at Shutdown.
    EXPECT_EQ(w.trace(), (Trace{"unloaded", "loaded", "unloaded"}));
}

TEST(Lookup, FindByTagGivesActiveObjectsOldestFirst) {
    TestWorld w;
    engine::GameObject& a = w.engine.CreateGameObject("A");
    engine::GameObject& b = w.engine.CreateGameObject("B");
    engine::GameObject& c = w.engine.CreateGameObject("C");
    engine::GameObject& d = w.engine.CreateGameObject("D");
    for (engine::GameObject* go : {&a, &b, &c, &d}) go->SetTag("Music");
    b.SetActive(false);
    EXPECT_EQ(w.engine.FindWithTag("Music"), &a);
    // The order is that of creation, and b is left out because it is inactive.
    EXPECT_EQ(w.engine.FindGameObjectsWithTag("Music"), (std::vector<engine::GameObject*>{&a, &c, &d}));
    // A tag written at run time is seen at once.
    a.SetTag("Other");
    // With a retagged and b inactive, c is now the oldest match.
    EXPECT_EQ(w.engine.FindWithTag("Music"), &c);
    EXPECT_EQ(w.engine.FindWithTag("Nothing"), nullptr);
}

TEST(Lookup, FindByTypeIncludesSwitchedOffComponentsOnActiveObjects) {
    TestWorld w;
    engine::GameObject& a = w.engine.CreateGameObject("A");
    engine::GameObject& b = w.engine.CreateGameObject("B");
    engine::GameObject& c = w.engine.CreateGameObject("C");
    auto* ta = a.AddComponent<Tagged>();
    auto* tb = b.AddComponent<Tagged>();
    auto* tc = c.AddComponent<Tagged>();
    tb->SetEnabled(false);
    c.SetActive(false);
    EXPECT_EQ(w.engine.FindObjectsOfType<Tagged>(), (std::vector<Tagged*>{ta, tb}));
    EXPECT_EQ(w.engine.FindObjectOfType<Tagged>(), ta);
    // Deactivating the object hides ta, while tb is still found although the component itself is
    // disabled: the search looks at the object's state, not the component's.
    a.SetActive(false);
    EXPECT_EQ(w.engine.FindObjectOfType<Tagged>(), tb);
    (void)tc;
}

TEST(Lookup, ComponentsOnTheObjectItsAncestorsAndDescendants) {
    TestWorld w;
    engine::GameObject& root = w.engine.CreateGameObject("Root");
    engine::GameObject& mid = w.engine.CreateGameObject("Mid", &root.transform());
    engine::GameObject& leafA = w.engine.CreateGameObject("LeafA", &mid.transform());
    engine::GameObject& leafB = w.engine.CreateGameObject("LeafB", &root.transform());
    auto* onRoot = root.AddComponent<Tagged>();
    auto* onLeafA = leafA.AddComponent<Tagged>();
    auto* onLeafB = leafB.AddComponent<Tagged>();
    EXPECT_EQ(leafA.GetComponentInParent<Tagged>(), onLeafA);
    // Mid has no Tagged of its own, so the upward search goes on to Root and the downward one to
    // LeafA. The check before this shows that the object itself is tried first.
    EXPECT_EQ(mid.GetComponentInParent<Tagged>(), onRoot);
    EXPECT_EQ(mid.GetComponentInChildren<Tagged>(), onLeafA);
    // Depth first: LeafA, below Mid, comes before LeafB, a direct child of Root. Going level by
    // level would swap them.
    EXPECT_EQ(root.GetComponentsInChildren<Tagged>(), (std::vector<Tagged*>{onRoot, onLeafA, onLeafB}));
    mid.SetActive(false);
    // LeafA was not switched off itself, but its inactive parent hides it. Passing true brings it
    // back in its usual place.
    EXPECT_EQ(root.GetComponentsInChildren<Tagged>(), (std::vector<Tagged*>{onRoot, onLeafB}));
    EXPECT_EQ(root.GetComponentsInChildren<Tagged>(true), (std::vector<Tagged*>{onRoot, onLeafA, onLeafB}));
    // Counts direct children only, inactive Mid included; LeafA is a grandchild and is not
    // counted.
    EXPECT_EQ(root.transform().childCount(), 2);
}

}  // namespace
