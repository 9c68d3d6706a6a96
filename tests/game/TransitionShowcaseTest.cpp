/*
 * Runs the shipped transition demo scene and checks that its screen effects take turns. A
 * simulated key press or a direct call starts an effect on the demo object, and ScreenEffects
 * keeps a single static slot for the running one, which tests read back. A start while the slot is
 * taken shows up as a warning in the captured log. Time passes only through counted frames, 60 to
 * a second.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameTestSupport.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RawImage.hpp"
#include "game/ui/DemoScreenEffects.hpp"
#include "game/ui/Keyhole.hpp"
#include "game/ui/ScreenEffects.hpp"

namespace {

using game::ScreenEffects;

// The showcase scene as shipped, on a 1280 x 720 screen.
class TransitionShowcase : public gametest::GameTest {
  protected:
    // The load is checked with EXPECT because a fatal ASSERT cannot return from a constructor. The
    // demo pointer can therefore still be null, and each test asserts it before use.
    TransitionShowcase() : GameTest(PIMBO_CONTENT_DIR, true) {
        engine().display().SetSize(1280, 720);
        EXPECT_TRUE(engine().LoadSceneNow("TransitionShowcase"));
        Frames(1);
        demo = engine().FindObjectOfType<game::DemoScreenEffects>();
    }
    // The key is down for exactly one frame. The release is seen in the next frame that the caller
    // runs, so two calls need a frame between them to count as two presses.
    void Space() {
        auto& input = engine().Module<engine::InputSystem>();
        input.Press("<Keyboard>/space");
        Frames(1);
        input.Release("<Keyboard>/space");
    }
    // Adding 0.5 rounds to the nearest frame before the cast cuts the fraction off: 19.5 s gives
    // 1170.5 and so 1170 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    game::DemoScreenEffects* demo = nullptr;
};

TEST_F(TransitionShowcase, TheSequenceRunsEveryStepInTimeAndEndsCovered) {
    ASSERT_NE(demo, nullptr);
    engine::LogCapture log;
    Space();
    EXPECT_EQ(ScreenEffects::currentlyRunningEffectOnInstance(), demo);
    Seconds(19.5f);
    // The shipped settings let every effect end before the next step begins.
    EXPECT_EQ(log.Count("but an effect is already running"), 0);
    EXPECT_FALSE(ScreenEffects::effectActive());
    // The last step, an entering keyhole, leaves one full-screen cover of its colour.
    int covers = 0;
    for (engine::Transform* child : ScreenEffects::targetCanvas()->transform().children()) {
        const engine::GameObject& go = child->gameObject();
        // Hidden children and those already asked to go may still be listed under the canvas, and
        // they must not count as covers.
        if (!go.activeSelf() || go.destroyRequested()) continue;
        if (const auto* image = go.GetComponent<engine::RawImage>()) {
            EXPECT_EQ(image->color, demo->demoKey_Col);
            ++covers;
        }
    }
    EXPECT_EQ(covers, 1);
}

TEST_F(TransitionShowcase, TwoSequencesSideBySideCollideWithWarnings) {
    ASSERT_NE(demo, nullptr);
    engine::LogCapture log;
    Space();
    Frames(2);
    // The second press comes while the first sequence is still in its opening effect, so the two
    // go on side by side and ask for the same slot.
    Space();
    Seconds(1.0f);
    EXPECT_GE(
        log.Count("AxialTiling() called by Screen Effects Demo (DemoScreenEffects) but an effect is already "
                  "running on Screen Effects Demo (DemoScreenEffects)."),
        1);
}

TEST_F(TransitionShowcase, EachButtonOperationStartsItsEffect) {
    ASSERT_NE(demo, nullptr);
    // Plain calls: the sanitizer build reported a misaligned access in a loop over member-function pointers.
    game::DemoScreenEffects& d = *demo;
    const std::function<void()> ops[] = {[&d] { d.DemoTileScreen(); },
                                         [&d] { d.DemoTileScreenDiagonally(); },
                                         [&d] { d.DemoHorizontalBanners(); },
                                         [&d] { d.DemoVerticalBanners(); },
                                         [&d] { d.DemoBars(); },
                                         [&d] { d.DemoKeyhole(); }};
    // The slot must be taken as soon as the call returns, with no frame run. The 150 frames after
    // it let the effect end, so the next operation finds the slot free.
    for (const auto& op : ops) {
        op();
        EXPECT_TRUE(ScreenEffects::effectActive());
        Seconds(2.5f);
        EXPECT_FALSE(ScreenEffects::effectActive());
    }
}

TEST_F(TransitionShowcase, LeavingTheSceneMidEffectFreesTheSlot) {
    ASSERT_NE(demo, nullptr);
    demo->DemoTileScreen();
    ASSERT_TRUE(ScreenEffects::effectActive());
    // The load happens during the following frames and takes the running effect's owner with it.
    // The slot is static and would stay taken if that did not free it. The old demo pointer must
    // not be used after this, so the new object is looked up.
    engine().LoadScene("TransitionShowcase");
    Frames(2);
    EXPECT_FALSE(ScreenEffects::effectActive());
    auto* fresh = engine().FindObjectOfType<game::DemoScreenEffects>();
    ASSERT_NE(fresh, nullptr);
    engine::LogCapture log;
    fresh->DemoBars();
    EXPECT_TRUE(ScreenEffects::effectActive());
    EXPECT_FALSE(log.Contains("already running"));
}

}  // namespace
