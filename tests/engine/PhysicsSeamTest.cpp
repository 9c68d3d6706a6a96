#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.hpp"

using namespace physics_test;

namespace {

constexpr float kStep = 0.02f;

// A row of separate one-unit boxes (x = 0 .. 7, top at y = 0.5), like a row of blocks, with a body walking
// on it the way the player's controller walks: its speed set and its feet put on the ground each step.
struct Seams : ::testing::Test {
    Engine e;
    Seams() {
        for (int i = 0; i < 8; ++i)
            MakeBox(e, "Block" + std::to_string(i), {static_cast<float>(i), 0.0f}, {1.0f, 1.0f},
                    std::nullopt);
    }
    GameObject& Walker(float x) {
        GameObject& body =
            MakeBox(e, "Walker", {x, 1.0f}, {0.7f, 1.0f}, RigidbodyType2D::Dynamic, false, 1.0f);
        body.GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        return body;
    }
    void Walk(GameObject& body, float speed, float distance) {
        auto* rb = body.GetComponent<Rigidbody2D>();
        const int steps = static_cast<int>(distance / (std::fabs(speed) * kStep));
        for (int i = 0; i < steps; ++i) {
            const Vector3 p = body.transform().position();
            body.transform().SetPosition({p.x, 1.0f, 0.0f});
            rb->SetVelocity({speed, 0.0f});
            e.Frame(kStep);
        }
    }
};

}  // namespace

TEST_F(Seams, ABodyWalkingAlongARowOfBoxesDoesNotCatchOnTheirJoints) {
    for (float speed : {-2.0f, 2.0f, -6.0f, 6.0f}) {
        GameObject& body = Walker(3.5f);
        e.Frame(kStep);
        Walk(body, speed, 2.5f);
        EXPECT_NEAR(body.transform().position().x, 3.5f + std::copysign(2.5f, speed), 0.15f)
            << "speed " << speed;
        e.Destroy(body);
        e.Frame(kStep);
    }
}

TEST_F(Seams, ABoxRisingAboveTheFeetIsStillAWall) {
    MakeBox(e, "Step", {1.0f, 0.1f}, {1.0f, 1.0f}, std::nullopt);  // 0.1 above the row's top
    GameObject& body = Walker(3.5f);
    e.Frame(kStep);
    Walk(body, -3.0f, 2.5f);
    EXPECT_NEAR(body.transform().position().x, 1.5f + 0.35f, 0.03f);
}
