/*
 * Each frame shifts the image's UV offset by speed times elapsed time and blends its colour
 * between two neighbours in a list. The timer and index carry the blend from frame to frame. With
 * fewer than two colours only the scrolling runs.
 */
#include "game/ui/Scroller.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/ui/RawImage.hpp"

namespace game {

void Scroller::Reflect(engine::TypeBuilder<Scroller>& t) {
    t.Field("_img", &Scroller::_img);
    t.Field("_x", &Scroller::_x);
    t.Field("_y", &Scroller::_y);
    t.Field("_colors", &Scroller::_colors);
    t.Field("_colorChangeDuration", &Scroller::_colorChangeDuration);
}

void Scroller::Start() {
    engine::RawImage* img = _img.get();
    if (!img) {
        engine::Log::Error(ToString() + ": _img is not set; nothing scrolls");
        return;
    }
    img->color.a = 1.0f;
}

void Scroller::Update() {
    engine::RawImage* img = _img.get();
    if (!img) return;
    const float dt = engine().time().unscaledDeltaTime();
    img->uvRect.x += _x * dt;
    img->uvRect.y += _y * dt;
    if (_colors.size() < 2) return;
    const size_t count = _colors.size();
    // The modulo wraps the cycle: with three colours, index 2 blends from the last back to the
    // first.
    const size_t from = static_cast<size_t>(_currentColorIndex) % count;
    const size_t to = (from + 1) % count;
    _colorChangeTimer += engine().time().deltaTime();
    // A cycle of no length jumps straight to the next colour.
    const float t = _colorChangeDuration > 0.0f ? _colorChangeTimer / _colorChangeDuration : 1.0f;
    img->color = engine::Color::Lerp(_colors[from], _colors[to], engine::Mathf::Clamp01(t));
    // The clamp has already put the colour exactly on the target, so the next cycle starts from it
    // without a jump.
    if (t >= 1.0f) {
        _colorChangeTimer = 0.0f;
        _currentColorIndex = static_cast<int>(to);
    }
}

}  // namespace game
