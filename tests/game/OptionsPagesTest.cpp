/*
 * Builds the pages of the options menu in code and checks that a change to a control reaches the
 * places it belongs: the engine's setting, the stored preference, and the label or picture on the
 * page. Preferences and platform are set first, then the page is created and one frame is run so
 * that it loads them; after that the tests change widgets as a player would. The display, volume
 * and language pages each have their own tests, and the last test calls the hooks of the options
 * scene directly.
 */
#include "OptionsTestSupport.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Display.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/GameSettings.hpp"
#include "game/ui/LanguageOption.hpp"
#include "game/ui/MobileControls.hpp"
#include "game/ui/OptionsGameManager.hpp"

using namespace game;
using optionstest::Widget;

namespace {

class OptionsPagesTest : public ::testing::Test {
  protected:
    coretest::Rig rig{PIMBO_CONTENT_DIR};
    // Bound from rig, so it has to be declared after it.
    engine::Engine& e = rig.engine();

    // The page object is also the parent of its widgets. Every reference is filled in before the
    // caller runs a frame, so the page finds them when it starts; stored preferences must be
    // written before that frame too.
    GameSettings& Page() {
        engine::GameObject& go = e.CreateGameObject("Display page");
        auto* page = go.AddComponent<GameSettings>();
        page->fullscreenToggle = engine::HandleOf(Widget<engine::Toggle>(e, "Fullscreen", &go));
        page->OnScreenControlsToggle = engine::HandleOf(Widget<engine::Toggle>(e, "OnScreen", &go));
        page->SpeedrunModeToggle = engine::HandleOf(Widget<engine::Toggle>(e, "Speedrun", &go));
        page->resolutionDropdown = engine::HandleOf(Widget<engine::Dropdown>(e, "Resolutions", &go));
        page->resolutionText = engine::HandleOf(Widget<engine::Text>(e, "ResolutionText", &go));
        page->graphicsQualityDropdown = engine::HandleOf(Widget<engine::Dropdown>(e, "Quality", &go));
        page->graphicsQualityText = engine::HandleOf(Widget<engine::Text>(e, "QualityText", &go));
        page->fullscreenImage = engine::HandleOf(Widget<engine::Image>(e, "FullscreenImage", &go));
        on = coretest::TestSprite();
        off = coretest::TestSprite();
        // The three toggles share one pair of sprites. They are compared by pointer, so a picture
        // tells on from off but not which toggle it belongs to.
        page->fullscreenOnSprite = page->enabledOnScreenControls = page->enabledSpeedrunMode = on;
        page->fullscreenOffSprite = page->disabledOnScreenControls = page->disabledSpeedrunMode = off;
        page->OnScreenControlsImage = engine::HandleOf(Widget<engine::Image>(e, "OnScreenImage", &go));
        page->SpeedrunModeImage = engine::HandleOf(Widget<engine::Image>(e, "SpeedrunImage", &go));
        return *page;
    }
    std::vector<std::string> Options(const engine::Dropdown& d) {
        std::vector<std::string> out;
        for (const auto& o : d.options()) out.push_back(o.text);
        return out;
    }
    std::shared_ptr<engine::Sprite> on;
    std::shared_ptr<engine::Sprite> off;
};

TEST_F(OptionsPagesTest, ResolutionsAreListedOnceEachAndLandscapeOnAndroid) {
    struct Case {
        bool android;
        std::vector<std::string> listed;
    };
    // The same size at 60 and 144 Hz is listed once, and the order of the display is kept. On
    // Android the upright 1080x2400 is dropped, since it is taller than wide.
    const Case cases[] = {{false, {"1920x1080", "1080x2400", "2400x1080"}},
                          {true, {"1920x1080", "2400x1080"}}};
    for (const Case& c : cases) {
        // A new rig for each platform, so nothing from the first case reaches the second.
        coretest::Rig r(PIMBO_CONTENT_DIR);
        r.engine().application().SetPlatform(c.android, c.android, false);
        r.engine().display().SetHeadlessResolutions(
            {{1920, 1080, 60}, {1920, 1080, 144}, {1080, 2400, 60}, {2400, 1080, 60}});
        auto* page = r.engine().CreateGameObject("Page").AddComponent<GameSettings>();
        EXPECT_EQ(page->GetResolutions().size(), c.listed.size()) << c.android;
        std::vector<std::string> got;
        for (const auto& s : page->GetResolutions())
            got.push_back(std::to_string(s.width) + "x" + std::to_string(s.height));
        EXPECT_EQ(got, c.listed) << c.android;
    }
}

TEST_F(OptionsPagesTest, EachDisplayOptionIsShownStoredAndApplied) {
    e.display().SetHeadlessResolutions({{1280, 720, 60}, {1920, 1080, 60}});
    e.display().SetSize(1280, 720);
    // Both stored values are out of range on purpose; a page must open with them and still be
    // usable.
    rig.prefs().SetString("Resolution", "1600x900");  // not in the list
    rig.prefs().SetInt("GraphicsQuality", 7);         // not a level
    GameSettings& page = Page();
    rig.Frames(1);
    // The label shows the stored text even though no entry matches it, while the drop-down stays
    // on its first entry. The quality is treated differently: 7 is brought down to 2, the last of
    // three levels.
    EXPECT_EQ(page.resolutionText->text, "1600x900");
    EXPECT_EQ(page.resolutionDropdown->value(), 0) << "the default selection is kept";
    EXPECT_EQ(Options(*page.resolutionDropdown), (std::vector<std::string>{"1280x720", "1920x1080"}));
    EXPECT_EQ(Options(*page.graphicsQualityDropdown), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(page.graphicsQualityText->text, "High") << "clamped to the last level";
    // Nothing is stored for full screen, so this is the default.
    EXPECT_TRUE(page.fullscreenToggle->isOn());

    // Setting the value notifies the page, so one selection changes the display, the preference
    // and the label with no frame in between.
    page.resolutionDropdown->SetValue(1);
    EXPECT_EQ(e.display().width(), 1920);
    EXPECT_EQ(rig.prefs().GetString("Resolution"), "1920x1080");
    EXPECT_EQ(page.resolutionText->text, "1920x1080");
    // The list has two entries, so 9 must leave the stored size as it was.
    page.ChangeResolution(9);
    EXPECT_EQ(rig.prefs().GetString("Resolution"), "1920x1080") << "an index outside the list is ignored";

    page.fullscreenToggle->SetIsOn(false);
    EXPECT_FALSE(e.display().fullScreen());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(rig.prefs().GetInt("Fullscreen", -1), 0);
    EXPECT_EQ(page.fullscreenImage->sprite, off);

    page.graphicsQualityDropdown->SetValue(0);
    EXPECT_EQ(e.display().qualityLevel(), 0);
    EXPECT_EQ(rig.prefs().GetInt("GraphicsQuality", -1), 0);
    EXPECT_EQ(page.graphicsQualityText->text, "Low");

    page.SpeedrunModeToggle->SetIsOn(true);
    EXPECT_TRUE(GlobalVariables::SpeedrunMode);
    EXPECT_EQ(rig.prefs().GetInt("SpeedrunMode", -1), 1);
    EXPECT_EQ(page.SpeedrunModeImage->sprite, on);
}

TEST_F(OptionsPagesTest, AWebBuildGreysTheFullScreenToggleAndIgnoresResolutions) {
    e.application().SetPlatform(false, false, true);
    e.display().SetHeadlessResolutions({{1280, 720, 60}, {1920, 1080, 60}});
    rig.prefs().SetInt("Fullscreen", 0);
    GameSettings& page = Page();
    rig.Frames(1);
    // The stored 0 is overruled: in a web build the toggle shows on and cannot be changed.
    EXPECT_TRUE(page.fullscreenToggle->isOn());
    EXPECT_FALSE(page.fullscreenToggle->interactable());
    // Index 1 is valid here, so the platform and not the range is why nothing is stored.
    page.ChangeResolution(1);
    EXPECT_FALSE(rig.prefs().HasKey("Resolution"));
}

TEST_F(OptionsPagesTest, TurningOnScreenControlsOnShowsThePreviewSetAtOnce) {
    game::GameManager& manager = rig.Manager();
    engine::GameObject& set = e.CreateGameObject("OnScreenControls");
    set.AddComponent<MobileControls>();
    // The page reaches the set of controls through this handle on the manager, so it has to be
    // filled in before the toggle is used.
    manager.onScreenControls = set.handle();
    GameSettings& page = Page();
    rig.Frames(1);
    // The object was created active, so it was switched off during the first frame, with the
    // option still off.
    EXPECT_FALSE(set.activeSelf());
    // No frame follows: the flag, the preference, the set and the picture must all have changed
    // when this call returns.
    page.OnScreenControlsToggle->SetIsOn(true);
    EXPECT_TRUE(GlobalVariables::OnScreenControls);
    EXPECT_EQ(rig.prefs().GetInt("OnScreenControls", -1), 1);
    EXPECT_TRUE(set.activeSelf());
    EXPECT_EQ(page.OnScreenControlsImage->sprite, on);
}

TEST_F(OptionsPagesTest, VolumeLabelsAndTheirColours) {
    struct Case {
        float v;
        const char* text;
        engine::Color color;
    };
    // The special colours belong to the two ends alone, and values in between are white. 0.125 is
    // 12.5 percent and is shown as 12, not 13.
    const Case cases[] = {{0.5f, "50%", engine::Color::white()},
                          {0.0f, "0%", AudioManager::SilentColor},
                          {1.0f, "100%", AudioManager::FullColor},
                          {0.125f, "12%", engine::Color::white()}};
    auto* label = Widget<engine::Text>(e, "Label");
    for (const Case& c : cases) {
        AudioManager::UpdateVolumeText(label, c.v);
        EXPECT_EQ(label->text, c.text) << c.v;
        EXPECT_EQ(label->color, c.color) << c.v;
    }
}

TEST_F(OptionsPagesTest, TheVolumePageAppliesAndStoresEveryFrame) {
    engine::AudioMixer& mixer = e.Module<engine::AudioMixer>();
    // The music volume is the only one stored, so its slider must come up at 0.5. The other two
    // labels are left unset below, and the page has to work without them.
    rig.prefs().SetFloat("BGMVolume", 0.5f);
    engine::GameObject& go = e.CreateGameObject("Volumes");
    auto* page = go.AddComponent<AudioManager>();
    page->masterVolumeSlider = engine::HandleOf(Widget<engine::Slider>(e, "Master", &go));
    page->bgmVolumeSlider = engine::HandleOf(Widget<engine::Slider>(e, "Music", &go));
    page->sfxVolumeSlider = engine::HandleOf(Widget<engine::Slider>(e, "Effects", &go));
    page->bgmVolumeText = engine::HandleOf(Widget<engine::Text>(e, "MusicText", &go));
    rig.Frames(1);
    EXPECT_FLOAT_EQ(page->bgmVolumeSlider->value(), 0.5f);
    EXPECT_EQ(page->bgmVolumeText->text, "50%");
    page->masterVolumeSlider->SetValue(0.25f);
    page->sfxVolumeSlider->SetValue(0.0f);
    // The page reads its sliders once per frame, so the new values take effect only after this
    // one.
    rig.Frames(1);
    // The master volume goes to the listener as a plain factor, while music and effects go to the
    // mixer in decibels.
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(e), 0.25f);
    EXPECT_FLOAT_EQ(rig.prefs().GetFloat("MasterVolume"), 0.25f);
    EXPECT_FLOAT_EQ(rig.prefs().GetFloat("SFXVolume", -1.0f), 0.0f);
    float db = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
    // Half volume is 20 times log10(0.5), about -6.02 dB.
    EXPECT_NEAR(db, 20.0f * std::log10(0.5f), 1e-4f);
    ASSERT_TRUE(mixer.GetFloat("SFXVolume", db));
    // The logarithm of zero has no finite value, so a slider at zero is given this floor instead.
    EXPECT_FLOAT_EQ(db, -144.0f) << "silence, never minus infinity";
}

TEST_F(OptionsPagesTest, ALanguageButtonStoresSelectsAndIsHighlightedOnReturn) {
    e.localization().AddLocale("fr", "Français");
    engine::GameObject& go = e.CreateGameObject("Languages");
    auto* page = go.AddComponent<LanguageOption>();
    auto* en = Widget<engine::Button>(e, "English", &go);
    auto* fr = Widget<engine::Button>(e, "French", &go);
    e.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    // Buttons and codes are matched by position: the second button selects the second code.
    page->languageButtons = {engine::HandleOf(en), engine::HandleOf(fr)};
    page->languageCodes = {"en", "fr"};
    rig.Frames(1);
    fr->onClick.Invoke();
    EXPECT_EQ(e.localization().selectedLocale(), "fr");
    // Looks in the text of the file itself, so a value kept only in memory would not pass.
    EXPECT_EQ(rig.PreferenceFile().find("\"fr\"") != std::string::npos, true) << "stored and flushed";
    go.SetActive(false);
    // Moves the selection to the other button while the page is closed. Without it, French could
    // still be selected from before, and the check would prove nothing about reopening.
    en->Select();
    go.SetActive(true);
    EXPECT_EQ(engine::EventSystem::current(e)->currentSelectedGameObject(), &fr->gameObject());
}

TEST_F(OptionsPagesTest, TheOptionsSceneHooksSwitchTheMenuAndThePreviewButtons) {
    auto* options = e.CreateGameObject("Manager").AddComponent<OptionsGameManager>();
    auto* group = e.CreateGameObject("Controls").AddComponent<engine::CanvasGroup>();
    engine::GameObject& button = e.CreateGameObject("Jump button");
    options->rebindCanvasGroup = engine::HandleOf(group);
    options->mobileButtons = {button.handle()};
    // Pausing is what shows the menu here, so the rebinding controls become usable and the
    // preview's touch buttons go away; resuming does the opposite. No frame runs, so the hooks act
    // at once.
    options->OnPause();
    EXPECT_TRUE(group->interactable);
    EXPECT_FALSE(button.activeSelf());
    options->OnResume();
    EXPECT_FALSE(group->interactable);
    EXPECT_TRUE(button.activeSelf());
    e.time().SetTimeScale(0.0f);
    options->SetNormalTimeScale();
    EXPECT_FLOAT_EQ(e.time().timeScale(), 1.0f);
}

}  // namespace
