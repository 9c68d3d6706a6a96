/*
 * Runs the real options scene, and in one test the first level too, to check how its parts work
 * together. The tests look objects up by name or component, click buttons through their events,
 * and feed keys and the mouse to the input system. Frames are run after each such action so that
 * the game can react to it. The menu counts as the pause state of a playable preview, so
 * GameManager::isPaused tells which of the two is active.
 */
#include <set>

#include "GameTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/player/PimboMovement.hpp"
#include "game/ui/DraggableMobileButton.hpp"
#include "game/ui/GameSettings.hpp"
#include "game/ui/MobileControlButton.hpp"
#include "game/ui/RebindActionUI.hpp"
#include "game/ui/RebindSettings.hpp"

using namespace game;

namespace {

// The shipped options scene and first level, as the game runs them.
class OptionsSceneTest : public gametest::GameTest {
  protected:
    OptionsSceneTest() : GameTest(PIMBO_CONTENT_DIR, true) {}

    engine::InputSystem& input() { return engine().Module<engine::InputSystem>(); }
    template <class T>
    T* Named(const std::string& name) {
        // Several objects may share a name, so one without the wanted component is passed over and
        // the search goes on. The result is null if none fits.
        for (const auto& go : engine().objects())
            if (T* c = go->name() == name ? go->GetComponent<T>() : nullptr) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> out;
        for (const auto& go : engine().objects())
            if (T* c = go->GetComponent<T>()) out.push_back(c);
        return out;
    }
};

TEST_F(OptionsSceneTest, ARebindWindowBlocksThePauseKeyAndTheMenuComesBackWithIt) {
    ASSERT_TRUE(engine().LoadSceneNow("OptionsMenu"));
    Frames(2);
    ASSERT_TRUE(GameManager::isPaused) << "the menu is the preview's pause state";
    engine::GameObject* controls = engine().Find("ControlsMenu");
    ASSERT_EQ(controls, nullptr) << "closed at first";
    // Opens the controls page, which has to be active before its bindings and layouts can be used.
    Named<engine::Button>("ControlsTab")->onClick.Invoke();
    Frames(2);
    ASSERT_TRUE(GlobalVariables::Layouts.contains("DEFAULT"));
    RebindActionUI* jump = Named<RebindActionUI>("Jump Binding");
    ASSERT_NE(jump, nullptr);
    jump->StartInteractiveRebind();
    Frames(1);
    // One key has two meanings here. It must end the rebind without also resuming the preview, so
    // the pause state is checked only after the key is up again and further frames have passed.
    input().Press("<Keyboard>/escape");  // the rebind's cancel, and the pause key
    Frames(2);
    input().Release("<Keyboard>/escape");
    Frames(2);
    EXPECT_FALSE(jump->ongoingRebind());
    EXPECT_TRUE(GameManager::isPaused) << "the pause key did nothing while the overlay was up";
    // A second pause key, pressed after the window has closed, shows that the block is lifted
    // together with the window.
    input().Press("<Keyboard>/p");
    Frames(1);
    input().Release("<Keyboard>/p");
    Frames(1);
    EXPECT_FALSE(GameManager::isPaused) << "with no window up the key runs the preview";
}

TEST_F(OptionsSceneTest, TheOnScreenButtonsOfThePreviewDriveItsPlayer) {
    ASSERT_TRUE(engine().LoadSceneNow("OptionsMenu"));
    Frames(2);
    // The buttons are switched on while the menu is open; starting the preview then makes them
    // active in the scene.
    Named<engine::Toggle>("OnScreenControls")->SetIsOn(true);
    Named<engine::Button>("TryControls")->onClick.Invoke();
    Frames(2);
    MobileControlButton* right = Named<MobileControlButton>("Touch right");
    ASSERT_NE(right, nullptr);
    ASSERT_TRUE(right->gameObject().activeInHierarchy());
    PimboMovement* player = GameManager::Instance()->GetPlayer(0);
    ASSERT_NE(player, nullptr);
    const float x0 = player->transform().position().x;
    // The mouse stands in for a finger: it is placed on the middle of the button and held for 40
    // frames, long enough for the player to move more than half a unit.
    input().MoveMouse(right->GetComponent<engine::RectTransform>()->WorldBounds().center());
    input().SetMouseButton(0, true);
    Frames(40);
    EXPECT_TRUE(right->buttonPressed);
    EXPECT_GT(player->transform().position().x, x0 + 0.5f);
}

TEST_F(OptionsSceneTest, TheFirstLevelsButtonsMatchTheEditorsCopies) {
    ASSERT_TRUE(engine().LoadSceneNow("OptionsMenu"));
    std::set<std::string> editor;
    // The insertion reports false for an id already present, so this also proves that no two
    // buttons share one.
    for (const auto* b : All<DraggableMobileButton>())
        EXPECT_TRUE(editor.insert(b->buttonID).second) << b->buttonID;
    ASSERT_TRUE(engine().LoadSceneNow("WUQ1-1"));
    std::set<std::string> level;
    for (const auto* b : All<MobileControlButton>())
        EXPECT_TRUE(level.insert(b->buttonID).second) << b->buttonID;
    // Without the fixed count, two empty sets would be equal and the comparison below would pass.
    EXPECT_EQ(level.size(), 9u);
    EXPECT_EQ(level, editor);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->onScreenControls);
}

}  // namespace
