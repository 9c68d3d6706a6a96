/*
 * Declares a component that holds a toggle, an image and an on/off sprite pair for each of three
 * modifiers, plus one pending change that waits behind a decision window. Each modifier has its
 * own public entry points, while the private Modifier record gathers its parts so that one
 * Configure, Click and Apply can take any of them. The pending change is kept as a key and a
 * value, which lets a single pair of fields serve all three.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Sprite;
class Toggle;
}  // namespace engine

namespace game {

// The level select's modifiers (infinite lives, checkpoints, no time limit). A saved run was made under
// the old modifiers, so while one exists a change waits for confirmation, and confirming ends the run.
class ModifiersSettings : public engine::Component {
  public:
    engine::Handle<engine::Toggle> infiniteLivesToggle;
    engine::Handle<engine::Toggle> checkpointsToggle;
    engine::Handle<engine::Toggle> timeLimitToggle;
    engine::Handle<engine::Image> infiniteLivesImage;
    engine::Handle<engine::Image> checkpointsImage;
    engine::Handle<engine::Image> timeLimitImage;
    std::shared_ptr<const engine::Sprite> enableInfiniteLivesSprite;
    std::shared_ptr<const engine::Sprite> disableInfiniteLivesSprite;
    std::shared_ptr<const engine::Sprite> enableCheckpointsSprite;
    std::shared_ptr<const engine::Sprite> disableCheckpointsSprite;
    std::shared_ptr<const engine::Sprite> enableTimeLimitSprite;
    std::shared_ptr<const engine::Sprite> disableTimeLimitSprite;
    engine::Handle<engine::GameObject> decisionWindow;
    engine::Handle<engine::Button> confirmDeleteButton;
    engine::Handle<engine::Button> cancelDeleteButton;
    engine::Handle<engine::CanvasGroup> mainCanvasGroup;
    engine::Handle<engine::CanvasGroup> decisionCanvasGroup;
    engine::Handle<engine::GameObject> previouslySelected;
    // The change waiting for confirmation.
    std::string bufferedModifierKey;
    // Has meaning only together with bufferedModifierKey; false on its own does not tell "switch
    // off" from "nothing pending".
    bool bufferedModifierValue = false;

    static void Reflect(engine::TypeBuilder<ModifiersSettings>& t);
    void Start() override;

    void ConfigureInfiniteLives();
    void ConfigureCheckpoints();
    void ConfigureTimeLimit();
    void OnInfiniteLivesClick(bool value);
    void OnCheckpointsClick(bool value);
    void OnTimeLimitClick(bool value);
    void ChangeInfiniteLives(bool value);
    void ChangeCheckpoints(bool value);
    void ChangeTimeLimit(bool value);

    bool isSaveGameAvailable() const;
    void ActivateDecisionWindow();
    void DeactivateDecisionWindow();
    void OnConfirmDeleteCheckpoint();
    void OnCancelDeleteCheckpoint();
    bool confirming() const { return confirming_; }

  private:
    // Holds pointers to the handles and sprite pointers instead of copies, so a record sees later
    // changes to them. It owns nothing and must not outlive what it points to.
    struct Modifier {
        const char* key;
        engine::Handle<engine::Toggle>* toggle;
        engine::Handle<engine::Image>* image;
        std::shared_ptr<const engine::Sprite>* enabledSprite;
        std::shared_ptr<const engine::Sprite>* disabledSprite;
        bool* flag;
        // A member function pointer carries no object, so calling it needs a component, as in
        // (this->*m.click)(value).
        void (ModifiersSettings::*click)(bool);
    };
    Modifier InfiniteLives();
    Modifier Checkpoints();
    Modifier TimeLimit();
    void Configure(const Modifier& m);
    void Click(const Modifier& m, bool value);
    void Apply(const Modifier& m, bool value);
    // Static, so it sees no component state and works only on the group it is given.
    static void SetGroup(engine::CanvasGroup* group, bool active);

    bool confirming_ = false;
};

}  // namespace game
