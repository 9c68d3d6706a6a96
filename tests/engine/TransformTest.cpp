/*
 * Moves, scales, turns and reparents objects and compares their local and world poses with numbers
 * worked out by hand. No frame is run here: the results must be right as soon as the transform
 * calls return. Hierarchy tests also cover what happens at the edges, such as a flattened parent,
 * a child index out of range and a parent loop.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Compares each axis with a small tolerance, as turning and scaling leave rounding errors. A
// failure is reported at the line in here, not at the caller's.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, ReparentingKeepsTheWorldPoseScaleIncluded) {
    enginetest::TestWorld w;
    engine::GameObject& platform = w.engine.CreateGameObject("Platform");
    platform.transform().SetPosition({4, 1, 0});
    platform.transform().SetLocalScale({2, 0.5f, 1});
    engine::GameObject& player = w.engine.CreateGameObject("Player");
    player.transform().SetPosition({5, 2, -1});
    player.transform().SetLocalScale({-1, 1, 1});
    player.transform().SetParent(&platform.transform());
    ExpectNear(player.transform().position(), {5, 2, -1});
    ExpectNear(player.transform().lossyScale(), {-1, 1, 1});
    // The parent's offset and scale are taken out: (5 - 4) / 2 = 0.5 and (2 - 1) / 0.5 = 2.
    ExpectNear(player.transform().localPosition(), {0.5f, 2, -1});
    platform.transform().SetPosition({6, 1, 0});  // children follow their parent
    // The local x of 0.5 is doubled by the parent's scale and added to its new position: 6 + 1 =
    // 7.
    ExpectNear(player.transform().position(), {7, 2, -1});
    player.transform().SetParent(nullptr);
    ExpectNear(player.transform().position(), {7, 2, -1});
    // Leaving the parent folds its scale back in, so the mirrored x of -1 survives the round trip.
    ExpectNear(player.transform().localScale(), {-1, 1, 1});
}

TEST(Transform, ZeroScaleDoesNotBreakTheHierarchy) {
    enginetest::TestWorld w;
    engine::GameObject& parent = w.engine.CreateGameObject("Flat");
    // Turning a world position into a local one divides by the parent's scale, which is zero in y
    // and z here. Infinity or NaN would spread to the whole subtree.
    parent.transform().SetLocalScale({1, 0, 0});
    engine::GameObject& child = w.engine.CreateGameObject("Child");
    child.transform().SetPosition({1, 1, 0});
    child.transform().SetParent(&parent.transform());
    const Vector3 p = child.transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    Quaternion q = Quaternion::Euler(0, 0, -40);
    EXPECT_NEAR(q.eulerAngles().z, 320.0f, 1e-3f);
    q = Quaternion::Euler(0, 0, 400);
    EXPECT_NEAR(q.eulerAngles().z, 40.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 50)), 40.0f, 1e-3f);
    // From 350 to 20 is 30 degrees forwards through 0, so a step of 10 ends at 360, read as 0. The
    // long way round would give 340.
    const Quaternion toward =
        Quaternion::RotateTowards(Quaternion::Euler(0, 0, 350), Quaternion::Euler(0, 0, 20), 10);
    EXPECT_NEAR(toward.eulerAngles().z, 0.0f, 1e-2f);  // the short way round
}

TEST(Transform, RotateAroundAWorldPointAndLocalAxes) {
    enginetest::TestWorld w;
    engine::Transform& t = w.engine.CreateGameObject("Wheel").transform();
    t.SetPosition({2, 0, 5});
    // The offset from the pivot point, (2, 0, 0), turns into (0, 2, 0). The object itself turns as
    // well, so its right axis now points up.
    t.RotateAround({0, 0, 5}, {0, 0, 1}, 90);
    ExpectNear(t.position(), {0, 2, 5});
    ExpectNear(t.right(), {0, 1, 0});
    ExpectNear(t.up(), {-1, 0, 0});
    t.Translate({1, 0, 0});  // along its own right axis
    ExpectNear(t.position(), {0, 3, 5});
}

TEST(Transform, ChildrenInOrderIncludingInactiveOnes) {
    enginetest::TestWorld w;
    engine::GameObject& root = w.engine.CreateGameObject("Root");
    engine::GameObject& a = w.engine.CreateGameObject("A", &root.transform());
    engine::GameObject& b = w.engine.CreateGameObject("B", &root.transform());
    b.SetActive(false);
    EXPECT_EQ(root.transform().childCount(), 2);
    EXPECT_EQ(root.transform().GetChild(0), &a.transform());
    EXPECT_EQ(root.transform().Find("B"), &b.transform());
    // An index past the end gives null, so callers can probe without checking the count first.
    EXPECT_EQ(root.transform().GetChild(2), nullptr);
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    // A transform never goes under its own descendant.
    root.transform().SetParent(&a.transform());
    // The request is refused and the root keeps no parent. Accepting it would close a loop, and a
    // walk up the parents would never end.
    EXPECT_EQ(root.transform().parent(), nullptr);
}

}  // namespace
