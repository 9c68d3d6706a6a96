/*
 * Loads the player's templates into a test level and checks that the data supplies what the player
 * component reads: tag, layer, collider, sprites, sounds and animation parameters. Gaps in the
 * content show up as log messages, so the tests search the log as well as the fields.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace game;
using engine::Vector2;
using playertest::PlayerLevelTest;

namespace {

// Adds nothing to the shared level fixture; it gives these tests a suite name of their own.
class PlayerContentTest : public PlayerLevelTest {};

}  // namespace

TEST_F(PlayerContentTest, BothFormsCarryWhatTheComponentNeeds) {
    struct Case {
        const char* path;
        PowerupState state;
        float height;
    };
    for (const Case& c : {Case{"templates/player/PimboSmall.json", PowerupState::small, 1.0f},
                          Case{"templates/player/PimboBig.json", PowerupState::big, 1.9f}}) {
        SCOPED_TRACE(c.path);
        Reload();
        // Cleared before the spawn, so messages from the previous form or from loading the level
        // cannot fail this case.
        log().Clear();
        PimboMovement& p = Spawn({-100.0f, 3.0f}, c.path);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(p.powerupState, c.state);
        EXPECT_TRUE(p.CompareTag("Player"));
        EXPECT_EQ(p.gameObject().layer(), engine().layers().NameToLayer("Player"));
        EXPECT_FLOAT_EQ(p.colliderY, c.height);
        // Standing on the runway (top at 0): the collider's foot is on the ground.
        EXPECT_NEAR(position().y - c.height / 2.0f, 0.0f, 0.02f);
        EXPECT_NE(p.GetComponent<engine::SpriteRenderer>(), nullptr);
        EXPECT_NE(p.GetComponent<engine::SpriteLibrary>()->spriteLibraryAsset, nullptr);
        EXPECT_NE(p.GetComponent<engine::AudioSource>()->clip, nullptr);
        EXPECT_NE(p.deadPimbo, nullptr);
        EXPECT_NE(p.relPosObj.get(), nullptr);
        EXPECT_NE(p.heldObjectPosition.get(), nullptr);
        EXPECT_EQ(p.GetComponent<engine::Animator>()->GetInteger("grabMethod"), 1);
        EXPECT_TRUE(GameManager::Instance()->GetPlayer(0) == &p);
        EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "Pimbo"));
        EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "Pimbo"));
        EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "could not be loaded"));
        EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "Scene data"));
    }
}

TEST_F(PlayerContentTest, EveryAnimationParameterThePlayerWritesIsInItsStateMachine) {
    Spawn({-100.0f, 6.0f});
    // A run through most moves: walk, run, skid, jump, spin, pound, crouch, crawl, look up, water.
    const char* keys[] = {"rightArrow", "leftShift", "leftArrow", "space", "z", "downArrow", "upArrow"};
    for (const char* key : keys) {
        Press(key);
        Steps(25);
        Release(key);
        Steps(25);
    }
    // Moves the player into the water, where space makes a swimming stroke instead of a jump.
    player().transform().SetPosition({205.0f, -2.0f, 0.0f});
    Steps(10);
    Press("space");
    Steps(5);
    EXPECT_TRUE(player().swimming);
    // The log is not cleared in this test, so one check at the end covers the writes of the whole
    // run.
    EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "has no parameter"));
    EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "no state named"));
}

TEST_F(PlayerContentTest, TheSpriteLibraryGoesBackToTheFormsOwn) {
    Spawn({-100.0f, 0.6f});
    Steps(2);
    auto* library = player().GetComponent<engine::SpriteLibrary>();
    const auto own = library->spriteLibraryAsset;
    library->spriteLibraryAsset =
        engine().assets().Load<engine::SpriteLibraryAsset>("sprites/pimbo_big.library.json");
    // Without a real change of library here, the final comparison would pass even if the reset did
    // nothing.
    ASSERT_NE(library->spriteLibraryAsset, own);
    player().resetSpriteLibrary();
    EXPECT_EQ(library->spriteLibraryAsset, own);
}
