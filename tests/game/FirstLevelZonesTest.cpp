/*
 * Plays the first level's trigger zones: the drop zones under the spikes, the hidden room and the
 * gate. The fixture loads the scene and lets ten frames pass before a test begins. The room is
 * entered by holding keys, so the player really walks in and out, while the gate's zone is moved
 * onto the player. Effects are read after some idle frames, which give fades and movement time to
 * finish.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Tilemap.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/FallingSpike.hpp"
#include "game/level/CollisionTriggerEvent.hpp"
#include "game/level/MusicChangeArea.hpp"
#include "game/player/PimboMovement.hpp"

using namespace game;

namespace {

// The first level's zones, played through the program's whole set-up.
class FirstLevelZonesTest : public gametest::GameTest {
  protected:
    FirstLevelZonesTest() : GameTest(PIMBO_CONTENT_DIR, true) {
        EXPECT_TRUE(engine().LoadSceneNow("WUQ1-1"));
        Frames(10);
    }
    // Releasing runs no frame of its own, so the game first meets the released key in whatever
    // frames the caller runs next.
    void Hold(const std::string& key, int frames) {
        auto& input = engine().Module<engine::InputSystem>();
        input.Press("<Keyboard>/" + key);
        Frames(frames);
        input.Release("<Keyboard>/" + key);
    }
    PimboMovement& Player() { return *GameManager::Instance()->GetPlayer(0); }
    std::shared_ptr<const engine::SpriteLibraryAsset> Look() {
        return Player().GetComponent<engine::SpriteLibrary>()->spriteLibraryAsset;
    }
    float WallAlpha() { return Find("HiddenRoomWall").GetComponent<engine::Tilemap>()->color.a; }
    engine::GameObject* Music() { return GameManager::Instance()->currentlyPlayingMusic.get(); }
};

}  // namespace

TEST_F(FirstLevelZonesTest, EachHangingSpikeHasADropZoneWiredToIt) {
    int spikes = 0;
    for (FallingSpike* spike : engine().FindObjectsOfType<FallingSpike>()) {
        ++spikes;
        int wired = 0;
        // Goes through every call of every zone and counts those that name this spike and its drop
        // method. A sum of 0 means no zone drops the spike, and 2 means it is wired twice; both
        // fail.
        for (CollisionTriggerEvent* zone : engine().FindObjectsOfType<CollisionTriggerEvent>())
            for (const auto& call : zone->onPlayerEnter.persistent)
                wired += call.target.get() == &spike->gameObject() && call.method == "fallDown";
        EXPECT_EQ(wired, 1) << spike->gameObject().name();
    }
    // Without this count the test would also pass in a level with no spikes, as the loop body
    // would never run.
    EXPECT_EQ(spikes, 2);
}

// Walking left from the start into the false wall: it fades away, the room's music takes over and the
// player takes the room's look; walking out puts everything back.
TEST_F(FirstLevelZonesTest, TheHiddenRoomIsRevealedWithItsOwnMusicAndLook) {
    engine::LogCapture log;
    // The look and the music are remembered before the walk, so the way out can be checked against
    // these same objects.
    const auto own = Look();
    engine::GameObject& levelMusic = *Music();
    EXPECT_EQ(WallAlpha(), 1.0f);
    Hold("leftArrow", 60);
    // The key is up during these frames; they leave the fade time to end, as the alpha below has
    // to be exactly 0.
    Frames(40);
    EXPECT_LT(Player().transform().position().x, 2.0f);
    EXPECT_EQ(WallAlpha(), 0.0f);
    EXPECT_EQ(Music(), &Find("HiddenRoomMusic"));
    EXPECT_TRUE(Find("HiddenRoomMusic").GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_TRUE(levelMusic.GetComponent<engine::AudioSource>()->mute);
    // This compares pointers, so it relies on a repeated load of the same path giving back the
    // same asset object.
    EXPECT_EQ(Look(),
              engine().assets().Load<engine::SpriteLibraryAsset>("sprites/pimbo_small_shadow.library.json"));
    Hold("rightArrow", 40);
    Frames(40);
    EXPECT_GT(Player().transform().position().x, 4.0f);
    EXPECT_EQ(WallAlpha(), 1.0f);
    EXPECT_EQ(Music(), &levelMusic);
    EXPECT_FALSE(levelMusic.GetComponent<engine::AudioSource>()->mute);
    EXPECT_EQ(Look(), own);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(FirstLevelZonesTest, ArrivingBeforeTheGateSinksItIntoTheGround) {
    engine::GameObject& closed = Find("GateClosed");
    // The gate is two objects of which one is active at a time; the inactive one can still be
    // found by name.
    engine::GameObject& sinking = Find("GateSinking");
    EXPECT_TRUE(closed.activeSelf());
    EXPECT_FALSE(sinking.activeSelf());
    // The zone is brought to the player rather than the player walked across the level.
    Find("GateZone").transform().SetPosition(Player().transform().position());
    Frames(2);
    EXPECT_FALSE(closed.activeSelf());
    EXPECT_TRUE(sinking.activeSelf());
    Frames(120);
    // Its top is down in the ground.
    EXPECT_LE(sinking.transform().position().y + 1.5f, 2.0f);
}
