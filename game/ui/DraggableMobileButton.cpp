/*
 * Lets one on-screen button be moved and scaled in the layout editor. On first enabling, the
 * scene's placement is stored as the default before a saved layout is applied, and that order
 * keeps a reset from returning to a saved position. Start registers the button with the editor,
 * which is told of each selection and triggers resets through its event. GetData then reads the
 * current placement back from the transforms.
 */
#include "game/ui/DraggableMobileButton.hpp"

#include <sstream>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/ui/MobileControlRebinding.hpp"

namespace game {

namespace {
std::string Text(engine::Vector2 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}
}  // namespace

void DraggableMobileButton::Reflect(engine::TypeBuilder<DraggableMobileButton>& t) {
    t.Field("buttonID", &DraggableMobileButton::buttonID);
    t.Method("ResetButton", &DraggableMobileButton::ResetButton);
    t.Method("UnselectButton", &DraggableMobileButton::UnselectButton);
}

void DraggableMobileButton::Start() {
    image = engine::HandleOf(GetComponent<engine::Image>());
    MobileControlRebinding* editor = MobileControlRebinding::instance.get();
    if (!editor) {
        // Without an editor the button can still be dragged and highlighted, but the reset event
        // does not reach it.
        engine::Log::Error("DraggableMobileButton '" + buttonID + "': no layout editor in the scene");
        return;
    }
    editor->onResetPressed.AddListener(life(), [this] { ResetButton(); });
    editor->AddButton(*this);
}

void DraggableMobileButton::OnEnable() {
    // An empty handle marks the first enabling. Later ones skip this block, since by then the
    // button may have been moved and its placement is no longer the default.
    if (!rectTransform) {
        rectTransform = engine::HandleOf(GetComponent<engine::RectTransform>());
        engine::RectTransform* rect = rectTransform.get();
        if (!rect) return;
        defaultPosition = rect->anchoredPosition();
        defaultScale = transform().localScale().x;
        engine::Log::Info("Default Position of " + buttonID + ": " + Text(defaultPosition));
        engine::Log::Info("Default Scale of " + buttonID + ": " + std::to_string(defaultScale));
    }
    const auto& buttons = GlobalVariables::currentLayout().mobileData.buttonData;
    auto it = buttons.find(buttonID);
    // With no saved entry for this identifier the button stays where it is.
    if (it == buttons.end() || !rectTransform) return;
    engine::Log::Info("Loading saved position of button");
    rectTransform->SetAnchoredPosition(it->second.position());
    SetScale(it->second.scale);
}

void DraggableMobileButton::OnPointerDown(const engine::PointerEventData& data) {
    const engine::Vector3 at = transform().position();
    // Keeps the grabbed point under the pointer. A button at (100, 50) pressed at (90, 45) gets
    // the offset (10, 5), and dragging to (200, 80) puts it at (210, 85) without a jump.
    mousePosOffset = engine::Vector2{at.x, at.y} - data.position;
    if (MobileControlRebinding* editor = MobileControlRebinding::instance.get())
        editor->SetSelectedButton(this);
    // Comes after the selection, so this button ends up tinted whatever the editor does to its
    // colour meanwhile.
    Highlight();
}

void DraggableMobileButton::OnDrag(const engine::PointerEventData& data) {
    const engine::Vector2 to = data.position + mousePosOffset;
    transform().SetPosition({to.x, to.y, 0.0f});
}

MobileButtonData DraggableMobileButton::GetData() const {
    MobileButtonData data;
    if (const engine::RectTransform* rect = rectTransform.get()) data.SetPosition(rect->anchoredPosition());
    data.scale = scale();
    return data;
}

float DraggableMobileButton::scale() const {
    // The x axis stands for the whole scale, because SetScale writes x and y alike.
    return transform().localScale().x;
}

void DraggableMobileButton::SetScale(float s) {
    transform().SetLocalScale({s, s, 1.0f});
}

// Moves only the object on screen; the saved layout is not changed here.
void DraggableMobileButton::ResetButton() {
    if (engine::RectTransform* rect = rectTransform.get()) rect->SetAnchoredPosition(defaultPosition);
    SetScale(defaultScale);
}

void DraggableMobileButton::UnselectButton() {
    if (engine::Image* picture = image.get()) picture->color = engine::Color::white();
}

void DraggableMobileButton::Highlight() {
    if (engine::Image* picture = image.get()) picture->color = engine::Color{1.0f, 0.5f, 0.5f, 1.0f};
}

}  // namespace game
