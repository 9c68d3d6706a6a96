/*
 * Checks that Instantiate makes a full, independent copy of a live object, with its tag, active
 * state, children and component values. CopyScene builds a holder with one child, plus a Rig whose
 * handles point both into that tree and out of it. In the copy, handles to something inside the
 * tree must lead to the matching new object, while handles to anything else keep their target.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

// Points at a part of its own object and at something outside it.
class Rig : public engine::Component {
  public:
    engine::Handle<engine::Image> part;
    engine::Handle<engine::GameObject> elsewhere;
    std::vector<engine::Handle<engine::GameObject>> all;
    float speed = 0.0f;
    // All four fields are listed here, and the tests expect each of them in the copy.
    static void Reflect(engine::TypeBuilder<Rig>& t) {
        t.Field("part", &Rig::part).Field("elsewhere", &Rig::elsewhere).Field("all", &Rig::all);
        t.Field("speed", &Rig::speed);
    }
};

struct CopyScene {
    // The engine owns the objects behind the raw pointers below, so those are valid only while the
    // scene lives and the object has not been destroyed.
    engine::Engine engine;
    engine::GameObject* root = nullptr;
    engine::GameObject* child = nullptr;
    engine::GameObject* outside = nullptr;
    Rig* rig = nullptr;

    CopyScene() {
        engine.registry().Register<Rig>("Rig");
        outside = &engine.CreateGameObject("Outside");
        root = &engine.CreateGameObject("Holder");
        root->SetTag("Player");
        engine::RectTransform::Ensure(*root);
        child = &engine.CreateGameObject("Part", &root->transform());
        auto& rt = engine::RectTransform::Ensure(*child);
        // The values are set on the live child after its creation, and each pair differs, so a
        // copy that fell back to defaults or swapped x and y would fail the comparisons.
        rt.SetAnchors({0.0f, 0.0f});
        rt.SetPivot({1.0f, 0.0f});
        rt.SetSizeDelta({30.0f, 40.0f});
        child->transform().SetLocalPosition({5.0f, 6.0f, 0.0f});
        child->AddComponent<engine::Image>()->color = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        rig = root->AddComponent<Rig>();
        rig->part = engine::HandleOf(child->GetComponent<engine::Image>());
        rig->elsewhere = engine::HandleOf(outside);
        // One list holds both kinds of target, so each element has to be decided on its own and
        // the order kept.
        rig->all = {engine::HandleOf(child), engine::HandleOf(outside)};
        rig->speed = 3.5f;
    }
};

TEST(ObjectCopy, CopiesTheLiveStateWithItsChildren) {
    CopyScene s;
    s.root->SetActive(false);  // an inactive original gives an inactive copy
    engine::GameObject* copy = s.engine.Instantiate(*s.root, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, s.root);
    EXPECT_EQ(copy->name(), "Holder");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_FALSE(copy->activeSelf());
    ASSERT_EQ(copy->transform().childCount(), 1);
    engine::GameObject& part = copy->transform().GetChild(0)->gameObject();
    // The copy must have a child of its own; sharing the original's child would tie the two
    // objects together.
    EXPECT_NE(&part, s.child);
    const auto* rt = part.GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->pivot(), (engine::Vector2{1.0f, 0.0f}));
    EXPECT_EQ(rt->sizeDelta(), (engine::Vector2{30.0f, 40.0f}));
    EXPECT_EQ(part.transform().localPosition(), (engine::Vector3{5.0f, 6.0f, 0.0f}));
    ASSERT_NE(part.GetComponent<engine::Image>(), nullptr);
    EXPECT_FLOAT_EQ(part.GetComponent<engine::Image>()->color.g, 0.0f);
}

TEST(ObjectCopy, ReferencesIntoTheCopyFollowItAndOthersStay) {
    CopyScene s;
    // Outside becomes the parent of the copy here, but it is still not part of the copied tree, so
    // handles to it must stay as they are.
    engine::GameObject* copy = s.engine.Instantiate(*s.root, &s.outside->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &s.outside->transform());
    const Rig* rig = copy->GetComponent<Rig>();
    ASSERT_NE(rig, nullptr);
    engine::GameObject& part = copy->transform().GetChild(0)->gameObject();
    // The handle must lead to the Image on the copy's own child, not to the one on the original's
    // child.
    EXPECT_EQ(rig->part.get(), part.GetComponent<engine::Image>());
    EXPECT_EQ(rig->elsewhere.get(), s.outside);
    ASSERT_EQ(rig->all.size(), 2u);
    EXPECT_EQ(rig->all[0].get(), &part);
    EXPECT_EQ(rig->all[1].get(), s.outside);
    EXPECT_FLOAT_EQ(rig->speed, 3.5f);
    // The original is untouched.
    EXPECT_EQ(s.rig->part.get(), s.child->GetComponent<engine::Image>());
    // The copy lives on its own: removing the original leaves it whole.
    s.engine.Destroy(*s.root);
    // A frame has to run so that the removal is carried out before the handle is checked again.
    s.engine.RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(rig->part.get(), part.GetComponent<engine::Image>());
}

}  // namespace
