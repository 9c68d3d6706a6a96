#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ZoneTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Camera.hpp"
#include "game/level/CrusherHit.hpp"
#include "game/level/GoldenGrubbin.hpp"
#include "game/level/KYV.hpp"
#include "game/level/MoveObjectOnScreen.hpp"
#include "game/level/PlayShrugAnimation.hpp"
#include "game/level/TriggerBananaScreech.hpp"
#include "game/physics/ObjectPhysics.hpp"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Every draw gives the same value.
class FixedDraw : public engine::RandomSource {
  public:
    explicit FixedDraw(float value) : value_(value) {}
    float Value01() override { return value_; }
    int Int(int minInclusive, int) override { return minInclusive; }

  private:
    float value_;
};

constexpr const char* kSmoke = "templates/effects/SmokePuff.json";

class CutscenePropsTest : public zonetest::ZoneTest {
  protected:
    GoldenGrubbin& Golden(float chance, std::vector<Vector2> spots) {
        GameObject& go = engine().CreateGameObject("GoldenWalker");
        go.transform().SetPosition({kX, 5, 0.5f});
        auto* golden = go.AddComponent<GoldenGrubbin>();
        golden->activationProbability = chance;
        golden->activationPositions = std::move(spots);
        golden->smokePrefab = engine().assets().Load<engine::Template>(kSmoke);
        return *golden;
    }
};

}  // namespace

// The walker stays when the draw is at most the chance, and is removed otherwise.
TEST_F(CutscenePropsTest, GoldenWalkerStaysWithItsChance) {
    struct Case {
        float chance, draw;
        bool stays;
    };
    const Case cases[] = {{0, 0, true},    {0, 0.5f, false},   {0, 1, false},
                          {0.5f, 0, true}, {0.5f, 0.5f, true}, {0.5f, 1, false},
                          {1, 0, true},    {1, 0.5f, true},    {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chance " << c.chance << ", draw " << c.draw);
        Reload();
        engine().random().SetSource(std::make_unique<FixedDraw>(c.draw));
        GoldenGrubbin& golden = Golden(c.chance, {{kX, 5}});
        Steps(1);
        EXPECT_EQ(golden.gameObject().activeSelf(), c.stays);
        EXPECT_EQ(golden.isActive, !c.stays);
    }
}

// Spots outside the list are ignored; a spot in it moves the walker there (keeping its depth) with a puff
// of smoke left where it stood, and stops the draw.
TEST_F(CutscenePropsTest, GoldenWalkerMovesOnlyToSpotsInItsList) {
    engine().random().SetSource(std::make_unique<FixedDraw>(0.0f));
    GoldenGrubbin& golden = Golden(1, {{kX, 5}, {kX + 2, 6}, {kX + 4, 7}});
    Steps(1);
    EXPECT_EQ(golden.startPosition, Vector2(kX, 5));
    for (int index : {-1, 3}) {
        golden.ChangePosition(index);
        EXPECT_EQ(golden.transform().position(), Vector3(kX, 5, 0.5f)) << index;
        EXPECT_EQ(Count("SmokePuff"), 0) << index;
    }
    golden.ChangePosition(2);
    EXPECT_EQ(golden.transform().position(), Vector3(kX + 4, 7, 0.5f));
    EXPECT_EQ(golden.currentPositionIndex, 2);
    EXPECT_TRUE(golden.isActive);
    ASSERT_EQ(Count("SmokePuff"), 1);
    EXPECT_EQ(Live("SmokePuff")->transform().position().xy(), Vector2(kX, 5));
}

// A walker the draw removed stays put when a timeline still sends it somewhere; one with no spots says so
// and stays where it was placed.
TEST_F(CutscenePropsTest, GoldenWalkerRemovedOrWithoutSpotsIsReportedAndSkipped) {
    engine().random().SetSource(std::make_unique<FixedDraw>(1.0f));
    GoldenGrubbin& removed = Golden(0, {{kX, 5}, {kX + 2, 6}});
    GoldenGrubbin& bare = Golden(1, {});
    Steps(1);
    ASSERT_FALSE(removed.gameObject().activeSelf());
    removed.ChangePosition(1);
    EXPECT_EQ(removed.transform().position(), Vector3(kX, 5, 0.5f));
    EXPECT_EQ(Count("SmokePuff"), 0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "ChangePosition(1) skipped"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "activationPositions is empty"));
    EXPECT_TRUE(bare.gameObject().activeSelf());
    bare.ChangePosition(0);
    EXPECT_EQ(bare.transform().position(), Vector3(kX, 5, 0.5f));
}

// The screen plus a 2.5 % margin, strictly, and only in front of the camera.
TEST_F(CutscenePropsTest, VisibleMeansInsideTheMarginAndInFront) {
    struct Case {
        Vector3 viewport;
        bool visible;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 10}, true},    {{-0.025f, 0.5f, 10}, false}, {{-0.024f, 0.5f, 10}, true},
        {{1.025f, 0.5f, 10}, false}, {{1.024f, 0.5f, 10}, true},   {{0.5f, -0.025f, 10}, false},
        {{0.5f, 1.024f, 10}, true},  {{0.5f, 0.5f, 0}, false},     {{0.5f, 0.5f, -1}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(MoveObjectOnScreen::InView(c.viewport), c.visible)
            << c.viewport.x << ", " << c.viewport.y << ", " << c.viewport.z;
}

// An object in view from the start leaves for its target the delay after its first frame, and lands on it.
TEST_F(CutscenePropsTest, ObjectOnScreenMovesAfterTheDelay) {
    GameObject& eye = engine().CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({kX, 5, -10});
    eye.AddComponent<engine::Camera>();
    const Vector3 centre(kX, 5, 0);
    GameObject& go = engine().CreateGameObject("Mover");
    go.transform().SetPosition(centre);
    auto* mover = go.AddComponent<MoveObjectOnScreen>();
    mover->delayBeforeMove = 0.2f;
    mover->targetPosition = centre + Vector3(1, 0, 0);
    const int moving = StepsUntilTrue([&] { return mover->isMoving; });
    EXPECT_NEAR(moving, 11, 1);
    Steps(30);
    EXPECT_EQ(go.transform().position(), mover->targetPosition);
}

// The prop reacts to a cutscene object once, not to a second touch by it and never to the player.
TEST_F(CutscenePropsTest, CrusherHitReactsOncePerCutsceneCollider) {
    GameObject& prop = engine().CreateGameObject("Prop");
    prop.transform().SetPosition({kX, 5, 0});
    prop.AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* body = prop.AddComponent<ObjectPhysics>();
    auto* hit = prop.AddComponent<CrusherHit>();
    auto* other = prop.AddComponent<KYV>();  // any other behaviour of the prop
    int hits = 0;
    hit->onObjectHit.AddListener([&] { ++hits; });
    Steps(1);
    EXPECT_FALSE(body->enabled()) << "it hangs still until struck";

    hit->OnTriggerEnter2D(Toucher("Player", "Player"));
    EXPECT_EQ(hits, 0);
    engine::Collider2D& cutscene = Toucher("OnlyCutsceneUse");
    cutscene.transform().SetPosition({kX + 1, 5, 0});
    hit->OnTriggerEnter2D(cutscene);
    hit->OnTriggerEnter2D(cutscene);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(log().Contains("Triggered by OnlyCutsceneUse"));
    EXPECT_TRUE(body->enabled());
    EXPECT_EQ(body->objectState, ObjectPhysics::ObjectState::knockedAway);
    EXPECT_TRUE(body->movingLeft) << "struck from the right, it flies left";
    EXPECT_FALSE(other->enabled());
    hit->OnTriggerEnter2D(Toucher("OnlyCutsceneUse"));
    EXPECT_EQ(hits, 2) << "a different hitter counts again";
}

// A shrug asked for with no player, or while the player moves, does nothing and can be asked again.
TEST_F(CutscenePropsTest, ShrugWaitsForAPlayerStandingStill) {
    GameObject& go = engine().CreateGameObject("Shrug");
    auto* shrug = go.AddComponent<PlayShrugAnimation>();
    shrug->TryPlayShrug();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Player not found in the scene!"));
    Floating({kX, 5});  // in the air: it counts as moving
    Steps(1);
    shrug->TryPlayShrug();
    EXPECT_FALSE(shrug->hasPlayedShrug);
}

// Played once, the shrug ends with "stopShrug" and never plays again.
TEST_F(CutscenePropsTest, ShrugPlaysOnceAndEndsWithItsTrigger) {
    PimboMovement& player = Standing(combattest::kSmall);
    auto* anim = player.GetComponent<engine::Animator>();
    anim->SetController(engine().assets().Load<engine::AnimatorController>(std::string(PIMBO_FIXTURES_DIR) +
                                                                           "/anim/shrug.controller.json"));
    GameObject& go = engine().CreateGameObject("Shrug");
    auto* shrug = go.AddComponent<PlayShrugAnimation>();
    Steps(1);
    ASSERT_FALSE(player.isMoving());
    shrug->TryPlayShrug();
    EXPECT_TRUE(shrug->hasPlayedShrug);
    Steps(1);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("pimbo_shrug"));
    // The shrug lasts 0.4 s; then "stopShrug" takes the animator out of it.
    EXPECT_NEAR(StepsUntilTrue([&] { return !anim->GetCurrentAnimatorStateInfo(0).IsName("pimbo_shrug"); }),
                21, 2);
    shrug->TryPlayShrug();
    Steps(1);
    EXPECT_FALSE(anim->GetCurrentAnimatorStateInfo(0).IsName("pimbo_shrug")) << "once only";
}

// The zone fires once, for the player only; a particle without its template is reported.
TEST_F(CutscenePropsTest, KyvFiresOnceForThePlayer) {
    GameObject& go = Zone("KYV", {kX, 2}, {2, 2});
    auto* kyv = go.AddComponent<KYV>();
    kyv->OnTriggerEnter2D(Toucher("Enemy"));
    EXPECT_FALSE(kyv->hasTriggered);
    kyv->OnTriggerEnter2D(Toucher("Player", "Player"));
    EXPECT_TRUE(kyv->hasTriggered);
    kyv->SpawnParticle();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Particle prefab is not assigned in KYV."));
    kyv->particlePrefab = engine().assets().Load<engine::Template>(kSmoke);
    kyv->SpawnParticle();
    ASSERT_EQ(Count("SmokePuff"), 1);
    EXPECT_EQ(Live("SmokePuff")->transform().position(), Vector3(kX, 2.25f, 0));
}

// Without its animator and audio source the prop reports both on its first frame and, touched by a cutscene
// object, reports the missing animator each time and stays silent instead of failing.
TEST_F(CutscenePropsTest, ScreechWithoutItsPiecesIsReportedNotFatal) {
    GameObject& go = Zone("Banana", {kX, 2}, {1, 1});
    auto* screech = go.AddComponent<TriggerBananaScreech>();
    Steps(1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Animator component not found on the object."));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "AudioSource component not found on the object."));
    screech->OnTriggerEnter2D(Toucher("Player", "Player"));
    EXPECT_EQ(log().Count("Animator component not found."), 0) << "the player does not set it off";
    engine::Collider2D& cutscene = Toucher("OnlyCutsceneUse");
    screech->OnTriggerEnter2D(cutscene);
    screech->OnTriggerEnter2D(cutscene);
    EXPECT_EQ(log().Count("Animator component not found."), 2) << "every entry reacts";
}
