/*
 * Loads a scene from a JSON fixture and checks that its values reach the components and, behind
 * them, the Box2D body itself. Objects are looked up by name after the load, and their static
 * set-up is compared before any frame runs. Only then does the scene run for a second, to show
 * that the loaded player and ground also work together.
 */
#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include "PhysicsTestSupport.hpp"
#include "engine/physics/PlatformEffector2D.hpp"
#include "engine/physics/TilemapCollider2D.hpp"

using namespace physics_test;

TEST(PhysicsScene, FieldsComeFromSceneData) {
    Engine e;
    ASSERT_TRUE(e.LoadSceneNow(std::string(PIMBO_FIXTURES_DIR) + "/physics_scene.json"));
    GameObject* player = e.Find("Player");
    ASSERT_NE(player, nullptr);
    auto* rb = player->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(rb->mass(), 2.0f);
    // Reads Box2D's own body, so a value stored in the component but never passed on would fail
    // here.
    EXPECT_FLOAT_EQ(rb->physicsBody()->GetMass(), 2.0f);
    EXPECT_FLOAT_EQ(rb->physicsBody()->GetGravityScale(), 3.0f);
    EXPECT_FLOAT_EQ(rb->physicsBody()->GetLinearDamping(), 0.5f);
    EXPECT_TRUE(rb->physicsBody()->IsFixedRotation());
    auto* box = player->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size(), Vector2(0.8f, 0.9f));
    // Offset 0.05 up and half of the 0.9 height down: 1.5 + 0.05 - 0.45 = 1.1.
    EXPECT_NEAR(box->bounds().yMin(), 1.5f + 0.05f - 0.45f, 1e-5f);
    // The child sensor is a shape of the player's body.
    auto* crush = e.Find("Crush")->GetComponent<BoxCollider2D>();
    EXPECT_TRUE(crush->isTrigger());
    EXPECT_EQ(crush->attachedRigidbody(), rb);
    auto* effector = e.Find("Block")->GetComponent<PlatformEffector2D>();
    EXPECT_FLOAT_EQ(effector->rotationalOffset(), 180.0f);
    // Half a turn flips the solid side from up to down.
    EXPECT_NEAR(effector->SolidDirection().y, -1.0f, 1e-5f);
    auto* mover = e.Find("Mover")->GetComponent<Rigidbody2D>();
    EXPECT_TRUE(mover->isKinematic());
    // A body that is not simulated drops out of queries, so the point lookup below must find
    // nothing.
    EXPECT_FALSE(mover->simulated());
    EXPECT_EQ(e.Module<PhysicsWorld>().OverlapPoint({6.0f, 1.2f}), nullptr);
    // The ground: the bottom row and the two posts.
    auto* ground = e.Find("Level")->GetComponent<TilemapCollider2D>();
    EXPECT_EQ(ground->cells().size(), 3u);
    e.RunFrames(50, 0.02f);
    // With the ground's top at 1.0 the box's lower edge rests there, which puts the transform at
    // 1.4.
    EXPECT_NEAR(player->transform().position().y, 1.0f + 0.45f - 0.05f, 0.02f);  // standing on the ground
}
