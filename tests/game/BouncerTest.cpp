/*
 * Checks how trampolines throw the player and other bodies, how a vine grows until something stops
 * it, and how swinging and spinning objects turn over time. The fixtures build a game object and
 * set the component's public fields before the first frame that the tests run on it. A test then
 * either calls the collision or trigger callback directly, which isolates the bounce rule, or
 * advances the engine by fixed frames and reads velocity, size, rotation or sound state. Loops
 * over cases have to clear away one case's objects before the next, or old ones would take part in
 * the new one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BodyTestSupport.hpp"
#include "PlayerTestSupport.hpp"
#include "SoundTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Quaternion.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/ContinuousRotation.hpp"
#include "game/level/ObjectSwing.hpp"
#include "game/level/Trampoline.hpp"
#include "game/level/Vine.hpp"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// A trampoline on the fixture level's runway (top face at y 0.5) and the game's small player.
class TrampolinePlayerTest : public playertest::PlayerLevelTest {
  protected:
    // The collider is not made a trigger, so the player meets it through OnCollisionEnter2D. With
    // playOnAwake off, the clip does not start just because the object was created.
    Trampoline& Place(Vector2 center, Vector2 size, bool sideways) {
        GameObject& go = engine().CreateGameObject("Trampoline");
        go.SetLayer(engine().layers().NameToLayer("Ground"));
        go.transform().SetPosition({center.x, center.y, 0});
        go.AddComponent<engine::BoxCollider2D>()->SetSize(size);
        auto* t = go.AddComponent<Trampoline>();
        t->sideways = sideways;
        auto* source = go.AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = gametest::TestClip("boing");
        return *t;
    }
    // What the trampoline sees when the player touches it: one contact, normal toward the trampoline.
    engine::Collision2D Touch(Vector2 normal) {
        engine::Collision2D c;
        c.gameObject = &player().gameObject();
        c.contacts.push_back({{0, 0}, normal, 5.0f, 0.0f, 0.0f});
        return c;
    }
};

// A bounce off an upright trampoline replaces the vertical speed, so the -2 before it does not
// count: 12 + 10 = 22. A sideways one adds to the horizontal speed instead: 3 + 10 = 13, or 3 - 10
// = -7.
struct PlayerCase {
    const char* name;
    bool sideways;
    Vector2 normal;
    Vector2 delta;  // added to the player's velocity (x), or the bounce's rise over the jump (y)
    bool bounced;
};

}  // namespace

TEST_F(TrampolinePlayerTest, ContactSideDecidesThePush) {
    const float jump = 12.0f;  // the forced walking jump speed, for a body of mass 1
    // The normal points toward the trampoline, so {0, -1} means the player is above it and {-1, 0}
    // means the player is to its right and gets pushed further right.
    for (const PlayerCase& c : {
             PlayerCase{"up, landed on", false, {0, -1}, {0, 10}, true},
             PlayerCase{"up, from the side", false, {-1, 0}, {0, 0}, false},
             PlayerCase{"up, from below", false, {0, 1}, {0, 0}, false},
             PlayerCase{"sideways, from the right", true, {-1, 0}, {10, 0}, true},
             PlayerCase{"sideways, from the left", true, {1, 0}, {-10, 0}, true},
             PlayerCase{"sideways, landed on", true, {0, -1}, {0, 0}, false},
         }) {
        SCOPED_TRACE(c.name);
        Reload();
        Spawn({-100.0f, 6.0f});
        // Ten units away from the player, so no real contact can happen and the push comes from
        // the direct call below alone.
        Trampoline& t = Place({-90.0f, 1.0f}, {2, 1}, c.sideways);
        Steps(1);
        // Set after the step, so that gravity and contacts in that step cannot change the numbers
        // the checks start from. No step follows before the velocity is read.
        body().SetMass(1.0f);
        body().SetVelocity({3.0f, -2.0f});
        int bounces = 0;
        auto* animator = t.gameObject().AddComponent<engine::Animator>();
        (void)animator;
        t.OnCollisionEnter2D(Touch(c.normal));
        if (c.bounced) ++bounces;
        if (!c.sideways && c.bounced) {
            EXPECT_NEAR(velocity().y, jump + c.delta.y, 1e-3f);
            EXPECT_NEAR(velocity().x, 3.0f, 1e-4f);
        } else {
            EXPECT_NEAR(velocity().x, 3.0f + c.delta.x, 1e-4f);
            EXPECT_NEAR(velocity().y, -2.0f, 1e-4f);
        }
    }
}

// The pad spans y 0.5 to 1.5 and the player drops from 4. Both limits rule out a false pass: 15 is
// above the jump speed of 12 used in the previous test, and 5 is above the height of the drop.
TEST_F(TrampolinePlayerTest, APlayerFallingOnItIsThrownHigherThanAJump) {
    Spawn({-100.0f, 4.0f});
    Trampoline& t = Place({-100.0f, 1.0f}, {2, 1}, false);
    (void)t;
    float highest = 0.0f;
    float fastestUp = 0.0f;
    // Peaks are recorded after each step because the player may rise and fall within the run, so
    // the state at the end would prove nothing.
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        highest = std::max(highest, position().y);
        fastestUp = std::max(fastestUp, velocity().y);
    }
    EXPECT_GT(fastestUp, 15.0f);
    EXPECT_GT(highest, 5.0f);
}

// The player must have settled on the runway first, so that it meets the pad's side and not its
// top. The pad is 1 wide around x -100, which puts its left face at -100.5, and the last check
// makes sure the walker is still on that side.
TEST_F(TrampolinePlayerTest, ASidewaysTrampolinePushesAWalkerBack) {
    Spawn({-104.0f, 1.0f});
    ASSERT_TRUE(Settle());
    Place({-100.0f, 1.5f}, {1, 2}, true);
    Press("rightArrow");
    float mostLeft = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        mostLeft = std::min(mostLeft, velocity().x);
    }
    EXPECT_LT(mostLeft, -5.0f);
    EXPECT_LT(position().x, -100.5f);
}

namespace {

class TrampolineBodyTest : public gametest::BodyTest {
  protected:
    // Adds no collider, so a test either passes the body's collider to the callback itself or puts
    // a trigger on the pad afterwards.
    Trampoline& Place(Vector2 at, bool sideways, bool objectBounce = true) {
        GameObject& go = engine().CreateGameObject("Trampoline");
        go.transform().SetPosition({at.x, at.y, 0});
        auto* t = go.AddComponent<Trampoline>();
        t->sideways = sideways;
        t->objectBounce = objectBounce;
        return *t;
    }
};

// A body keeps its horizontal speed unsigned and its direction in movingLeft. Speed 2 with
// movingLeft set therefore reads as -2 in realVelocity.
struct BodyCase {
    const char* name;
    bool sideways;
    Vector2 offset;  // body position relative to the trampoline
    bool movingLeft;
    Vector2 real;  // signed velocity after, or the one before when there is no bounce
    bool bounced;
};

}  // namespace

TEST_F(TrampolineBodyTest, ObjectRuleByPosition) {
    for (const BodyCase& c : {
             BodyCase{"up, above", false, {0.5f, 1.0f}, true, {-2, 25}, true},
             BodyCase{"up, just inside", false, {-0.99f, 1.0f}, false, {2, 25}, true},
             BodyCase{"up, one unit aside", false, {1.0f, 1.0f}, true, {-2, 0}, false},
             BodyCase{"up, level with it", false, {0.0f, 0.0f}, true, {-2, 0}, false},
             BodyCase{"sideways, right, facing it", true, {1.0f, 0.5f}, true, {25, 0}, true},
             BodyCase{"sideways, right, facing away", true, {1.0f, -0.5f}, false, {25, 0}, true},
             BodyCase{"sideways, left", true, {-1.0f, 0.0f}, false, {-25, 0}, true},
             BodyCase{"sideways, too high", true, {1.0f, 1.0f}, true, {-2, 0}, false},
             BodyCase{"sideways, on top", true, {0.0f, 0.9f}, true, {-2, 0}, false},
         }) {
        SCOPED_TRACE(c.name);
        // Placed away from the origin, so that a rule using world positions instead of the offset
        // between the two objects would fail.
        Trampoline& t = Place({10, 5}, c.sideways);
        ObjectPhysics& body = Body({10 + c.offset.x, 5 + c.offset.y});
        body.movingLeft = c.movingLeft;
        body.velocity = {2, 0};
        t.OnTriggerEnter2D(*body.GetComponent<engine::BoxCollider2D>());
        EXPECT_NEAR(body.realVelocity().x, c.real.x, 1e-4f);
        EXPECT_NEAR(body.realVelocity().y, c.real.y, 1e-4f);
        // The signed value alone could hide a mistake, since a stored -25 with movingLeft still
        // set might also read as 25. Turning a body round has to flip movingLeft and leave the
        // stored speed positive.
        EXPECT_GE(body.velocity.x, 0.0f);
        // Both objects go before the next case, and the extra frame gives the engine time to
        // finish removing them.
        engine().Destroy(t.gameObject());
        engine().Destroy(body.gameObject());
        engine().RunFrames(1, kStep);
    }
}

// The body sits where an upright pad would normally throw it, so objectBounce alone makes the
// difference. Both ways in are tried, the trigger and the collision, and neither may touch the
// velocity.
TEST_F(TrampolineBodyTest, WithoutObjectBounceBodiesAreLeftAlone) {
    Trampoline& t = Place({0, 0}, false, false);
    ObjectPhysics& body = Body({0, 1});
    body.velocity = {2, -3};
    t.OnTriggerEnter2D(*body.GetComponent<engine::BoxCollider2D>());
    engine::Collision2D hit;
    hit.gameObject = &body.gameObject();
    t.OnCollisionEnter2D(hit);
    EXPECT_EQ(body.velocity, Vector2(2, -3));
}

// One body falls onto the trigger from y 3, the other is already at rest when the trigger appears
// around it. The resting body still counts as above the pad: its centre is at 0.5 and the pad's at
// 0.25.
TEST_F(TrampolineBodyTest, BodiesFallingOnItOrStandingOnItAreThrownUp) {
    for (const bool grounded : {false, true}) {
        SCOPED_TRACE(grounded);
        Floor(-10, 10, 0);
        ObjectPhysics& body = Body({0, grounded ? 0.5f : 3.0f});
        body.velocity = {0, 0};
        if (grounded) {
            engine().RunFrames(5, kStep);
            ASSERT_EQ(body.objectState, ObjectPhysics::ObjectState::grounded);
        }
        // The trampoline's trigger reaches half a unit above the floor.
        Trampoline& t = Place({0, 0.25f}, false);
        GameObject& pad = t.gameObject();
        auto* trigger = pad.AddComponent<engine::BoxCollider2D>();
        trigger->SetSize({2, 0.5f});
        trigger->SetIsTrigger(true);
        float highest = 0.0f;
        for (int i = 0; i < 40; ++i) {
            engine().RunFrames(1, kStep);
            highest = std::max(highest, body.transform().position().y);
        }
        // Higher than the starting height of 3, so the fall alone cannot satisfy it.
        EXPECT_GT(highest, 3.5f);
        // The floor goes too, because the next pass builds its own.
        for (GameObject* go : {&pad, &body.gameObject(), engine().Find("Floor")}) engine().Destroy(*go);
        engine().RunFrames(1, kStep);
    }
}

TEST_F(TrampolineBodyTest, OffScreenItStillBouncesAndAnimatesButMakesNoSound) {
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        Trampoline& t = Place({0, 0}, false);
        auto* source = t.gameObject().AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = gametest::TestClip("boing");
        auto* animator = t.gameObject().AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        // The smallest controller that can show a bounce: two states, and a transition to state 1
        // once the Bounce trigger is set.
        controller->parameters.push_back({"Bounce", engine::AnimatorController::ParamType::Trigger, 0.0f});
        engine::AnimatorController::Layer layer;
        layer.name = "Base";
        layer.states.emplace_back().name = "rest";
        layer.states.emplace_back().name = "bounce";
        engine::AnimatorController::Transition toBounce;
        toBounce.to = 1;
        toBounce.conditions.push_back({"Bounce", engine::AnimatorController::Mode::If, 0.0f});
        layer.transitions.push_back(toBounce);
        controller->layers.push_back(layer);
        animator->SetController(controller);
        engine().RunFrames(1, kStep);
        // Set after the frame has run, so nothing in that frame can overwrite it.
        t.isVisible = visible;
        ObjectPhysics& body = Body({0, 1});
        t.OnTriggerEnter2D(*body.GetComponent<engine::BoxCollider2D>());
        EXPECT_NEAR(body.velocity.y, 25.0f, 1e-4f);
        EXPECT_EQ(source->isPlaying(), visible);
        // The sound can be checked right after the callback, but the animator takes up the trigger
        // when it next updates, so the state is read one frame later.
        engine().RunFrames(1, kStep);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("bounce"));
        engine().Destroy(t.gameObject());
        engine().Destroy(body.gameObject());
        engine().RunFrames(1, kStep);
    }
}

namespace {

class VineTest : public gametest::BodyTest {
  protected:
    // The position is the foot of the vine. The sprite starts with no height and a width of 0.5,
    // which the collider is later expected to share.
    Vine& Grow(Vector2 base) {
        GameObject& go = engine().CreateGameObject("Vine");
        go.transform().SetPosition({base.x, base.y, 0});
        auto* sprite = go.AddComponent<engine::SpriteRenderer>();
        sprite->drawMode = engine::SpriteDrawMode::Tiled;
        sprite->size = {0.5f, 0.0f};
        go.AddComponent<engine::BoxCollider2D>();
        auto* vine = go.AddComponent<Vine>();
        vine->obstacleLayer = Mask(kGround);
        return *vine;
    }
    float Height(const Vine& v) { return v.GetComponent<engine::SpriteRenderer>()->size.y; }
};

}  // namespace

// Growth is 2 units a second, or 0.04 a frame, so 2.5 s gives 5 and the tolerance of 0.05 allows
// for about one frame.
TEST_F(VineTest, GrowsToItsFullHeightInFiveSecondsAndStops) {
    Vine& vine = Grow({0, 0});
    engine().RunFrames(125, kStep);  // 2.5 s
    EXPECT_NEAR(Height(vine), 5.0f, 0.05f);
    auto* box = vine.GetComponent<engine::BoxCollider2D>();
    EXPECT_NEAR(box->size().y, Height(vine), 1e-5f);
    // An offset of half the height keeps the bottom of the box at the foot: at height 5 the offset
    // is 2.5 and the box spans 0 to 5.
    EXPECT_NEAR(box->offset().y, Height(vine) * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(box->size().x, 0.5f);
    // 125 + 126 frames make 5.02 s, one frame more than needed, so rounding cannot leave the vine
    // just short of 10.
    engine().RunFrames(126, kStep);
    EXPECT_FLOAT_EQ(Height(vine), 10.0f);
    engine().RunFrames(20, kStep);
    EXPECT_FLOAT_EQ(Height(vine), 10.0f);
}

TEST_F(VineTest, AnObstacleStopsItForGoodWithOneLine) {
    engine::LogCapture log;
    Box("Ceiling", {0, 4.5f}, {4, 1});  // bottom face at 4
    Vine& vine = Grow({0, 0});
    // Four seconds would be enough for 8 units. The ceiling is reached about halfway, and the
    // remaining frames must neither add height nor log the hit again.
    engine().RunFrames(200, kStep);
    EXPECT_EQ(log.Count("Obstacle hit: Ceiling"), 1);
    EXPECT_FLOAT_EQ(vine.increaseRate, 0.0f);
    EXPECT_LE(Height(vine), 4.0f);
    EXPECT_GT(Height(vine), 3.9f);
}

TEST_F(VineTest, AVineThatCanBeStoodOnIsNoObstacleToItself) {
    engine::LogCapture log;
    Vine& vine = Grow({0, 0});
    // This puts the vine on the very layer it searches for obstacles, so its own collider must not
    // count as a hit. Two seconds of growth then give 4 units.
    vine.gameObject().SetLayer(kGround);
    engine().RunFrames(100, kStep);
    EXPECT_EQ(log.Count("Obstacle hit"), 0);
    EXPECT_NEAR(Height(vine), 4.0f, 0.05f);
}

namespace {

class SwingTest : public gametest::GameTest {
  protected:
    ObjectSwing& Swing(float speed, float delay) {
        GameObject& go = engine().CreateGameObject("Swing");
        auto* source = go.AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = gametest::TestClip("whoosh");
        auto* swing = go.AddComponent<ObjectSwing>();
        swing->swingSpeed = speed;
        swing->whooshDelay = delay;
        return *swing;
    }
    // Counts the whooshes: each restarts the source's clip from the beginning.
    int CountWhooshes(ObjectSwing& swing, int frames, float frameTime, std::vector<float>* at = nullptr) {
        auto* source = swing.GetComponent<engine::AudioSource>();
        int count = 0;
        for (int i = 0; i < frames; ++i) {
            const float before = swing.nextWhoosh;
            engine().RunFrames(1, frameTime);
            if (swing.nextWhoosh != before && source->isPlaying()) {
                ++count;
                if (at) at->push_back(engine().time().time());
            }
        }
        return count;
    }
};

}  // namespace

// At speed 1 half a period is pi seconds, so with the 0.5 s delay the sounds fall at about 0.5,
// 3.64, 6.78 and 9.92 s, and the next would come after the 10 s run.
TEST_F(SwingTest, SwingsAsASineAndWhooshesEveryHalfPeriod) {
    ObjectSwing& swing = Swing(1.0f, 0.5f);
    std::vector<float> at;
    float widest = 0.0f;
    auto* source = swing.GetComponent<engine::AudioSource>();
    (void)source;
    for (int i = 0; i < 500; ++i) {  // 10 s
        const float before = swing.nextWhoosh;
        engine().RunFrames(1, 0.02f);
        // The first frame is left out because nextWhoosh may receive its starting value there,
        // which is no whoosh.
        if (swing.nextWhoosh != before && i > 0) at.push_back(engine().time().time());
        const float expected = 45.0f * std::sin(engine().time().time() - swing.startTime);
        // Euler angles are read in the range 0 to 360, so an expected -10 has to be compared as
        // 350.
        EXPECT_NEAR(swing.transform().eulerAngles().z, expected < 0 ? expected + 360.0f : expected, 1e-2f);
        widest = std::max(widest, std::fabs(expected));
    }
    EXPECT_GT(widest, 44.9f);
    ASSERT_EQ(at.size(), 4u);  // at 0.5, 0.5 + pi, 0.5 + 2 pi, 0.5 + 3 pi
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(at[i], swing.startTime + 0.5f + engine::Mathf::PI * static_cast<float>(i), 0.021f) << i;
}

TEST_F(SwingTest, AFrameSkippingSeveralSwingsWhooshesOnce) {
    ObjectSwing& swing = Swing(100.0f, 0.0f);  // a half period of about 0.0314 s
    engine().RunFrames(1, 0.02f);
    const float start = swing.nextWhoosh;
    auto* source = swing.GetComponent<engine::AudioSource>();
    // Silenced first, so that a playing source afterwards proves the long frame started the clip
    // again.
    source->Stop();
    engine().RunFrames(1, 0.1f);  // past three more half periods
    EXPECT_TRUE(source->isPlaying());
    // The due time has to move past the present by whole half periods, here 3 x 0.0314 = 0.094 s.
    // If it moved by only one, it would still lie in the past and the following frames would
    // whoosh to catch up.
    EXPECT_GT(swing.nextWhoosh, engine().time().time());
    EXPECT_NEAR(swing.nextWhoosh - start, 3.0f * engine::Mathf::PI / 100.0f, 1e-4f);
}

// Half a period is infinite at speed 0 and negative at -2. Adding such a step over and over would
// never bring nextWhoosh past the current time by a finite amount, so these speeds need a case of
// their own.
TEST_F(SwingTest, ASwingThatDoesNotSwingForwardNeverWhooshesOrHangs) {
    for (const float speed : {0.0f, -2.0f}) {
        SCOPED_TRACE(speed);
        ObjectSwing& swing = Swing(speed, 0.0f);
        engine().RunFrames(5, 0.02f);
        if (speed < 0.0f) {
            // After about 0.1 s the angle is near 45 x sin(-0.2), some -9 degrees. The
            // quaternion's z keeps that sign, whereas the Euler angle would read about 351.
            EXPECT_LT(swing.transform().rotation().z, 0.0f);  // the other way first
        }
        engine().RunFrames(100, 0.02f);
        EXPECT_FALSE(swing.GetComponent<engine::AudioSource>()->isPlaying());
        EXPECT_TRUE(std::isfinite(swing.nextWhoosh));
        engine().Destroy(swing.gameObject());
        engine().RunFrames(1, 0.02f);
    }
}

TEST_F(SwingTest, ContinuousRotationTurnsAboutItsOwnAxesInOrder) {
    GameObject& go = engine().CreateGameObject("Wheel");
    const engine::Quaternion start = engine::Quaternion::Euler(10, 20, 30);
    go.transform().SetRotation(start);
    auto* r = go.AddComponent<ContinuousRotation>();
    r->rotateOnY = true;
    r->rotateOnZ = true;
    r->anticlockwise = false;
    // Matched to the frame time, so that one frame stands for one fixed step.
    engine().time().SetFixedDeltaTime(0.02f);
    engine().RunFrames(1, 0.02f);
    // One degree for the frame, negative because anticlockwise is off. X takes part without being
    // switched on here, as it is on by default.
    const float a = -50.0f * 0.02f;
    // Multiplying on the right turns about the object's own axes. The tilted starting rotation
    // makes this differ from turning about the world's axes.
    const engine::Quaternion expected = start * engine::Quaternion::Euler(a, 0, 0) *
                                        engine::Quaternion::Euler(0, a, 0) *
                                        engine::Quaternion::Euler(0, 0, a);
    EXPECT_NEAR(engine::Quaternion::Angle(go.transform().rotation(), expected), 0.0f, 0.05f);
}

TEST_F(SwingTest, ContinuousRotationOnZTurnsAtItsRate) {
    GameObject& go = engine().CreateGameObject("Wheel");
    auto* r = go.AddComponent<ContinuousRotation>();
    // Switched off because a turn about X as well would change the Z angle being measured: 90
    // degrees a second for 1 s.
    r->rotateOnX = false;
    r->rotateOnZ = true;
    r->rotationSpeed = 90.0f;
    engine().RunFrames(50, 0.02f);  // 1 s
    EXPECT_NEAR(go.transform().eulerAngles().z, 90.0f, 0.1f);
}
