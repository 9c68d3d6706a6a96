/*
 * Checks how Rigidbody2D and the colliders keep the Box2D world in step with the engine's
 * transforms. A frame first pushes transforms, scale and parenting into the bodies, then steps the
 * simulation and writes the new poses back, so many changes show in physics queries only after the
 * next Frame. The expected numbers follow from one step of 0.02 s. Box2D's own header is needed
 * because the mass is read straight from the b2Body.
 */
#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include "PhysicsTestSupport.hpp"

using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

}  // namespace

TEST(PhysicsBodies, MassIsKeptAcrossResizesAndTypeSwitches) {
    Engine e;
    GameObject& go = MakeBox(e, "Body", {0.0f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic);
    auto* rb = go.GetComponent<Rigidbody2D>();
    rb->SetMass(2.5f);
    // Asks for the body anew on each call, so no pointer is held across the changes of size and
    // type.
    auto mass = [&] { return rb->physicsBody()->GetMass(); };
    EXPECT_FLOAT_EQ(mass(), 2.5f);
    // The area falls from 1 to 0.6. A mass worked out from density and area would change with it,
    // so the set mass has to be applied again.
    go.GetComponent<BoxCollider2D>()->SetSize({3.0f, 0.2f});
    EXPECT_FLOAT_EQ(mass(), 2.5f);
    // Box2D gives a kinematic body zero mass, so the 2.5 must be restored on the way back to
    // dynamic.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(mass(), 2.5f);
    go.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    rb->SetFreezeRotation(true);
    EXPECT_FLOAT_EQ(mass(), 2.5f);
    // A unit impulse on mass 2.5 changes the velocity at once.
    rb->SetVelocity({0.0f, 0.0f});
    rb->AddForce({0.0f, 5.0f}, ForceMode2D::Impulse);
    // 5 / 2.5 = 2, with no frame run in between, so gravity has no part in it.
    EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-5f);
}

TEST(PhysicsBodies, IntegrationFollowsGravityForceAndDrag) {
    Engine e;
    GameObject& go = MakeBox(e, "Body", {0.0f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic, false, 2.0f);
    auto* rb = go.GetComponent<Rigidbody2D>();
    rb->SetDrag(1.5f);
    rb->AddForce({4.0f, 0.0f});
    e.Frame(kStep);
    // v = h (g·scale + F/m), then v *= 1 / (1 + h·drag); x += h·v
    const float damp = 1.0f / (1.0f + kStep * 1.5f);
    // With drag 1.5 the damping is 1 / 1.03, about 0.971. The force gives 0.02 * 4 = 0.08, damped
    // to about 0.0777.
    EXPECT_NEAR(rb->velocity().x, kStep * 4.0f * damp, 1e-5f);
    // Gravity scale 2 gives 0.02 * -19.62 = -0.3924, damped to about -0.381. The position then
    // moves by the new velocity, about -0.0076.
    EXPECT_NEAR(rb->velocity().y, kStep * -9.81f * 2.0f * damp, 1e-5f);
    EXPECT_NEAR(go.transform().position().y, kStep * rb->velocity().y, 1e-6f);
    // The force lasted one step only.
    const float vx = rb->velocity().x;
    e.Frame(kStep);
    EXPECT_NEAR(rb->velocity().x, vx * damp, 1e-6f);
}

TEST(PhysicsBodies, PosesArePushedBeforeTheStepAndWrittenBackAfterIt) {
    Engine e;
    GameObject& platform = MakeBox(e, "Platform", {0.0f, 0.0f}, {4.0f, 0.5f}, std::nullopt);
    GameObject& rider = MakeBox(e, "Rider", {0.0f, 3.0f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic);
    rider.transform().SetParent(&platform.transform());
    auto* rb = rider.GetComponent<Rigidbody2D>();
    rb->SetVelocity({1.0f, 0.0f});
    e.Frame(kStep);
    EXPECT_NEAR(rider.transform().position().x, 0.02f, 1e-5f);  // written back
    // The parent moves: the child body moves by the same delta and keeps its velocity.
    platform.transform().Translate(Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_NEAR(rb->position().x, 0.02f, 1e-5f);  // not pushed until the step
    e.Frame(kStep);
    // The first step left x at 0.02, the parent adds 3, and the second step adds another 0.02 at 1
    // u/s.
    EXPECT_NEAR(rider.transform().position().x, 3.04f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    // The bodyless platform moved with its transform.
    EXPECT_EQ(e.Module<PhysicsWorld>().OverlapPoint({4.9f, 0.0f}), platform.GetComponent<Collider2D>());
}

TEST(PhysicsBodies, MovePositionReachesTheTargetInOneStep) {
    Engine e;
    GameObject& go = MakeBox(e, "Mover", {0.0f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Kinematic);
    auto* rb = go.GetComponent<Rigidbody2D>();
    // The distance is about 1.12 units. Box2D's default limit is 2 units of travel per step, so
    // this target can be reached by moving, while the 50 units below cannot.
    rb->MovePosition({1.0f, 0.5f});
    e.Frame(kStep);
    EXPECT_NEAR(go.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(go.transform().position().y, 0.5f, 1e-4f);
    // Covering 1 unit in 0.02 s takes 50 u/s, and that speed must not remain once the target is
    // reached.
    EXPECT_EQ(rb->velocity(), Vector2(0.0f, 0.0f));
    rb->MovePosition({50.0f, 0.0f});  // beyond one step's travel: a teleport
    e.Frame(kStep);
    EXPECT_NEAR(go.transform().position().x, 50.0f, 1e-4f);
}

TEST(PhysicsBodies, AddingABodyTakesOverTheColliders) {
    Engine e;
    GameObject& go = MakeBox(e, "Crate", {0.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
    auto* box = go.GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* rb = go.AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    e.Frame(kStep);
    EXPECT_LT(go.transform().position().y, 0.0f);  // falls
    // Switching the body off hands the collider back to the world as a bodyless one instead of
    // removing it.
    rb->SetEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_TRUE(box->inWorld());
    rb->SetEnabled(true);
    // A bodyless collider moved under the body becomes one of its shapes at the next push.
    GameObject& loose = MakeBox(e, "Loose", {5.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt);
    loose.transform().SetParent(&go.transform());
    e.Frame(kStep);
    EXPECT_EQ(loose.GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    // Leaving the parent works like joining it: the collider changes hands in the next frame.
    loose.transform().SetParent(nullptr);
    e.Frame(kStep);
    EXPECT_EQ(loose.GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
}

TEST(PhysicsBodies, BrokenValuesNeverReachBox2D) {
    Engine e;
    GameObject& go = MakeBox(e, "Body", {0.0f, 0.0f}, {0.0f, 0.0f}, RigidbodyType2D::Dynamic, false, 1.0f);
    MakeBox(e, "Flat", {0.0f, -2.0f}, {3.0f, 1.0f}, std::nullopt)
        .transform()
        .SetLocalScale({0.0f, 0.0f, 1.0f});
    auto* rb = go.GetComponent<Rigidbody2D>();
    rb->SetMass(-3.0f);
    rb->SetDrag(std::nanf(""));
    rb->SetVelocity({std::nanf(""), 0.0f});
    rb->AddForce({INFINITY, 0.0f});
    rb->AddForce({0.0f, 1.0f}, ForceMode2D::Impulse);
    // Three frames run on the first set of bad values before the second set arrives, so each set
    // goes through the push and the step.
    e.RunFrames(3, kStep);
    EXPECT_GT(rb->mass(), 0.0f);
    go.transform().SetPosition({std::nanf(""), 0.0f});
    go.GetComponent<BoxCollider2D>()->SetSize({INFINITY, -1.0f});
    e.RunFrames(3, kStep);
    auto& world = e.Module<PhysicsWorld>();
    EXPECT_FALSE(world.Raycast({0.0f, 0.0f}, {std::nanf(""), 1.0f}, 1.0f));
    EXPECT_TRUE(world.OverlapCircleAll({INFINITY, 0.0f}, 1.0f).empty());
    EXPECT_TRUE(world.BoxCastAll({0.0f, 0.0f}, {std::nanf(""), 1.0f}, 0.0f, {1.0f, 0.0f}, 1.0f).empty());
}

TEST(PhysicsBodies, ShapesFollowTheWorldScaleAtThePush) {
    Engine e;
    GameObject& go = MakeBox(e, "Body", {0.0f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Kinematic);
    auto* box = go.GetComponent<BoxCollider2D>();
    box->SetOffset({0.5f, 0.0f});
    auto& world = e.Module<PhysicsWorld>();
    go.transform().SetLocalScale({-2.0f, 1.0f, 1.0f});  // a flip mirrors the offset
    EXPECT_EQ(world.OverlapPoint({-1.5f, 0.0f}), nullptr);
    // Scale -2 turns the offset 0.5 into -1 and the width 1 into 2, so the box spans x from -2 to
    // 0. The bounds follow the transform at once, while the overlap query still sees the old shape
    // from 0 to 1.
    EXPECT_NEAR(box->bounds().xMin(), -2.0f, 1e-5f);
    EXPECT_EQ(box->size(), Vector2(1.0f, 1.0f));  // the authored size
    e.Frame(kStep);
    EXPECT_EQ(world.OverlapPoint({-1.5f, 0.0f}), box);
    EXPECT_EQ(world.OverlapPoint({0.5f, 0.0f}), nullptr);
}
