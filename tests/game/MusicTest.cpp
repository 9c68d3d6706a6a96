/*
 * Checks which object GameManager treats as the current music, and which sources are muted, as
 * overrides come and go, the main music changes and music objects outlive or replace each other.
 * The Music helper builds a looping test object; the tests pass it to the manager or give it a
 * component that acts by itself, and run frames in between. An override mutes the music before it
 * and goes on a stack. Ending the current override gives the music back to the newest one left, or
 * else to the main music.
 */
#include <functional>

#include "CoreTestSupport.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "game/core/AudioDoNotDestroy.hpp"
#include "game/core/DestroyGameMusic.hpp"
#include "game/core/MusicDontDestroy.hpp"
#include "game/core/MusicOverride.hpp"

using namespace game;
using coretest::Rig;

namespace {

// The samples hold one constant value, as the tests look at playback time and mute state but not
// at the sound. A tone of 20 s has 22050 * 20 = 441000 of them.
std::shared_ptr<engine::AudioClip> Tone(float seconds) {
    return std::make_shared<engine::AudioClip>(
        "tone", 22050, 1, std::vector<float>(static_cast<size_t>(22050 * seconds), 0.1f));
}

// The 20 s clip leaves room for a source's time to grow without wrapping round, which the tests
// that compare times need. The object is not made known to a manager here; that is left to the
// test.
engine::GameObject& Music(Rig& rig, const std::string& name, const std::string& tag = "Untagged") {
    engine::GameObject& go = rig.engine().CreateGameObject(name);
    go.SetTag(tag);
    auto* source = go.AddComponent<engine::AudioSource>();
    source->clip = Tone(20.0f);
    source->loop = true;
    return go;
}

// Needs an object with an AudioSource, as the pointer is used unchecked. Those made by Music have
// one.
bool Muted(engine::GameObject& music) {
    return music.GetComponent<engine::AudioSource>()->mute;
}

}  // namespace

// Operation sequences on the music stack: which music is current, and which are muted afterwards. Music
// that ends is not muted by the stack: its own object stops it (an override removes itself).
TEST(MusicTest, OverridesStackAndSilencingMutes) {
    struct Objects {
        engine::GameObject *main, *a, *b;
    };
    struct Case {
        const char* name;
        // Objects is passed by reference so that a step can clear a pointer once its object is
        // gone, as the last case does.
        std::function<void(GameManager&, Objects&, Rig&)> run;
        const char* current;
        bool mainMuted, aMuted, bMuted;
        size_t stack;
    };
    const Case cases[] = {
        {"A then B, A ends first",
         [](GameManager& gm, Objects& o, Rig&) {
             // After both overrides Main and A are muted and B plays. Ending A takes it out from
             // under B, which stays current, and leaves one entry on the stack.
             gm.OverrideMusic(o.a);
             gm.OverrideMusic(o.b);
             gm.ResumeMusic(o.a);
         },
         "B", true, true, false, 1},
        {"A then B, A ends, B ends",
         [](GameManager& gm, Objects& o, Rig&) {
             // Once B has ended too, the stack is empty and the music goes back to Main and not to
             // A, which had already left the stack and stays muted.
             gm.OverrideMusic(o.a);
             gm.OverrideMusic(o.b);
             gm.ResumeMusic(o.a);
             gm.ResumeMusic(o.b);
         },
         "Main", false, true, false, 0},
        {"A then B, B ends first",
         [](GameManager& gm, Objects& o, Rig&) {
             // Ending the newest override uncovers A, which becomes current and is unmuted, while
             // Main stays muted beneath it.
             gm.OverrideMusic(o.a);
             gm.OverrideMusic(o.b);
             gm.ResumeMusic(o.b);
         },
         "A", true, false, false, 1},
        {"a star, then a death, then the star's own end",
         [](GameManager& gm, Objects& o, Rig&) {
             gm.OverrideMusic(o.a);
             gm.RemoveAllMusicOverrides();
             // The star is no longer on the stack at this point, so its late end must change
             // nothing.
             gm.ResumeMusic(o.a);
         },
         "Main", false, true, false, 0},
        {"time-up during a star",
         [](GameManager& gm, Objects& o, Rig&) {
             gm.OverrideMusic(o.a);
             // Empties the stack and makes Main current again, but leaves it muted together with
             // A.
             gm.StopAllMusic();
         },
         "Main", true, true, false, 0},
        {"time-up during a star, then the death",
         [](GameManager& gm, Objects& o, Rig&) {
             gm.OverrideMusic(o.a);
             gm.StopAllMusic();
             // The stack is already empty, yet this call must still unmute Main, or the level
             // would go on in silence after the death.
             gm.RemoveAllMusicOverrides();
         },
         "Main", false, true, false, 0},
        {"the end of music that is not on the stack",
         [](GameManager& gm, Objects& o, Rig&) {
             // A is never put on the stack here, so ending it leaves B current and Main muted.
             gm.OverrideMusic(o.b);
             gm.ResumeMusic(o.a);
         },
         "B", true, false, false, 1},
        {"an override removed without giving the music back",
         [](GameManager& gm, Objects& o, Rig& rig) {
             gm.OverrideMusic(o.a);
             gm.OverrideMusic(o.b);
             // A goes without a call to ResumeMusic, so its place on the stack is left without an
             // object. When B ends, that place has to be passed over and cleared, which brings
             // back Main with an empty stack.
             rig.engine().Destroy(*o.a);
             rig.Frames(1);
             // Cleared so that the checks below do not read the destroyed object. The aMuted value
             // of this row is therefore not used.
             o.a = nullptr;
             gm.ResumeMusic(o.b);
         },
         "Main", false, false, false, 0},
    };
    for (const Case& c : cases) {
        Rig rig;
        GameManager& gm = rig.Manager();
        Objects o{&Music(rig, "Main"), &Music(rig, "A"), &Music(rig, "B")};
        gm.music = o.main->handle();
        // The main music is set before this frame, so the manager has taken it as current by the
        // time a case adds overrides.
        rig.Frames(1);
        c.run(gm, o, rig);
        ASSERT_TRUE(gm.currentlyPlayingMusic) << c.name;
        EXPECT_EQ(gm.currentlyPlayingMusic->name(), c.current) << c.name;
        EXPECT_EQ(Muted(*o.main), c.mainMuted) << c.name;
        if (o.a) {
            EXPECT_EQ(Muted(*o.a), c.aMuted) << c.name;
        }
        EXPECT_EQ(Muted(*o.b), c.bMuted) << c.name;
        EXPECT_EQ(gm.musicOverrides.size(), c.stack) << c.name;
    }
}

TEST(MusicTest, RestartingPlaysTheCurrentMusicFromTheStartAndWithoutMusicDoesNothing) {
    Rig rig;
    GameManager& gm = rig.Manager();
    rig.Frames(1);
    // No music is set yet, so getting past this call is the check.
    gm.RestartMusic();
    engine::GameObject& main = Music(rig, "Main");
    auto* source = main.GetComponent<engine::AudioSource>();
    source->Play();
    gm.SetNewMainMusic(&main);
    EXPECT_EQ(gm.currentlyPlayingMusic.get(), &main) << "the current music was the main music (none)";
    rig.Frames(120);
    // Has to hold before the restart, or a time below 0.1 s afterwards could come from a source
    // that never got going.
    ASSERT_GT(source->time(), 1.5f);
    gm.RestartMusic();
    EXPECT_LT(source->time(), 0.1f);
    EXPECT_TRUE(source->isPlaying());
}

TEST(MusicTest, ANewMainMusicBecomesCurrentOnlyWhenTheMainMusicWas) {
    Rig rig;
    GameManager& gm = rig.Manager();
    engine::GameObject& main = Music(rig, "Main");
    engine::GameObject& star = Music(rig, "Star");
    engine::GameObject& kept = Music(rig, "Kept");
    gm.music = main.handle();
    rig.Frames(1);
    gm.OverrideMusic(&star);
    // The star is still overriding, so the new object only takes the place of the main music. It
    // becomes current when the star ends, instead of the old main music.
    gm.SetNewMainMusic(&kept);
    EXPECT_EQ(gm.currentlyPlayingMusic.get(), &star);
    EXPECT_EQ(gm.music.get(), &kept);
    gm.ResumeMusic(&star);
    EXPECT_EQ(gm.currentlyPlayingMusic.get(), &kept);
}

// Search order is oldest first, so the level track that outlived the reload is the one kept.
TEST(MusicTest, TheLevelMusicKeepsTheOlderObjectAndRemovesTheNewOne) {
    Rig rig;
    engine::GameObject& old = Music(rig, "LevelMusic", "GameMusic");
    old.AddComponent<MusicDontDestroy>();
    auto* oldSource = old.GetComponent<engine::AudioSource>();
    oldSource->Play();
    // Gives the old track a head start. A later time above playedFor then shows that it went on
    // playing and was not started again.
    rig.Frames(30);
    const float playedFor = oldSource->time();

    GameManager& gm = rig.Manager();
    engine::GameObject& fresh = Music(rig, "LevelMusic", "GameMusic");
    fresh.AddComponent<MusicDontDestroy>();
    // The manager starts out pointing at the new object, as it would after a scene reload, and has
    // to be moved over to the old one.
    gm.music = fresh.handle();
    // A handle can tell that its object is gone, while the plain reference must not be used after
    // the frame below.
    engine::Handle<engine::GameObject> freshHandle = fresh.handle();
    engine::LogCapture log;
    rig.Frames(1);
    EXPECT_FALSE(freshHandle);
    EXPECT_EQ(gm.music.get(), &old);
    EXPECT_EQ(gm.currentlyPlayingMusic.get(), &old);
    EXPECT_TRUE(log.Contains("set new music"));
    EXPECT_TRUE(log.Contains("destroying"));
    EXPECT_TRUE(rig.engine().IsPersistent(old));
    EXPECT_GT(oldSource->time(), playedFor) << "plays on";
}

TEST(MusicTest, TheMenuMusicReplacesEveryOtherAndASilentSceneRemovesThemAll) {
    Rig rig;
    engine::GameObject& first = Music(rig, "LevelMusic", "GameMusic");
    engine::Handle<engine::GameObject> firstHandle = first.handle();
    engine::GameObject& menu = Music(rig, "MenuMusic", "GameMusic");
    menu.AddComponent<AudioDoNotDestroy>();
    rig.Frames(1);
    EXPECT_FALSE(firstHandle);
    EXPECT_TRUE(rig.engine().IsPersistent(menu));

    // The menu music goes too, although it was made persistent, so persistence alone does not keep
    // music in a scene with this component.
    rig.engine().CreateGameObject("Silence").AddComponent<DestroyGameMusic>();
    rig.Frames(1);
    EXPECT_TRUE(rig.engine().FindGameObjectsWithTag("GameMusic").empty());
}

// The star's tune: takes over in its first frame, gives the music back when its time is up and goes.
TEST(MusicTest, AMusicOverrideTakesOverForItsTimeThenGoes) {
    Rig rig;
    GameManager& gm = rig.Manager();
    engine::GameObject& main = Music(rig, "Main");
    gm.music = main.handle();
    rig.Frames(1);
    engine::GameObject& star = Music(rig, "StarMusic");
    // The time is set before the star's first frame. That frame and the 60 after it are enough to
    // use up 1 s, and by then the override has also removed itself.
    star.AddComponent<MusicOverride>()->stopPlayingAfterTime(1.0f);
    engine::Handle<engine::GameObject> starHandle = star.handle();
    rig.Frames(1);
    EXPECT_TRUE(Muted(main));
    EXPECT_EQ(gm.currentlyPlayingMusic.get(), &star);
    rig.Frames(60);
    EXPECT_FALSE(starHandle);
    EXPECT_FALSE(Muted(main));
    EXPECT_EQ(gm.currentlyPlayingMusic.get(), &main);
}

TEST(MusicTest, TheStarMusicTemplateOfTheGameOverridesTheLevelMusic) {
    // The rig is given the content directory so that the template path below can be found.
    Rig rig(PIMBO_CONTENT_DIR);
    GameManager& gm = rig.Manager();
    engine::GameObject& main = Music(rig, "Main");
    gm.music = main.handle();
    rig.Frames(1);
    engine::GameObject* star = rig.engine().Instantiate(std::string("templates/music/StarMusic.json"), {});
    // The test ends here if the template cannot be created, since star is dereferenced below.
    ASSERT_NE(star, nullptr);
    rig.Frames(1);
    EXPECT_EQ(gm.currentlyPlayingMusic.get(), star);
    EXPECT_TRUE(star->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_TRUE(Muted(main));
}
