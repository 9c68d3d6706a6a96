/*
 * Drives on-screen buttons with simulated touches and mouse input and checks what reaches the
 * player. A press goes from the input through a MobileControlButton to a MobileControls handler
 * found by name, and from there to the player's input or a GlobalVariables flag. Beside that path,
 * listeners write the presses and releases into one string, so a test can compare their order as
 * well as their outcome. Part of the state is static and outlives a scene, so tests set it or put
 * it back themselves.
 */
#include "PlayerTestSupport.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/EventList.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/ui/CursorHelper.hpp"
#include "game/ui/MobileControlButton.hpp"
#include "game/ui/MobileControls.hpp"

using namespace game;
using engine::Vector2;

namespace {

// The player fixture level with an on-screen control set: left, right, a toggle-mode run button and a
// jump button that works while paused, each a 100-pixel square wired by name as the scene wires them.
class TouchControlsTest : public playertest::PlayerLevelTest {
  protected:
    // A new fixture is constructed for each test, so the static flag is true again here even after
    // a test that left it false.
    TouchControlsTest() {
        GlobalVariables::OnScreenControls = true;
        Build();
    }

    void StandOnRunway() {
        Spawn({-100.0f, 0.6f});
        ASSERT_TRUE(Settle());
    }

    // Makes a whole new set and overwrites the member pointers, so it has to run again after
    // Reload() before a test uses them. The set object comes first because Button() parents each
    // button under it and aims the wired calls at its handle.
    void Build() {
        set = &engine().CreateGameObject("OnScreenControls");
        controls = set->AddComponent<MobileControls>();
        left = Button("left", {100, 100}, "onLeftPress", "onLeftRelease");
        right = Button("right", {220, 100}, "onRightPress", "onRightRelease");
        run = Button("run", {500, 100}, "onRunPress", "onRunRelease");
        run->toggleButton = true;
        run->isRunButton = true;
        jump = Button("jump", {620, 100}, "onJumpPress", "onJumpRelease");
        jump->canPressIfPaused = true;
    }

    MobileControlButton* Button(const std::string& id, Vector2 at, const char* press, const char* release) {
        engine::GameObject& go = engine().CreateGameObject(id, &set->transform());
        auto& rect = engine::RectTransform::Ensure(go);
        rect.SetSizeDelta({100, 100});
        go.transform().SetPosition({at.x, at.y, 0});
        go.AddComponent<engine::Image>();
        auto* b = go.AddComponent<MobileControlButton>();
        b->buttonID = id;
        // The handler is given as text, so the compiler does not notice a renamed MobileControls
        // method; the press would then just not arrive.
        b->onPress.persistent.push_back({set->handle(), "MobileControls", press, {}, false});
        b->onRelease.persistent.push_back({set->handle(), "MobileControls", release, {}, false});
        // The id is captured by value because the reference parameter may be gone by the time the
        // button fires.
        b->onPress.AddListener([this, id] { events += id + "+ "; });
        b->onRelease.AddListener([this, id] { events += id + "- "; });
        return b;
    }

    engine::GameObject* set = nullptr;
    MobileControls* controls = nullptr;
    MobileControlButton* left = nullptr;
    MobileControlButton* right = nullptr;
    MobileControlButton* run = nullptr;
    MobileControlButton* jump = nullptr;
    std::string events;
};

TEST_F(TouchControlsTest, AHeldFingerPressesOnceAndReleasesWhenLifted) {
    StandOnRunway();
    // Three steps with the finger down must add one "left+ ", so the button reacts to the change
    // and not to each step it is held.
    input().TouchDown(1, {100, 100});
    Steps(3);
    EXPECT_EQ(events, "left+ ");
    EXPECT_EQ(player().moveInput, Vector2(-1, 0));
    input().TouchUp(1, {100, 100});
    Steps(1);
    EXPECT_EQ(events, "left+ ") << "a touch is still listed in the frame it ends";
    Steps(1);
    EXPECT_EQ(events, "left+ left- ");
    EXPECT_EQ(player().moveInput, Vector2::zero());
}

TEST_F(TouchControlsTest, AFingerSlidingAcrossReleasesOneButtonAndPressesTheNext) {
    StandOnRunway();
    input().TouchDown(1, {100, 100});
    Steps(1);
    // The finger goes from one button to the other between two steps, so release and press fall in
    // the same step. Both buttons steer the same moveInput, so the release must come first for the
    // (1, 0) of the right button to stand.
    input().TouchMove(1, {220, 100});
    Steps(1);
    EXPECT_EQ(events, "left+ left- right+ ");
    EXPECT_EQ(player().moveInput, Vector2(1, 0));
}

TEST_F(TouchControlsTest, AToggleButtonFlipsOnEachNewTouch) {
    StandOnRunway();
    for (int tap = 0; tap < 2; ++tap) {
        // Tap 0 turns running on and lifting the finger leaves it on; tap 1 turns it off. Hence
        // one "run+ " and one "run- " for two full taps, with the state checked after the finger
        // is gone.
        input().TouchDown(2, {500, 100});
        Steps(2);
        input().TouchUp(2, {500, 100});
        Steps(2);
        EXPECT_EQ(player().runPressed, tap == 0) << tap;
        EXPECT_EQ(GlobalVariables::mobileRunButtonPressed, tap == 0) << tap;
    }
    EXPECT_EQ(events, "run+ run- ");
}

TEST_F(TouchControlsTest, TheMouseHeldInsideCountsLikeATouch) {
    StandOnRunway();
    input().MoveMouse({220, 100});
    input().SetMouseButton(0, true);
    Steps(1);
    EXPECT_EQ(player().moveInput, Vector2(1, 0));
    // One step is enough here, whereas a lifted finger needs two: the mouse button has no ending
    // frame in which it still counts as held.
    input().SetMouseButton(0, false);
    Steps(1);
    EXPECT_EQ(events, "right+ right- ");
}

TEST_F(TouchControlsTest, WhilePausedOnlyButtonsAllowedToPressDo) {
    StandOnRunway();
    // Pausing is static state, so the test sets it back to false at its end to keep it from the
    // tests that follow.
    GameManager::isPaused = true;
    input().TouchDown(1, {100, 100});
    input().TouchDown(2, {620, 100});
    Steps(1);
    EXPECT_EQ(events, "jump+ ");
    // Finger 2 stays on the jump button, which is why no "jump- " appears in the expected string.
    input().TouchUp(1, {100, 100});
    Steps(2);
    EXPECT_EQ(events, "jump+ left- ") << "a refused press still releases";
    GameManager::isPaused = false;
}

TEST_F(TouchControlsTest, TheLayoutPlacesButtonsThatHaveAnEntryAndGivesEveryOneItsOpacities) {
    RebindLayoutData& layout = GlobalVariables::Layouts["DEFAULT"];
    layout.mobileData.buttonPressedOpacity = 0.9f;
    layout.mobileData.buttonUnpressedOpacity = 0.25f;
    layout.mobileData.buttonData["jump"] = MobileButtonData{40.0f, -30.0f, 1.5f};
    // Only "jump" gets a position entry, so the left button's place is noted first to show that
    // the layout call leaves it alone.
    const Vector2 leftBefore = left->GetComponent<engine::RectTransform>()->anchoredPosition();
    controls->UpdateButtonPosScaleOpacity();
    EXPECT_EQ(jump->GetComponent<engine::RectTransform>()->anchoredPosition(), Vector2(40.0f, -30.0f));
    EXPECT_FLOAT_EQ(jump->transform().localScale().x, 1.5f);
    EXPECT_EQ(left->GetComponent<engine::RectTransform>()->anchoredPosition(), leftBefore);
    EXPECT_FLOAT_EQ(left->GetComponent<engine::Image>()->color.a, 0.25f);
    // The arguments are pressed, then unpressed opacity: the left button is not held, so it takes
    // 0.1 and not 0.6.
    controls->UpdateButtonOpacity(0.6f, 0.1f);
    EXPECT_FLOAT_EQ(left->GetComponent<engine::Image>()->color.a, 0.1f);
}

TEST_F(TouchControlsTest, HandlersSkipWhileThereIsNoPlayer) {
    StandOnRunway();
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_EQ(GameManager::Instance()->GetPlayer(0), &player());
    engine().Destroy(player().gameObject());
    EXPECT_EQ(GameManager::Instance()->GetPlayer(0), nullptr) << "none as soon as its removal is asked";
    EXPECT_EQ(controls->getPlayer1(), nullptr);
    // The button itself still raises its press with no player about; it is the wired handler that
    // has to cope with the null player.
    input().TouchDown(1, {100, 100});
    Steps(2);
    EXPECT_EQ(events, "left+ ");
    EXPECT_EQ(controls->getPlayer1(), nullptr);
}

TEST_F(TouchControlsTest, RunHeldOverAReloadComesBackOnlyWithTheFingerStillOnIt) {
    for (const bool fingerStays : {true, false}) {
        // Each pass starts from a fresh scene, so the second one does not inherit the player or
        // the buttons of the first.
        Reload();
        StandOnRunway();
        Build();
        input().TouchDown(2, {500, 100});
        Steps(2);
        ASSERT_TRUE(GlobalVariables::mobileRunButtonPressed);
        // Lifted before the reload, the finger is gone when the new buttons look for it, although
        // the static run flag was true a moment earlier.
        if (!fingerStays) input().TouchUp(2, {500, 100});
        // The death and the reload: the new scene's player and buttons.
        Reload();
        StandOnRunway();
        events.clear();
        Build();
        Steps(1);
        EXPECT_EQ(player().runPressed, fingerStays) << fingerStays;
        EXPECT_EQ(GlobalVariables::mobileRunButtonPressed, fingerStays) << fingerStays;
        // Lifts the finger that stayed down in the first pass, so that the second begins without
        // it.
        input().TouchUp(2, {500, 100});
        Steps(1);
    }
}

TEST_F(TouchControlsTest, ThePointerStaysForTheOnScreenControls) {
    for (const bool onScreen : {true, false}) {
        GlobalVariables::OnScreenControls = onScreen;
        // Showing first gives both passes the same start, so the result depends on whether the
        // hide that follows is carried out.
        CursorHelper::ShowCursor(engine());
        CursorHelper::HideCursor(engine());
        EXPECT_EQ(engine().display().cursorVisible(), onScreen);
        EXPECT_EQ(engine().display().cursorLocked(), !onScreen);
    }
}

}  // namespace
