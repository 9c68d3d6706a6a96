/*
 * Sets sprites, texts and active flags through handles, each setter first resolving its handle and
 * returning quietly when it is empty.
 */
#include "game/ui/UIExtensions.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace game {

void UIExtensions::SetSprite(const engine::Handle<engine::Image>& image,
                             std::shared_ptr<const engine::Sprite> sprite) {
    engine::Image* target = image.get();
    if (!target) return;
    // The null test has to come before the move, which leaves the parameter empty and would switch
    // the image off.
    target->SetEnabled(sprite != nullptr);
    target->sprite = std::move(sprite);
}

void UIExtensions::SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.get()) target->SetText(text);
}

void UIExtensions::SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.get()) target->SetActive(active);
}

}  // namespace game
