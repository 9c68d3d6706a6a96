/*
 * Steps a sprite renderer through its frames with a named repeating call. OnEnable starts the
 * timer and OnDisable cancels it, while stop, pause and resume only switch isAnimating, which
 * Animate checks on each tick. The timer therefore keeps running through a pause.
 */
#include "game/level/AnimatedSprite.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

void AnimatedSprite::Reflect(engine::TypeBuilder<AnimatedSprite>& t) {
    t.Field("sprites", &AnimatedSprite::sprites);
    t.Field("framerate", &AnimatedSprite::framerate);
    t.Field("loop", &AnimatedSprite::loop);
    t.Method("StopAnimation", &AnimatedSprite::StopAnimation);
    t.Method("PauseAnimation", &AnimatedSprite::PauseAnimation);
    t.Method("ResumeAnimation", &AnimatedSprite::ResumeAnimation);
    t.Method("Animate", &AnimatedSprite::Animate);
}

void AnimatedSprite::Awake() {
    spriteRenderer = engine::HandleOf(GetComponent<engine::SpriteRenderer>());
    if (sprites.empty())
        engine::Log::Error("AnimatedSprite on '" + gameObject().name() +
                           "': required 'sprites' is empty; it shows nothing");
    if (!spriteRenderer)
        engine::Log::Error("AnimatedSprite on '" + gameObject().name() +
                           "': no SpriteRenderer to show its frames");
}

void AnimatedSprite::OnEnable() {
    frame = 0;
    isAnimating = true;
    // The first tick comes one period later and, with two or more sprites, already shows frame 1;
    // until then the renderer keeps the sprite it had.
    InvokeRepeating("Animate", framerate, framerate);
}

void AnimatedSprite::OnDisable() {
    CancelInvoke();
}

// The frame counter keeps its value, so a later resume carries on after the frame reached before
// the stop, not from the start.
void AnimatedSprite::StopAnimation() {
    isAnimating = false;
    Show(0);
}

void AnimatedSprite::PauseAnimation() {
    isAnimating = false;
}

void AnimatedSprite::ResumeAnimation() {
    isAnimating = true;
}

void AnimatedSprite::Animate() {
    if (!isAnimating || sprites.empty()) return;
    frame += 1;
    const int count = static_cast<int>(sprites.size());
    if (frame >= count) {
        if (!loop) {
            // The last frame was shown by the previous tick.
            frame = count - 1;
            // With 3 frames and no loop the ticks show 1 and 2, and the third ends the timer here.
            // ResumeAnimation does not restart it; enabling the component again does.
            CancelInvoke();
            return;
        }
        frame = 0;
    }
    Show(frame);
}

void AnimatedSprite::Show(int index) {
    if (index < 0 || index >= static_cast<int>(sprites.size())) return;
    if (engine::SpriteRenderer* renderer = spriteRenderer.get())
        renderer->sprite = sprites[static_cast<size_t>(index)];
}

}  // namespace game
