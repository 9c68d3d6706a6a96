/*
 * Checks when trigger and collision hooks fire, and that each pair's enter and exit stay balanced.
 * Boxes are placed overlapping, frames are run, and the contact logs on the objects are compared.
 * A table covers the mixes of body types, and the tests after it change one thing about an
 * existing pair: layer, enabled state, body type, simulation, size or scene. Most changes show up
 * as hooks in the next frame, while a scene load delivers its exits during the load itself.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.hpp"

using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

// NameOf indexes its name table by these values, so a new or moved entry must be matched there.
enum class Body { None, Static, Kinematic, Dynamic };

// None becomes an empty optional, which MakeBox takes as a collider without a body.
std::optional<RigidbodyType2D> TypeOf(Body b) {
    switch (b) {
        case Body::Static:
            return RigidbodyType2D::Static;
        case Body::Kinematic:
            return RigidbodyType2D::Kinematic;
        case Body::Dynamic:
            return RigidbodyType2D::Dynamic;
        default:
            return std::nullopt;
    }
}

const char* NameOf(Body b) {
    static const char* names[] = {"bodyless", "static", "kinematic", "dynamic"};
    return names[static_cast<int>(b)];
}

// One row of the table: two sides with their trigger flags, and the hooks both sides should see.
struct PairCase {
    Body a;
    Body b;
    bool triggerA;
    bool triggerB;
    bool trigger;    // trigger hooks expected
    bool collision;  // collision hooks expected
};

// Triggers: at least one trigger and at least one body of any type. Collisions: only with a dynamic body.
const PairCase kCases[] = {
    {Body::None, Body::None, true, false, false, false},
    {Body::None, Body::None, true, true, false, false},
    {Body::None, Body::Static, true, false, true, false},
    {Body::None, Body::Static, false, true, true, false},
    {Body::None, Body::Kinematic, true, false, true, false},
    {Body::None, Body::Kinematic, false, true, true, false},
    {Body::None, Body::Kinematic, true, true, true, false},
    {Body::None, Body::Dynamic, true, false, true, false},
    {Body::None, Body::Dynamic, false, true, true, false},
    {Body::Static, Body::Static, true, false, true, false},
    {Body::Static, Body::Kinematic, true, false, true, false},
    {Body::Static, Body::Kinematic, false, true, true, false},
    {Body::Static, Body::Dynamic, true, true, true, false},
    {Body::Kinematic, Body::Kinematic, true, false, true, false},
    {Body::Kinematic, Body::Kinematic, true, true, true, false},
    {Body::Kinematic, Body::Dynamic, true, false, true, false},
    {Body::Kinematic, Body::Dynamic, false, true, true, false},
    {Body::Dynamic, Body::Dynamic, true, false, true, false},
    {Body::Dynamic, Body::Dynamic, true, true, true, false},
    {Body::None, Body::Static, false, false, false, false},
    {Body::Kinematic, Body::Kinematic, false, false, false, false},
    {Body::Kinematic, Body::Static, false, false, false, false},
    {Body::None, Body::Dynamic, false, false, false, true},
    {Body::Kinematic, Body::Dynamic, false, false, false, true},
    {Body::Dynamic, Body::Dynamic, false, false, false, true},
};

}  // namespace

TEST(PhysicsTriggers, PairsOverEveryBodyTypeCombination) {
    for (const PairCase& c : kCases) {
        SCOPED_TRACE(std::string(NameOf(c.a)) + (c.triggerA ? " trigger" : "") + " vs " + NameOf(c.b) +
                     (c.triggerB ? " trigger" : ""));
        // A new engine for each row keeps pairs and log entries of one case out of the next.
        Engine e;
        GameObject& a = MakeBox(e, "A", {0.0f, 0.0f}, {1.0f, 1.0f}, TypeOf(c.a), c.triggerA);
        // B's centre is 0.4 from A's and both are 1 wide, so they overlap by 0.6 from the first
        // step on.
        GameObject& b = MakeBox(e, "B", {0.4f, 0.0f}, {1.0f, 1.0f}, TypeOf(c.b), c.triggerB);
        e.RunFrames(3, kStep);
        for (GameObject* go : {&a, &b}) {
            const ContactLog& log = LogOf(*go);
            EXPECT_EQ(log.Count("trigger-enter"), c.trigger ? 1 : 0) << go->name();
            // The first of the three frames gives the enter and the other two a stay each. An
            // enter and a stay in the same frame would make this 3.
            EXPECT_EQ(log.Count("trigger-stay"), c.trigger ? 2 : 0) << go->name();
            EXPECT_EQ(log.Count("collision-enter"), c.collision ? 1 : 0) << go->name();
        }
        if (c.trigger) {
            EXPECT_EQ(LogOf(a).LastOther("trigger-enter"), "B");
        }
    }
}

TEST(PhysicsTriggers, TheLayerMatrixFiltersBothRoads) {
    // A kinematic and a dynamic mover are both tried, since the layer matrix has to hold for
    // either kind of body.
    for (Body mover : {Body::Kinematic, Body::Dynamic}) {
        SCOPED_TRACE(NameOf(mover));
        Engine e;
        e.layers().SetName(8, "Enemy");
        e.layers().SetName(9, "Zone");
        e.layers().SetCollide(8, 9, false);
        GameObject& zone = MakeBox(e, "Zone", {0.0f, 0.0f}, {2.0f, 2.0f}, std::nullopt, true);
        // MakeBox leaves objects on their initial layer. Both layers are set before the first
        // frame, so the pair never gets a step in which it would be allowed.
        zone.SetLayer(9);
        GameObject& enemy = MakeBox(e, "Enemy", {0.0f, 0.0f}, {1.0f, 1.0f}, TypeOf(mover));
        enemy.SetLayer(8);
        e.Frame(kStep);
        EXPECT_EQ(LogOf(enemy).Count("trigger-enter"), 0);
        // Back on a colliding layer: the pair begins.
        enemy.SetLayer(0);
        // Neither object has moved; the layer change alone must be enough for the overlap to be
        // noticed.
        e.Frame(kStep);
        EXPECT_EQ(LogOf(enemy).Count("trigger-enter"), 1);
    }
}

// Three ways of taking one side of a pair away, each of which must give the other side exactly one
// exit.
TEST(PhysicsTriggers, SwitchOffRemovalAndDeactivationEndPairs) {
    enum class Change { SwitchOff, Remove, Deactivate };
    for (Change change : {Change::SwitchOff, Change::Remove, Change::Deactivate}) {
        SCOPED_TRACE(static_cast<int>(change));
        Engine e;
        GameObject& zone = MakeBox(e, "Zone", {0.0f, 0.0f}, {2.0f, 2.0f}, std::nullopt, true);
        GameObject& body = MakeBox(e, "Body", {0.0f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic);
        auto* zoneCollider = zone.GetComponent<BoxCollider2D>();
        e.Frame(kStep);
        ASSERT_EQ(LogOf(body).Count("trigger-enter"), 1);
        if (change == Change::SwitchOff) zoneCollider->SetEnabled(false);
        if (change == Change::Remove) e.Destroy(zone);
        if (change == Change::Deactivate) zone.SetActive(false);
        // Switching off and deactivating apply at once; a removal waits for the end of the frame.
        EXPECT_EQ(e.Module<PhysicsWorld>().OverlapPoint({0.9f, 0.9f}) == nullptr, change != Change::Remove);
        // Taken before the frame because a destroyed zone is gone after it. Below, the zone's log
        // is read only in the cases where the object still exists.
        const int zoneEntriesBefore = static_cast<int>(LogOf(zone).entries.size());
        e.Frame(kStep);
        // The exit comes with the next frame, however the zone went away.
        EXPECT_EQ(LogOf(body).Transitions(), (std::vector<std::string>{"enter", "exit"}));
        EXPECT_EQ(LogOf(body).LastOther("trigger-exit"), "Zone");
        // Further frames show that the exit is not repeated and that the pair does not come back
        // by itself.
        e.RunFrames(3, kStep);
        EXPECT_EQ(LogOf(body).Count("trigger-exit"), 1);
        EXPECT_EQ(LogOf(body).Count("trigger-enter"), 1);
        if (change == Change::Deactivate) {
            // A deactivated side receives nothing.
            EXPECT_EQ(static_cast<int>(LogOf(zone).entries.size()), zoneEntriesBefore);
        }
        if (change == Change::SwitchOff) {
            // A disabled collider's object is still active, so unlike a deactivated one it hears
            // of the exit too.
            EXPECT_EQ(LogOf(zone).Transitions(), (std::vector<std::string>{"enter", "exit"}));
            zoneCollider->SetEnabled(true);
            // Enabling the collider over the waiting body starts a new pair, with an enter of its
            // own.
            e.Frame(kStep);
            EXPECT_EQ(LogOf(body).Transitions(), (std::vector<std::string>{"enter", "exit", "enter"}));
        }
    }
}

TEST(PhysicsTriggers, BodyTypeChangeExitsThenReentersByTheOtherRoad) {
    Engine e;
    GameObject& water = MakeBox(e, "Water", {0.0f, 0.0f}, {4.0f, 4.0f}, std::nullopt, true);
    GameObject& body = MakeBox(e, "Body", {0.0f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic);
    e.Frame(kStep);
    // Changing the type ends the old pair and begins a new one, although the overlap never
    // stopped. Both hooks arrive in the same frame, exit first, so code that keeps state between
    // enter and exit is reset and then set again.
    body.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);  // frozen
    e.Frame(kStep);
    EXPECT_EQ(LogOf(body).Transitions(), (std::vector<std::string>{"enter", "exit", "enter"}));
    body.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    e.Frame(kStep);
    // The water sees the same from its side: one enter at the start, then an exit and an enter for
    // each of the two type changes, five in all.
    EXPECT_EQ(LogOf(water).Transitions(),
              (std::vector<std::string>{"enter", "exit", "enter", "exit", "enter"}));
}

TEST(PhysicsTriggers, SimulationSwitchEndsPairsAndTakesTheTransformPoseBack) {
    Engine e;
    MakeBox(e, "Zone", {0.0f, 0.0f}, {2.0f, 2.0f}, std::nullopt, true);
    GameObject& body = MakeBox(e, "Body", {0.0f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic);
    auto* rb = body.GetComponent<Rigidbody2D>();
    e.Frame(kStep);
    // Queries lose the body at once, but its exit hook waits for the next frame.
    rb->SetSimulated(false);
    EXPECT_TRUE(e.Module<PhysicsWorld>().OverlapPointAll({0.0f, 0.0f}).size() == 1u);  // only the zone
    e.Frame(kStep);
    EXPECT_EQ(LogOf(body).Transitions(), (std::vector<std::string>{"enter", "exit"}));
    // While the body is off, the transform alone holds the new place. Switching simulation on must
    // read it from there; keeping the old body pose would put the object back into the zone at 0.
    body.transform().SetPosition({10.0f, 0.0f});
    rb->SetSimulated(true);
    // Read before another frame runs, so the pose has to be taken over inside SetSimulated.
    EXPECT_NEAR(rb->position().x, 10.0f, 1e-5f);
    e.Frame(kStep);
    // At x = 10 the body is far outside the zone, which ends at 1, so the count remains at the
    // first enter.
    EXPECT_EQ(LogOf(body).Count("trigger-enter"), 1);
}

TEST(PhysicsTriggers, ColliderCreatedOverlappingEntersAtTheNextStep) {
    Engine e;
    GameObject& zone = MakeBox(e, "Zone", {0.0f, 0.0f}, {2.0f, 2.0f}, std::nullopt, true);
    // The zone has already been through a step when the bubble appears, so the pair cannot come
    // from the first set-up of the world.
    e.Frame(kStep);
    GameObject& bubble = MakeBox(e, "Bubble", {0.0f, 0.0f}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
    // Creating the collider calls no hooks; the overlap is found by the following step.
    EXPECT_EQ(LogOf(bubble).Count("trigger-enter"), 0);
    e.Frame(kStep);
    EXPECT_EQ(LogOf(bubble).Count("trigger-enter"), 1);
    EXPECT_EQ(LogOf(zone).Count("trigger-enter"), 1);
}

TEST(PhysicsTriggers, ResizingKeepsThePair) {
    Engine e;
    GameObject& zone = MakeBox(e, "Zone", {0.0f, 0.0f}, {2.0f, 2.0f}, std::nullopt, true);
    GameObject& body = MakeBox(e, "Body", {0.0f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic);
    e.Frame(kStep);
    // Both sides change size between steps but go on overlapping. The new shapes must carry the
    // old pair on, without an exit and a second enter.
    body.GetComponent<BoxCollider2D>()->SetSize({1.0f, 0.6f});
    zone.GetComponent<BoxCollider2D>()->SetSize({2.0f, 3.0f});
    e.RunFrames(3, kStep);
    EXPECT_EQ(LogOf(body).Transitions(), (std::vector<std::string>{"enter"}));
    // One frame gave the enter, and the three after the resize give a stay each, with none missed.
    EXPECT_EQ(LogOf(body).Count("trigger-stay"), 3);
}

TEST(PhysicsTriggers, SceneLoadEndsPairsWithPersistentObjects) {
    Engine e;
    GameObject& zone = MakeBox(e, "Zone", {0.0f, 0.0f}, {2.0f, 2.0f}, std::nullopt, true);
    GameObject& player = MakeBox(e, "Player", {0.0f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic);
    // Keeps the player alive through the load while the zone is destroyed with its scene, so the
    // pair loses just one side.
    e.DontDestroyOnLoad(player);
    e.Frame(kStep);
    ASSERT_EQ(LogOf(player).Transitions(), (std::vector<std::string>{"enter"}));
    // No frame is run after this call, so the exit checked below must come from the load itself.
    // The zone must not be touched from here on.
    ASSERT_TRUE(e.LoadSceneNow(std::string(PIMBO_FIXTURES_DIR) + "/physics_scene.json"));
    // Delivered while the zone still answered.
    EXPECT_EQ(LogOf(player).Transitions(), (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(LogOf(player).LastOther("trigger-exit"), "Zone");
    // The surviving collider must not be swept out of the physics world along with those of the
    // old scene.
    EXPECT_TRUE(player.GetComponent<BoxCollider2D>()->inWorld());
    (void)zone;
}
