/*
 * Edits a line of UTF-8 text and keeps its label and placeholder in step. Typing, backspace and
 * SetText all go through Set, which applies the limit, drops unchanged values and then notifies.
 * Focus gates the typing calls, and gaining or losing it switches the UI module's text input on or
 * off.
 */
#include "engine/ui/InputField.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiModule.hpp"

namespace engine {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx; counting the other bytes
// counts code points.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += IsContinuationByte(c) ? 0 : 1;
    return n;
}

// The longest prefix of s with at most n code points.
std::string FirstCodePoints(const std::string& s, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuationByte(s[i])) continue;
        // Cuts at the lead byte of character n + 1, so no character is split: for "aéb" and n = 2
        // this is i = 3, keeping three bytes.
        if (count == n) return s.substr(0, i);
        ++count;
    }
    return s;
}

}  // namespace

void InputField::Reflect(TypeBuilder<InputField>& t) {
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("text", &InputField::text_);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
    t.Method("SetText", &InputField::SetText);
    t.Method("ActivateInputField", &InputField::ActivateInputField);
    t.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::Awake() {
    Selectable::Awake();
    // Text loaded from scene data goes straight into text_ without passing Set, so the label is
    // brought up to date here.
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Set(const std::string& value, bool notify) {
    const std::string limited =
        characterLimit > 0 ? FirstCodePoints(value, static_cast<size_t>(characterLimit)) : value;
    // Compared after the limit is applied, so input that is trimmed back to the current text
    // raises nothing.
    if (limited == text_) return;
    text_ = limited;
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) {
    Set(value, true);
}
void InputField::SetTextWithoutNotify(const std::string& value) {
    Set(value, false);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) label->text = text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsEligible()) return;
    focused_ = true;
    engine().Module<UiModule>().RequestTextInput(true);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so an onEndEdit handler that deactivates the field again returns
    // at once instead of recursing.
    focused_ = false;
    if (auto* ui = engine().FindModule<UiModule>()) ui->RequestTextInput(false);
    onEndEdit.Invoke(text_);
}

void InputField::AppendText(const std::string& utf8) {
    if (!focused_ || utf8.empty()) return;
    // Without this, text loaded longer than the limit would be cut down by Set on the next typed
    // character.
    if (characterLimit > 0 && CodePoints(text_) >= static_cast<size_t>(characterLimit)) return;
    SetText(text_ + utf8);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, removing one whole code point: the two
    // bytes of "é" go together.
    size_t cut = text_.size() - 1;
    while (cut > 0 && IsContinuationByte(text_[cut])) --cut;
    SetText(text_.substr(0, cut));
}

void InputField::OnPointerClick(const PointerEventData& data) {
    if (data.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSubmit() {
    if (focused_)
        DeactivateInputField();
    else
        ActivateInputField();
}

void InputField::OnCancel() {
    DeactivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnMove(const AxisEventData& data) {
    if (!focused_) Selectable::OnMove(data);
}

}  // namespace engine
