/*
 * Each update first puts all four arrows back to idle and then lights those that match the signs
 * of the input, so no earlier state has to be remembered.
 */
#include "game/ui/DPadHighlighter.hpp"

#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"

namespace game {

void DPadHighlighter::DirectionConfig::Reflect(engine::FieldSet<DirectionConfig>& f) {
    f.Field("directionImage", &DirectionConfig::directionImage);
    f.Field("idleSprite", &DirectionConfig::idleSprite);
    f.Field("activeSprite", &DirectionConfig::activeSprite);
}

void DPadHighlighter::Reflect(engine::TypeBuilder<DPadHighlighter>& t) {
    t.Field("up", &DPadHighlighter::up);
    t.Field("down", &DPadHighlighter::down);
    t.Field("left", &DPadHighlighter::left);
    t.Field("right", &DPadHighlighter::right);
}

void DPadHighlighter::UpdateDPad(engine::Vector2 input) {
    // Without this reset an arrow lit by the last input would stay lit. An input of (1, -1) then
    // lights right and down, and (0, 0) leaves all four idle.
    for (const DirectionConfig* c : {&up, &down, &left, &right}) SetDirectionSprite(*c, false);
    if (input.y > 0.0f) SetDirectionSprite(up, true);
    if (input.y < 0.0f) SetDirectionSprite(down, true);
    if (input.x > 0.0f) SetDirectionSprite(right, true);
    if (input.x < 0.0f) SetDirectionSprite(left, true);
}

void DPadHighlighter::SetDirectionSprite(const DirectionConfig& config, bool active) {
    // A direction whose image is not set is skipped, and the others still work.
    if (engine::Image* image = config.directionImage.get())
        image->sprite = active ? config.activeSprite : config.idleSprite;
}

}  // namespace game
