#include <gtest/gtest.h>

#include "PhysicsTestSupport.hpp"

using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

// Steps until the object's log has a collision enter, at most a number of frames.
const ContactLog::Entry* RunUntilEnter(Engine& e, GameObject& go, int frames) {
    for (int i = 0; i < frames && !LogOf(go).Last("collision-enter"); ++i) e.Frame(kStep);
    return LogOf(go).Last("collision-enter");
}

}  // namespace

TEST(PhysicsContacts, LandingOnABoxPushesTheBodyUp) {
    Engine e;
    GameObject& ground = MakeBox(e, "Ground", {0.0f, 0.0f}, {4.0f, 1.0f}, std::nullopt);
    GameObject& body = MakeBox(e, "Body", {0.0f, 1.2f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic, false, 1.0f);
    const ContactLog::Entry* onBody = RunUntilEnter(e, body, 50);
    ASSERT_NE(onBody, nullptr);
    ASSERT_FALSE(onBody->contacts.empty());
    EXPECT_EQ(onBody->other, "Ground");
    for (const ContactPoint2D& c : onBody->contacts) {
        EXPECT_NEAR(c.normal.y, 1.0f, 1e-4f);  // from the ground toward the body
        EXPECT_NEAR(c.tangent().x, 1.0f, 1e-4f);
    }
    EXPECT_GT(ImpulseUp(onBody->contacts), 0.0f);  // a landing, not a head hit
    const ContactLog::Entry* onGround = LogOf(ground).Last("collision-enter");
    ASSERT_NE(onGround, nullptr);
    for (const ContactPoint2D& c : onGround->contacts) EXPECT_NEAR(c.normal.y, -1.0f, 1e-4f);
    EXPECT_LT(ImpulseUp(onGround->contacts), 0.0f);
    // Resting: a stay every step, no second enter.
    e.RunFrames(10, kStep);
    EXPECT_EQ(LogOf(body).Count("collision-enter"), 1);
    EXPECT_GE(LogOf(body).Count("collision-stay"), 10);
    EXPECT_NEAR(body.transform().position().y, 1.0f, 0.02f);
}

TEST(PhysicsContacts, HitFromBelowCarriesTheImpulseOfItsFirstStep) {
    Engine e;
    GameObject& block = MakeBox(e, "Block", {0.0f, 3.0f}, {1.0f, 1.0f}, std::nullopt);
    GameObject& body = MakeBox(e, "Body", {0.0f, 1.95f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic);
    body.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 5.0f});
    const ContactLog::Entry* onBody = RunUntilEnter(e, body, 10);
    ASSERT_NE(onBody, nullptr);
    ASSERT_FALSE(onBody->contacts.empty());
    for (const ContactPoint2D& c : onBody->contacts) EXPECT_NEAR(c.normal.y, -1.0f, 1e-4f);
    // The head hit: the impulse on the body points down and stops a unit mass at 5 u/s.
    EXPECT_NEAR(ImpulseUp(onBody->contacts), -5.0f, 0.3f);
    const ContactLog::Entry* onBlock = LogOf(block).Last("collision-enter");
    ASSERT_NE(onBlock, nullptr);
    EXPECT_NEAR(ImpulseUp(onBlock->contacts), 5.0f, 0.3f);  // the block is hit from below
    EXPECT_LE(body.transform().position().y, block.transform().position().y);
}

TEST(PhysicsContacts, ChildColliderReachesItsObjectThenItsBodysObject) {
    Engine e;
    MakeBox(e, "Zone", {0.0f, 0.0f}, {2.0f, 2.0f}, std::nullopt, true);
    GameObject& body = e.CreateGameObject("Body");
    body.AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    auto& bodyLog = *body.AddComponent<ContactLog>();
    GameObject& child = e.CreateGameObject("Sensor", &body.transform());
    child.AddComponent<BoxCollider2D>();
    auto& childLog = *child.AddComponent<ContactLog>();
    e.Frame(kStep);
    EXPECT_EQ(child.GetComponent<BoxCollider2D>()->attachedRigidbody(), body.GetComponent<Rigidbody2D>());
    EXPECT_EQ(childLog.Count("trigger-enter"), 1);
    EXPECT_EQ(bodyLog.Count("trigger-enter"), 1);
    EXPECT_EQ(bodyLog.LastOther("trigger-enter"), "Zone");
    // Switched off, the sensor's exit reaches both objects too.
    child.GetComponent<BoxCollider2D>()->SetEnabled(false);
    e.Frame(kStep);
    EXPECT_EQ(childLog.Transitions(), (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(bodyLog.Transitions(), (std::vector<std::string>{"enter", "exit"}));
}

TEST(PhysicsContacts, SwitchedOffComponentsStillReceiveContacts) {
    Engine e;
    MakeBox(e, "Zone", {0.0f, 0.0f}, {2.0f, 2.0f}, std::nullopt, true);
    GameObject& body = MakeBox(e, "Body", {0.0f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Kinematic);
    LogOf(body).SetEnabled(false);
    e.Frame(kStep);
    EXPECT_EQ(LogOf(body).Count("trigger-enter"), 1);
}

// Two bodies enter a coin in the same step; the coin switches its collider off on the first touch, so the
// second enter, recorded in the same step, is dropped.
TEST(PhysicsContacts, EventsInvalidatedEarlierInTheBatchAreDropped) {
    class OneTouch : public Component {
      public:
        int touches = 0;
        void OnTriggerEnter2D(Collider2D&) override {
            ++touches;
            GetComponent<BoxCollider2D>()->SetEnabled(false);
        }
    };
    Engine e;
    GameObject& coin = MakeBox(e, "Coin", {0.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt, true);
    auto* once = coin.AddComponent<OneTouch>();
    GameObject& a = MakeBox(e, "A", {-0.4f, 0.0f}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    GameObject& b = MakeBox(e, "B", {0.4f, 0.0f}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    e.Frame(kStep);
    e.Frame(kStep);
    EXPECT_EQ(once->touches, 1);
    EXPECT_EQ(LogOf(coin).Transitions(), (std::vector<std::string>{"enter", "exit"}));
    // Every enter a body got is followed by exactly one exit.
    for (GameObject* go : {&a, &b}) {
        EXPECT_EQ(LogOf(*go).Count("trigger-enter"), LogOf(*go).Count("trigger-exit"));
        EXPECT_LE(LogOf(*go).Count("trigger-enter"), 1);
    }
}
