/*
 * Checks two screen effects: a square keyhole made of nine images, and a round iris whose radius
 * is kept in a material. The keyhole tests build a holder as a template, start the effect through
 * ScreenEffects, and follow the copy that runs on the effects canvas by its sizes in pixels. The
 * iris tests activate a CircleTransition and read its values back from the material it shares with
 * an image. Both step in frames of 1/60 s, so progress is the frame count over the duration.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GameTestSupport.hpp"
#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/CircleTransition.hpp"
#include "game/ui/Keyhole.hpp"
#include "game/ui/ScreenEffects.hpp"

namespace {

using game::ScreenEffects;

// An unusual colour, so a match shows that the argument was passed on and is not a default.
const engine::Color kInk{0.05f, 0.05f, 0.1f, 1.0f};

// An empty component that serves as the host argument when an effect is started.
class KeyholeHost : public engine::Component {};

class KeyholeTest : public gametest::GameTest {
  protected:
    // An 800 x 600 screen over a view of 8 x 6 units gives 100 pixels per unit. World (-4, 0)
    // therefore lands on pixel (0, 300), and the origin on (400, 300).
    KeyholeTest() {
        engine().display().SetSize(800, 600);
        engine::GameObject& cam = engine().CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = cam.AddComponent<engine::Camera>();
        camera->orthographicSize = 3.0f;  // the view is 8 x 6 units around the origin
        cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
        host = engine().CreateGameObject("Host").AddComponent<KeyholeHost>();
        BuildHolder();
    }

    // Pieces begin with no size. Equal anchors fix a piece to one point of its parent, and anchors
    // that differ along an axis stretch it with the parent on that axis.
    engine::Image& Piece(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax, engine::Vector2 pivot) {
        engine::GameObject& go = engine().CreateGameObject(name, &parent);
        auto& rt = engine::RectTransform::Ensure(go);
        rt.SetAnchorMin(anchorMin);
        rt.SetAnchorMax(anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta({0.0f, 0.0f});
        rt.SetAnchoredPosition({});
        return *go.AddComponent<engine::Image>();
    }

    // The layout the effect expects: a full-screen holder, the hole anchored at its lower left, the fillers
    // hung on the hole's edges and corners.
    void BuildHolder() {
        engine::GameObject& canvasGo = engine().CreateGameObject("Scene Canvas");
        canvasGo.AddComponent<engine::Canvas>();
        engine::GameObject& go = engine().CreateGameObject("Keyhole Holder", &canvasGo.transform());
        auto& rt = engine::RectTransform::Ensure(go);
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({1, 1});
        rt.SetSizeDelta({0, 0});
        holder = go.AddComponent<game::Keyhole>();
        // Anchored at the lower left with its pivot in the middle, so its anchored position is the
        // centre of the hole in screen pixels.
        engine::Image& centre = Piece("Centre", go.transform(), {0, 0}, {0, 0}, {0.5f, 0.5f});
        engine::Transform& c = centre.transform();
        auto h = [](engine::Image& i) { return engine::HandleOf(&i); };
        holder->centre = h(centre);
        // The pivot is the corner or edge that touches the hole, so a filler grows outward. This
        // one has its upper right corner on the hole's lower left; the next spans the hole's width
        // and hangs below it.
        holder->fillerBL = h(Piece("BL", c, {0, 0}, {0, 0}, {1, 1}));
        holder->fillerB = h(Piece("B", c, {0, 0}, {1, 0}, {0.5f, 1}));
        holder->fillerBR = h(Piece("BR", c, {1, 0}, {1, 0}, {0, 1}));
        holder->fillerL = h(Piece("L", c, {0, 0}, {0, 1}, {1, 0.5f}));
        holder->fillerR = h(Piece("R", c, {1, 0}, {1, 1}, {0, 0.5f}));
        holder->fillerTL = h(Piece("TL", c, {0, 1}, {0, 1}, {1, 0}));
        holder->fillerT = h(Piece("T", c, {0, 1}, {1, 1}, {0.5f, 0}));
        holder->fillerTR = h(Piece("TR", c, {1, 1}, {1, 1}, {0, 0}));
        // The holder is a template and stays hidden. The effect runs on a copy, which the tests
        // find with Running().
        go.SetActive(false);
    }

    // Looks at the direct children of the effects canvas. Null means there is no canvas yet or no
    // keyhole on it, which is how a test sees that the copy was removed.
    game::Keyhole* Running() const {
        engine::Canvas* canvas = ScreenEffects::targetCanvas();
        if (!canvas) return nullptr;
        for (engine::Transform* child : canvas->transform().children()) {
            if (auto* k = child->gameObject().GetComponent<game::Keyhole>()) return k;
        }
        return nullptr;
    }
    // Screen area covered by the nine pieces (overlaps counted twice, so equal to the screen when tight).
    static float Covered(const game::Keyhole& k) {
        float area = 0.0f;
        for (const auto* piece : {&k.fillerBL, &k.fillerB, &k.fillerBR, &k.fillerL, &k.fillerR, &k.fillerTL,
                                  &k.fillerT, &k.fillerTR, &k.centre}) {
            const engine::Rect r = (*piece)->rectTransform().WorldBounds();
            // Clipped to the screen. The outer max matters for a piece that lies wholly outside,
            // where a negative width times a negative height would add area.
            const float w = std::max(0.0f, std::min(r.xMax(), 800.0f) - std::max(r.xMin(), 0.0f));
            const float hgt = std::max(0.0f, std::min(r.yMax(), 600.0f) - std::max(r.yMin(), 0.0f));
            area += w * hgt;
        }
        return area;
    }

    engine::Camera* camera = nullptr;
    KeyholeHost* host = nullptr;
    game::Keyhole* holder = nullptr;
    engine::AnimationCurve linear = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
};

TEST_F(KeyholeTest, ClosingOnTheLeftEdgeStartsWideEnoughAndEndsUnderACover) {
    engine::GameObject& target = engine().CreateGameObject("Target");
    target.transform().SetPosition({-4.0f, 0.0f, 0.0f});  // the left edge, half way up
    // A closing run of one second, so 60 frames, with a linear curve: halfway in time is halfway
    // in size.
    ScreenEffects::Keyhole(holder, &target, kInk, 1.0f, &linear, host, true);
    game::Keyhole* k = Running();
    ASSERT_NE(k, nullptr);
    ASSERT_NE(k, holder);
    EXPECT_EQ(k->centre->color, kInk);
    EXPECT_EQ(k->fillerTR->color, kInk);
    const engine::RectTransform& c = k->centre->rectTransform();
    EXPECT_NEAR(c.anchoredPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(c.anchoredPosition().y, 300.0f, 0.01f);
    // The hole is centred on x = 0, so half its width must span the 800 pixels to the right edge.
    EXPECT_FLOAT_EQ(c.sizeDelta().x, 1600.0f);  // reaches past the far right edge
    Frames(30);
    // Half of 1600. The tolerance is slightly more than one frame's change, which is 1600 / 60, or
    // about 27 pixels.
    EXPECT_NEAR(c.sizeDelta().x, 800.0f, 30.0f);
    // The fillers close the rest of the screen around the hole.
    EXPECT_NEAR(k->fillerR->rectTransform().WorldBounds().xMax(), 800.0f, 0.5f);
    // The hole is 800 high around y = 300 and ends near 700, so the top filler lies above the
    // screen.
    EXPECT_GE(k->fillerT->rectTransform().WorldBounds().yMin(),
              600.0f - 0.5f);  // the hole still reaches past the top
    // The pieces must fill 480000 square pixels without gaps or overlaps. The slack equals one row
    // of pixels.
    EXPECT_NEAR(Covered(*k), 800.0f * 600.0f, 800.0f);
    // Brings the total to 62 frames, just past the end. The copy is hidden, and a plain image
    // takes over to keep the screen covered.
    Frames(32);
    EXPECT_FALSE(ScreenEffects::effectActive());
    EXPECT_FALSE(k->gameObject().activeSelf());
    // The cover that stays.
    engine::RawImage* cover = nullptr;
    for (engine::Transform* child : ScreenEffects::targetCanvas()->transform().children())
        if (auto* r = child->gameObject().GetComponent<engine::RawImage>()) cover = r;
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->color, kInk);
    const engine::Rect r = cover->rectTransform().WorldBounds();
    EXPECT_FLOAT_EQ(r.xMin(), 0.0f);
    EXPECT_FLOAT_EQ(r.width, 800.0f);
    EXPECT_FLOAT_EQ(r.height, 600.0f);
}

TEST_F(KeyholeTest, OpeningGrowsTheHoleAndRemovesTheHolder) {
    engine::GameObject& target = engine().CreateGameObject("Target");
    ScreenEffects::Keyhole(holder, &target, kInk, 0.5f, &linear, host, false);
    game::Keyhole* k = Running();
    ASSERT_NE(k, nullptr);
    EXPECT_FLOAT_EQ(k->centre->rectTransform().sizeDelta().x, 0.0f);
    // The hole starts as a point at (400, 300), so the lower left filler must cover the 400 pixels
    // to the left edge.
    EXPECT_FLOAT_EQ(k->fillerBL->rectTransform().sizeDelta().x, 400.0f);
    Frames(15);
    // Halfway through 0.5 s. The final size is 800, since the hole must reach 400 pixels to either
    // side of the centre.
    EXPECT_NEAR(k->centre->rectTransform().sizeDelta().x, 400.0f, 30.0f);
    Frames(20);
    EXPECT_FALSE(ScreenEffects::effectActive());
    // Unlike closing, opening leaves no keyhole behind on the canvas.
    EXPECT_EQ(Running(), nullptr);
    EXPECT_TRUE(holder->gameObject().activeSelf() == false);  // the scene's holder is untouched
}

// --- the iris ---

TEST(IrisSquare, SideAndCentreFollowTheCanvas) {
    // The side is the longer canvas edge plus 100, here 1920 + 100. A target in the middle maps to
    // the middle of the square.
    const auto middle = game::CircleTransition::SquareFor({960, 540}, {1920, 1080}, {1920, 1080});
    EXPECT_FLOAT_EQ(middle.side, 2020.0f);
    EXPECT_FLOAT_EQ(middle.centre.x, 0.5f);
    EXPECT_FLOAT_EQ(middle.centre.y, 0.5f);
    // The height exceeds the width by 200, which is shared between the two sides. The left edge
    // therefore lies 100 into the 900 wide square, while the bottom edge stays at 0.
    const auto tall = game::CircleTransition::SquareFor({0, 0}, {600, 800}, {600, 800});
    EXPECT_FLOAT_EQ(tall.side, 900.0f);
    EXPECT_FLOAT_EQ(tall.centre.x, 100.0f / 900.0f);
    EXPECT_FLOAT_EQ(tall.centre.y, 0.0f);
}

class IrisTest : public gametest::GameTest {
  protected:
    IrisTest() {
        engine::GameObject& go = engine().CreateGameObject("Iris");
        // Inactive while it is put together, so the image already has its material when the iris
        // starts.
        go.SetActive(false);
        go.AddComponent<engine::Canvas>();
        engine::GameObject& black = engine().CreateGameObject("Black Screen", &go.transform());
        engine::RectTransform::Ensure(black);
        material = std::make_shared<engine::Material>("Iris");
        black.AddComponent<engine::Image>()->material = material;
        iris = go.AddComponent<game::CircleTransition>();
        go.SetActive(true);
    }
    // The fallback of -1 lies outside the range of the animation and so reveals a radius that was
    // never written.
    float Radius() const { return material->GetFloat("_Radius", -1.0f); }

    std::shared_ptr<engine::Material> material;
    game::CircleTransition* iris = nullptr;
};

TEST_F(IrisTest, OpensLinearlyOverItsDurationAndStandsStillWithTime) {
    Frames(1);
    // The radius grows to 2 over four seconds, or 240 frames, so the first frame adds 2 / 240.
    EXPECT_NEAR(Radius(), 2.0f / 240.0f, 1e-4f);
    Frames(119);  // 2 s
    EXPECT_NEAR(Radius(), 1.0f, 0.01f);
    // The iris runs on scaled time: sixty frames at scale zero must leave the radius where it was.
    engine().time().SetTimeScale(0.0f);
    Frames(60);
    EXPECT_NEAR(Radius(), 1.0f, 0.01f);
    engine().time().SetTimeScale(1.0f);
    // 245 running frames in total, five more than needed. The radius must stop at exactly 2 and
    // not overshoot.
    Frames(125);
    EXPECT_FLOAT_EQ(Radius(), 2.0f);
    // Closing takes the same four seconds back from 2 to 0, so 120 frames again reach the middle.
    iris->CloseBlackScreen();
    Frames(120);
    EXPECT_NEAR(Radius(), 1.0f, 0.02f);
    Frames(125);
    EXPECT_FLOAT_EQ(Radius(), 0.0f);
}

TEST_F(IrisTest, DisablingWritesNeutralValuesIntoTheSharedMaterial) {
    Frames(10);
    // After ten frames the radius is only about 0.08, so the 1 read below must have been written
    // by the switch-off itself. The material outlives the effect and would otherwise keep its last
    // state.
    iris->SetEnabled(false);
    EXPECT_FLOAT_EQ(Radius(), 1.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_CenterX"), 0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_CenterY"), 0.5f);
}

}  // namespace
