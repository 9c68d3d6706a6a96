/*
 * Checks how stored preferences reach the running game, both through SettingsApply, which acts on
 * the first frame after it is added, and through StartupThings::RunStartup, which is called
 * directly. The tests write preferences first, then run the frame or the start-up call, then read
 * the mixer, listener, display, application and GlobalVariables. RecordingDisplay stands in for
 * the window and photographs the other state at the moment the resolution is applied, which is how
 * the order of the steps is proved. SettingsRig supplies the mixer groups that SettingsApply looks
 * up by name.
 */
#include <cmath>
#include <optional>

#include "CoreTestSupport.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Localization.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputAction.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/ui/SettingsApply.hpp"
#include "game/ui/StartupThings.hpp"

using namespace game;
using coretest::Rig;

namespace {

// The window side: records what the game asked for, and what had been applied by then.
class RecordingDisplay : public engine::DisplayBackend {
  public:
    explicit RecordingDisplay(engine::Engine& e) : engine_(e) {}
    // Reads the audio and flag state inside the call, because afterwards the later steps have run
    // and the order can no longer be seen.
    void ApplyResolution(int width, int height, bool fullscreen) override {
        applied = Applied{width, height, fullscreen};
        // 99 dB is a marker that no test expects, so a parameter that was not read stands out in
        // the failure message.
        float music = 99.0f;
        engine_.Module<engine::AudioMixer>().GetFloat("MusicVolume", music);
        musicDbAtResolution = music;
        masterAtResolution = engine::AudioListener::volume(engine_);
        infiniteLivesAtResolution = GlobalVariables::infiniteLivesMode;
    }
    void ApplyCursor(bool, bool) override {}
    std::vector<engine::Resolution> SupportedResolutions() const override { return {{1920, 1080, 60}}; }
    engine::Resolution CurrentDisplayResolution() const override { return {1920, 1080, 60}; }

    struct Applied {
        int width;
        int height;
        bool fullscreen;
    };
    // Empty until ApplyResolution runs; a second call overwrites the first, so this holds the
    // latest request.
    std::optional<Applied> applied;
    float musicDbAtResolution = 0.0f;
    float masterAtResolution = 0.0f;
    bool infiniteLivesAtResolution = false;

  private:
    engine::Engine& engine_;
};

// A Rig whose mixer has a music and an effects group, each paired with the parameter that carries
// its volume.
class SettingsRig : public Rig {
  public:
    SettingsRig() {
        engine().Module<engine::AudioMixer>().SetGroups({{"Music", "MusicVolume"}, {"SFX", "SFXVolume"}},
                                                        "SFX");
    }
    // Adding the component applies nothing yet. The caller can still change its fields, and the
    // next Frames(1) puts the settings into effect.
    SettingsApply& Apply() {
        auto* apply = engine().CreateGameObject("Settings").AddComponent<SettingsApply>();
        apply->musicMixer = "Music";
        apply->sfxMixer = "SFX";
        return *apply;
    }
    float Decibels(const char* parameter) {
        float db = 99.0f;
        engine().Module<engine::AudioMixer>().GetFloat(parameter, db);
        return db;
    }
};

}  // namespace

TEST(SettingsTest, VolumesBecomeDecibelsAndZeroIsSilenceNotMinusInfinity) {
    struct Case {
        float linear;
        float decibels;
    };
    // The conversion is 20 * log10(volume): 0.5 gives 20 * -0.30103 = -6.0206, and 0.1 gives -20.
    for (const Case c : {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.1f, -20.0f}}) {
        EXPECT_NEAR(SettingsApply::VolumeToDecibels(c.linear), c.decibels, 1e-3f) << c.linear;
    }
    // A plain logarithm would give minus infinity for 0 and NaN for the other two. The result must
    // be a finite level that the mixer still turns into a gain of exactly 0.
    for (const float silent : {0.0f, -1.0f, std::nanf("")}) {
        const float db = SettingsApply::VolumeToDecibels(silent);
        EXPECT_TRUE(std::isfinite(db)) << silent;
        EXPECT_EQ(engine::AudioMixer::DecibelsToGain(db), 0.0f) << silent;
    }
}

TEST(SettingsTest, ResolutionTextIsReadOnlyWhenItIsTwoWholeNumbersJoinedByX) {
    struct Case {
        const char* text;
        int width;  // 0: refused
        int height;
    };
    // The refusals cover a missing half, a sign, a third number, spaces, a zero size, a letter
    // among the digits, and 99999999999, which is larger than a 32-bit int can hold.
    for (const Case c : {Case{"1280x720", 1280, 720}, Case{"1920x1080", 1920, 1080}, Case{"", 0, 0},
                         Case{"1280", 0, 0}, Case{"1280x", 0, 0}, Case{"x720", 0, 0}, Case{"-1280x720", 0, 0},
                         Case{"1280x720x2", 0, 0}, Case{"1280 x 720", 0, 0}, Case{"0x720", 0, 0},
                         Case{"99999999999x720", 0, 0}, Case{"12a0x720", 0, 0}}) {
        const auto size = SettingsApply::ParseResolution(c.text);
        if (c.width == 0) {
            EXPECT_FALSE(size) << c.text;
            continue;
        }
        // An assertion that stops the test, since the next lines dereference the optional.
        ASSERT_TRUE(size) << c.text;
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
    }
}

// The snapshot in RecordingDisplay splits the sequence in two: what it already holds came before
// the display step, and what it lacks came after.
TEST(SettingsTest, FirstFrameAppliesVolumesThenDisplayThenQualityThenFlags) {
    SettingsRig rig;
    RecordingDisplay display(rig.engine());
    rig.engine().display().SetBackend(&display);
    rig.prefs().SetFloat("MasterVolume", 0.8f);
    rig.prefs().SetFloat("BGMVolume", 0.5f);
    rig.prefs().SetFloat("SFXVolume", 0.1f);
    // Differs from the 1920x1080 that the backend reports, so a pass cannot come from falling back
    // to the display's own size.
    rig.prefs().SetString("Resolution", "1280x720");
    rig.prefs().SetInt("Fullscreen", 0);
    rig.prefs().SetInt("GraphicsQuality", 1);
    rig.prefs().SetInt("InfiniteLives", 1);
    rig.prefs().SetInt("Checkpoints", 1);
    rig.prefs().SetInt("OnScreenControls", 1);
    rig.prefs().SetInt("SpeedrunMode", 1);
    rig.prefs().SetInt("TimeLimit", 1);
    rig.Apply();
    rig.Frames(1);

    ASSERT_TRUE(display.applied);
    EXPECT_EQ(display.applied->width, 1280);
    EXPECT_EQ(display.applied->height, 720);
    EXPECT_FALSE(display.applied->fullscreen);
    EXPECT_FLOAT_EQ(display.masterAtResolution, 0.8f) << "volumes come before the display";
    EXPECT_NEAR(display.musicDbAtResolution, -6.0206f, 1e-3f);
    // The same flag is true once the frame is over, so it was set between the resolution call and
    // the end of the frame.
    EXPECT_FALSE(display.infiniteLivesAtResolution) << "the flags come after it";
    EXPECT_NEAR(rig.Decibels("SFXVolume"), -20.0f, 1e-3f);
    EXPECT_EQ(rig.engine().display().qualityLevel(), 1);
    EXPECT_TRUE(GlobalVariables::infiniteLivesMode);
    EXPECT_TRUE(GlobalVariables::enableCheckpoints);
    EXPECT_TRUE(GlobalVariables::OnScreenControls);
    EXPECT_TRUE(GlobalVariables::SpeedrunMode);
    EXPECT_FALSE(GlobalVariables::stopTimeLimit) << "only the modifiers panel copies TimeLimit";
    // The display is declared after the rig and so is destroyed before it; without this the engine
    // would be left with a dangling pointer while it shuts down.
    rig.engine().display().SetBackend(nullptr);
}

// With nothing stored, the size comes from the backend's CurrentDisplayResolution and the music
// volume counts as 1, which is 0 dB.
TEST(SettingsTest, FirstLaunchOnADesktopKeepsTheDisplayFullScreenAtItsOwnSizeWithEverythingOff) {
    SettingsRig rig;
    RecordingDisplay display(rig.engine());
    rig.engine().display().SetBackend(&display);
    rig.Apply();
    rig.Frames(1);
    ASSERT_TRUE(display.applied);
    EXPECT_EQ(display.applied->width, 1920);
    EXPECT_EQ(display.applied->height, 1080);
    EXPECT_TRUE(display.applied->fullscreen);
    EXPECT_FLOAT_EQ(rig.Decibels("MusicVolume"), 0.0f);
    EXPECT_FALSE(GlobalVariables::OnScreenControls);
    EXPECT_FALSE(GlobalVariables::SpeedrunMode);
    EXPECT_FALSE(GlobalVariables::infiniteLivesMode);
    EXPECT_FALSE(GlobalVariables::enableCheckpoints);
    rig.engine().display().SetBackend(nullptr);
}

TEST(SettingsTest, StoredValuesThatDoNotFitAreLoggedAndReplaced) {
    SettingsRig rig;
    engine::LogCapture log;
    // No backend is set here, so the display's own width and height show the outcome. 1000 by 600
    // is an unusual size that would not turn up by chance.
    rig.engine().display().SetSize(1000, 600);
    rig.prefs().SetString("Resolution", "wide");
    rig.prefs().SetInt("Fullscreen", 0);
    rig.prefs().SetInt("GraphicsQuality", 7);
    rig.prefs().SetFloat("BGMVolume", 0.0f);
    // Above the range, so the listener ends at 1.
    rig.prefs().SetFloat("MasterVolume", 3.0f);
    // A test for "not zero" would take 2 as on.
    rig.prefs().SetInt("InfiniteLives", 2);
    rig.Apply();
    rig.Frames(1);
    EXPECT_EQ(rig.engine().display().width(), 1000) << "an unreadable resolution keeps the window size";
    EXPECT_EQ(rig.engine().display().height(), 600);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Stored resolution 'wide'"));
    EXPECT_EQ(rig.engine().display().qualityLevel(), 2) << "clamped to the last of three levels";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "graphics quality 7"));
    EXPECT_EQ(engine::AudioMixer::DecibelsToGain(rig.Decibels("MusicVolume")), 0.0f) << "0 mutes";
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(rig.engine()), 1.0f);
    EXPECT_FALSE(GlobalVariables::infiniteLivesMode) << "only exactly 1 is on";
}

// The stored size is passed over as well as the stored window mode: the width stays 1000 and does
// not become 640.
TEST(SettingsTest, AWebBuildIsForcedFullScreenWhateverIsStored) {
    SettingsRig rig;
    rig.engine().application().SetPlatform(false, false, true);
    rig.prefs().SetInt("Fullscreen", 0);
    rig.prefs().SetString("Resolution", "640x480");
    rig.engine().display().SetSize(1000, 600);
    rig.Apply();
    rig.Frames(1);
    EXPECT_TRUE(rig.engine().display().fullScreen());
    EXPECT_EQ(rig.engine().display().width(), 1000);
}

TEST(SettingsTest, AMissingMixerGroupSkipsOnlyItsVolume) {
    SettingsRig rig;
    engine::LogCapture log;
    rig.prefs().SetFloat("SFXVolume", 0.5f);
    rig.prefs().SetInt("Checkpoints", 1);
    SettingsApply& apply = rig.Apply();
    // Still in time, because the component reads its fields on the first frame, which has not run
    // yet.
    apply.musicMixer = "";
    rig.Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'musicMixer' does not name a mixer group"));
    EXPECT_NEAR(rig.Decibels("SFXVolume"), -6.0206f, 1e-3f);
    // The flags are the last step, so seeing one set shows that the error did not cut the sequence
    // short.
    EXPECT_TRUE(GlobalVariables::enableCheckpoints);
}

TEST(SettingsTest, StartUpOnAPhoneCapsTheFrameRateAndPicksTheStoredLanguageOrEnglish) {
    struct Case {
        bool mobile;
        const char* stored;  // nullptr: nothing stored
        int frameRate;
        const char* locale;
    };
    // The phone case has no stored language and gets a cap of 60. The desktop cases expect -1, no
    // cap. "xx" was never added as a locale, so it falls back to "en".
    for (const Case c :
         {Case{true, nullptr, 60, "en"}, Case{false, "fr", -1, "fr"}, Case{false, "xx", -1, "en"}}) {
        Rig rig;
        engine::LogCapture log;
        rig.engine().localization().AddLocale("en", "English");
        rig.engine().localization().AddLocale("fr", "Français");
        rig.engine().application().SetPlatform(c.mobile, c.mobile, false);
        // The key is left absent for nullptr, which is a different case from storing an empty
        // string.
        if (c.stored) rig.prefs().SetString("Language", c.stored);
        rig.prefs().SetString("currentLayout", "Mine");
        StartupThings::RunStartup(rig.engine());
        EXPECT_EQ(rig.engine().application().targetFrameRate(), c.frameRate) << c.mobile;
        EXPECT_EQ(rig.engine().localization().selectedLocale(), c.locale) << (c.stored ? c.stored : "none");
        EXPECT_EQ(GlobalVariables::currentLayoutName, "Mine");
    }
}

TEST(SettingsTest, StartUpAppliesTheStoredLayoutAndKeepsNoneFromUnreadableText) {
    {
        // This rig is given the content folder because the rebinding is checked against the real
        // action asset, which is loaded further down.
        Rig rig(PIMBO_CONTENT_DIR);
        // The value of rebindJSON is itself JSON kept as a string, hence the escaped quotes. It is
        // parsed once as part of the layout and again when the bindings are applied.
        rig.prefs().SetString(
            "rebindLayouts",
            R"({"DEFAULT":{"rebindJSON":"{\"bindings\":[{\"action\":\"Pimbomove/Jump\",)"
            R"(\"id\":\"4c6258a3-2038-452f-bdf7-c9aafc35cd65\",\"path\":\"<Keyboard>/k\"}]}",)"
            R"("mobileData":{"buttonPressedOpacity":0.5}}})");
        StartupThings::RunStartup(rig.engine());
        // Asserted before the map is indexed, because operator[] would insert a default layout and
        // hide the missing one.
        ASSERT_EQ(GlobalVariables::Layouts.count("DEFAULT"), 1u);
        EXPECT_FLOAT_EQ(GlobalVariables::Layouts["DEFAULT"].mobileData.buttonPressedOpacity, 0.5f);
        EXPECT_NE(GlobalVariables::Layouts["DEFAULT"].rebindJSON, "");
        // The player's rebound keys hold from the start, without a visit to the controls menu.
        const auto actions = rig.engine().Module<engine::InputSystem>().LoadAsset("input/Pimbo.json");
        ASSERT_TRUE(actions);
        const engine::InputAction& jump = *actions->FindAction("Pimbomove/Jump");
        // The binding is found by its id, the same id the stored override carries, and
        // effectivePath then gives the override's key.
        EXPECT_EQ(jump.binding(jump.FindBinding("4c6258a3-2038-452f-bdf7-c9aafc35cd65")).effectivePath(),
                  "<Keyboard>/k");
    }
    // The first rig has gone out of scope by now, so this start-up begins with a new engine and
    // preferences. The layout loaded above must not survive in GlobalVariables.
    Rig rig;
    engine::LogCapture log;
    rig.prefs().SetString("rebindLayouts", "{not json");
    StartupThings::RunStartup(rig.engine());
    EXPECT_TRUE(GlobalVariables::Layouts.empty());
    EXPECT_TRUE(log.Contains("Unable to load layouts."));
    EXPECT_EQ(rig.prefs().GetString("rebindLayouts"), "{not json") << "the stored text is left for the menu";
}
