#include <gtest/gtest.h>

#include <filesystem>

#include "GameTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/ui/LevelInfo.hpp"

namespace {

// Every scene the game ships loads with the game's types and runs a second without an error line.
class ContentScenes : public gametest::GameTest, public ::testing::WithParamInterface<std::string> {
  protected:
    ContentScenes() : GameTest(PIMBO_CONTENT_DIR, true) {}
};

std::vector<std::string> ShippedScenes() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(PIMBO_CONTENT_DIR) / "scenes")) {
        if (entry.path().extension() == ".json" && entry.path().stem() != "build")
            names.push_back(entry.path().stem());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_P(ContentScenes, LoadsAndRunsWithoutErrors) {
    engine::LogCapture log;
    // The intro card is entered from the level select, which has put the chosen level's record in place.
    if (GetParam() == "LevelIntro")
        game::GlobalVariables::levelInfo = engine().assets().Load<game::LevelInfo>("levels/WUQ1-1.json");
    ASSERT_TRUE(engine().LoadSceneNow(GetParam()));
    Frames(60);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ContentScenes, ::testing::ValuesIn(ShippedScenes()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

std::vector<std::string> ShippedTemplates() {
    std::vector<std::string> paths;
    const std::filesystem::path content(PIMBO_CONTENT_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "templates")) {
        if (entry.path().extension() == ".json")
            paths.push_back(std::filesystem::relative(entry.path(), content).generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A template's fields are read only when a copy is made, so a bad field would show only in play.
class ContentTemplates : public gametest::GameTest, public ::testing::WithParamInterface<std::string> {
  protected:
    ContentTemplates() : GameTest(PIMBO_CONTENT_DIR, true) {}
};

TEST_P(ContentTemplates, MakesACopyWithoutErrors) {
    ASSERT_TRUE(engine().LoadSceneNow("WUQ1-1"));
    Frames(1);
    engine::LogCapture log;
    EXPECT_NE(engine().Instantiate(GetParam(), engine::Vector3{0, 40, 0}), nullptr);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ContentTemplates, ::testing::ValuesIn(ShippedTemplates()),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(ContentBuildList, EveryShippedSceneIsInTheBuildOrder) {
    engine::Engine e(engine::EngineConfig{PIMBO_CONTENT_DIR, {}, true});
    for (const std::string& name : ShippedScenes()) {
        if (name == "Showcase") continue;   // the presentation showcase is opened by name only
        if (name == "CastleAxe") continue;  // the castle axe's try-out area, likewise
        EXPECT_GE(e.scenes().BuildIndexOf(name), 0) << name;
    }
}

}  // namespace
