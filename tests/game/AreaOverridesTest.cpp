/*
 * Checks level zones that change something while a player, an enemy or a spike is inside: movement
 * switches, music, a tilemap's alpha, the player's sprite library or a collider's enabled state.
 * Most tests pass colliders straight to a zone's enter and exit handlers and read the result;
 * others step the engine so that the zone finds the contact or position itself. The table-driven
 * tests share one level across their cases, so a case sets its own starting state or removes its
 * zone at the end. Components lacking a part they need are checked through the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "ZoneTestSupport.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Layers.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Tilemap.hpp"
#include "game/enemies/FallingSpike.hpp"
#include "game/level/CornerCorrectionOverride.hpp"
#include "game/level/DualPresenceTrigger.hpp"
#include "game/level/EnemyStateSpriteSwitcher.hpp"
#include "game/level/Fade.hpp"
#include "game/level/MomentumOverride.hpp"
#include "game/level/MusicChangeArea.hpp"
#include "game/level/SpriteSwapArea.hpp"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kSpike = "templates/enemies/FallingSpike.json";
// The tests see a swap by comparing pointers, so this set has to differ from the one the small
// player starts with.
constexpr const char* kBigLibrary = "sprites/pimbo_big.library.json";

class AreaOverridesTest : public zonetest::ZoneTest {
  protected:
    engine::AudioSource& Source(GameObject& go, const std::string& clip) {
        auto* source = go.AddComponent<engine::AudioSource>();
        source->clip = engine().assets().Load<engine::AudioClip>(clip);
        // A looping clip cannot run out during a long run of steps, so isPlaying() turning false
        // means that something stopped it.
        source->loop = true;
        return *source;
    }
    std::shared_ptr<const engine::SpriteLibraryAsset> Library(const std::string& path) {
        return engine().assets().Load<engine::SpriteLibraryAsset>(path);
    }
    // Shared pointers compare by address: two equal results mean the very same asset object, not
    // two sets with equal contents.
    std::shared_ptr<const engine::SpriteLibraryAsset> Worn() {
        return player().GetComponent<engine::SpriteLibrary>()->spriteLibraryAsset;
    }
    engine::AudioSource& PlayerSource() { return *player().GetComponent<engine::AudioSource>(); }
};

}  // namespace

// The switch each zone writes on the player's entry and exit: the corner-correction zone writes the
// negation of its value on the way out, whatever the player had before.
TEST_F(AreaOverridesTest, OverridesSetOnEntryAndWriteTheirExitValue) {
    struct Case {
        const char* name;
        int zone;  // 0 corner correction on, 1 corner correction off, 2 momentum
        bool before, afterEnter, afterExit;
    };
    // In "corner correction on, from on" the value is true before and inside, yet false after the
    // exit, because the exit writes the negation of the zone's setting and does not restore the
    // old value.
    const Case cases[] = {
        {"corner correction on, from off", 0, false, true, false},
        {"corner correction on, from on", 0, true, true, false},
        {"corner correction off, from on", 1, true, false, true},
        {"corner correction off, from off", 1, false, false, true},
        {"momentum, from on", 2, true, false, true},
        {"momentum, from off", 2, false, false, true},
    };
    PimboMovement& m = Standing(combattest::kSmall);
    engine::Collider2D& own = box();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = Zone("Override", {500, 500}, {1, 1});
        engine::Component* zone = nullptr;
        if (c.zone == 2) {
            zone = go.AddComponent<MomentumOverride>();
        } else {
            zone = go.AddComponent<CornerCorrectionOverride>();
            static_cast<CornerCorrectionOverride*>(zone)->enableCornerCorrection = c.zone == 0;
        }
        // A reference to the field itself, so the checks below read what the zone has just written
        // to the player.
        bool& value = c.zone == 2 ? m.doMovingPlatformMomentum : m.doCornerCorrection;
        value = c.before;
        zone->OnTriggerEnter2D(own);
        EXPECT_EQ(value, c.afterEnter);
        zone->OnTriggerExit2D(own);
        EXPECT_EQ(value, c.afterExit);
        // Anything but the player is ignored.
        zone->OnTriggerEnter2D(Toucher("Enemy"));
        // In each case the entry value is the opposite of the exit value, so an entry wrongly
        // accepted from the enemy would show here.
        EXPECT_EQ(value, c.afterExit);
    }
}

TEST_F(AreaOverridesTest, WalkingThroughACornerCorrectionZoneSwitchesItOffAndOnAgain) {
    // enableCornerCorrection stays at its default here; the test relies on that default being
    // false, which makes the zone switch the correction off inside and on again at the exit.
    Zone("NoCorners", {kX + 3, 1}, {1, 2}).AddComponent<CornerCorrectionOverride>();
    PimboMovement& m = Standing(combattest::kSmall);
    bool sawOff = false;
    // The walk ends outside the zone, so the value inside has to be sampled while the steps run.
    OnStep([&] { sawOff = sawOff || !m.doCornerCorrection; });
    Press("rightArrow");
    Steps(80);
    Release("rightArrow");
    // The zone spans kX + 2.5 to kX + 3.5, so this position proves that the player went right
    // through it.
    EXPECT_GT(m.transform().position().x, kX + 4);
    EXPECT_TRUE(sawOff);
    EXPECT_TRUE(m.doCornerCorrection);
}

// Music areas against the level manager's own stack, with two player colliders ("A", "B"): capital
// letters enter, small ones leave. The main music is stopped before the sequence, so it plays afterwards
// only when it was restarted.
TEST_F(AreaOverridesTest, MusicAreaInTriggerModeGivesTheMusicBackOnceAndOnlyWhenOn) {
    struct Case {
        const char* name;
        bool permanent, restart;
        const char* events;
        bool areaOn, stacked, mainMuted, mainRestarted;
    };
    // In "ABa*b", A starts the area's music, a ends it and restarts the main music, * stops that
    // again, and b must leave it stopped. mainRestarted is therefore false: it says whether the
    // main music plays at the end, not whether it was ever restarted.
    const Case cases[] = {
        {"enter", false, false, "A", true, true, true, false},
        {"enter and leave", false, false, "Aa", false, false, false, false},
        {"enter and leave, restarting", false, true, "Aa", false, false, false, true},
        {"double enter starts once", false, false, "AB", true, true, true, false},
        {"two colliders: the first exit ends it", false, false, "ABa", false, false, false, false},
        // The second collider's exit must not restart the level music again.
        {"two colliders, restarting: one restart", false, true, "ABa*b", false, false, false, false},
        {"a leave with no entry", false, true, "a", false, false, false, false},
        {"permanent keeps its music", true, true, "Aab", true, true, true, false},
    };
    Steps(1);
    GameManager& gm = *GameManager::Instance();
    GameObject& mainMusic = engine().CreateGameObject("LevelMusic");
    engine::AudioSource& main = Source(mainMusic, "sounds/music_theme.wav");
    gm.SetNewMainMusic(&mainMusic);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = Zone("MusicArea", {500, 500}, {1, 1});
        engine::AudioSource& own = Source(go, "sounds/star_music.wav");
        auto* area = go.AddComponent<MusicChangeArea>();
        area->permanent = c.permanent;
        area->restartOldMusicOnExit = c.restart;
        Steps(1);
        // All cases share this source, and the restarting "Aa" case ends with it playing.
        main.Stop();
        engine::Collider2D& a = Toucher("Player");
        engine::Collider2D& b = Toucher("Player");
        int starts = 0;
        for (const char* e = c.events; *e; ++e) {
            if (*e == '*') {
                main.Stop();  // what a second restart would play again
                continue;
            }
            engine::Collider2D& who = (*e == 'A' || *e == 'a') ? a : b;
            const bool wasPlaying = own.isPlaying();
            // The cast is needed because std::isupper is undefined for a negative char value.
            if (std::isupper(static_cast<unsigned char>(*e)))
                area->OnTriggerEnter2D(who);
            else
                area->OnTriggerExit2D(who);
            // Counts only a change from silent to playing within one event, so in "AB" the A adds
            // one and the B nothing.
            starts += !wasPlaying && own.isPlaying();
        }
        EXPECT_LE(starts, 1);
        EXPECT_EQ(area->entered, c.areaOn);
        EXPECT_EQ(own.isPlaying(), c.areaOn);
        EXPECT_EQ(gm.musicOverrides.size(), c.stacked ? 1u : 0u);
        EXPECT_EQ(gm.currentlyPlayingMusic.get(), c.stacked ? &go : &mainMusic);
        // Muting and playing are separate states: after "Aa" the main music is unmuted but still
        // stopped, and only the restart option makes it play as well.
        EXPECT_EQ(main.mute, c.mainMuted);
        EXPECT_EQ(main.isPlaying(), c.mainRestarted);
        // Cases such as "A" and the permanent one end with the area still on the stack. Emptying
        // it before the object is destroyed lets the next case count its overrides from zero.
        gm.RemoveAllMusicOverrides();
        engine().Destroy(go);
        Steps(1);
    }
}

// Position mode follows player 0's position in the area's collider, ignores contacts, and gives the music
// back when the player leaves even when marked permanent.
TEST_F(AreaOverridesTest, MusicAreaInPositionModeFollowsPlayerZeroEvenWhenPermanent) {
    Steps(1);
    GameManager& gm = *GameManager::Instance();
    GameObject& mainMusic = engine().CreateGameObject("LevelMusic");
    engine::AudioSource& main = Source(mainMusic, "sounds/music_theme.wav");
    main.Play();
    gm.SetNewMainMusic(&mainMusic);
    // The area spans kX + 9 to kX + 11, so a player at kX is outside until the area itself is
    // moved.
    GameObject& go = Zone("MusicArea", {kX + 10, 5}, {2, 2});
    engine::AudioSource& own = Source(go, "sounds/star_music.wav");
    auto* area = go.AddComponent<MusicChangeArea>();
    area->usePosition = true;
    area->permanent = true;
    Steps(1);
    area->OnTriggerEnter2D(Toucher("Player"));
    EXPECT_FALSE(area->entered);
    Floating({kX, 5});
    Steps(2);
    EXPECT_FALSE(area->entered);
    // Moving the area onto the player changes who is inside without any call to a handler, so only
    // the position check can notice it.
    go.transform().SetPosition(Vector2(kX, 5));
    Steps(1);
    EXPECT_TRUE(area->entered);
    EXPECT_TRUE(own.isPlaying());
    EXPECT_TRUE(main.mute);
    EXPECT_EQ(gm.currentlyPlayingMusic.get(), &go);
    go.transform().SetPosition(Vector2(kX + 10, 5));
    Steps(1);
    EXPECT_FALSE(area->entered);
    EXPECT_FALSE(own.isPlaying());
    EXPECT_FALSE(main.mute);
    EXPECT_TRUE(gm.musicOverrides.empty());
}

// The fade's alpha frame by frame: over a second of 0.02 s frames from 1 to exactly 0, and back in on the
// way out; a duration of 0 only sets the start value, so the map stays shown.
TEST_F(AreaOverridesTest, FadeRevealsOverItsDurationAndADurationOfZeroKeepsTheMapShown) {
    struct Case {
        const char* name;
        float duration;
        bool stayRevealed;
    };
    const Case cases[] = {{"one second", 1.0f, false}, {"no duration", 0.0f, false}, {"stays", 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = Zone("Hidden", {500, 500}, {4, 4});
        auto* map = go.AddComponent<engine::Tilemap>();
        map->color = engine::Color(0.5f, 0.6f, 0.7f, 1.0f);
        auto* fade = go.AddComponent<Fade>();
        fade->fadeDuration = c.duration;
        fade->stayRevealed = c.stayRevealed;
        Steps(1);
        engine::Collider2D& player = Toucher("Player");
        fade->OnTriggerEnter2D(Toucher("Enemy"));
        EXPECT_FALSE(fade->isFadedOut);
        fade->OnTriggerEnter2D(player);
        EXPECT_TRUE(fade->isFadedOut);
        // With no duration the zone still counts as faded out, but the alpha must stay at its
        // start value of 1.
        if (c.duration == 0.0f) {
            Steps(3);
            EXPECT_EQ(map->color.a, 1.0f);
        } else {
            float last = map->color.a;
            int frames = 0;
            // The limit of 60 frames lets a fade that never reaches 0 fail the checks below
            // instead of looping forever.
            while (map->color.a > 0.0f && frames < 60) {
                Steps(1);
                ++frames;
                // A frame's share; the last one takes what the summed frame times left.
                EXPECT_LT(map->color.a, last);
                EXPECT_LE(last - map->color.a, 0.02f + 1e-4f);
                last = map->color.a;
            }
            EXPECT_EQ(map->color.a, 0.0f);
            // One second at 0.02 s a frame is 50 frames; the rounding of the summed frame times
            // may shift the end by one.
            EXPECT_GE(frames, 49);
            EXPECT_LE(frames, 51);
        }
        // The fade may write only the alpha, so the map's tint has to come through unchanged.
        EXPECT_EQ(map->color.r, 0.5f);
        EXPECT_EQ(map->color.b, 0.7f);
        fade->OnTriggerExit2D(player);
        // 60 frames are 1.2 s, enough for the whole one-second fade back in.
        Steps(60);
        EXPECT_EQ(fade->isFadedOut, c.stayRevealed);
        EXPECT_EQ(map->color.a, c.stayRevealed ? 0.0f : 1.0f);
        engine().Destroy(go);
        Steps(1);
    }
}

TEST_F(AreaOverridesTest, FadeWithoutATilemapIsReported) {
    auto* fade = Zone("Hidden", {500, 500}, {4, 4}).AddComponent<Fade>();
    Steps(1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no Tilemap"));
    // Nothing is expected after this entry: the test passes if the contact and the next frames run
    // through without a map.
    fade->OnTriggerEnter2D(Toucher("Player"));
    Steps(2);
}

TEST_F(AreaOverridesTest, SpriteSwapDressesThePlayerWithASoundOnceAndGivesTheSetBack) {
    PimboMovement& m = Standing(combattest::kSmall);
    const auto own = Worn();
    auto* swap = Zone("Swap", {500, 500}, {1, 1}).AddComponent<SpriteSwapArea>();
    swap->newSpriteLibrary = Library(kBigLibrary);
    swap->newAudioClip = engine().assets().Load<engine::AudioClip>("sounds/coin.wav");
    swap->OnTriggerEnter2D(box());
    EXPECT_EQ(Worn(), swap->newSpriteLibrary);
    EXPECT_TRUE(PlayerSource().isPlaying());
    EXPECT_TRUE(swap->soundPlayed);
    swap->OnTriggerExit2D(box());
    EXPECT_EQ(Worn(), own);
    // Silences the sound of the first entry, so that a playing source after the second entry could
    // only mean the zone played it again.
    PlayerSource().Stop();
    Steps(60);
    swap->OnTriggerEnter2D(box());
    EXPECT_EQ(Worn(), swap->newSpriteLibrary);
    EXPECT_FALSE(PlayerSource().isPlaying());
    // Without the reset the player keeps the new set after it leaves.
    swap->allowResetOnExit = false;
    swap->OnTriggerExit2D(box());
    EXPECT_EQ(Worn(), swap->newSpriteLibrary);
    // The scene's own calls do nothing on an object that is no player.
    swap->ResetSpriteLibrary(nullptr);
    swap->ChangeSpriteLibrary(&Toucher("Player").gameObject());
    // The last exit kept the new set. Without this reset the final check could not tell a refused
    // swap from a leftover one.
    m.resetSpriteLibrary();
    swap->allowChangeOnEnter = false;
    swap->OnTriggerEnter2D(box());
    EXPECT_EQ(Worn(), own);
}

// Both inside swap the player's set; the first exit without both gives it back and closes the zone, a
// player passing alone included.
TEST_F(AreaOverridesTest, DualPresenceSwapsOnlyWithBothInsideAndClosesAtTheFirstExit) {
    struct Case {
        const char* name;
        const char* events;  // P/E enter, p/e leave
        bool swapped, zoneOn;
    };
    // In "PEe" the pair swaps the set, then e gives it back and switches the zone's collider off.
    // In "Pp" nothing was swapped, but the exit closes the zone all the same.
    const Case cases[] = {
        {"player, then enemy", "PE", true, true},
        {"enemy, then player", "EP", true, true},
        {"both, then the enemy leaves", "PEe", false, false},
        {"the player passes alone", "Pp", false, false},
        {"the player alone", "P", false, true},
    };
    Standing(combattest::kSmall);
    const auto own = Worn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "PE" and "EP" cases end with the new set worn, which would otherwise carry over into
        // the next case.
        player().resetSpriteLibrary();
        GameObject& go = Zone("Dual", {500, 500}, {1, 1});
        auto* dual = go.AddComponent<DualPresenceTrigger>();
        dual->newSpriteLibrary = Library(kBigLibrary);
        Steps(1);
        engine::Collider2D& enemy = Toucher("Enemy");
        for (const char* e = c.events; *e; ++e) {
            engine::Collider2D& who = (*e == 'P' || *e == 'p') ? box() : enemy;
            if (std::isupper(static_cast<unsigned char>(*e)))
                dual->OnTriggerEnter2D(who);
            else
                dual->OnTriggerExit2D(who);
        }
        EXPECT_EQ(Worn(), c.swapped ? dual->newSpriteLibrary : own);
        EXPECT_EQ(go.GetComponent<engine::BoxCollider2D>()->enabled(), c.zoneOn);
        engine().Destroy(go);
        Steps(1);
    }
}

// The switched box (the first) is on only while a let-go spike is in the sensing box (the second).
TEST_F(AreaOverridesTest, SpikeSwitcherIsOnOnlyWhileALetGoSpikeIsInside) {
    FallingSpike& spike = Enemy<FallingSpike>(kSpike, {kX, 4.55f});
    GameObject& go = engine().CreateGameObject("SpikeWatch");
    go.transform().SetPosition(Vector2(kX, 2));
    auto* switched = go.AddComponent<engine::BoxCollider2D>();
    switched->SetSize({3, 4});
    switched->SetIsTrigger(true);
    // The order of the two AddComponent calls decides the roles. This box reaches from y = -1 to 5
    // and so takes in the spike at 4.55, while the switched one ends at 4.
    auto* sensor = go.AddComponent<engine::BoxCollider2D>();
    sensor->SetSize({1, 6});
    sensor->SetIsTrigger(true);
    auto* watch = go.AddComponent<EnemyStateSpriteSwitcher>();
    Steps(3);
    // The spike is already sensed while it hangs, so the switched box being off shows that
    // presence alone is not enough.
    EXPECT_FALSE(watch->fallingSpikesInTrigger.empty());
    EXPECT_FALSE(switched->enabled());
    spike.fallDown();
    Steps(2);
    EXPECT_TRUE(switched->enabled());
    // The sensing box must stay on, or the switcher could no longer follow what is inside.
    EXPECT_TRUE(sensor->enabled());
    engine().Destroy(spike.gameObject());
    Steps(2);
    EXPECT_FALSE(switched->enabled());
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "only collider"));
}

TEST_F(AreaOverridesTest, SpikeSwitcherWithOneColliderIsReportedAsBlind) {
    // Zone gives the object a single box, which leaves no second one to do the sensing.
    Zone("SpikeWatch", {kX, 2}, {1, 4}).AddComponent<EnemyStateSpriteSwitcher>();
    Steps(1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "only collider"));
}

TEST_F(AreaOverridesTest, SwapZonesWithoutANewSetAreReportedAndLeaveThePlayerItsLook) {
    Standing(combattest::kSmall);
    const auto own = Worn();
    auto* swap = Zone("Swap", {500, 500}, {1, 1}).AddComponent<SpriteSwapArea>();
    auto* dual = Zone("Dual", {500, 500}, {1, 1}).AddComponent<DualPresenceTrigger>();
    Steps(1);
    EXPECT_EQ(log().Count("no newSpriteLibrary"), 2);
    swap->OnTriggerEnter2D(box());
    dual->OnTriggerEnter2D(box());
    // With the player already inside, this entry completes the pair, the moment at which a swap
    // would happen.
    dual->OnTriggerEnter2D(Toucher("Enemy"));
    EXPECT_EQ(Worn(), own);
    // Equality alone would also hold for two null pointers, so this makes sure the player wears a
    // set at all.
    ASSERT_TRUE(Worn());
}

// Jumping off a moving platform inside the zone keeps only the player's own speed.
TEST_F(AreaOverridesTest, APlayerLeavingAPlatformInsideAMomentumZoneTakesNoPlatformSpeed) {
    // The zone covers x from 265 to 285 and y from 2 to 8, so the player spawned at (270, 5)
    // starts inside it.
    Zone("NoMomentum", {275, 5}, {20, 6}).AddComponent<MomentumOverride>();
    Spawn({270.0f, 5.0f});
    Steps(60);
    // The jump proves nothing unless the player is riding a platform first, so the test stops here
    // if it is not.
    ASSERT_TRUE(player().onMovingPlatform);
    EXPECT_FALSE(player().doMovingPlatformMomentum);
    Press("space");
    Steps(1);
    Release("space");
    Steps(2);
    EXPECT_FALSE(player().onMovingPlatform);
    // No direction key is pressed, so the player's own horizontal speed is 0 and anything else
    // would come from the platform.
    EXPECT_NEAR(velocity().x, 0.0f, 1e-4f);
}
