/*
 * Checks how input reaches the player's state, through key and pad events, touch handlers and
 * direct calls, and how the player reacts when its input, body or animation is switched off,
 * frozen or absent. Tests that go through a device press a key and then run frames, since the
 * press is only read during a frame. Tests that call a handler directly can check the result at
 * once.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/input/CallbackContext.hpp"
#include "engine/input/PlayerInput.hpp"
#include "game/core/CameraFollow.hpp"

using namespace game;
using engine::Vector2;
using playertest::PlayerLevelTest;

namespace {

class PlayerInputTest : public PlayerLevelTest {
  protected:
    // A failed ASSERT_TRUE leaves only this helper, not the calling test. The test is still marked
    // as failed, but its remaining lines run.
    void StandOnRunway() {
        Spawn({-100.0f, 0.6f});
        ASSERT_TRUE(Settle());
    }
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& go : engine().objects()) {
            // An object marked for destruction can still be in the engine's list, so it is left
            // out of the count.
            if (go->name() == name && !go->destroyRequested()) ++n;
        }
        return n;
    }
};

}  // namespace

TEST_F(PlayerInputTest, EachMoveAxisPassesTheDeadZonesOnItsOwn) {
    StandOnRunway();
    struct Case {
        Vector2 in;
        Vector2 out;
    };
    // The cases pin both limits: 0.29 becomes 0 while 0.3 stays, and 0.91 becomes 1 while 0.9
    // stays. The first pair shows the axes being handled apart, as x drops to 0 and y keeps its
    // 0.5.
    const Case cases[] = {{{0.29f, 0.5f}, {0.0f, 0.5f}},
                          {{0.95f, -0.95f}, {1.0f, -1.0f}},
                          {{-0.3f, 0.9f}, {-0.3f, 0.9f}},
                          {{-0.91f, 0.0f}, {-1.0f, 0.0f}}};
    for (const Case& c : cases) {
        // Built by hand so that the handler gets exactly these numbers, with no device in between.
        const engine::CallbackContext context(nullptr, engine::InputActionPhase::Performed,
                                              engine::InputValue::FromVector2(c.in), "<Gamepad>/leftStick", 0,
                                              0.0);
        player().Move(context);
        EXPECT_EQ(player().moveInput, c.out) << c.in.x << ", " << c.in.y;
    }
    // Through the stick itself: full to the right walks right.
    input().AddGamepad();
    input().SetStick("<Gamepad>/leftStick", Vector2(1.0f, 0.0f));
    Steps(2);
    EXPECT_EQ(player().moveInput, Vector2(1.0f, 0.0f));
    EXPECT_EQ(player().direction, player().moveInput);
}

TEST_F(PlayerInputTest, CrouchFromTheArrowsTakesThePhasesAndFromThePadReadsItsValue) {
    Spawn({-100.0f, 8.0f});
    // Down in the air would otherwise start a ground pound, and this test is about the crouch
    // flags.
    player().canGroundPound = false;
    Steps(2);
    log().Clear();
    // The arrow composite gives a direction, not one value: the handler goes by the phases, silently.
    Press("downArrow");
    Steps(1);
    EXPECT_TRUE(player().crouchPressed);
    EXPECT_TRUE(player().crouchPressedInAir);
    // This log line is written on the path that reads a value, so its absence shows that the
    // arrows took the other path.
    EXPECT_FALSE(log().Contains("crouch value: "));
    Release("downArrow");
    Steps(1);
    EXPECT_FALSE(player().crouchPressed);

    input().AddGamepad();
    input().Press("<Gamepad>/dpad/down");
    Steps(1);
    EXPECT_TRUE(log().Contains("crouch value: 1"));
    EXPECT_TRUE(player().crouchPressed);
    input().Release("<Gamepad>/dpad/down");
    Steps(1);
    EXPECT_TRUE(log().Contains("crouch value: 0"));
    EXPECT_FALSE(player().crouchPressed);
}

TEST_F(PlayerInputTest, TouchHandlersDriveTheSameState) {
    StandOnRunway();
    player().onMobileRightPressed();
    EXPECT_EQ(player().moveInput, Vector2(1, 0));
    player().onMobileUpPressed();
    EXPECT_EQ(player().moveInput, Vector2(1, 1));
    // Up is still held when down is pressed, and the later press wins: y goes straight from 1 to
    // -1.
    player().onMobileRightReleased();
    player().onMobileLeftPressed();
    player().onMobileDownPressed();
    EXPECT_EQ(player().moveInput, Vector2(-1, -1));
    player().onMobileLeftReleased();
    player().onMobileDownReleased();
    player().onMobileUpReleased();
    EXPECT_EQ(player().moveInput, Vector2::zero());

    player().onRunPressed();
    EXPECT_TRUE(player().runPressed);
    player().onRunReleased();
    EXPECT_FALSE(player().runPressed);
    player().onMobileCrouchPressed();
    EXPECT_TRUE(player().crouchPressed);
    EXPECT_FALSE(player().crouchPressedInAir);  // on the ground
    player().onMobileCrouchReleased();
    EXPECT_FALSE(player().crouchPressed);
    player().onJumpPressed();
    EXPECT_TRUE(player().jumpPressed);
    // A press stores a point in time, not a duration: the jump stays buffered until jumpDelay
    // seconds from now.
    EXPECT_NEAR(player().jumpTimer, engine().time().time() + player().jumpDelay, 1e-5f);
    player().onJumpReleased();
    EXPECT_FALSE(player().jumpPressed);
    player().onSpinPressed();
    EXPECT_TRUE(player().spinPressed);
    EXPECT_TRUE(player().spinJumpQueued);
    player().onSpinReleased();
    EXPECT_FALSE(player().spinPressed);
    // With nothing usable in range the use action does nothing.
    player().onUsePressed();
}

TEST_F(PlayerInputTest, DisablingInputsSwitchesOffTheInputComponentOnly) {
    StandOnRunway();
    auto* playerInput = player().GetComponent<engine::PlayerInput>();
    ASSERT_NE(playerInput, nullptr);
    ASSERT_EQ(player().playerInput.get(), playerInput);
    player().DisableInputs();
    EXPECT_FALSE(playerInput->enabled());
    EXPECT_FALSE(playerInput->inputIsActive());
    // The player component has to stay enabled, because only its input is cut off and its own
    // updates go on.
    EXPECT_TRUE(player().enabled());
    Press("rightArrow");
    Steps(10);
    EXPECT_EQ(player().moveInput, Vector2::zero());
    EXPECT_NEAR(velocity().x, 0.0f, 1e-5f);
    // Switched on again, the held run key reaches the player (its action checks its state at once).
    Release("rightArrow");
    Press("leftShift");
    Steps(1);
    player().EnableInputs();
    EXPECT_TRUE(playerInput->enabled());
    EXPECT_TRUE(playerInput->inputIsActive());
    Steps(1);
    EXPECT_TRUE(player().runPressed);
}

TEST_F(PlayerInputTest, AFlipDuringAGroundPoundLeavesTheFacing) {
    Spawn({-100.0f, 10.0f});
    Steps(2);
    Press("downArrow");
    Steps(2);
    // Outside a pound Flip() does turn the player, so the check below means something only while
    // the pound is running.
    ASSERT_TRUE(player().groundPounding);
    player().Flip();
    EXPECT_TRUE(player().facingRight);
    Release("downArrow");
}

TEST_F(PlayerInputTest, FlipMirrorsTheFirstChild) {
    StandOnRunway();
    engine::Transform* first = player().transform().GetChild(0);
    ASSERT_NE(first, nullptr);
    // Flip() toggles the facing and FlipTo() sets it, which is why the second FlipTo(true) below
    // changes nothing. The mirroring is done on the x scale of the first child.
    player().Flip();
    EXPECT_FALSE(player().facingRight);
    EXPECT_EQ(first->localScale(), engine::Vector3(-1, 1, 1));
    player().FlipTo(true);
    EXPECT_EQ(first->localScale(), engine::Vector3(1, 1, 1));
    player().FlipTo(true);
    EXPECT_TRUE(player().facingRight);
}

TEST_F(PlayerInputTest, CallsBeforeTheFirstFrameFindTheSiblingComponents) {
    engine::GameObject* go = engine().Instantiate("templates/player/PimboSmall.json", {-100.0f, 3.0f, 0.0f});
    ASSERT_NE(go, nullptr);
    auto* pimbo = go->GetComponent<PimboMovement>();
    // No frame has run, so the component has not started. Jump() and Flip() must find the body and
    // the child without relying on start-up work.
    ASSERT_FALSE(pimbo->started());
    pimbo->Jump(1.0f, true);
    EXPECT_NEAR(go->GetComponent<engine::Rigidbody2D>()->velocity().y, 12.0f, 1e-5f);
    pimbo->Flip();
    EXPECT_EQ(go->transform().GetChild(0)->localScale(), engine::Vector3(-1, 1, 1));
}

TEST_F(PlayerInputTest, TheLevelTimerRunningOutKillsThePlayerOnce) {
    StandOnRunway();
    player().deadPimbo =
        engine().assets().Load<engine::Template>(std::string(PIMBO_FIXTURES_DIR) + "/player/DeadMarker.json");
    ASSERT_NE(player().deadPimbo, nullptr);
    // The player object is destroyed during this test. A handle turns false when that happens,
    // while a reference would dangle.
    engine::Handle<engine::GameObject> playerObject = player().gameObject().handle();
    GameManager::Instance()->currentTime = 0.0f;
    GameManager::Instance()->stopTimer = true;
    Steps(1);
    // Checked after a single step, while the player object can still be read; the destruction is
    // checked later, through the handle.
    EXPECT_TRUE(player().dead);
    EXPECT_TRUE(player().Dead());
    Steps(30);
    EXPECT_FALSE(playerObject);
    // Thirty more frames pass with the timer at zero, so a death that repeated would leave a
    // second marker.
    EXPECT_EQ(Count("DeadMarker"), 1);
}

TEST_F(PlayerInputTest, LookingUpStandingStillMovesTheCamera) {
    StandOnRunway();
    auto* camera = engine().Find("Main Camera")->GetComponent<CameraFollow>();
    // The link is set by hand so that the player's look-up state has this camera to reach.
    player().cameraFollow = engine::HandleOf(camera);
    Press("upArrow");
    Steps(2);
    EXPECT_TRUE(player().isLookingUp);
    EXPECT_TRUE(camera->isLookingUp);
    Release("upArrow");
    Steps(2);
    EXPECT_FALSE(player().isLookingUp);
    EXPECT_FALSE(camera->isLookingUp);
}

TEST_F(PlayerInputTest, FrozenThePlayerHoldsStillWhileItsFrameWorkGoesOn) {
    Spawn({-100.0f, 5.0f});
    Steps(2);
    player().Freeze();
    const Vector2 at = position();
    EXPECT_TRUE(body().isKinematic());
    Press("rightArrow");
    Steps(20);
    // Compared without a tolerance: neither gravity nor the held arrow may move a frozen body at
    // all.
    EXPECT_EQ(position(), at);
    EXPECT_EQ(player().direction, Vector2(1, 0));
    player().Unfreeze();
    EXPECT_FALSE(body().isKinematic());
    // The arrow is still held, so the player moves again without a new press.
    Steps(20);
    EXPECT_NE(position(), at);
}

TEST_F(PlayerInputTest, APlayerWithoutItsBodyReportsItOnceAndDoesNotMove) {
    engine::GameObject& go = engine().CreateGameObject("Broken");
    go.transform().SetPosition({-100.0f, 3.0f, 0.0f});
    // Added to a bare object, with no Rigidbody2D beside it. The message must come once in 20
    // frames, and the object must stay where it was put.
    go.AddComponent<PimboMovement>();
    Steps(20);
    EXPECT_EQ(log().Count("Broken (PimboMovement): missing rb (Rigidbody2D)"), 1);
    EXPECT_EQ(go.transform().position(), engine::Vector3(-100.0f, 3.0f, 0.0f));
}

TEST_F(PlayerInputTest, AnimatedScaleAndRotationReachTheObject) {
    StandOnRunway();
    // The values are written here by hand, so the form's own clips are held still.
    player().GetComponent<engine::Animator>()->SetEnabled(false);
    player().animationScale = {1.0f, 0.5f, 1.0f};
    Steps(1);
    EXPECT_EQ(player().transform().localScale(), engine::Vector3(1.0f, 0.5f, 1.0f));
    // Back to one, the last scale stays.
    player().animationScale = engine::Vector3::one();
    Steps(1);
    EXPECT_EQ(player().transform().localScale(), engine::Vector3(1.0f, 0.5f, 1.0f));
    // The rotation turns against the facing: clockwise facing right.
    player().animationRotation = 90.0f;
    Steps(1);
    EXPECT_FLOAT_EQ(player().animationRotation, -90.0f);
    // The angle reads back as 270, which is -90 taken into the range from 0 to 360.
    EXPECT_NEAR(player().transform().eulerAngles().z, 270.0f, 1e-3f);
    player().Flip();
    Steps(1);
    // Nothing wrote a new rotation after the flip: the stored -90 took the sign of the new facing
    // and became 90.
    EXPECT_FLOAT_EQ(player().animationRotation, 90.0f);
    EXPECT_NEAR(player().transform().eulerAngles().z, 90.0f, 1e-3f);
}
