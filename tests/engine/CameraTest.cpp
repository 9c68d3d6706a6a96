/*
 * Checks how a camera maps points between world, viewport and screen, which camera counts as the
 * main one, and when sprites report that they enter or leave view. Each test builds its own
 * Engine, so no state passes from one to the next. The visibility tests put a SpriteRenderer and a
 * VisibilityProbe on one object, step the engine with Frame, then read the probe's counters. Those
 * counters add up over a test, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace engine;

namespace {

// Counts the hooks it gets, also while switched off.
class VisibilityProbe : public Component {
  public:
    int visible = 0;
    int invisible = 0;
    // Makes Start disable the probe, so a test can tell whether the visibility hooks still reach a
    // disabled component.
    bool switchOffOnStart = false;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
    void Start() override {
        if (switchOffOnStart) SetEnabled(false);
    }
};

// The tag is what lets Camera::main find this camera; a camera without it is passed over. The size
// is half the view's height, so 5 at y = 5 shows y 0 to 10. The reference is to a component of an
// object made in e, so use it only while e lives.
Camera& MakeCamera(Engine& e, Vector3 position, float size) {
    GameObject& go = e.CreateGameObject("Main Camera");
    go.SetTag("MainCamera");
    go.transform().SetPosition(position);
    auto* cam = go.AddComponent<Camera>();
    cam->orthographicSize = size;
    return *cam;
}

// 16 pixels at 16 pixels per unit make a sprite one unit wide and high, so it reaches 0.5 from its
// object's position on each side. The edge cases below count on that half unit.
std::shared_ptr<Sprite> UnitSprite() {
    auto tex = std::make_shared<Texture>(16, 16);
    return Sprite::WholeTexture(tex, 16.0f);
}

// Creates a sprite object in view late in the frame, after the first-frame hooks have run.
class LateSpawner : public Component {
  public:
    VisibilityProbe* spawned = nullptr;
    void LateUpdate() override {
        // Spawns once only. Without this check the second frame would create another object and
        // replace the pointer, and the test would read the counter of a newer probe.
        if (spawned) return;
        GameObject& go = engine().CreateGameObject("Spawned");
        go.AddComponent<SpriteRenderer>()->sprite = UnitSprite();
        spawned = go.AddComponent<VisibilityProbe>();
    }
};

}  // namespace

struct ConversionCase {
    Vector3 world;
    Vector3 viewport;
    Vector2 screen;
};

// 1280 × 720 screen, camera at (10, 5, -10) with size 5: the view is x 1.111..18.888, y 0..10.
TEST(Camera, ConversionsBetweenWorldViewportAndScreen) {
    Engine e;
    e.display().SetSize(1280, 720);
    Camera& cam = MakeCamera(e, {10, 5, -10}, 5.0f);
    // Half the view's width is half its height times the aspect: 5 × 1280 / 720 = 8.889.
    const float halfW = 5.0f * 1280.0f / 720.0f;
    // Viewport z is the distance in front of the camera: world z 2 seen from -10 gives 12. Screen
    // values are the viewport values times the display size, with y counted from the bottom, so
    // 0.75 × 720 = 540. The last case lies outside the view and shows that nothing is clamped: 1.5
    // × 1280 = 1920 and -0.5 × 720 = -360.
    const ConversionCase cases[] = {
        {{10, 5, 0}, {0.5f, 0.5f, 10}, {640, 360}},
        {{10 - halfW, 0, 0}, {0, 0, 10}, {0, 0}},
        {{10 + halfW, 10, 0}, {1, 1, 10}, {1280, 720}},
        {{10, 7.5f, 2}, {0.5f, 0.75f, 12}, {640, 540}},
        {{10 + halfW * 2, -5, 0}, {1.5f, -0.5f, 10}, {1920, -360}},
    };
    EXPECT_NEAR(cam.aspect(), 1280.0f / 720.0f, 1e-6f);
    for (const auto& c : cases) {
        const Vector3 vp = cam.WorldToViewportPoint(c.world);
        EXPECT_NEAR(vp.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(vp.y, c.viewport.y, 1e-4f);
        EXPECT_NEAR(vp.z, c.viewport.z, 1e-4f);
        const Vector3 sp = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(sp.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(sp.y, c.screen.y, 1e-2f);
        // The way back needs the depth as z, since x and y on the screen cannot tell how far away
        // the point was. With vp.z passed in, the world z comes back too.
        const Vector3 back = cam.ScreenToWorldPoint({sp.x, sp.y, vp.z});
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_NEAR(back.z, c.world.z, 1e-3f);
    }
    // Viewport corners give the view's corners.
    const Vector3 lo = cam.ViewportToWorldPoint({0, 0, 0});
    // The depths 0 and 1 differ on purpose of no result here: the projection is orthographic, so x
    // and y do not change with depth.
    const Vector3 hi = cam.ViewportToWorldPoint({1, 1, 1});
    EXPECT_NEAR(lo.x, 10 - halfW, 1e-4f);
    EXPECT_NEAR(lo.y, 0, 1e-4f);
    EXPECT_NEAR(hi.x, 10 + halfW, 1e-4f);
    EXPECT_NEAR(hi.y, 10, 1e-4f);
}

TEST(Camera, MainIsTheEnabledTaggedOne) {
    Engine e;
    EXPECT_EQ(Camera::main(e), nullptr);
    GameObject& other = e.CreateGameObject("Other");
    other.AddComponent<Camera>();
    // An enabled camera is not enough; without the tag the result stays null.
    EXPECT_EQ(Camera::main(e), nullptr);
    Camera& cam = MakeCamera(e, {}, 5);
    EXPECT_EQ(Camera::main(e), &cam);
    cam.SetEnabled(false);
    // The tagged camera is now disabled and the other one is still enabled, yet there is no
    // fallback to it.
    EXPECT_EQ(Camera::main(e), nullptr);
}

struct VisibilityCase {
    const char* name;
    Vector3 position;
    bool visible;
};

class VisibilityTable : public ::testing::TestWithParam<VisibilityCase> {};

// A one-unit sprite (centred) against a view of x -8.89..8.89, y -5..5.
TEST_P(VisibilityTable, FirstFrameInViewFiresBecameVisible) {
    const VisibilityCase& c = GetParam();
    Engine e;
    e.display().SetSize(1280, 720);
    MakeCamera(e, {0, 0, -10}, 5.0f);
    GameObject& go = e.CreateGameObject("Thing");
    go.transform().SetPosition(c.position);
    go.AddComponent<SpriteRenderer>()->sprite = UnitSprite();
    auto* probe = go.AddComponent<VisibilityProbe>();
    // One frame is enough: the first-frame hooks run first, then visibility is worked out and
    // reported within the same call.
    e.Frame(1.0f / 60.0f);
    EXPECT_EQ(probe->visible, c.visible ? 1 : 0) << c.name;
    EXPECT_EQ(probe->invisible, 0) << c.name;
    EXPECT_EQ(go.GetComponent<SpriteRenderer>()->isVisible(), c.visible) << c.name;
}

// The sprite's near edge decides. At x 9.2 its left edge is 8.7, inside 8.89; at 9.5 it is 9.0,
// outside. At y 5.4 the bottom edge is 4.9, inside 5; at -6 the top edge is -5.5, outside. The
// last case sits behind the camera and still counts as visible, so depth plays no part.
INSTANTIATE_TEST_SUITE_P(Positions, VisibilityTable,
                         ::testing::Values(VisibilityCase{"centre", {0, 0, 0}, true},
                                           VisibilityCase{"overlapping the right edge", {9.2f, 0, 0}, true},
                                           VisibilityCase{"just past the right edge", {9.5f, 0, 0}, false},
                                           VisibilityCase{"overlapping the top", {0, 5.4f, 0}, true},
                                           VisibilityCase{"below the view", {0, -6, 0}, false},
                                           VisibilityCase{"far left", {-30, 0, 0}, false},
                                           VisibilityCase{"behind the camera's z", {0, 0, -20}, true}));

TEST(Visibility, LeavingSwitchingOffAndDeactivatingCountAsInvisible) {
    Engine e;
    e.display().SetSize(1280, 720);
    Camera& cam = MakeCamera(e, {0, 0, -10}, 5.0f);
    GameObject& go = e.CreateGameObject("Thing");
    auto* sr = go.AddComponent<SpriteRenderer>();
    sr->sprite = UnitSprite();
    auto* probe = go.AddComponent<VisibilityProbe>();
    e.Frame(1.0f / 60.0f);
    // Stops the test here on failure, because each count below builds on this first one.
    ASSERT_EQ(probe->visible, 1);

    cam.transform().SetPosition({100, 0, -10});  // the camera moves away
    // The view now spans x 91.1 to 108.9, so the sprite at 0 is out of it. The hooks fire on a
    // change of state, which the next frame finds.
    e.Frame(1.0f / 60.0f);
    EXPECT_EQ(probe->invisible, 1);
    cam.transform().SetPosition({0, 0, -10});
    e.Frame(1.0f / 60.0f);
    EXPECT_EQ(probe->visible, 2);

    // Only the renderer is disabled; the probe beside it stays enabled and hears of the change
    // after the next frame.
    sr->SetEnabled(false);
    e.Frame(1.0f / 60.0f);
    EXPECT_EQ(probe->invisible, 2);
    sr->SetEnabled(true);
    e.Frame(1.0f / 60.0f);
    EXPECT_EQ(probe->visible, 3);

    go.SetActive(false);
    // The object is already inactive when this frame runs, and its probe still gets the hook.
    e.Frame(1.0f / 60.0f);
    EXPECT_EQ(probe->invisible, 3);
    EXPECT_FALSE(sr->isVisible());
}

TEST(Visibility, HeldBackWhileAFirstFrameHookIsDueAndDeliveredToSwitchedOffComponents) {
    Engine e;
    e.display().SetSize(1280, 720);
    MakeCamera(e, {0, 0, -10}, 5.0f);
    GameObject& go = e.CreateGameObject("Enemy");
    go.AddComponent<SpriteRenderer>()->sprite = UnitSprite();
    auto* probe = go.AddComponent<VisibilityProbe>();
    probe->switchOffOnStart = true;
    // The first frame runs Start (which switches the probe off) before visibility, so nothing is due.
    e.Frame(1.0f / 60.0f);
    EXPECT_FALSE(probe->enabled());
    EXPECT_EQ(probe->visible, 1);

    // Created switched off: no first-frame hook is due, so it hears at once.
    GameObject& late = e.CreateGameObject("Late");
    late.AddComponent<SpriteRenderer>()->sprite = UnitSprite();
    auto* off = late.AddComponent<VisibilityProbe>();
    off->SetEnabled(false);
    e.Frame(1.0f / 60.0f);
    EXPECT_EQ(off->visible, 1);
}

// LateSpawner creates the object in LateUpdate, when the first-frame hooks of frame one are over.
// The sprite is in view at the end of that frame, but its own Start is still due, so the count
// stays 0. Frame two runs Start and then reports it, giving 1.
TEST(Visibility, AnObjectCreatedLateInAFrameIsNotReportedBeforeItsFirstFrame) {
    Engine e;
    e.display().SetSize(1280, 720);
    MakeCamera(e, {0, 0, -10}, 5.0f);
    auto* spawner = e.CreateGameObject("Spawner").AddComponent<LateSpawner>();
    e.Frame(1.0f / 60.0f);
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->visible, 0);
    e.Frame(1.0f / 60.0f);
    EXPECT_EQ(spawner->spawned->visible, 1);
}

TEST(Visibility, NoCameraMeansNothingIsVisible) {
    Engine e;
    GameObject& go = e.CreateGameObject("Thing");
    go.AddComponent<SpriteRenderer>()->sprite = UnitSprite();
    auto* probe = go.AddComponent<VisibilityProbe>();
    // Several frames, so that a report held back from the first one would still show up.
    e.RunFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(probe->visible, 0);
}
