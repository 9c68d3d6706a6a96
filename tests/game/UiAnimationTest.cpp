/*
 * Checks the timing and the end states of small UI animation components, each in a Rig of its own
 * with a bare engine. A test builds the objects by hand, runs a first frame so that the components
 * can start, triggers the motion and then samples it after a counted number of frames. At 60
 * frames a second, those counts are chosen to fall between the moments at which something changes.
 */
#include "CoreTestSupport.hpp"
#include "engine/anim/TweenRunner.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scrollbar.hpp"
#include "game/ui/BopAnimation.hpp"
#include "game/ui/ButtonRotation.hpp"
#include "game/ui/Scroller.hpp"
#include "game/ui/Swipe_menu.hpp"
#include "game/ui/UIScrollingObject.hpp"
#include "game/ui/UITweenModifiers.hpp"

using namespace game;
using coretest::Rig;

namespace {

// Turns a negative angle into its positive equal, so -90 reads as 270. Values down to -0.5 are
// kept, because a rounding error of -0.01 would otherwise become 359.99 and fail a comparison with
// 0.
float ViewAngle(const engine::GameObject& go) {
    float a = go.transform().localEulerAngles().z;
    return a < -0.5f ? a + 360.0f : a;
}

}  // namespace

TEST(UiAnimationTest, RotationsStaggerTheChildrenAndEachEndsAtTheAmount) {
    Rig rig;
    engine::GameObject& own = rig.engine().CreateGameObject("Button");
    engine::GameObject& row = rig.engine().CreateGameObject("Row");
    std::vector<engine::GameObject*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(&rig.engine().CreateGameObject("Kid", &row.transform()));
    auto* rotation = own.AddComponent<ButtonRotation>();
    // The children that turn belong to the referenced row, while the component sits on a separate
    // object that turns as well.
    rotation->referencedObject = engine::HandleOf(&row);
    rig.Frames(1);
    rotation->Rotate(90.0f);
    rig.Frames(4);  // ~0.067 s
    EXPECT_GT(ViewAngle(own), 1.0f);
    EXPECT_NEAR(ViewAngle(*kids[0]), ViewAngle(own), 0.01f) << "the first child starts with the object";
    EXPECT_NEAR(ViewAngle(*kids[1]), 0.0f, 0.01f);
    rig.Frames(5);  // 0.15 s
    EXPECT_GT(ViewAngle(*kids[1]), 1.0f) << "the second child 0.1 s later";
    EXPECT_NEAR(ViewAngle(*kids[2]), 0.0f, 0.01f) << "the third 0.2 s later";
    // By now 49 frames or about 0.82 s have passed, enough for the third child too, which started
    // 0.2 s late.
    rig.Frames(40);
    for (const engine::GameObject* go : {&own, kids[0], kids[1], kids[2]})
        EXPECT_NEAR(ViewAngle(*go), 90.0f, 0.01f);
    EXPECT_FALSE(rotation->IsRotating(own));
    rotation->Rotate(45.0f);
    // No frame is run between the call and this check: the angle has already dropped from 90 to
    // near 0.
    EXPECT_LT(ViewAngle(own), 4.0f) << "a new rotation restarts from 0 (its first step runs at once)";
}

TEST(UiAnimationTest, ABopStartedDuringABopNeverDriftsFromTheRecordedScale) {
    Rig rig;
    engine::GameObject& item = rig.engine().CreateGameObject("Item");
    engine::GameObject& child = rig.engine().CreateGameObject("Child", &item.transform());
    child.transform().SetLocalScale({2, 2, 2});
    auto* bop = item.AddComponent<BopAnimation>();
    rig.Frames(1);
    for (int i = 0; i < 5; ++i) {
        bop->PlayBopAnimation();
        // Seven frames are about 0.12 s, so each new bop cuts into the one before. If it took the
        // enlarged scale of that moment as its base, the error would grow over the five rounds.
        rig.Frames(7);
    }
    rig.Frames(60);
    EXPECT_EQ(item.transform().localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(child.transform().localScale(), engine::Vector3(2, 2, 2));
}

TEST(UiAnimationTest, TheBackgroundScrollsWhilePausedAndAColourCycleOfNoLengthDividesByNothing) {
    Rig rig;
    engine::GameObject& go = rig.engine().CreateGameObject("Background");
    engine::RectTransform::Ensure(go);
    auto* raw = go.AddComponent<engine::RawImage>();
    raw->color = {1, 1, 1, 0.2f};
    auto* scroller = go.AddComponent<Scroller>();
    scroller->_img = engine::HandleOf(raw);
    scroller->_x = 0.6f;
    scroller->_colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    scroller->_colorChangeDuration = 1.0f;
    rig.Frames(1);
    rig.engine().time().SetTimeScale(0.0f);
    // Both values are read after time has stopped, so any later change comes from unscaled time.
    const engine::Color paused = raw->color;
    const float x = raw->uvRect.x;
    rig.Frames(30);
    // Half a second at 0.6 a second makes 0.3.
    EXPECT_NEAR(raw->uvRect.x - x, 0.3f, 0.01f) << "the texture scrolls on unscaled time";
    EXPECT_EQ(raw->color, paused) << "the colour waits for the game";
    rig.engine().time().SetTimeScale(1.0f);
    // A progress of elapsed time over duration would now be a division by zero and put NaN or
    // infinity into the colour. The result has to be one of the two listed colours instead.
    scroller->_colorChangeDuration = 0.0f;
    for (int i = 0; i < 3; ++i) {
        rig.Frames(1);
        EXPECT_TRUE(std::isfinite(raw->color.r) && std::isfinite(raw->color.b));
    }
    EXPECT_TRUE(raw->color == engine::Color(1, 0, 0, 1) || raw->color == engine::Color(0, 0, 1, 1));
}

TEST(UiAnimationTest, AScrollingElementMovesLeftAndWrapsPastItsResetPoint) {
    Rig rig;
    engine::GameObject& go = rig.engine().CreateGameObject("Cloud");
    engine::RectTransform::Ensure(go).SetAnchoredPosition({-19.0f, 0.0f});
    go.AddComponent<UIScrollingObject>();
    rig.Frames(1);
    // Read after the first frame, so it does not matter whether that frame already moved the
    // element.
    const float before = go.GetComponent<engine::RectTransform>()->anchoredPosition().x;
    rig.Frames(3);
    // Half a unit in 3 frames, or 0.05 s, is a speed of 10 units a second to the left.
    EXPECT_NEAR(go.GetComponent<engine::RectTransform>()->anchoredPosition().x, before - 0.5f, 0.01f);
    // Four more frames add about 0.67, which would take the element from -19 to beyond -20. The
    // bound of 19 leaves room for the steps it makes after the jump.
    rig.Frames(4);
    EXPECT_GT(go.GetComponent<engine::RectTransform>()->anchoredPosition().x, 19.0f)
        << "jumped back to x = 20";
}

TEST(UiAnimationTest, ASwipeMenuOfOnePageDividesByNothing) {
    Rig rig;
    engine::GameObject& bar = rig.engine().CreateGameObject("Bar");
    engine::RectTransform::Ensure(bar);
    bar.AddComponent<engine::Scrollbar>();
    engine::GameObject& menu = rig.engine().CreateGameObject("Menu");
    engine::GameObject& page = rig.engine().CreateGameObject("Page", &menu.transform());
    auto* swipe = menu.AddComponent<Swipe_menu>();
    swipe->scrollbar = engine::HandleOf(&bar);
    // The page grows towards its selected scale of 1.2 over several frames, so it needs time
    // before the check. A spacing of 1 / (pages - 1) would be 1 / 0 for this single page and spoil
    // the scale.
    rig.Frames(30);
    ASSERT_EQ(swipe->pos.size(), 1u);
    EXPECT_TRUE(std::isfinite(page.transform().localScale().x));
    EXPECT_NEAR(page.transform().localScale().x, 1.2f, 0.01f);
}

TEST(UiAnimationTest, MoveAndReturnToggleBringsTheElementsBack) {
    Rig rig;
    engine::GameObject& panel = rig.engine().CreateGameObject("Panel");
    panel.transform().SetLocalPosition({10, 0, 0});
    auto* mover = rig.engine().CreateGameObject("Mover").AddComponent<UITweenModifiers>();
    // The start position is not part of the entry: the component has to remember (10, 0, 0) itself
    // for the way back.
    mover->tweenConfigs.push_back({engine::HandleOf(&panel), {100, 50, 0}, 0.2f, true});
    int moves = 0;
    mover->onMoveToTarget.AddListener([&moves] { ++moves; });
    rig.Frames(1);
    mover->ToggleMovement();
    // The event is raised within the toggle call, before the panel has moved at all.
    EXPECT_EQ(moves, 1);
    // Thirty frames are 0.5 s, well over the 0.2 s of the move, so the panel is compared at rest.
    rig.Frames(30);
    EXPECT_EQ(panel.transform().localPosition(), engine::Vector3(100, 50, 0));
    EXPECT_TRUE(mover->isMoved);
    mover->ToggleMovement();
    rig.Frames(30);
    EXPECT_EQ(panel.transform().localPosition(), engine::Vector3(10, 0, 0));
    EXPECT_FALSE(mover->isMoved);
}
