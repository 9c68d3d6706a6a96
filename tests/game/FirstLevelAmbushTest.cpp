/*
 * Plays the first level's ambush stretch in the real scene and checks both its wiring and its
 * outcome. The fixture loads the level and lets two frames pass; each test then finds scene
 * objects by name, sets off an event by moving the player or destroying a guard, and runs frames
 * until the effect shows. The tests therefore depend on the object names and group sizes stored in
 * the level.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/Grubbin.hpp"
#include "game/enemies/TinyGrubbinFlee.hpp"
#include "game/level/AmbushTrigger.hpp"
#include "game/level/GoldenGrubbin.hpp"
#include "game/level/GrubbinCelebration.hpp"
#include "game/player/PimboMovement.hpp"

using namespace game;

namespace {

// The first level's scripted stretch, played through the program's whole set-up.
class FirstLevelAmbushTest : public gametest::GameTest {
  protected:
    // EXPECT is used because gtest's ASSERT macros return from the function, which a constructor
    // does not allow.
    FirstLevelAmbushTest() : GameTest(PIMBO_CONTENT_DIR, true) {
        EXPECT_TRUE(engine().LoadSceneNow("WUQ1-1"));
        Frames(2);
    }
    void PlacePlayer(engine::Vector2 at) {
        PimboMovement& player = *GameManager::Instance()->GetPlayer(0);
        player.transform().SetPosition({at.x, at.y, 0.0f});
    }
    // As a member it exists before the constructor body runs, so it also hears errors logged while
    // the level loads.
    engine::LogCapture log_;
};

}  // namespace

// Stepping into the zone drops both waves into view, and each walker then takes the ambush's high bounce.
TEST_F(FirstLevelAmbushTest, TheZoneDropsTheWavesAndTheyLeap) {
    auto* ambush = Find("AmbushZone").GetComponent<AmbushTrigger>();
    ASSERT_NE(ambush, nullptr);
    ASSERT_EQ(ambush->enemyGroups.size(), 2u);
    std::vector<Grubbin*> walkers;
    for (const EnemyGroup& group : ambush->enemyGroups) {
        ASSERT_EQ(group.enemies.size(), 2u);
        for (const auto& w : group.enemies) {
            ASSERT_TRUE(w);
            EXPECT_FALSE(w->gameObject().activeSelf()) << "hidden until the drop";
            walkers.push_back(w.get());
        }
    }
    EXPECT_EQ(ambush->allAudioSources.size(), 4u);
    const engine::Vector3 zone = Find("AmbushZone").transform().position();
    PlacePlayer({zone.x, zone.y - 0.5f});
    Frames(3);
    EXPECT_TRUE(ambush->hasTriggered);
    for (Grubbin* w : walkers) EXPECT_TRUE(w->gameObject().activeSelf());
    int leapt = 0;
    // The count starts from zero on every frame, so all four walkers must have the high bounce in
    // the same frame; 80 frames is the limit.
    for (int i = 0; i < 80 && leapt < 4; ++i) {
        Frames(1);
        leapt = 0;
        for (Grubbin* w : walkers) leapt += w->bounceHeight == AmbushTrigger::kBounceHeight;
    }
    EXPECT_EQ(leapt, 4);
}

// The celebration knows the same walkers and their party looks; the scared walker, its guard and its dive;
// the golden walker's three spots and its smoke.
TEST_F(FirstLevelAmbushTest, TheSequencesAreWired) {
    auto* celebration = Find("AmbushCelebration").GetComponent<GrubbinCelebration>();
    ASSERT_NE(celebration, nullptr);
    ASSERT_EQ(celebration->enemyGroups.size(), 2u);
    for (const EnemiesGroup& group : celebration->enemyGroups) {
        EXPECT_EQ(group.enemiesAI.size(), 2u);
        EXPECT_EQ(group.childrenToActivate.size(), 2u);
        EXPECT_EQ(group.onThisGroupHappen.GetPersistentEventCount(), 1);
    }
    auto* flee = Find("ScaredWalker").GetComponent<TinyGrubbinFlee>();
    ASSERT_NE(flee, nullptr);
    EXPECT_TRUE(flee->grubbinOnPipeDirector);
    EXPECT_EQ(flee->transform().childCount(), 1);
    auto* golden = Find("GoldenWalker").GetComponent<GoldenGrubbin>();
    ASSERT_NE(golden, nullptr);
    EXPECT_EQ(golden->activationPositions.size(), 3u);
    EXPECT_TRUE(golden->smokePrefab);
    // A sequence that reported a missing reference under its own name since the load would be
    // caught here.
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "TinyGrubbinFlee"));
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "AmbushTrigger"));
}

// Once its guard is gone the scared walker slides onto the pipe top and dives in.
TEST_F(FirstLevelAmbushTest, WithoutItsGuardTheScaredWalkerDivesIntoThePipe) {
    engine::GameObject& walker = Find("ScaredWalker");
    auto* flee = walker.GetComponent<TinyGrubbinFlee>();
    engine().Destroy(Find("ScaredWalkerGuard"));
    Frames(2);
    EXPECT_TRUE(flee->isDone);
    engine::TimelinePlayer* dive = flee->grubbinOnPipeDirector.get();
    // The slide takes an unknown number of frames, so this waits for the dive to start, for 120
    // frames at most.
    for (int i = 0; i < 120 && !dive->isPlaying(); ++i) Frames(1);
    ASSERT_TRUE(dive->isPlaying());
    // The dive may begin only once the slide has reached its target, or it would play beside the
    // pipe.
    EXPECT_NEAR(walker.transform().position().x, flee->targetPoint.x, 1e-4f);
    Frames(60);
    // The walker is switched off rather than destroyed, so the reference taken at the start can
    // still be read.
    EXPECT_FALSE(walker.activeSelf()) << "gone down the pipe";
}
