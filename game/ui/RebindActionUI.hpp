#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
class InputAction;
class RebindingOperation;
class Text;
struct InputActionChange;
}  // namespace engine

namespace game {

// One entry of the controls menu: shows an action's binding and rebinds it interactively (mouse
// controls excluded), part after part for a composite such as the four arrow keys of Move.
class RebindActionUI : public engine::Component {
  public:
    std::shared_ptr<engine::InputAction> m_Action;
    std::string m_BindingId;
    int m_DisplayStringOptions = 0;
    engine::Handle<engine::Text> m_ActionLabel;
    engine::Handle<engine::Text> m_BindingText;
    engine::Handle<engine::GameObject> m_RebindOverlay;
    engine::EventList<RebindActionUI*, std::string, std::string, std::string> m_UpdateBindingUIEvent;
    engine::EventList<RebindActionUI*, engine::RebindingOperation*> m_RebindStartEvent;
    engine::EventList<RebindActionUI*, engine::RebindingOperation*> m_RebindStopEvent;

    static void Reflect(engine::TypeBuilder<RebindActionUI>& t);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void StartInteractiveRebind();
    void ResetToDefault();
    void UpdateBindingDisplay();
    void UpdateActionLabel();
    bool ResolveActionAndBinding(engine::InputAction*& action, int& bindingIndex) const;
    void PerformInteractiveRebind(engine::InputAction& action, int bindingIndex, bool allCompositeParts);
    // The overlay's timeout, or any caller: cancels the waiting rebind.
    void CancelRebind();

    const std::shared_ptr<engine::RebindingOperation>& ongoingRebind() const { return m_RebindOperation; }
    static const std::vector<RebindActionUI*>& entries() { return s_RebindActionUIs; }

  private:
    engine::Routine AnimateDots(engine::Handle<engine::Text> label);
    void OnFinished(engine::InputAction& action, int bindingIndex, bool allCompositeParts, bool completed);
    void CleanUp(engine::InputAction& action, int bindingIndex);
    void ShowOverlay(bool shown);
    static void OnActionChange(const engine::InputActionChange& change);

    std::shared_ptr<engine::RebindingOperation> m_RebindOperation;
    engine::RoutineId dots_ = 0;
    static inline std::vector<RebindActionUI*> s_RebindActionUIs;
};

}  // namespace game
