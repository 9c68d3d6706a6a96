/*
 * Covers the application services and the display settings: which addresses may be opened, when a
 * quit takes effect, and how quality levels and resolutions react to bad values. Refused input is
 * expected to leave the earlier value standing, so the tests set a good value first and read it
 * again after the refusal.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Display.hpp"
#include "engine/core/Log.hpp"

namespace {

TEST(Application, OpensOnlyWebAddresses) {
    enginetest::TestWorld w;
    engine::Application& app = w.engine.application();
    engine::LogCapture log;
    EXPECT_TRUE(app.OpenURL("https://example.org/video"));
    EXPECT_EQ(app.lastOpenedUrl(), "https://example.org/video");
    // The fourth entry has the right scheme but contains a space, so checking the prefix alone
    // would not be enough.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x", "https://a b", ""}) {
        EXPECT_FALSE(app.OpenURL(bad)) << bad;
    }
    EXPECT_EQ(app.lastOpenedUrl(), "https://example.org/video");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Refused to open 'file:///etc/passwd'"));
}

TEST(Application, DesktopPlatformVersionAndQuitAtTheEndOfTheFrame) {
    enginetest::TestWorld w;
    engine::Application& app = w.engine.application();
    EXPECT_FALSE(app.isMobilePlatform() || app.isAndroid() || app.isWebPlayer());
    EXPECT_FALSE(app.version().empty());
    app.Quit();
    // Quit only records the request; the frame in progress can still finish, and the next line's
    // frame carries it out.
    EXPECT_FALSE(w.engine.hasQuit());
    w.engine.Frame(0.02f);
    EXPECT_TRUE(w.engine.hasQuit());
}

TEST(Display, QualityLevelsComeFromContent) {
    enginetest::TempDir dir("quality");
    engine::Display display;
    EXPECT_TRUE(
        display.LoadQualityLevels(dir.Write("q.json", R"({"levels": ["Fast", "Pretty"], "default": 0})")));
    EXPECT_EQ(display.qualityNames(), (std::vector<std::string>{"Fast", "Pretty"}));
    EXPECT_EQ(display.qualityLevel(), 0);
    display.SetQualityLevel(9);
    // Index 9 is limited to the last of the two levels, index 1.
    EXPECT_EQ(display.qualityLevel(), 1);
    engine::LogCapture log;
    EXPECT_FALSE(display.LoadQualityLevels(dir.Write("bad.json", R"({"levels": []})")));
    // The failed load keeps both names from the first file.
    EXPECT_EQ(display.qualityNames().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad.json are not valid"));
}

TEST(Display, HeadlessKeepsTheValuesItIsGiven) {
    engine::Display display;
    display.SetResolution(1920, 1080, true);
    EXPECT_EQ(display.width(), 1920);
    EXPECT_TRUE(display.fullScreen());
    display.SetResolution(0, 5, false);  // refused
    // A zero width refuses the whole call, so the height of 5 is not taken either.
    EXPECT_EQ(display.height(), 1080);
    EXPECT_FALSE(display.resolutions().empty());
}

}  // namespace
