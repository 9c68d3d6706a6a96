#include "CoreTestSupport.hpp"
#include "game/ui/LevelButton.hpp"
#include "game/ui/LevelSelectionManager.hpp"

using namespace game;
using coretest::Rig;
using coretest::RunUntilScene;

// The shipped level select, intro card and first level, played as the program sets them up.
TEST(MenuRoadTest, PlayingFromTheLevelSelectStartsAFreshRunThroughTheIntroCard) {
    Rig rig(PIMBO_CONTENT_DIR, coretest::SetUp::Game);
    ASSERT_TRUE(rig.engine().LoadSceneNow("SelectLevel"));
    rig.Frames(2);
    LevelSelectionManager* select = LevelSelectionManager::Instance();
    ASSERT_NE(select, nullptr);
    ASSERT_FALSE(select->levelButtons.empty());
    LevelButton* first = select->levelButtons.front().get();
    ASSERT_EQ(first->levelID(), "WUQ1-1");
    // What a game over leaves behind: no lives.
    GlobalVariables::lives = 0;
    first->OnClick();
    select->OnPlayButtonClick();
    ASSERT_TRUE(RunUntilScene(rig, "LevelIntro", 120));
    ASSERT_TRUE(RunUntilScene(rig, "WUQ1-1", 60 * 8)) << "the card hands over after its wait";
    EXPECT_EQ(GlobalVariables::lives, 3) << "the level's own lives";
    rig.Frames(2);
    ASSERT_NE(GameManager::Instance(), nullptr);
}

// The level applies the stored modifiers itself, so its checkpoints follow the stored setting.
TEST(MenuRoadTest, TheFirstLevelsCheckpointsFollowTheStoredSetting) {
    for (const int stored : {0, 1}) {
        Rig rig(PIMBO_CONTENT_DIR, coretest::SetUp::Game);
        rig.prefs().SetInt("Checkpoints", stored);
        ASSERT_TRUE(rig.engine().LoadSceneNow("WUQ1-1"));
        rig.Frames(2);
        ASSERT_NE(GameManager::Instance(), nullptr);
        EXPECT_EQ(GlobalVariables::enableCheckpoints, stored == 1);
        EXPECT_EQ(GameManager::Instance()->checkpoints.empty(), stored == 0) << stored;
    }
}
