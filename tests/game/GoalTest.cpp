/*
 * Plays through the endings of a level, the goal flag, its trap variant and the castle axe, and
 * checks when each step happens. Helpers build a small scene by hand in a Rig, and the tests call
 * OnTriggerEnter2D directly, so no physics contact is needed to start a sequence. After the touch
 * they run counted frames and probe shortly before and after each due time. The frame counts add
 * up from the touch, so changing one shifts the later probes of that test. Whether the level ends
 * is read from the TriggerEndLevelCutscene log line and from the manager's levelFinished.
 */
#include <string>
#include <vector>

#include "CoreTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/PauseableObject.hpp"
#include "game/level/ActivateAfterTime.hpp"
#include "game/level/Axe.hpp"
#include "game/level/Flag.hpp"
#include "game/level/SpikesFlagPole.hpp"
#include "game/level/StarMoveOutward.hpp"
#include "game/physics/ObjectPhysics.hpp"
#include "game/player/PimboMovement.hpp"

using namespace game;
using coretest::Rig;
using engine::Vector3;

namespace {

// Plain pointers into the rig's engine, usable only while the Rig and the object are alive.
struct Player {
    engine::GameObject* object = nullptr;
    PimboMovement* movement = nullptr;
    engine::BoxCollider2D* collider = nullptr;
};

// A player form whose own behaviour stays off; it is registered as player 0.
Player MakePlayer(Rig& rig, GameManager& gm, Vector3 at, PowerupState state = PowerupState::small) {
    Player p;
    p.object = &rig.engine().CreateGameObject("Pimbo");
    p.object->SetTag("Player");
    p.object->transform().SetPosition(at);
    p.collider = p.object->AddComponent<engine::BoxCollider2D>();
    p.movement = p.object->AddComponent<PimboMovement>();
    // With the component off, its own frame code does not run, so a change to the player in these
    // tests comes from the goal code.
    p.movement->SetEnabled(false);
    p.movement->powerupState = state;
    // A disabled form does not register itself in its first frame, so this is done by hand.
    gm.SetPlayer(p.movement, 0);
    return p;
}

// The manager reaches its music through this handle; the tests watch the source's mute flag.
engine::AudioSource* Music(Rig& rig, GameManager& gm) {
    engine::GameObject& music = rig.engine().CreateGameObject("Music");
    auto* source = music.AddComponent<engine::AudioSource>();
    gm.music = music.handle();
    return source;
}

// The timeline lasts 30 s while the tests wait about one second for the win screen, so a level
// that finishes in time did so by the configured delay and not because the timeline ran out.
std::shared_ptr<engine::TimelineAsset> Timeline() {
    auto asset = std::make_shared<engine::TimelineAsset>();
    asset->duration = 30.0f;
    return asset;
}

// --- the goal flag ---

struct Goal {
    GameManager* gm = nullptr;
    Flag* flag = nullptr;
    engine::GameObject* cloth = nullptr;
    engine::GameObject* small = nullptr;
    engine::GameObject* big = nullptr;
    engine::AudioSource* music = nullptr;
};

// The flag class is a parameter so that the trap pole gets the same scene as the plain flag. The
// result holds a Flag pointer either way, and a test that needs the derived members casts it back.
template <class F = Flag>
Goal MakeGoal(Rig& rig, bool withStars = true) {
    Goal g;
    g.gm = &rig.Manager();
    g.gm->winScreen = rig.engine().CreateGameObject("WinScreen").handle();
    // Hidden at first, so that finding it active later proves that the level was finished.
    g.gm->winScreen->SetActive(false);
    g.music = Music(rig, *g.gm);
    engine::GameObject& go = rig.engine().CreateGameObject("GoalFlag");
    go.transform().SetPosition({10, 1.5f, 0});
    go.AddComponent<engine::AudioSource>()->playOnAwake = false;
    go.AddComponent<engine::TimelinePlayer>()->playableAsset = Timeline();
    g.cloth = &rig.engine().CreateGameObject("Cloth", &go.transform());
    g.cloth->transform().SetLocalPosition({-0.5f, 8.45f, 0});
    g.small = &rig.engine().CreateGameObject("CutscenePimbo");
    g.small->AddComponent<engine::Animator>();
    // Both doubles start inactive, which makes it visible which one the flag switches on.
    g.small->SetActive(false);
    // The big double is created but not given to the flag; tests that want it set
    // optCutsceneBigPimbo themselves.
    g.big = &rig.engine().CreateGameObject("CutsceneBigPimbo");
    g.big->AddComponent<engine::SpriteLibrary>();
    g.big->SetActive(false);
    auto* flag = go.AddComponent<F>();
    flag->flag = g.cloth->handle();
    flag->cutscenePimbo = g.small->handle();
    flag->cutsceneTime = 1.0f;
    if (withStars) flag->starParticlePrefab = rig.engine().assets().Load<engine::Template>("core/star.json");
    g.flag = flag;
    return g;
}

}  // namespace

TEST(GoalTest, TheFlagSlidesTheDoubleDownAndFinishesTheLevelAfterItsSlideTime) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    Rig rig;
    Goal g = MakeGoal(rig);
    Player p = MakePlayer(rig, *g.gm, {9.5f, 6.0f, 0});
    rig.Frames(1);
    // Started after the first frame, so the counts below cover only what follows the touch.
    engine::LogCapture log;
    g.flag->OnTriggerEnter2D(*p.collider);
    EXPECT_TRUE(g.gm->stopTimer);
    EXPECT_EQ(g.flag->state, Flag::FlagState::Sliding);
    EXPECT_FALSE(p.object->activeSelf());
    EXPECT_TRUE(g.small->activeSelf());
    EXPECT_EQ(g.flag->csPimbo.get(), g.small);
    // The double keeps the player's height of 6 but moves from x 9.5 to 9.6, the x at which it
    // will also end.
    EXPECT_EQ(g.small->transform().position(), (Vector3{9.6f, 6.0f, 0}));
    EXPECT_TRUE(g.music->mute);
    const std::vector<StarMoveOutward*> stars = rig.engine().FindObjectsOfType<StarMoveOutward>();
    ASSERT_EQ(stars.size(), 8u);
    // The first star starts 0.7 to the left of and 0.7 below the double, on the diagonal along
    // which it then flies.
    EXPECT_EQ(stars[0]->transform().position(), (Vector3{9.6f - 0.7f, 6.0f - 0.7f, 0}));
    EXPECT_EQ(stars[0]->direction, (Vector3{-1, -1, 0}));
    EXPECT_FLOAT_EQ(stars[0]->speed, 2.0f);

    g.flag->OnTriggerEnter2D(*p.collider);  // a second touch is ignored
    // The slide time is 2 s, or 120 frames. At 118 the double and the cloth have already arrived,
    // yet the cutscene must still wait; two more frames complete the time.
    rig.Frames(118);
    EXPECT_FALSE(log.Contains("TriggerEndLevelCutscene")) << "not before the slide time";
    EXPECT_TRUE(g.flag->pimboAtBottom);
    EXPECT_EQ(g.small->transform().position(), (Vector3{9.6f, 2.5f, 0})) << "the flag's position + endPos";
    EXPECT_EQ(g.cloth->transform().localPosition(), (Vector3{-0.5f, 1.1f, 0}));
    rig.Frames(2);
    EXPECT_EQ(g.flag->state, Flag::FlagState::Cutscene);
    EXPECT_TRUE(log.Contains("Transitioning to cutscene state."));
    EXPECT_EQ(log.Count("TriggerEndLevelCutscene"), 1);
    EXPECT_TRUE(g.flag->GetComponent<engine::TimelinePlayer>()->isPlaying());
    // 62 frames are just over the 1 s set as cutsceneTime.
    rig.Frames(62);
    EXPECT_TRUE(g.gm->levelFinished());
    EXPECT_TRUE(g.gm->winScreen->activeSelf());
}

TEST(GoalTest, OnlyThePlayerSetsTheFlagOff) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    Rig rig;
    Goal g = MakeGoal(rig);
    engine::GameObject& shell = rig.engine().CreateGameObject("Shell");
    // The shell has a collider just as the player does, so the tag has to make the difference.
    shell.SetTag("Enemy");
    auto* box = shell.AddComponent<engine::BoxCollider2D>();
    rig.Frames(1);
    g.flag->OnTriggerEnter2D(*box);
    EXPECT_EQ(g.flag->state, Flag::FlagState::Idle);
    EXPECT_FALSE(g.gm->stopTimer);
    EXPECT_FALSE(g.small->activeSelf());
}

TEST(GoalTest, ABigPlayerGetsTheBigDoubleInItsOwnLooksOnlyWhenThereIsOne) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    struct Case {
        PowerupState state;
        bool bigDouble;
        bool usesBig;
        float endY;
    };
    // The big double needs both a form above small and a double to show. A big player without one
    // falls back to the small double and its lower end height of 1.0 instead of 1.5.
    const Case cases[] = {{PowerupState::big, true, true, 1.5f},
                          {PowerupState::power, true, true, 1.5f},
                          {PowerupState::small, true, false, 1.0f},
                          {PowerupState::big, false, false, 1.0f}};
    for (const Case& c : cases) {
        Rig rig;
        Goal g = MakeGoal(rig, false);
        if (c.bigDouble) g.flag->optCutsceneBigPimbo = g.big->handle();
        Player p = MakePlayer(rig, *g.gm, {9.5f, 6.0f, 0}, c.state);
        // An asset made for this pass alone, so comparing pointers shows whether the player's own
        // library was handed to the big double.
        auto library = std::make_shared<engine::SpriteLibraryAsset>();
        p.object->AddComponent<engine::SpriteLibrary>()->spriteLibraryAsset = library;
        rig.Frames(1);
        g.flag->OnTriggerEnter2D(*p.collider);
        const std::string name =
            std::to_string(static_cast<int>(c.state)) + "/" + std::to_string(c.bigDouble);
        EXPECT_EQ(g.flag->csPimbo.get(), c.usesBig ? g.big : g.small) << name;
        EXPECT_FLOAT_EQ(g.flag->endPos.y, c.endY) << name;
        EXPECT_EQ(g.big->GetComponent<engine::SpriteLibrary>()->spriteLibraryAsset == library, c.usesBig)
            << name;
        EXPECT_TRUE(rig.engine().FindObjectsOfType<StarMoveOutward>().empty())
            << name << ": no star template";
    }
}

// The trap pole: a smash kills the double only once a player reached the pole; the level never finishes.
TEST(GoalTest, ASmashedTrapPoleBreaksAndNeverFinishesTheLevel) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    struct Case {
        bool touched, deathObject, bigDouble;
        size_t deathObjects;
    };
    // The first case has a death object but no touch, so nothing may be spawned. The third has a
    // touch but no template, which must be tolerated. The last checks that the position comes from
    // the big double when that one is in use.
    const Case cases[] = {
        {false, true, false, 0}, {true, true, false, 1}, {true, false, false, 0}, {true, true, true, 1}};
    for (const Case& c : cases) {
        Rig rig;
        Goal g = MakeGoal<SpikesFlagPole>(rig, false);
        auto* pole = static_cast<SpikesFlagPole*>(g.flag);
        engine::GameObject& broken = rig.engine().CreateGameObject("BrokenPole");
        pole->brokenFlagPole = broken.handle();
        engine::GameObject& fallen = rig.engine().CreateGameObject("FallenCloth");
        pole->brokenflag = fallen.handle();
        // Instances of the star template are counted below through StarMoveOutward. This works
        // only because the goal was built without its own stars.
        if (c.deathObject) pole->deadPimbo = rig.engine().assets().Load<engine::Template>("core/star.json");
        if (c.bigDouble) pole->optCutsceneBigPimbo = g.big->handle();
        Player p =
            MakePlayer(rig, *g.gm, {9.5f, 6.0f, 0}, c.bigDouble ? PowerupState::big : PowerupState::small);
        rig.Frames(1);
        // The test never hid the broken pole, so start-up must have done it.
        EXPECT_FALSE(broken.activeSelf());
        engine::LogCapture log;
        if (c.touched) {
            g.flag->OnTriggerEnter2D(*p.collider);
            EXPECT_TRUE(log.Contains("Player reached the flagpole!"));
            EXPECT_EQ(p.object->transform().position(), (Vector3{10, 1.5f, 0}));
            // Half a second lets the double and the cloth slide part of the way, so the positions
            // compared below are not those they started from.
            rig.Frames(30);
        }
        // Both positions are taken before the smash, which may move or remove what they are read
        // from. Without a touch there is no double; the zero vector is then never compared, as no
        // death object appears.
        const Vector3 doubleAt = g.flag->csPimbo ? g.flag->csPimbo->transform().position() : Vector3{};
        const Vector3 clothAt = g.cloth->transform().position();
        pole->OnDestruction();
        const std::string name = std::to_string(c.touched) + "/" + std::to_string(c.deathObject) + "/" +
                                 std::to_string(c.bigDouble);
        EXPECT_TRUE(log.Contains("SpikesFlagPole destroyed!")) << name;
        EXPECT_TRUE(broken.activeSelf()) << name;
        EXPECT_EQ(fallen.transform().position(), clothAt) << name;
        const std::vector<StarMoveOutward*> dead = rig.engine().FindObjectsOfType<StarMoveOutward>();
        ASSERT_EQ(dead.size(), c.deathObjects) << name;
        if (!dead.empty()) {
            EXPECT_EQ(dead[0]->transform().position(), doubleAt) << name << ": at the double in use";
        }
        // Five seconds, well beyond the roughly 3 s in which the plain flag finishes a level.
        rig.Frames(300);
        EXPECT_FALSE(g.gm->levelFinished()) << name;
        EXPECT_FALSE(log.Contains("TriggerEndLevelCutscene")) << name;
    }
}

// --- the castle axe ---

namespace {

struct Castle {
    GameManager* gm = nullptr;
    Axe* axe = nullptr;
    // Handles rather than pointers, because the axe destroys the tiles and a handle to a destroyed
    // object reads as false.
    std::vector<engine::Handle<engine::GameObject>> tiles;
    ObjectPhysics* enemy = nullptr;
    engine::AudioSource* music = nullptr;
    Player player;
};

// Builds the bridge, one enemy, the axe and a player standing at the axe, then runs one frame so
// that start-up is done before the test touches anything. Options a test sets on the axe
// afterwards are those that it reads at the touch or later.
Castle MakeCastle(Rig& rig, Axe::AxeSize size = Axe::AxeSize::Small, int tiles = 3,
                  Axe::BridgeDestructionType destruction = Axe::BridgeDestructionType::Instant) {
    Castle c;
    c.gm = &rig.Manager();
    c.gm->winScreen = rig.engine().CreateGameObject("WinScreen").handle();
    c.gm->winScreen->SetActive(false);
    c.music = Music(rig, *c.gm);
    for (int i = 0; i < tiles; ++i) {
        engine::GameObject& tile = rig.engine().CreateGameObject("Tile" + std::to_string(i));
        tile.transform().SetPosition({static_cast<float>(i), 0, 0});
        if (destruction == Axe::BridgeDestructionType::FallAndDestroy) {
            // Kinematic bodies hold the tiles in place until the axe lets them go.
            tile.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
            tile.AddComponent<engine::BoxCollider2D>();
        }
        c.tiles.push_back(tile.handle());
    }
    engine::GameObject& enemy = rig.engine().CreateGameObject("Enemy");
    c.enemy = enemy.AddComponent<ObjectPhysics>();
    // The enemy starts out sliding, so both its pause to still and its later release can be seen
    // in this one field.
    c.enemy->movement = ObjectPhysics::ObjectMovement::sliding;
    enemy.AddComponent<PauseableObject>();
    engine::GameObject& go = rig.engine().CreateGameObject("Axe");
    go.transform().SetPosition({5, 2, 0});
    go.AddComponent<engine::SpriteRenderer>();
    go.AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    go.AddComponent<engine::AudioSource>()->playOnAwake = false;
    engine::GameObject& ending = rig.engine().CreateGameObject("Ending");
    auto* timeline = ending.AddComponent<engine::TimelinePlayer>();
    timeline->playableAsset = Timeline();
    c.axe = go.AddComponent<Axe>();
    c.axe->Size = size;
    c.axe->destructionType = destruction;
    c.axe->bridgeTiles = c.tiles;
    c.axe->endingScene = engine::HandleOf(timeline);
    c.axe->timeUntilWinScreen = 1.0f;
    c.player = MakePlayer(rig, *c.gm, {5, 2, 0});
    rig.Frames(1);
    return c;
}

// One entry per tile in the order of creation, true while the tile exists. A tile that is falling
// still counts as standing until it is removed.
std::vector<bool> Standing(const Castle& c) {
    std::vector<bool> out;
    for (const auto& tile : c.tiles) out.push_back(static_cast<bool>(tile));
    return out;
}

}  // namespace

// The small axe's schedule with the defaults, frame by frame at 60 frames a second.
TEST(GoalTest, TheSmallAxeBreaksTheBridgeDropsTheEnemiesAndReleasesThePlayerOnTime) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    Rig rig;
    Castle c = MakeCastle(rig);
    engine::LogCapture log;
    c.axe->OnTriggerEnter2D(*c.player.collider);
    c.axe->OnTriggerEnter2D(*c.player.collider);  // two colliders of the player in one step: taken once
    EXPECT_TRUE(c.player.movement->frozen);
    EXPECT_EQ(c.enemy->movement, ObjectPhysics::ObjectMovement::still) << "paused";
    EXPECT_TRUE(c.axe->bridgeDestroyed);
    EXPECT_FALSE(c.axe->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(c.music->mute) << "DontStop leaves the music to the closing sequence";
    struct Step {
        int frames;  // from the touch
        std::vector<bool> standing;
    };
    // Bridge from 0.5 s, one tile every 0.2 s, from the last one.
    const Step steps[] = {{27, {true, true, true}},   {33, {true, true, false}},
                          {40, {true, true, false}},  {45, {true, false, false}},
                          {52, {true, false, false}}, {57, {false, false, false}}};
    int done = 0;
    for (const Step& s : steps) {
        // The table counts from the touch, so only the difference to the previous entry is run.
        rig.Frames(s.frames - done);
        done = s.frames;
        EXPECT_EQ(Standing(c), s.standing) << "at frame " << s.frames;
    }
    rig.Frames(117 - done);  // 1.95 s
    EXPECT_EQ(c.enemy->movement, ObjectPhysics::ObjectMovement::still);
    rig.Frames(6);  // 2.05 s
    EXPECT_EQ(c.enemy->movement, ObjectPhysics::ObjectMovement::sliding) << "dropping straight down";
    // With an empty floor mask there is no layer left for the enemy to land on.
    EXPECT_EQ(c.enemy->floorMask.value, 0u);
    rig.Frames(54);  // 2.95 s
    EXPECT_TRUE(c.player.movement->frozen);
    EXPECT_FALSE(log.Contains("TriggerEndLevelCutscene"));
    // The player's release and the end of the level both fall due at 3 s, so neither may show at
    // 2.95 s and both must at 3.05 s.
    rig.Frames(6);  // 3.05 s
    EXPECT_FALSE(c.player.movement->frozen);
    EXPECT_EQ(log.Count("TriggerEndLevelCutscene"), 1);
    rig.Frames(12);  // 3.25 s: the cutscene starts after its delay
    EXPECT_TRUE(log.Contains("Waited 0.25 seconds before starting the cutscene."));
    // Covers the 1 s set as timeUntilWinScreen.
    rig.Frames(62);
    EXPECT_TRUE(c.gm->levelFinished());
    EXPECT_EQ(log.Count("Cutscene end"), 1);
}

TEST(GoalTest, TheBigAxeFallsForThreeQuartersOfASecondBeforeTheBridgeGoes) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    Rig rig;
    // This capture has to exist before MakeCastle, because the missing camera is reported during
    // the frame run in there.
    engine::LogCapture log;
    Castle c = MakeCastle(rig, Axe::AxeSize::Big);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'cameraFollow' is not set"));
    c.axe->OnTriggerEnter2D(*c.player.collider);
    EXPECT_TRUE(c.axe->isRotating);
    // With its collider off, the falling axe cannot be touched a second time.
    EXPECT_FALSE(c.axe->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(c.axe->bridgeDestroyed);
    // The fall takes 0.75 s, or 45 frames: still turning at 43, finished at 46.
    rig.Frames(43);
    EXPECT_TRUE(c.axe->isRotating);
    rig.Frames(3);
    EXPECT_FALSE(c.axe->isRotating);
    EXPECT_TRUE(c.axe->bridgeDestroyed);
    EXPECT_NEAR(c.axe->transform().eulerAngles().z, 90.0f, 0.1f);
    // From the break the big axe follows the small one's schedule of about 3 s, so four seconds
    // reach the end of the level.
    rig.Frames(4 * 60);
    EXPECT_EQ(Standing(c), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(log.Count("TriggerEndLevelCutscene"), 1) << "the axe still ends the level without a camera";
}

TEST(GoalTest, AnAxeThatDoesNotFreezeThePlayerNeverEndsTheLevel) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    Rig rig;
    Castle c = MakeCastle(rig);
    // The level's end is tied to releasing the frozen player. Without a freeze that step does not
    // come, while the bridge and the enemies go through their schedule as usual.
    c.axe->freezePlayerOnHit = false;
    engine::LogCapture log;
    c.axe->OnTriggerEnter2D(*c.player.collider);
    EXPECT_FALSE(c.player.movement->frozen);
    // Six seconds are twice the time at which a freezing axe ends the level.
    rig.Frames(6 * 60);
    EXPECT_EQ(Standing(c), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(c.enemy->movement, ObjectPhysics::ObjectMovement::sliding);
    EXPECT_FALSE(log.Contains("TriggerEndLevelCutscene"));
    EXPECT_FALSE(c.gm->levelFinished());
}

TEST(GoalTest, TheAxesMusicStopModes) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    struct Case {
        Axe::MusicStopMode mode;
        bool mutedAtTouch, mutedAt2_9s, mutedAt3_1s;
    };
    // The probes lie around the 3 s mark at which the player is released. StopAfterBridgeDestroyed
    // mutes there, not at 0.9 s when the last tile goes.
    const Case cases[] = {{Axe::MusicStopMode::DontStop, false, false, false},
                          {Axe::MusicStopMode::StopOnTouch, true, true, true},
                          {Axe::MusicStopMode::StopAfterBridgeDestroyed, false, false, true}};
    for (const Case& k : cases) {
        Rig rig;
        Castle c = MakeCastle(rig);
        c.axe->musicStopMode = k.mode;
        c.axe->OnTriggerEnter2D(*c.player.collider);
        const int mode = static_cast<int>(k.mode);
        EXPECT_EQ(c.music->mute, k.mutedAtTouch) << mode;
        // 174 frames are 2.9 s, and the next twelve lead to 3.1 s.
        rig.Frames(174);
        EXPECT_EQ(c.music->mute, k.mutedAt2_9s) << mode;
        rig.Frames(12);
        EXPECT_EQ(c.music->mute, k.mutedAt3_1s) << mode;
        rig.Frames(12);  // 3.3 s: the cutscene has started and silences it in every mode
        EXPECT_TRUE(c.music->mute) << mode;
    }
}

TEST(GoalTest, BridgeTilesGoInEitherOrderAndFallingOnesOnlyOnceTheyHaveDropped) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    {
        Rig rig;
        Castle c = MakeCastle(rig);
        c.axe->startFromLastTile = false;
        c.axe->OnTriggerEnter2D(*c.player.collider);
        // Just past 0.5 s only the first tile due has gone, which tells the order: here tile 0
        // instead of the last one.
        rig.Frames(33);
        EXPECT_EQ(Standing(c), (std::vector<bool>{false, true, true}));
    }
    {
        Rig rig;
        Castle c = MakeCastle(rig, Axe::AxeSize::Small, 1, Axe::BridgeDestructionType::FallAndDestroy);
        c.axe->OnTriggerEnter2D(*c.player.collider);
        // Shortly after 0.5 s the tile has been let go but not destroyed: its body is dynamic, so
        // gravity takes it, and its collider is a trigger, so it does not push against anything on
        // the way down.
        rig.Frames(32);
        ASSERT_TRUE(c.tiles[0]);
        EXPECT_EQ(c.tiles[0]->GetComponent<engine::Rigidbody2D>()->bodyType(),
                  engine::RigidbodyType2D::Dynamic);
        EXPECT_TRUE(c.tiles[0]->GetComponent<engine::BoxCollider2D>()->isTrigger());
        rig.Frames(20);
        ASSERT_TRUE(c.tiles[0]) << "still falling";
        EXPECT_LT(c.tiles[0]->transform().position().y, 0.0f);
        rig.Frames(60);
        EXPECT_FALSE(c.tiles[0]) << "removed once it dropped its fall distance";
    }
    {
        Rig rig;
        // With no tiles there is nothing to wait for, but the bridge must still be marked as
        // destroyed, since other objects go by that flag.
        Castle c = MakeCastle(rig, Axe::AxeSize::Small, 0);
        c.axe->OnTriggerEnter2D(*c.player.collider);
        rig.Frames(60);
        EXPECT_TRUE(c.axe->bridgeDestroyed) << "an empty bridge only plays the break sound";
    }
}

TEST(GoalTest, ActivateAfterTimeShowsItsObjectThreeSecondsAfterTheBridgeBroke) {
    engine::LogCapture quiet;  // the test managers lack most of their displays
    // The second pass leaves axeScript unset: the same touch must then change nothing, even after
    // the delay.
    for (const bool withAxe : {true, false}) {
        Rig rig;
        Castle c = MakeCastle(rig);
        engine::GameObject& princess = rig.engine().CreateGameObject("Princess");
        auto* animator = princess.AddComponent<engine::Animator>();
        princess.SetActive(false);
        engine::GameObject& cage = rig.engine().CreateGameObject("Cage");
        auto* cageLook = cage.AddComponent<engine::SpriteRenderer>();
        auto* activate = cage.AddComponent<ActivateAfterTime>();
        if (withAxe) activate->axeScript = engine::HandleOf(c.axe);
        activate->objectToActivate = princess.handle();
        rig.Frames(1);
        // Start-up switches the animator off, as the test itself only deactivated the object.
        EXPECT_FALSE(animator->enabled());
        c.axe->OnTriggerEnter2D(*c.player.collider);
        // The small axe marks the bridge as destroyed at the touch itself, so the 3 s count from
        // there and not from the last tile. 170 frames are about 2.83 s, and twelve more give 3.03
        // s.
        rig.Frames(170);
        EXPECT_FALSE(princess.activeSelf());
        rig.Frames(12);
        EXPECT_EQ(princess.activeSelf(), withAxe);
        EXPECT_EQ(animator->enabled(), withAxe);
        // The cage's own sprite goes as the object appears, so exactly one of the two is shown.
        EXPECT_EQ(cageLook->enabled(), !withAxe);
    }
}
