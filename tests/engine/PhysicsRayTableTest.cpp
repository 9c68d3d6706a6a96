#include <gtest/gtest.h>

#include "PhysicsTestSupport.hpp"

using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;
constexpr int kGround = 8;
constexpr int kEnemy = 9;
constexpr int kSensors = 10;

// Static ground and a wall, a kinematic trigger, a dynamic crate, a static trigger and a body that is not
// simulated, on four layers.
struct MixedScene : ::testing::Test {
    Engine e;
    PhysicsWorld& world = e.Module<PhysicsWorld>();
    GameObject& ground =
        Put(MakeBox(e, "Ground", {0.0f, 0.0f}, {20.0f, 1.0f}, RigidbodyType2D::Static), kGround);
    GameObject& wall = Put(MakeBox(e, "Wall", {5.0f, 2.0f}, {1.0f, 3.0f}, std::nullopt), kGround);
    GameObject& walker =
        Put(MakeBox(e, "Walker", {2.0f, 1.0f}, {0.8f, 1.0f}, RigidbodyType2D::Kinematic, true), kEnemy);
    GameObject& crate = Put(MakeBox(e, "Crate", {-3.0f, 1.2f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic), 0);
    GameObject& sensor = Put(MakeBox(e, "Sensor", {-6.0f, 2.0f}, {2.0f, 2.0f}, std::nullopt, true), kSensors);
    GameObject& off = Put(MakeBox(e, "Off", {0.0f, 3.0f}, {1.0f, 1.0f}, RigidbodyType2D::Kinematic), kEnemy);

    void SetUp() override {
        off.GetComponent<Rigidbody2D>()->SetSimulated(false);
        e.Frame(kStep);
    }
    static GameObject& Put(GameObject& go, int layer) {
        go.SetLayer(layer);
        return go;
    }
    std::string First(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                      float* at = nullptr) {
        const RaycastHit2D hit = world.Raycast(origin, direction, distance, mask);
        if (at) *at = hit ? hit.distance : -1.0f;
        return hit ? hit.collider->gameObject().name() : "";
    }
    std::string All(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
        std::string names;
        for (const RaycastHit2D& hit : world.RaycastAll(origin, direction, distance, mask))
            names += (names.empty() ? "" : " ") + hit.collider->gameObject().name();
        return names;
    }
};

struct RayCase {
    const char* name;
    Vector2 origin;
    Vector2 direction;
    float distance;
    uint32_t mask;
    const char* first;
    float firstDistance;
    const char* all;
};

constexpr uint32_t kAll = 0xFFFFFFFFu;
constexpr uint32_t kGroundOnly = 1u << kGround;

const RayCase kRays[] = {
    // Down through where the switched-off body stands, onto the ground.
    {"DownPastTheOffBody", {0.0f, 4.0f}, {0.0f, -1.0f}, 5.0f, kAll, "Ground", 3.5f, "Ground"},
    {"OnlyIntoTheOffBody", {0.0f, 4.0f}, {0.0f, -1.0f}, 1.0f, kAll, "", -1.0f, ""},
    // A long ray along the floor: dynamic, kinematic trigger, bodyless wall, nearest first.
    {"AlongTheFloor", {-9.0f, 0.9f}, {1.0f, 0.0f}, 20.0f, kAll, "Crate", 5.5f, "Crate Walker Wall"},
    {"AlongTheFloorGroundOnly", {-9.0f, 0.9f}, {1.0f, 0.0f}, 20.0f, kGroundOnly, "Wall", 13.5f, "Wall"},
    // A short ray meets the trigger and stops short of the wall.
    {"ShortIntoTheTrigger", {1.0f, 1.0f}, {1.0f, 0.0f}, 3.0f, kAll, "Walker", 0.6f, "Walker"},
    {"ShortIntoTheTriggerGroundOnly", {1.0f, 1.0f}, {1.0f, 0.0f}, 3.0f, kGroundOnly, "", -1.0f, ""},
    {"ShortToTheWall", {1.0f, 1.0f}, {1.0f, 0.0f}, 3.6f, kGroundOnly, "Wall", 3.5f, "Wall"},
    // Starting inside a static trigger hits it at 0, on its own layer too, not with another mask.
    {"InsideTheSensor", {-6.0f, 2.0f}, {0.0f, 1.0f}, 2.0f, kAll, "Sensor", 0.0f, "Sensor"},
    {"InsideTheSensorOwnLayer", {-6.0f, 2.0f}, {0.0f, 1.0f}, 2.0f, 1u << kSensors, "Sensor", 0.0f, "Sensor"},
    {"InsideTheSensorGroundOnly", {-6.0f, 2.0f}, {0.0f, 1.0f}, 2.0f, kGroundOnly, "", -1.0f, ""},
    // Short probes: a ledge probe near the ground's end, a ceiling probe into the crate.
    {"LedgeProbe", {9.8f, 0.8f}, {0.0f, -1.0f}, 0.5f, kGroundOnly, "Ground", 0.3f, "Ground"},
    {"PastTheGroundsEnd", {10.2f, 0.8f}, {0.0f, -1.0f}, 0.5f, kGroundOnly, "", -1.0f, ""},
    {"UpIntoTheCrate", {-3.0f, 0.6f}, {0.0f, 1.0f}, 0.3f, kAll, "Crate", 0.1f, "Crate"},
    {"UpIntoTheCrateEnemiesOnly", {-3.0f, 0.6f}, {0.0f, 1.0f}, 0.3f, 1u << kEnemy, "", -1.0f, ""},
    // Diagonal, from inside the ground out through the walker.
    {"DiagonalFromInsideTheGround", {1.0f, 0.0f}, {1.0f, 1.0f}, 3.0f, kAll, "Ground", 0.0f, "Ground Walker"},
};

class RayTable : public MixedScene, public testing::WithParamInterface<RayCase> {};

TEST_P(RayTable, ReportsTheCollidersTheRayMeets) {
    const RayCase& c = GetParam();
    float at = 0.0f;
    EXPECT_EQ(First(c.origin, c.direction, c.distance, c.mask, &at), c.first);
    EXPECT_NEAR(at, c.firstDistance, 1e-4f);
    EXPECT_EQ(All(c.origin, c.direction, c.distance, c.mask), c.all);
}

INSTANTIATE_TEST_SUITE_P(MixedColliders, RayTable, testing::ValuesIn(kRays),
                         [](const testing::TestParamInfo<RayCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// What changes between queries shows in the next query, as Box2D's own queries would show it.
TEST_F(MixedScene, RaysSeeTheWorldAsLastChanged) {
    // A new collider is found at once.
    GameObject& late = Put(MakeBox(e, "Late", {8.0f, 2.0f}, {1.0f, 1.0f}, std::nullopt), kGround);
    EXPECT_EQ(First({8.0f, 4.0f}, {0.0f, -1.0f}, 3.0f, kGroundOnly), "Late");
    // A layer change counts at once.
    crate.SetLayer(kEnemy);
    EXPECT_EQ(First({-3.0f, 0.6f}, {0.0f, 1.0f}, 0.3f, 1u), "");
    EXPECT_EQ(First({-3.0f, 0.6f}, {0.0f, 1.0f}, 0.3f, 1u << kEnemy), "Crate");
    // A body switched on again is hit; a body moved is hit where the step put it.
    off.GetComponent<Rigidbody2D>()->SetSimulated(true);
    EXPECT_EQ(First({0.0f, 4.0f}, {0.0f, -1.0f}, 1.0f, kAll), "Off");
    walker.transform().SetPosition({-1.0f, 1.0f});
    e.Frame(kStep);
    EXPECT_EQ(First({1.0f, 1.0f}, {1.0f, 0.0f}, 3.0f, kAll), "");
    float at = 0.0f;
    EXPECT_EQ(First({-2.0f, 1.0f}, {1.0f, 0.0f}, 3.0f, kAll, &at), "Walker");
    EXPECT_NEAR(at, 0.6f, 1e-4f);
    // Removed colliders are gone, also those switched off.
    e.Destroy(wall);
    late.GetComponent<BoxCollider2D>()->SetEnabled(false);
    e.Frame(kStep);
    EXPECT_EQ(First({1.0f, 1.0f}, {1.0f, 0.0f}, 3.6f, kGroundOnly), "");
    EXPECT_EQ(First({8.0f, 4.0f}, {0.0f, -1.0f}, 3.0f, kGroundOnly), "");
    (void)ground;
    (void)sensor;
}
