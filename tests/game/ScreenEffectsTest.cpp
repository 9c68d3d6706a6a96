/*
 * Checks the full-screen effects, first as plain calculations of tile order and progress and then
 * as running effects on a canvas. An effect is started by a static call on behalf of a host
 * component and occupies one shared slot until it finishes or its host stops. Its images stay on
 * the canvas afterwards, and the next effect removes them in its first frame. The running tests
 * set the screen size, start an effect, step frames at 60 to the second and read the bounds of the
 * visible images, in pixels from the bottom left corner.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameTestSupport.hpp"
#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/Keyhole.hpp"
#include "game/ui/ScreenEffects.hpp"

namespace {

using game::ScreenEffects;
using Cell = ScreenEffects::Cell;

const engine::Color kBlue{0.1f, 0.2f, 0.8f, 1.0f};

// The smallest component that can own an effect. Effects end with their host, so the tests need
// one that they can disable, deactivate or destroy. It has no fields to describe, hence the empty
// Reflect.
class EffectHost : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<EffectHost>&) {}
};

// Shared setup for the effect tests. Shown returns the images in the order of the canvas's
// children, which the tests use as the order of placement, so index 0 is the first tile, banner or
// bar.
class ScreenEffectsTest : public gametest::GameTest {
  protected:
    void Screen(int w, int h) { engine().display().SetSize(w, h); }
    EffectHost& Host(const std::string& name = "Host") {
        engine().registry().Register<EffectHost>("EffectHost");
        return *engine().CreateGameObject(name).AddComponent<EffectHost>();
    }
    // The images on the canvas that are shown (templates are hidden).
    std::vector<engine::RawImage*> Shown() const {
        std::vector<engine::RawImage*> out;
        engine::Canvas* canvas = ScreenEffects::targetCanvas();
        // There is no canvas before the first effect, nor after a scene load has removed it.
        if (!canvas) return out;
        for (engine::Transform* child : canvas->transform().children()) {
            engine::GameObject& go = child->gameObject();
            // An object marked for destruction can still be among the children, so it is skipped.
            // Otherwise the images of a previous effect would be counted with the new ones.
            if (go.activeSelf() && !go.destroyRequested())
                if (auto* image = go.GetComponent<engine::RawImage>()) out.push_back(image);
        }
        return out;
    }
    static engine::Rect Bounds(const engine::RawImage& image) { return image.rectTransform().WorldBounds(); }
    // Rounded and not cut off, since a product in floating point can fall just short of a whole
    // number of frames.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }
};

// --- tile geometry and order ---

struct GridCase {
    int w, h, rows;
    float side;
    int columns;
};

TEST_F(ScreenEffectsTest, TileGridCoversTheScreenWithOneColumnSpare) {
    // The side is the height divided by the rows, and the columns are the whole sides that fit the
    // width, plus one. 1920 / 120 is 16, giving 17; 800 / 150 is 5.33, giving 6. The extra column
    // covers the part left over when the width is no multiple of the side.
    for (const GridCase& c : {GridCase{1920, 1080, 9, 120.0f, 17}, GridCase{800, 600, 4, 150.0f, 6},
                              GridCase{1280, 720, 5, 144.0f, 9}}) {
        const auto grid =
            ScreenEffects::TileGeometry(static_cast<float>(c.w), static_cast<float>(c.h), c.rows);
        EXPECT_FLOAT_EQ(grid.side, c.side) << c.w << "x" << c.h;
        EXPECT_EQ(grid.columns, c.columns) << c.w << "x" << c.h;
        EXPECT_EQ(grid.Centre(0, 0), (engine::Vector2{c.side / 2, c.side / 2}));
    }
}

TEST_F(ScreenEffectsTest, AxialOrderStartsInTheChosenCorner) {
    // Four columns by three rows. Cells are column then row, both from zero, with row 0 at the
    // bottom, so the top left cell is {0, 2}.
    const ScreenEffects::TileGrid grid{10.0f, 4, 3};
    const auto rowsFromTop = ScreenEffects::AxialOrder(grid, false, true, false);
    const std::vector<Cell> expected{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 1}, {1, 1},
                                     {2, 1}, {3, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(rowsFromTop, expected);
    // The first flag chooses columns over rows, the second starts at the left when true, and the
    // third at the bottom when true. Here that means whole columns, beginning at the right and
    // going upwards.
    const auto columnsFromRight = ScreenEffects::AxialOrder(grid, true, false, true);
    EXPECT_EQ(std::vector<Cell>(columnsFromRight.begin(), columnsFromRight.begin() + 4),
              (std::vector<Cell>{{3, 0}, {3, 1}, {3, 2}, {2, 0}}));
}

TEST_F(ScreenEffectsTest, DiagonalWalkZigZagsOverTheAntiDiagonals) {
    // Cells count from one here. Along a diagonal the sum of the two numbers is constant, and the
    // direction turns round each time: sum 3 is {2, 1}, {1, 2}, then sum 4 runs the other way from
    // {1, 3} to {3, 1}.
    const std::vector<Cell> expected{{1, 1}, {2, 1}, {1, 2}, {1, 3}, {2, 2}, {3, 1},
                                     {4, 1}, {3, 2}, {2, 3}, {3, 3}, {4, 2}, {4, 3}};
    EXPECT_EQ(ScreenEffects::DiagonallyTileRectangle(4, 3), expected);
    EXPECT_EQ(ScreenEffects::DiagonallyTileRectangle(1, 1), (std::vector<Cell>{{1, 1}}));
    // From the top-left corner the first tile is the top-left one.
    const auto fromTopLeft = ScreenEffects::DiagonalOrder({10.0f, 4, 3}, true, false);
    EXPECT_EQ(fromTopLeft.front(), (Cell{0, 2}));
    EXPECT_EQ(fromTopLeft.back(), (Cell{3, 0}));
}

TEST_F(ScreenEffectsTest, ProgressFollowsTheCurveAndGuardsEmptySpans) {
    const engine::AnimationCurve linear = engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(ScreenEffects::Progress(nullptr, 0.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(ScreenEffects::Progress(nullptr, 3.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(ScreenEffects::Progress(&linear, 0.25f, 1.0f),
                    0.25f);  // curve length 2 maps onto the span
    // An empty span cannot be divided by, so it is a step: finished from time 0 on, and not begun
    // before it.
    EXPECT_FLOAT_EQ(ScreenEffects::Progress(nullptr, 0.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(ScreenEffects::Progress(nullptr, -0.1f, 0.0f), 0.0f);
    const engine::AnimationCurve flat = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    // A flat curve counts as finished at once, here after only a tenth of the span.
    EXPECT_FLOAT_EQ(ScreenEffects::Progress(&flat, 0.1f, 1.0f), 1.0f);
}

// --- tilings on the effect clock ---

TEST_F(ScreenEffectsTest, TilingWithoutDelayCoversAtOnceAndTilesGrowIn) {
    Screen(1920, 1080);
    EffectHost& host = Host();
    ScreenEffects::AxialTiling(kBlue, 9, 0.0f, &host);
    ASSERT_NE(ScreenEffects::targetCanvas(), nullptr);
    EXPECT_EQ(ScreenEffects::targetCanvas()->gameObject().name(), "Target Canvas");
    // The slot covers the placing of tiles, not their growth. Without a delay they are all placed
    // inside the call, so another effect could start although these are still at scale 0.
    EXPECT_FALSE(ScreenEffects::effectActive());
    auto tiles = Shown();
    ASSERT_EQ(tiles.size(), 9u * 17u);
    EXPECT_FLOAT_EQ(tiles[0]->transform().localScale().x, 0.0f);
    EXPECT_EQ(Bounds(*tiles[0]).center(), (engine::Vector2{60.0f, 60.0f}));
    EXPECT_EQ(tiles[0]->color, kBlue);
    Frames(10);  // the call came before any frame: 9 frame times of growth
    // 9 frames are 0.15 s and give half the size, so a tile takes 0.3 s to grow. The 12 further
    // frames reach 0.35 s, past the end.
    EXPECT_NEAR(tiles[0]->transform().localScale().x, 0.5f, 0.01f);
    Frames(12);
    EXPECT_FLOAT_EQ(tiles[0]->transform().localScale().x, 1.0f);
    // The last tile ends at 2040, beyond the 1920 of the screen, because of the spare column.
    EXPECT_FLOAT_EQ(Bounds(*tiles.back()).xMax(), 17 * 120.0f);
}

TEST_F(ScreenEffectsTest, TilesArePlacedOnePerDelayAndStopWithTime) {
    Screen(800, 600);
    EffectHost& host = Host();
    ScreenEffects::AxialTiling(kBlue, 2, 0.1f, &host, false, false, false);
    // 2 rows of 300: 3 columns; the first tile goes top right.
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Bounds(*Shown()[0]).center(), (engine::Vector2{750.0f, 450.0f}));
    EXPECT_TRUE(ScreenEffects::effectActive());
    // Two delays of 0.1 s have passed, which adds two tiles to the one placed by the call.
    Seconds(0.2f);
    EXPECT_EQ(Shown().size(), 3u);
    // The effect follows scaled time, so a whole second at scale 0 must place nothing.
    engine().time().SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_EQ(Shown().size(), 3u);
    engine().time().SetTimeScale(1.0f);
    // The three tiles still to come need 0.3 s. Once the last is placed the slot is free again.
    Seconds(0.4f);
    EXPECT_EQ(Shown().size(), 6u);
    EXPECT_FALSE(ScreenEffects::effectActive());
}

// --- the one effect slot ---

TEST_F(ScreenEffectsTest, ASecondEffectIsRefusedWhileOneRuns) {
    Screen(800, 600);
    EffectHost& first = Host("First");
    EffectHost& second = Host("Second");
    ScreenEffects::AxialTiling(kBlue, 2, 0.1f, &first);
    engine::LogCapture log;
    ScreenEffects::Bars(kBlue, 1.0f, 0.5f, &second);
    // The warning names both the refused caller and the host that holds the slot, each with its
    // object and component type.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Bars() called by Second (EffectHost) but an effect is already running on First "
                             "(EffectHost)."));
    EXPECT_EQ(ScreenEffects::currentlyRunningEffectOnInstance(), &first);
    Seconds(1.0f);
    EXPECT_EQ(Shown().size(), 6u);  // the tiling finished untouched
    // The next effect clears what the last one left, in its first frame.
    ScreenEffects::Bars(kBlue, 1.0f, 0.5f, &second);
    // Six tiles were left on the canvas, so seeing just the two bars shows that they were cleared.
    Frames(1);
    EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(ScreenEffectsTest, TheSlotIsGivenBackWhenItsHostStops) {
    Screen(800, 600);
    for (const char* how : {"disable", "deactivate", "destroy"}) {
        EffectHost& host = Host();
        // 4 rows on this screen make 24 tiles, one a second, so the tiling would run for over 20
        // s. The slot being free after 1.1 s can therefore only come from the host having stopped.
        ScreenEffects::AxialTiling(kBlue, 4, 1.0f, &host);
        ASSERT_TRUE(ScreenEffects::effectActive()) << how;
        if (std::string(how) == "disable") host.SetEnabled(false);
        if (std::string(how) == "deactivate") host.gameObject().SetActive(false);
        if (std::string(how) == "destroy") engine().Destroy(host.gameObject());
        Seconds(1.1f);
        EXPECT_FALSE(ScreenEffects::effectActive()) << how;
        EffectHost& next = Host("Next");
        engine::LogCapture log;
        ScreenEffects::Bars(kBlue, 0.5f, 0.5f, &next);
        EXPECT_FALSE(log.Contains("already running")) << how;
        EXPECT_EQ(ScreenEffects::currentlyRunningEffectOnInstance(), &next) << how;
        // Lets the 0.5 s bars finish, so the next way of stopping starts with a free slot.
        Seconds(0.6f);
        engine().Destroy(next.gameObject());
        Frames(1);
    }
}

TEST_F(ScreenEffectsTest, ASceneLoadMidEffectFreesTheSlotAndTheNextEffectMakesANewCanvas) {
    Screen(800, 600);
    EffectHost& host = Host();
    ScreenEffects::AxialTiling(kBlue, 4, 1.0f, &host);
    // The load takes both the host and the canvas away while tiles are still due, so neither the
    // slot nor the pointer to the canvas may be left behind.
    ASSERT_TRUE(engine().LoadSceneNow("scenes/CoreLives.json"));
    Frames(1);
    EXPECT_FALSE(ScreenEffects::effectActive());
    EXPECT_EQ(ScreenEffects::targetCanvas(), nullptr);
    EffectHost& next = Host("Next");
    ScreenEffects::AxialTiling(kBlue, 2, 0.0f, &next);
    ASSERT_NE(ScreenEffects::targetCanvas(), nullptr);
    // The lookup by name must find the new canvas, which shows that no old one with the same name
    // remains.
    EXPECT_EQ(engine().Find("Target Canvas"), &ScreenEffects::targetCanvas()->gameObject());
    EXPECT_EQ(Shown().size(), 6u);
}

TEST_F(ScreenEffectsTest, BadSettingsAreRefusedWithoutTakingTheSlot) {
    EffectHost& host = Host();
    engine::LogCapture log;
    // Four calls that cannot run: no rows, no banners, a keyhole without the objects it needs, and
    // bars without a host. Each logs one refusal, hence the count of 4, and the slot stays free.
    ScreenEffects::AxialTiling(kBlue, 0, 0.0f, &host);
    ScreenEffects::HorizontalBanners(kBlue, 0, 0.1f, 1.0f, &host);
    ScreenEffects::Keyhole(nullptr, nullptr, kBlue, 1.0f, nullptr, &host);
    ScreenEffects::Bars(kBlue, 1.0f, 0.5f, nullptr);
    EXPECT_EQ(log.Count("not started"), 4);
    EXPECT_FALSE(ScreenEffects::effectActive());
}

// --- banners and bars ---

TEST_F(ScreenEffectsTest, HorizontalBannersSlideInOneDelayApart) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{800, 600}}) {
        Screen(w, h);
        Frames(1);  // the canvas takes the new size
        EffectHost& host = Host();
        const float W = static_cast<float>(w), H = static_cast<float>(h), bh = H / 6;
        ScreenEffects::HorizontalBanners(kBlue, 6, 0.1f, 0.5f, &host, false, true, true);
        auto banners = Shown();
        ASSERT_EQ(banners.size(), 6u);
        // All start wholly off the right edge, banner 0 along the top.
        for (int i = 0; i < 6; ++i) {
            EXPECT_FLOAT_EQ(Bounds(*banners[i]).xMin(), W);
            EXPECT_FLOAT_EQ(Bounds(*banners[i]).yMax(), H - i * bh);
        }
        Seconds(0.25f);
        // Half of the 0.5 s slide is over, so banner 0 is half-way in. One frame moves it by W /
        // 30, about 0.033 W, so 0.04 W allows for a frame either way. Banner 5 starts only after
        // five delays, at 0.5 s.
        EXPECT_NEAR(Bounds(*banners[0]).xMin(), W / 2, W * 0.04f);
        EXPECT_FLOAT_EQ(Bounds(*banners[5]).xMin(), W);  // not yet joined
        // The last banner starts at 0.5 s and slides for 0.5 s. The 0.25 s already run are taken
        // off, and 0.05 s are added so that the end is surely passed.
        Seconds(0.5f + 0.5f - 0.25f + 0.05f);
        EXPECT_FALSE(ScreenEffects::effectActive());
        for (auto* b : banners) {
            EXPECT_FLOAT_EQ(Bounds(*b).xMin(), 0.0f);
            EXPECT_FLOAT_EQ(Bounds(*b).width, W);
        }
        engine().Destroy(host.gameObject());
        Frames(1);
    }
}

TEST_F(ScreenEffectsTest, BannerDefaultsStartAtOppositeEdges) {
    Screen(800, 600);
    EffectHost& host = Host();
    ScreenEffects::HorizontalBanners(kBlue, 3, 0.1f, 0.5f, &host);
    EXPECT_FLOAT_EQ(Bounds(*Shown()[0]).yMin(), 0.0f);  // bottom first, from the left
    EXPECT_FLOAT_EQ(Bounds(*Shown()[0]).xMax(), 0.0f);
    Seconds(1.0f);
    ScreenEffects::VerticalBanners(kBlue, 4, 0.1f, 0.5f, &host);
    // One frame is needed to clear the three horizontal banners. It also moves the first new one
    // by about 600 / 30 = 20 pixels, so its lower edge is tested against 500 and not 600.
    Frames(1);
    auto banners = Shown();
    ASSERT_EQ(banners.size(), 4u);
    EXPECT_FLOAT_EQ(Bounds(*banners[0]).xMin(), 0.0f);  // left first, from above
    EXPECT_FLOAT_EQ(Bounds(*banners[0]).width, 200.0f);
    EXPECT_GT(Bounds(*banners[0]).yMin(), 500.0f);
    // The fourth banner starts at 0.3 s and ends at 0.8 s. With a width of 200 each, it stands at
    // 3 * 200 = 600.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Bounds(*banners[3]).yMin(), 0.0f);
    EXPECT_FLOAT_EQ(Bounds(*banners[3]).xMin(), 600.0f);
}

TEST_F(ScreenEffectsTest, AnOvershootingCurveCarriesPastAndTheLastStepSnapsToTheEnd) {
    Screen(800, 600);
    EffectHost& host = Host();
    // Each key is a time, a value and two slopes. The curve rises to 1.2 at 0.6 and settles at 1.
    const engine::AnimationCurve overshoot(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.6f, 1.2f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    ScreenEffects::Bars(kBlue, 1.0f, 0.5f, &host, true, true, nullptr, &overshoot);
    auto bars = Shown();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(Bounds(*bars[0]).yMin(), 600.0f);
    EXPECT_FLOAT_EQ(Bounds(*bars[1]).yMax(), 0.0f);
    Seconds(0.6f);
    // At 1.2 the top bar has gone 1.2 * 300 = 360 pixels down from 600, to 240, which is below the
    // 260 asked for.
    EXPECT_LT(Bounds(*bars[0]).yMin(), 300.0f - 40.0f);  // past the middle
    Seconds(0.5f);
    EXPECT_FALSE(ScreenEffects::effectActive());
    // The end position is exact whatever the curve did on the way, so the two bars meet at 300
    // without a gap or an overlap.
    EXPECT_FLOAT_EQ(Bounds(*bars[0]).yMin(), 300.0f);
    EXPECT_FLOAT_EQ(Bounds(*bars[1]).yMax(), 300.0f);
}

TEST_F(ScreenEffectsTest, BarsCoverTheirShareFromBothSides) {
    Screen(1280, 720);
    EffectHost& host = Host();
    // A share of 1 makes each bar as wide as the screen, so both end on the same full rectangle.
    ScreenEffects::Bars(kBlue, 0.0f, 1.0f, &host, false, true);  // no time: the end at once
    Frames(1);
    auto bars = Shown();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FALSE(ScreenEffects::effectActive());
    for (auto* bar : bars) {
        const engine::Rect r = Bounds(*bar);
        EXPECT_FLOAT_EQ(r.xMin(), 0.0f);
        EXPECT_FLOAT_EQ(r.yMin(), 0.0f);
        EXPECT_FLOAT_EQ(r.width, 1280.0f);
        EXPECT_FLOAT_EQ(r.height, 720.0f);
    }
    // With the last flag false the bars leave instead of entering. A quarter of 1280 is 320, so
    // they start at 960 and 320 and end just outside the edges.
    ScreenEffects::Bars(kBlue, 0.5f, 0.25f, &host, false, false);
    // Fetched again because the earlier pointers belong to the images of the finished effect,
    // which this one removes.
    bars = Shown();
    EXPECT_FLOAT_EQ(Bounds(*bars[0]).xMin(), 960.0f);
    EXPECT_FLOAT_EQ(Bounds(*bars[1]).xMax(), 320.0f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Bounds(*bars[0]).xMin(), 1280.0f);
    EXPECT_FLOAT_EQ(Bounds(*bars[1]).xMax(), 0.0f);
}

}  // namespace
