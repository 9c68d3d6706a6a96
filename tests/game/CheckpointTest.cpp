/*
 * Tests checkpoints in a small level built on Rig: the burst of stars, the modifier that turns
 * checkpoints on or off, the placing of the player after a reload, and the touch that saves the
 * run. Level builds the manager, the player and a row of checkpoints, then runs one frame in which
 * the checkpoints react to the global state. The checkpoint index and the modifier live in
 * GlobalVariables, so a test must set them before it calls Level.
 */
#include "CoreTestSupport.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/Checkpoint.hpp"
#include "game/level/StarMoveOutward.hpp"

using namespace game;
using coretest::Rig;
using engine::Vector3;

namespace {

// Borrowed pointers into the rig's objects, to be used only while that Rig lives. The checkpoints
// are in creation order, so entry i stands at x = 10 * (i + 1).
struct Flags {
    GameManager* gm = nullptr;
    std::vector<Checkpoint*> checkpoints;
    engine::GameObject* player = nullptr;
};

// A manager, a player at the scene's start and `count` checkpoints at x = 10, 20, ...; first frame run.
Flags Level(Rig& rig, int count) {
    Flags flags;
    flags.gm = &rig.Manager();
    flags.player = &rig.engine().CreateGameObject("Pimbo");
    flags.player->SetTag("Player");
    flags.player->transform().SetPosition({1, 1, 0});
    for (int i = 0; i < count; ++i) {
        engine::GameObject& go = rig.engine().CreateGameObject("Checkpoint" + std::to_string(i));
        go.transform().SetPosition({10.0f * static_cast<float>(i + 1), 0, 0});
        go.AddComponent<engine::SpriteRenderer>();
        // Silent at the start, so a source found playing later shows that the touch started it.
        go.AddComponent<engine::AudioSource>()->playOnAwake = false;
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        // Together with the offset, the trigger reaches half a unit to each side and from 0 to 2
        // above the checkpoint's position.
        box->SetSize({1, 2});
        box->SetOffset({0, 1});
        auto* checkpoint = go.AddComponent<Checkpoint>();
        checkpoint->passive = coretest::TestSprite();
        checkpoint->active = {coretest::TestSprite()};
        checkpoint->spawnOffset = {0.5f, 0.25f};
        flags.checkpoints.push_back(checkpoint);
    }
    // Comes after the loop, so the first frame finds the player and the checkpoints with their
    // sprites and offsets already set.
    rig.Frames(1);
    return flags;
}

}  // namespace

TEST(CheckpointTest, EightStarsFlyOutwardAtSpeedTwo) {
    Rig rig;
    engine::GameObject& go = rig.engine().CreateGameObject("Checkpoint");
    go.transform().SetPosition({5, 3, 0});
    auto* checkpoint = go.AddComponent<Checkpoint>();
    checkpoint->particle = rig.engine().assets().Load<engine::Template>("core/star.json");
    rig.Frames(1);
    checkpoint->spawnParticles();
    const std::vector<StarMoveOutward*> stars = rig.engine().FindObjectsOfType<StarMoveOutward>();
    ASSERT_EQ(stars.size(), 8u);
    size_t i = 0;
    // Walks the eight neighbours in the order the stars are expected back, dx outside and dy
    // inside, so the first is (-1, -1). The skipped centre does not advance i, which keeps it
    // between 0 and 7.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            // A diagonal star starts 0.7 out on both axes, about 0.99 from the centre and so close
            // to the 1.0 of a straight one. The first is expected at (4.3, 2.3).
            const float m = dx != 0 && dy != 0 ? 0.7f : 1.0f;
            const StarMoveOutward& star = *stars[i++];
            EXPECT_EQ(star.transform().position(), (Vector3{5 + m * dx, 3 + m * dy, 0}));
            EXPECT_EQ(star.direction, (Vector3{static_cast<float>(dx), static_cast<float>(dy), 0}));
            EXPECT_FLOAT_EQ(star.speed, 2.0f);
        }
    }
    const Vector3 before = stars[0]->transform().position();
    rig.Frames(30);
    // The direction is not normalised: this diagonal star covers 2 units a second on each axis,
    // not 2 along its path.
    EXPECT_EQ(stars[0]->transform().position(), (before + Vector3{-1, -1, 0} * (2.0f * 30 * coretest::Dt)));
    rig.Frames(35);
    EXPECT_TRUE(rig.engine().FindObjectsOfType<StarMoveOutward>().empty()) << "gone after a second";
}

TEST(CheckpointTest, TheCheckpointsModifierShowsOrHidesEachCheckpoint) {
    for (const bool enabled : {true, false}) {
        Rig rig;
        GlobalVariables::enableCheckpoints = enabled;
        // Opened before Level, because the counted messages are logged during its first frame.
        engine::LogCapture log;
        Flags flags = Level(rig, 3);
        EXPECT_EQ(
            log.Count(enabled ? "All checkpoints have been enabled" : "All checkpoints have been disabled"),
            3);
        EXPECT_EQ(flags.gm->checkpoints.size(), enabled ? 3u : 0u);
        for (Checkpoint* checkpoint : flags.checkpoints) {
            EXPECT_EQ(checkpoint->gameObject().activeSelf(), enabled);
            EXPECT_EQ(checkpoint->GetComponent<engine::BoxCollider2D>()->enabled(), enabled);
            EXPECT_EQ(flags.gm->GetCheckpointID(checkpoint),
                      enabled ? flags.gm->GetCheckpointID(checkpoint) : -1);
        }
        if (enabled) {
            EXPECT_EQ(flags.gm->GetCheckpointID(flags.checkpoints[2]), 2);
        }
    }
}

TEST(CheckpointTest, TheReloadedLevelPutsThePlayerAtTheActiveCheckpoint) {
    struct Case {
        int index;
        bool modifier;
        bool placed;
    };
    // -1 is no checkpoint, 3 is one past the last of the three, and 1 exists but has the modifier
    // off; all of these leave the player at the start.
    const Case cases[] = {
        {-1, true, false}, {0, true, true}, {2, true, true}, {3, true, false}, {1, false, false}};
    for (const Case& c : cases) {
        Rig rig;
        GlobalVariables::enableCheckpoints = c.modifier;
        GlobalVariables::checkpoint = c.index;
        Flags flags = Level(rig, 3);
        const std::string name = std::to_string(c.index) + "/" + std::to_string(c.modifier);
        // For index 2 the checkpoint is at x = 30, and its spawn offset of (0.5, 0.25) gives
        // (30.5, 0.25).
        const Vector3 expected = c.placed
                                     ? Vector3{10.0f * static_cast<float>(c.index + 1) + 0.5f, 0.25f, 0.0f}
                                     : Vector3{1, 1, 0};
        EXPECT_EQ(flags.player->transform().position(), expected) << name;
        for (int i = 0; i < 3; ++i) {
            const bool reached = c.placed && i == c.index;
            const Checkpoint& checkpoint = *flags.checkpoints[static_cast<size_t>(i)];
            EXPECT_EQ(checkpoint.GetComponent<engine::SpriteRenderer>()->sprite,
                      reached ? checkpoint.active[0] : (c.modifier ? checkpoint.passive : nullptr))
                << name << " checkpoint " << i;
        }
        EXPECT_EQ(GlobalVariables::checkpoint, c.index) << name << ": the index itself stays";
    }
}

TEST(CheckpointTest, TouchingACheckpointMakesItTheRunsAndSavesTheRun) {
    Rig rig;
    GlobalVariables::enableCheckpoints = true;
    Flags flags = Level(rig, 2);
    Checkpoint& second = *flags.checkpoints[1];
    // One second of sound, long enough to be still playing when the three frames after the touch
    // are over.
    second.CheckpointSound =
        std::make_shared<engine::AudioClip>("ding", 22050, 1, std::vector<float>(22050, 0.1f));
    second.particle = rig.engine().assets().Load<engine::Template>("core/star.json");
    // The kinematic body lets the player meet the trigger without being pulled down by gravity.
    auto* body = flags.player->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    flags.player->AddComponent<engine::BoxCollider2D>();
    rig.Frames(2);

    engine::LogCapture log;
    // x = 20 is the second checkpoint, hence the saved index 1. The height of 0.5 lies inside its
    // trigger.
    flags.player->transform().SetPosition({20, 0.5f, 0});
    rig.Frames(3);
    EXPECT_TRUE(log.Contains("Checkpoint!"));
    EXPECT_EQ(GlobalVariables::checkpoint, 1);
    EXPECT_EQ(rig.prefs().GetString("SavedLevel"), "test");
    EXPECT_EQ(rig.prefs().GetInt("SavedCheckpoint"), 1);
    EXPECT_TRUE(second.GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_FALSE(second.GetComponent<engine::BoxCollider2D>()->enabled()) << "reached: not triggered twice";
    EXPECT_EQ(second.GetComponent<engine::SpriteRenderer>()->sprite, second.active[0]);
    EXPECT_EQ(rig.engine().FindObjectsOfType<StarMoveOutward>().size(), 8u);
    EXPECT_EQ(log.Count("Checkpoint!"), 1);
}
