/*
 * Pins down what the physics world's spatial queries return: rays, box casts, overlap shapes and
 * tests on a single collider. A fixture supplies a fresh engine and places boxes without a rigid
 * body, so a test builds its scene, asks straight away and compares collider addresses, distances
 * and order. New colliders are found without running a frame, but a moved transform is seen only
 * after one. The last test lets ray results steer two kinematic bodies over many frames.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.hpp"

using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

struct QueryScene : ::testing::Test {
    Engine e;
    // Must stay below e, since members are initialised in declaration order and this one asks e
    // for the module.
    PhysicsWorld& world = e.Module<PhysicsWorld>();
    // Passes no body type, so the box is a bodyless collider. Tests keep the reference because
    // queries return collider pointers, and comparing addresses tells two boxes in the same place
    // apart.
    Collider2D& Box(const std::string& name, Vector2 at, Vector2 size = {1.0f, 1.0f}, bool trigger = false) {
        return *MakeBox(e, name, at, size, std::nullopt, trigger).GetComponent<BoxCollider2D>();
    }
};

}  // namespace

// A start inside the box or on its boundary is a hit at distance 0, even when the ray points away.
// No face was crossed, so the normal is the reversed unit direction: from the corner along (1, 1)
// it is about (-0.707, -0.707).
TEST_F(QueryScene, RayStartingInsideOrOnAColliderHitsItAtDistanceZero) {
    Collider2D& box = Box("Box", {0.0f, 0.0f}, {2.0f, 2.0f});
    struct Case {
        Vector2 origin;
        Vector2 direction;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {1.0f, 0.0f}},   // inside
        {{0.3f, 1.0f}, {0.0f, -1.0f}},  // on the top face, pointing in
        {{0.3f, 1.0f}, {0.0f, 1.0f}},   // on the top face, pointing away
        {{1.0f, -1.0f}, {1.0f, 1.0f}},  // on a corner
    };
    for (const Case& c : cases) {
        const RaycastHit2D hit = world.Raycast(c.origin, c.direction, 5.0f);
        ASSERT_TRUE(hit) << c.origin.x << "," << c.origin.y;
        EXPECT_EQ(hit.collider, &box);
        EXPECT_EQ(hit.distance, 0.0f);
        EXPECT_EQ(hit.fraction, 0.0f);
        EXPECT_EQ(hit.point, c.origin);
        EXPECT_EQ(hit.normal, -c.direction.normalized());
        // Leaving through the far side must not add a second hit for the same collider.
        EXPECT_EQ(world.RaycastAll(c.origin, c.direction, 5.0f).size(), 1u);
    }
    // From outside: the face, at its distance.
    const RaycastHit2D outside = world.Raycast({-3.0f, 0.5f}, {1.0f, 0.0f}, 5.0f);
    // The ray starts at x = -3 and the near face is at x = -1, so the distance is 2 and the normal
    // points back at the origin.
    ASSERT_TRUE(outside);
    EXPECT_NEAR(outside.distance, 2.0f, 1e-4f);
    EXPECT_NEAR(outside.normal.x, -1.0f, 1e-5f);
}

TEST_F(QueryScene, RaysWithoutLengthHitNothing) {
    Box("Box", {0.0f, 0.0f}, {2.0f, 2.0f});
    // Zero, negative, tiny and NaN lengths all count as no ray. The origin inside the box matters
    // in the first check: a valid ray from there would hit at distance 0.
    const float lengths[] = {0.0f, -1.0f, 1e-7f, std::nanf("")};
    for (float length : lengths) {
        EXPECT_FALSE(world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, length));
        EXPECT_TRUE(world.RaycastAll({-3.0f, 0.0f}, {1.0f, 0.0f}, length).empty());
    }
    // A direction of zero, or one only 1e-8 long, gives no usable heading, so a good length does
    // not rescue it.
    EXPECT_FALSE(world.Raycast({-3.0f, 0.0f}, {0.0f, 0.0f}, 5.0f));
    EXPECT_TRUE(world.RaycastAll({-3.0f, 0.0f}, {1e-8f, 0.0f}, 5.0f).empty());
    // A long ray still works.
    EXPECT_TRUE(world.Raycast({-3.0f, 0.0f}, {1.0f, 0.0f}));
}

TEST_F(QueryScene, AllHitsComeNearestFirstWithTiesToTheOlderCollider) {
    // Created far to near, so Box2D's own order is no help.
    for (int i = 5; i >= 0; --i)
        Box(std::string("B") + std::to_string(i), {1.0f + 2.0f * static_cast<float>(i), 0.0f});
    // Both twins have their near face at x = 19.5, so distance cannot order them and creation
    // order decides. The older one is the trigger, which shows that being solid earns no priority.
    Collider2D& twinOld = Box("TwinOld", {20.0f, 0.0f}, {1.0f, 1.0f}, true);
    Collider2D& twinNew = Box("TwinNew", {20.0f, 0.0f});
    const auto hits = world.RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 30.0f);
    ASSERT_EQ(hits.size(), 8u);
    // B0 to B5 have centres at 1 + 2i and half a unit of width in front, so B3 at x = 7 is hit at
    // 6.5.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(hits[i].gameObject->name(), std::string("B") + std::to_string(i));
        EXPECT_NEAR(hits[i].distance, 0.5f + 2.0f * static_cast<float>(i), 1e-4f);
    }
    EXPECT_EQ(hits[6].collider, &twinOld);  // triggers are hit too
    EXPECT_EQ(hits[7].collider, &twinNew);
    EXPECT_EQ(world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 30.0f).gameObject->name(), "B0");
    // The same on short rays.
    const auto near = world.RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 3.0f);
    // Length 3 reaches the faces at 0.5 and 2.5 but not B2's at 4.5.
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0].gameObject->name(), "B0");
    EXPECT_EQ(near[1].gameObject->name(), "B1");
    const auto twins = world.RaycastAll({18.0f, 0.0f}, {1.0f, 0.0f}, 3.0f);
    // From x = 18 the shared face at 19.5 is 1.5 away. The tie must fall the same way here as on
    // the long ray, and the single-hit query must agree with the first entry of the list.
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_EQ(twins[0].collider, &twinOld);
    EXPECT_EQ(world.Raycast({18.0f, 0.0f}, {1.0f, 0.0f}, 3.0f).collider, &twinOld);
}

TEST_F(QueryScene, LayerMasksTestTheCollidersObjectLayer) {
    e.layers().SetName(8, "Enemy");
    Collider2D& near = Box("Near", {2.0f, 0.0f}, {1.0f, 1.0f}, true);
    Collider2D& enemy = Box("Enemy", {4.0f, 0.0f});
    // The layer is set after the collider exists, and the queries below must already use it with
    // no frame in between.
    enemy.gameObject().SetLayer(8);
    const LayerMask enemies = e.layers().GetMask({"Enemy"});
    EXPECT_EQ(world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f).collider, &near);
    // The mask drops the nearer box before the nearest hit is chosen, so the ray passes through it
    // to the enemy.
    EXPECT_EQ(world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, enemies).collider, &enemy);
    // The circle covers x = 1 to 5 and so touches both boxes; only the mask keeps Near out.
    EXPECT_EQ(world.OverlapCircleAll({3.0f, 0.0f}, 2.0f, enemies), std::vector<Collider2D*>{&enemy});
    EXPECT_TRUE(world.OverlapBoxAll({3.0f, 0.0f}, {10.0f, 10.0f}, 0.0f, LayerMask(0)).empty());
}

// The gap of 0.015 is where Box2D leaves two resting boxes, so bodies that merely rest side by
// side must not count as overlapping. Exact touching still does, and 0.00005 is close enough to
// count as touching.
TEST_F(QueryScene, OverlapsAreExactAtAFifteenThousandthGap) {
    Collider2D& box = Box("Box", {0.0f, 0.0f});
    struct Case {
        float gap;
        bool hit;
    };
    for (const Case c : {Case{0.015f, false}, Case{0.0f, true}, Case{-0.01f, true}, Case{0.00005f, true}}) {
        SCOPED_TRACE(c.gap);
        // The query box's left edge lies at 0.5 + gap against the box's right edge at 0.5. The
        // area and the circle of radius 0.5 are placed to leave the same gap.
        const float x = 1.0f + c.gap;  // a 1x1 query box beside the 1x1 box
        EXPECT_EQ(world.OverlapBox({x, 0.0f}, {1.0f, 1.0f}, 0.0f) == &box, c.hit);
        EXPECT_EQ(world.OverlapArea({0.5f + c.gap, -0.5f}, {1.5f + c.gap, 0.5f}) == &box, c.hit);
        EXPECT_EQ(world.OverlapCircle({x, 0.0f}, 0.5f) == &box, c.hit);
    }
    EXPECT_EQ(world.OverlapPoint({0.5f, 0.5f}), &box);  // boundary counts
    EXPECT_EQ(world.OverlapPoint({0.51f, 0.5f}), nullptr);
}

// The boxes are created right, left, middle, so neither a sort by position nor one by distance
// from the query's centre would give the expected list.
TEST_F(QueryScene, OverlapResultsComeInCreationOrder) {
    Collider2D& a = Box("A", {1.0f, 0.0f});
    Collider2D& b = Box("B", {-1.0f, 0.0f});
    Collider2D& c = Box("C", {0.0f, 0.0f}, {1.0f, 1.0f}, true);
    EXPECT_EQ(world.OverlapBoxAll({0.0f, 0.0f}, {3.0f, 1.0f}, 0.0f), (std::vector<Collider2D*>{&a, &b, &c}));
}

// The cast box already overlaps Start, which is therefore reported at distance 0 before the wall.
// The distance is how far the cast centre travels: the wall's face is at 2.5 and the cast box
// reaches 0.5 ahead, so 2.0.
TEST_F(QueryScene, BoxCastHitsAtTheFaceAndOverlapsAtZero) {
    Collider2D& wall = Box("Wall", {3.0f, 0.0f}, {1.0f, 4.0f});
    Collider2D& start = Box("Start", {0.0f, 0.0f}, {0.5f, 0.5f}, true);
    const auto hits = world.BoxCastAll({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, {1.0f, 0.0f}, 5.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, &start);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider, &wall);
    EXPECT_NEAR(hits[1].distance, 2.0f, 1e-3f);  // centre 0 to 2: the faces meet
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-4f);
    // No direction and no distance: an overlap test.
    EXPECT_EQ(world.BoxCast({0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, {0.0f, 0.0f}, 0.0f).collider, &start);
    // At y = 3 the cast box spans 2.5 to 3.5 and passes above the wall, whose top is at 2; it also
    // stops short of it in x.
    EXPECT_FALSE(world.BoxCast({0.0f, 3.0f}, {1.0f, 1.0f}, 0.0f, {1.0f, 0.0f}, 1.0f));
}

TEST_F(QueryScene, ClosestPointAndPointTest) {
    Collider2D& box = Box("Box", {0.0f, 0.0f}, {2.0f, 2.0f});
    // A point outside is clamped to the nearest face, while one inside comes back unchanged.
    EXPECT_EQ(box.ClosestPoint({3.0f, 0.5f}), Vector2(1.0f, 0.5f));
    EXPECT_EQ(box.ClosestPoint({0.3f, 0.2f}), Vector2(0.3f, 0.2f));
    EXPECT_TRUE(box.OverlapPoint({1.0f, 1.0f}));
    EXPECT_FALSE(box.OverlapPoint({1.0f, 1.01f}));
    Collider2D& other = Box("Other", {4.0f, 0.0f}, {2.0f, 2.0f});
    // Measured between surfaces, not centres: from x = 1 to x = 3.
    EXPECT_NEAR(box.Distance(other).distance, 2.0f, 1e-4f);
    // Disabling takes effect at once, without a frame.
    box.SetEnabled(false);
    EXPECT_FALSE(box.OverlapPoint({0.0f, 0.0f}));
}

TEST_F(QueryScene, QueriesSeeTheLastPushedPose) {
    Collider2D& box = Box("Box", {0.0f, 0.0f});
    box.transform().SetPosition({5.0f, 0.0f});
    // Setting the transform does not move the shape that queries test; that waits for the frame
    // below. Code that moves an object and queries in the same step still finds it at the old
    // place.
    EXPECT_EQ(world.OverlapPoint({0.0f, 0.0f}), &box);
    EXPECT_EQ(world.OverlapPoint({5.0f, 0.0f}), nullptr);
    // Bounds read our own data from the transform, with no skin.
    EXPECT_NEAR(box.bounds().x, 4.5f, 1e-6f);
    EXPECT_NEAR(box.bounds().width, 1.0f, 1e-6f);
    e.Frame(kStep);
    EXPECT_EQ(world.OverlapPoint({5.0f, 0.0f}), &box);
    EXPECT_EQ(world.OverlapPoint({0.0f, 0.0f}), nullptr);
}

// Two walkers on one layer cast a ray ahead from their front edge each step, turn when it finds the other,
// and move. Both read the poses pushed before the step, so they always see each other, whatever the gap and
// whichever is stepped first.
TEST(PhysicsWalkers, TwoKinematicWalkersMeetingHeadOnBothTurn) {
    class Walker : public Component {
      public:
        float dir = 1.0f;
        bool turned = false;
        void FixedUpdate() override {
            auto& world = engine().Module<PhysicsWorld>();
            const float step = 2.0f * engine().time().fixedDeltaTime();
            // The ray starts on the walker's own front face, half a unit from its centre.
            const Vector2 front = Vector2(transform().position()) + Vector2(0.5f * dir, 0.0f);
            for (const RaycastHit2D& hit : world.RaycastAll(front, {dir, 0.0f}, step)) {
                // The start touches the walker's own collider, which comes back at distance 0 and
                // would hide the other walker if it were not skipped.
                if (hit.collider == GetComponent<Collider2D>()) continue;
                // The flag limits a walker to one turn, so a later hit cannot send it back towards
                // the other.
                if (!turned && hit.gameObject->GetComponent<Walker>()) {
                    dir = -dir;
                    turned = true;
                }
                break;
            }
            // Moves after the check, so a walker that has just turned already steps away in this
            // step.
            transform().Translate(Vector3(dir * step, 0.0f, 0.0f));
        }
    };
    for (int order = 0; order < 2; ++order) {
        for (int g = 0; g < 16; ++g) {
            SCOPED_TRACE(std::string("gap ") + std::to_string(g) + std::string(" order ") +
                         std::to_string(order));
            Engine e;
            // Gaps run from 0.3 to 0.3 + 15 * 0.0137 = 0.5055, so the distance left at the meeting
            // varies between runs.
            const float gap = 0.3f + 0.0137f * static_cast<float>(g);
            auto make = [&](const char* name, float x, float dir) {
                GameObject& go = MakeBox(e, name, {x, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Kinematic);
                go.AddComponent<Walker>()->dir = dir;
                return &go;
            };
            // Creation order is update order.
            GameObject* left = order == 0 ? make("Left", -0.5f - gap * 0.5f, 1.0f) : nullptr;
            GameObject* right = make("Right", 0.5f + gap * 0.5f, -1.0f);
            // In the second order the right walker is created, and so updated, first.
            if (!left) left = make("Left", -0.5f - gap * 0.5f, 1.0f);
            e.RunFrames(40, kStep);
            EXPECT_TRUE(left->GetComponent<Walker>()->turned);
            EXPECT_TRUE(right->GetComponent<Walker>()->turned);
            // Had they walked through each other, their x order would be swapped.
            EXPECT_LT(left->transform().position().x, right->transform().position().x);
        }
    }
}
