/*
 * Drives movers, crushers and conveyor belts through simulated frames and checks positions,
 * events, tags, sounds and log lines against times worked out by hand. A test creates an object,
 * sets its fields, steps the engine and reads the result back. Several tests depend on the default
 * trip: 5 units out in 2 s, a rest of 0.5 s, 1.5 s back and another rest of 0.5 s. Tests that
 * build new objects in a loop destroy the old ones and run a frame before the next round.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameTestSupport.hpp"
#include "SoundTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/ConveyorBelt.hpp"
#include "game/level/Crusher.hpp"
#include "game/level/ObjectMovement.hpp"
#include "game/level/ObjectMover.hpp"
#include "game/level/SelfCenterBasedMovement.hpp"

using namespace game;
using engine::GameObject;
using engine::Vector3;
using gametest::GameTest;

namespace {

// Fifty frames make one second, so a frame count times 0.02 gives the time: 240 frames are 4.8 s.
constexpr float kStep = 0.02f;

class MoverTest : public GameTest {
  protected:
    void Steps(int n) { engine().RunFrames(n, kStep); }
    float Now() { return engine().time().time(); }

    // The object is put in place before the component is added, so the component finds the right
    // start position whenever it first reads it.
    template <class T = ObjectMovement>
    T& Mover(Vector3 at = {}) {
        GameObject& go = engine().CreateGameObject("Mover");
        go.transform().SetPosition(at);
        return *go.AddComponent<T>();
    }
    // Records the time of each of the mover's four events.
    void Record(ObjectMovement& m) {
        // The listeners append to the fixture's one list, so its order is the order in which the
        // events fired, even within a single frame.
        m.onStartMovingForward.AddListener([this] { events.emplace_back("start forward", Now()); });
        m.onStartMovingBackward.AddListener([this] { events.emplace_back("start backward", Now()); });
        m.onReachedForwardPosition.AddListener([this] { events.emplace_back("reached forward", Now()); });
        m.onReachedBackwardPosition.AddListener([this] { events.emplace_back("reached backward", Now()); });
    }
    engine::AudioSource& Source(GameObject& go) {
        auto* source = go.AddComponent<engine::AudioSource>();
        // With this off, the source stays silent until something calls Play, so a playing source
        // is the result of such a call.
        source->playOnAwake = false;
        return *source;
    }

    std::vector<std::pair<std::string, float>> events;
};

}  // namespace

TEST_F(MoverTest, WithTheDefaultsItGoesOutRestsComesBackAndRests) {
    ObjectMovement& m = Mover({1, 2, 0});
    Record(m);
    float farthest = 0.0f;
    // These 4.8 s reach past the second start at 4.5 s but end well before the second arrival at
    // about 6.5 s, which is why exactly five events are expected.
    for (int i = 0; i < 240; ++i) {
        Steps(1);
        farthest = std::max(farthest, m.transform().position().x - 1.0f);
        EXPECT_NEAR(m.transform().position().y, 2.0f, 1e-5f);
    }
    const std::vector<std::pair<std::string, float>> expected = {{"start forward", 0.0f},
                                                                 {"reached forward", 2.0f},
                                                                 {"start backward", 2.5f},
                                                                 {"reached backward", 4.0f},
                                                                 {"start forward", 4.5f}};
    // The size has to match before the loop runs, because the loop indexes events by the expected
    // length.
    ASSERT_EQ(events.size(), expected.size()) << events.back().first << " " << events.back().second;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].first, expected[i].first) << i;
        // Each arrival is seen one frame after the last step lands on the end.
        EXPECT_NEAR(events[i].second, expected[i].second, 4.0f * kStep) << events[i].first;
    }
    EXPECT_NEAR(farthest, 5.0f, 1e-4f);
}

TEST_F(MoverTest, StartingFromTheForwardEndArrivesAtOnceAndTravelsBack) {
    ObjectMovement& m = Mover({0, 0, 0});
    m.direction = ObjectMovement::MovementDirection::Up;
    // Set before the first frame, so the mover begins at y = 5. The forward trip then has no
    // distance left, and both forward events come within that one frame.
    m.startFromBackward = true;
    Record(m);
    Steps(1);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].first, "start forward");
    EXPECT_EQ(events[1].first, "reached forward");
    EXPECT_NEAR(m.transform().position().y, 5.0f, 1e-5f);
    // After the rest about 0.3 s are left for travel, which at 5 units in 1.5 s is about 1 unit
    // down.
    Steps(40);  // the 0.5 s rest, then down
    EXPECT_LT(m.transform().position().y, 5.0f);
    EXPECT_FALSE(m.isMovingForward);
}

TEST_F(MoverTest, StopMovementHaltsWhereItIs) {
    ObjectMovement& m = Mover();
    // After 0.4 s of the 2 s trip the mover is about 1 unit out. The 2 s run after the stop would
    // be enough to finish the trip, so an exactly equal position shows that nothing moves it any
    // more.
    Steps(20);
    m.StopMovement();
    const Vector3 at = m.transform().position();
    Steps(100);
    EXPECT_EQ(m.transform().position(), at);
}

// One row of the trip sound test. The backward trip uses element 1 of audioObjects, so after a
// first row with everything in order, the others spoil the visibility, the length, that element or
// the clip one at a time.
struct TripCase {
    const char* name;
    bool visible;
    int elements;      // audioObjects length
    bool nullElement;  // element 1 is empty
    bool noSource;     // element 1 has no AudioSource
    bool noClip;       // backwardAudioClip unset
    const char* line;  // expected log text, or nullptr for the information line
    bool plays;
};

class TripSoundTest : public MoverTest, public ::testing::WithParamInterface<TripCase> {};

// The first backward trip starts after the forward trip (2 s) and the rest (0.5 s).
TEST_P(TripSoundTest, BackwardTripSoundFollowsItsAudioObject) {
    const TripCase& c = GetParam();
    // Capturing starts before the mover exists, so lines logged during its set-up count too.
    engine::LogCapture log;
    ObjectMovement& m = Mover();
    std::vector<GameObject*> objects;
    for (int i = 0; i < c.elements; ++i) {
        GameObject& go = engine().CreateGameObject("Speaker" + std::to_string(i));
        // Element 0 keeps its source even in the row without one, so a mover that used the wrong
        // index would not log the expected line about Speaker1.
        if (!(i == 1 && c.noSource)) Source(go);
        objects.push_back(&go);
        m.audioObjects.push_back(engine::HandleOf(&go));
    }
    // Emptied after the loop, so the list keeps its length of 2 and the mover meets an empty
    // handle instead of a missing index.
    if (c.nullElement) m.audioObjects[1] = {};
    if (!c.noClip) m.backwardAudioClip = gametest::TestClip("whirr");
    m.backwardAudioClipLoop = true;
    // This frame and the 130 below make 2.62 s, just past the start of the backward trip at 2.5 s
    // and far from its end at 4 s. The visibility is set in between, well before that trip begins.
    Steps(1);
    m.isVisible = c.visible;
    Steps(130);
    if (c.line) {
        EXPECT_TRUE(log.Contains(c.line)) << c.name;
    }
    const bool played = log.Contains("Playing whirr on Speaker1");
    EXPECT_EQ(played, c.plays) << c.name;
    if (c.plays) {
        auto* source = objects[1]->GetComponent<engine::AudioSource>();
        // Nothing in the test gives the speaker a clip or a loop setting, so both must have come
        // from the mover.
        EXPECT_TRUE(source->loop);
        EXPECT_EQ(source->clip, m.backwardAudioClip);
    }
    // Leaving out the first letter makes the pattern match both AudioSource and audioObjects. A
    // hidden mover, or a list too short to have element 1, must pass over the sound without a log
    // line about it.
    if (c.elements < 2 || !c.visible) {
        EXPECT_EQ(log.Count("udio"), 0) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TripSoundTest,
    ::testing::Values(
        TripCase{"plays", true, 2, false, false, false, nullptr, true},
        TripCase{"hidden", false, 2, false, false, false, nullptr, false},
        TripCase{"one element", true, 1, false, false, false, nullptr, false},
        TripCase{"empty element", true, 2, true, false, false, "No audioObject found for index: 1", false},
        TripCase{"no source", true, 2, false, true, false, "Speaker1 has no AudioSource", false},
        TripCase{"no clip", true, 2, false, false, true, "AudioClip is null for movement direction: backward",
                 false}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in these names, so "one element" becomes
        // "one_element".
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(MoverTest, ArrivalSoundsOnlyWhileVisibleButTripSourcesStopEitherWay) {
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        ObjectMovement& m = Mover();
        // The two sources have separate jobs: the mover's own one plays the arrival sound, and the
        // speaker's one plays a trip sound that the arrival has to stop.
        engine::AudioSource& own = Source(m.gameObject());
        GameObject& speaker = engine().CreateGameObject("Speaker");
        engine::AudioSource& trip = Source(speaker);
        trip.clip = gametest::TestClip("hum");
        trip.loop = true;
        m.audioObjects.push_back(engine::HandleOf(&speaker));
        m.topforwardAudioClip = gametest::TestClip("clang");
        Steps(1);
        m.isVisible = visible;
        // Started by hand, as the mover has no trip clip set. What matters is that something is
        // playing when the arrival comes.
        trip.Play();
        // With the first frame this makes 96 frames or 1.92 s, short of the arrival at 2 s. The
        // ten frames that follow lead to 2.12 s, so the arrival falls between the two sets of
        // checks.
        Steps(95);  // just before the forward arrival
        EXPECT_TRUE(trip.isPlaying());
        EXPECT_FALSE(own.isPlaying());
        Steps(10);
        EXPECT_FALSE(trip.isPlaying());
        EXPECT_EQ(own.isPlaying(), visible);
        engine().Destroy(m.gameObject());
        engine().Destroy(speaker);
        // This frame lets the destruction finish before the next round creates its own mover and
        // speaker.
        Steps(1);
    }
}

struct CrushCase {
    float out;
    bool crushing;
};

TEST_F(MoverTest, CrusherIsTaggedCrushingOnlyNearItsFarEnd) {
    Crusher& c = Mover<Crusher>({0, 10, 0});
    c.gameObject().SetTag("Block");
    c.direction = ObjectMovement::MovementDirection::Down;
    // One frame lets the crusher take y = 10 as its start, and stopping it then leaves the
    // position to the test. The loop relies on the tag still being updated after the stop.
    Steps(1);
    c.StopMovement();
    // Out and back in again: the tag follows the distance from the start.
    for (const CrushCase& k : {CrushCase{3.9f, false}, CrushCase{4.0f, true}, CrushCase{5.0f, true},
                               CrushCase{4.0f, true}, CrushCase{3.9f, false}, CrushCase{0.0f, false}}) {
        // Down is negative y, so 4.0 out puts the crusher at y = 6, where it already counts as
        // crushing. At 3.9 it does not, on the way out or on the way back.
        c.transform().SetPosition({0, 10.0f - k.out, 0});
        Steps(1);
        // Outside the crushing range the tag must be the one the object had before, here Block,
        // and not a fixed default.
        EXPECT_EQ(c.gameObject().tag(), k.crushing ? "Crushing" : "Block") << k.out;
    }
}

TEST_F(MoverTest, CrusherTripTurnsCrushingForTheLastUnitAndTheRest) {
    Crusher& c = Mover<Crusher>({0, 10, 0});
    c.direction = ObjectMovement::MovementDirection::Down;
    int crushingFrames = 0;
    float out = 0.0f;
    for (int i = 0; i < 200; ++i) {  // 4 s: one whole trip out and back
        Steps(1);
        // The tag is set in the frame's own work, before the trip routine moves the crusher on.
        EXPECT_EQ(c.gameObject().CompareTag("Crushing"), out >= 4.0f - 1e-4f) << out;
        // Updated after the check, so the next pass compares the tag with the position left by the
        // frame before. The small margin in that check lets a position that rounds to just under 4
        // still count.
        out = 10.0f - c.transform().position().y;
        // About 60 such frames are expected, which is 1.2 s, and the final check allows 5 frames
        // either way.
        if (c.gameObject().CompareTag("Crushing")) ++crushingFrames;
    }
    // 0.4 s of the forward trip, 0.5 s of rest and about 0.3 s of the way back.
    EXPECT_NEAR(crushingFrames * kStep, 0.4f + 0.5f + 0.3f, 0.1f);
}

TEST_F(MoverTest, ObjectMoverMovesItsTargetExactlyOnePieceEachCall) {
    GameObject& target = engine().CreateGameObject("Gate");
    target.transform().SetPosition({2, 3, 0});
    ObjectMover& mover = Mover<ObjectMover>();
    mover.objectToMove = engine::HandleOf(&target);
    mover.moveDirection = {0, 2, 0};  // normalised before use
    mover.moveSpeed = 3.0f;
    mover.moveDistance = 1.3f;  // not a whole number of steps: the last one overshoots
    Steps(1);
    // The position kept is the target's and not that of the mover's own object, which stands at
    // the origin.
    EXPECT_EQ(mover.originalPosition, Vector3(2, 3, 0));
    mover.MoveObject();
    // At 0.06 units a frame the gate is still on its way after 10 frames. The 30 that follow are
    // more than enough for the full 1.3.
    Steps(10);
    EXPECT_GT(target.transform().position().y, 3.0f);
    Steps(30);
    // 22 steps of 0.06 make 1.32, so plain stepping would end at 4.32. The value 4.3 shows that
    // the last step is cut to the exact distance.
    EXPECT_FLOAT_EQ(target.transform().position().y, 4.3f);
    // The second move starts where the first one ended. Measured from originalPosition, it would
    // end at 4.3 again instead of 5.6.
    mover.MoveObject();
    Steps(60);
    EXPECT_FLOAT_EQ(target.transform().position().y, 5.6f);
    EXPECT_FLOAT_EQ(target.transform().position().x, 2.0f);
}

TEST_F(MoverTest, ObjectMoverWithoutATargetSaysSo) {
    engine::LogCapture log;
    ObjectMover& mover = Mover<ObjectMover>();
    Steps(1);
    // The call has to cope with an empty target. The check accepts the error whether it is logged
    // during the set-up or here.
    mover.MoveObject();
    Steps(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "objectToMove is not set"));
}

// Start positions where the distance back from an end rounds below maxDistance included (0.1 is one).
TEST_F(MoverTest, SelfCenteredMoverReachesBothEndsFromAnyStart) {
    for (const float x : {0.0f, 0.1f, 0.3f, -0.7f, 1.1f, 13.7f, -250.3f}) {
        SCOPED_TRACE(x);
        SelfCenterBasedMovement& m = Mover<SelfCenterBasedMovement>({x, 1, 0});
        float low = x;
        float high = x;
        int turns = 0;
        bool right = true;
        // One swing is 2 + 4 + 2 = 8 units or 4 s, so turns fall near 1, 3, 5 and 7 s. That makes
        // four, and asking for at least three leaves some room in the timing.
        for (int i = 0; i < 400; ++i) {  // 8 s: two whole swings at 2 units a second
            Steps(1);
            low = std::min(low, m.transform().position().x);
            high = std::max(high, m.transform().position().x);
            if (m.movingRight != right) ++turns;
            right = m.movingRight;
        }
        // The margin has to cover float rounding, which is coarsest at -250.3: neighbouring floats
        // are about 0.000015 apart there.
        EXPECT_NEAR(high, x + 2.0f, 1e-4f);
        EXPECT_NEAR(low, x - 2.0f, 1e-4f);
        EXPECT_GE(turns, 3);
        engine().Destroy(m.gameObject());
        Steps(1);
    }
}

TEST_F(MoverTest, BeltChangeLengthPlacesItsPiecesAndSizesItsCollider) {
    GameObject& belt = engine().CreateGameObject("Belt");
    belt.transform().SetPosition({10, 2, 0});
    auto* conveyor = belt.AddComponent<ConveyorBelt>();
    auto* box = belt.AddComponent<engine::BoxCollider2D>();
    GameObject& left = engine().CreateGameObject("Left", &belt.transform());
    GameObject& middle = engine().CreateGameObject("Middle", &belt.transform());
    GameObject& right = engine().CreateGameObject("Right", &belt.transform());
    auto* sprite = middle.AddComponent<engine::SpriteRenderer>();
    conveyor->left = engine::HandleOf(&left);
    conveyor->middle = engine::HandleOf(&middle);
    conveyor->right = engine::HandleOf(&right);
    // For length 4 the end pieces sit (4 - 1) / 2 = 1.5 from the centre, the middle fills the 4 -
    // 2 = 2 units between them, and the collider spans the whole 4. The positions are local, so
    // the belt's own place at (10, 2) must not show in them. No frame is run, so the call does the
    // work itself.
    conveyor->ChangeLength(4);
    EXPECT_EQ(conveyor->length, 4);
    EXPECT_EQ(left.transform().localPosition(), Vector3(-1.5f, 0, 0));
    EXPECT_EQ(right.transform().localPosition(), Vector3(1.5f, 0, 0));
    EXPECT_EQ(sprite->size, engine::Vector2(2, 1));
    EXPECT_EQ(box->size(), engine::Vector2(4, 1));
}

TEST_F(MoverTest, BeltWithoutPiecesNamesEachAndSizesWhatItHas) {
    engine::LogCapture log;
    GameObject& belt = engine().CreateGameObject("Belt");
    auto* conveyor = belt.AddComponent<ConveyorBelt>();
    auto* box = belt.AddComponent<engine::BoxCollider2D>();
    // A missing piece must not end the call: the three errors are logged one by one, and the
    // collider still gets its width of 6.
    conveyor->ChangeLength(6);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "left is not set"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "middle is not set"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "right is not set"));
    EXPECT_EQ(box->size(), engine::Vector2(6, 1));
}

TEST_F(MoverTest, BeltLookFollowsItsDirection) {
    GameObject& belt = engine().CreateGameObject("Belt");
    auto* conveyor = belt.AddComponent<ConveyorBelt>();
    auto* animator = belt.AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    // One bool and one state are enough for the controller, as the test reads back the parameter
    // and not which state is playing.
    controller->parameters.push_back({"direction", engine::AnimatorController::ParamType::Bool, 0.0f});
    engine::AnimatorController::Layer layer;
    layer.name = "Base";
    layer.states.emplace_back().name = "run";
    controller->layers.push_back(layer);
    animator->SetController(controller);
    conveyor->direction = ConveyorBelt::ConveyorDirection::Right;
    Steps(1);
    EXPECT_TRUE(animator->GetBool("direction"));
    // Changed while the belt is running, so the belt has to pass its direction on again in later
    // frames and not just at the start.
    conveyor->direction = ConveyorBelt::ConveyorDirection::Left;
    Steps(1);
    EXPECT_FALSE(animator->GetBool("direction"));
}

TEST_F(MoverTest, BeltCarriesItsRidingPlayerEitherWayAndNothingElse) {
    struct Case {
        ConveyorBelt::ConveyorDirection direction;
        bool rides;
        float moved;  // in 10 frames of 0.02 s at speed 2
    };
    for (const Case& c : {Case{ConveyorBelt::ConveyorDirection::Left, true, -0.4f},
                          Case{ConveyorBelt::ConveyorDirection::Right, true, 0.4f},
                          Case{ConveyorBelt::ConveyorDirection::Left, false, 0.0f}}) {
        GameObject& beltObject = engine().CreateGameObject("Belt");
        beltObject.transform().SetPosition({5, 1, 0});
        auto* belt = beltObject.AddComponent<ConveyorBelt>();
        belt->speed = 2.0f;
        belt->direction = c.direction;
        GameObject& player = engine().CreateGameObject("Pimbo");
        player.SetTag("Player");
        player.transform().SetPosition({5, 2, 0});
        // Riding means being a child of the belt. Without this the player stands at the same spot
        // above it and must stay put, so being close is not enough.
        if (c.rides) player.transform().SetParent(&beltObject.transform());
        Steps(10);
        EXPECT_NEAR(player.transform().position().x - 5.0f, c.moved, 1e-4f);
        // The belt itself must not move. If it did, it would carry its child along, and the
        // distance check above could pass for the wrong reason.
        EXPECT_EQ(beltObject.transform().position(), Vector3(5, 1, 0));
        // The player goes before the belt, so that the belt runs on for some frames after losing
        // the one it carried.
        engine().Destroy(player);
        Steps(1);
        // With no player at all the belt just stands.
        Steps(5);
        EXPECT_EQ(beltObject.transform().position(), Vector3(5, 1, 0));
        engine().Destroy(beltObject);
        Steps(1);
    }
}
