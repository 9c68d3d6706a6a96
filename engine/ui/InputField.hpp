#pragma once

#include <string>

#include "engine/core/EventList.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class Graphic;
class Text;

// A one-line text entry. Setting a different text raises onValueChanged; the same text raises nothing, so a
// handler that rewrites the text (upper-casing it) settles after one round. A click or Submit focuses it;
// while focused it takes typed text (system text input, IME and on-screen keyboards included) and
// backspace, and holds navigation; Submit, Cancel or losing the selection end the edit (onEndEdit).
class InputField : public Selectable, public PointerClickHandler, public SubmitHandler, public CancelHandler {
  public:
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    // Characters (code points) at most; 0 is no limit.
    int characterLimit = 0;
    EventList<std::string> onValueChanged;
    EventList<std::string> onEndEdit;

    static void Reflect(TypeBuilder<InputField>& t);
    void Awake() override;
    void OnDisable() override;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Typed text (UTF-8) and backspace, while focused.
    void AppendText(const std::string& utf8);
    void Backspace();

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;
    void OnCancel() override;
    void OnDeselect() override;
    void OnMove(const AxisEventData& data) override;

  private:
    void Set(const std::string& value, bool notify);
    void UpdateLabel();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
