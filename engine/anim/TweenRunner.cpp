/*
 * Owns the tweens and advances the unfinished ones once per frame, each on scaled or unscaled
 * time. Ending a tween only sets its flag; Sweep is the one place that deletes. During an update
 * that deletion is held back, so callbacks can add and cancel tweens freely.
 */
#include "engine/anim/TweenRunner.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"

namespace engine {

TweenRunner& TweenRunner::Of(Engine& engine) {
    return engine.Module<TweenRunner>();
}

Tween& TweenRunner::Add(GameObject& target, Tween::Property property, Vector3 to, float duration) {
    // Each tween has its own allocation, so the returned reference survives growth of the vector.
    tweens_.push_back(std::make_unique<Tween>(nextId_++, target, property, to, duration));
    return *tweens_.back();
}

Tween& TweenRunner::MoveLocal(GameObject& target, Vector3 to, float duration) {
    return Add(target, Tween::Property::LocalPosition, to, duration);
}
Tween& TweenRunner::Move(GameObject& target, Vector3 to, float duration) {
    return Add(target, Tween::Property::Position, to, duration);
}
Tween& TweenRunner::MoveAnchored(GameObject& target, Vector2 to, float duration) {
    return Add(target, Tween::Property::AnchoredPosition, to, duration);
}
Tween& TweenRunner::Size(GameObject& target, Vector2 to, float duration) {
    return Add(target, Tween::Property::Size, to, duration);
}
Tween& TweenRunner::Scale(GameObject& target, Vector3 to, float duration) {
    return Add(target, Tween::Property::Scale, to, duration);
}

void TweenRunner::AfterUpdate() {
    const Time& time = engine().time();
    updating_ = true;
    // Tweens made by callbacks during this pass wait for the next frame.
    const size_t count = tweens_.size();
    // Indexing rather than iterators, because a callback may add a tween and reallocate the
    // vector. The finished check skips tweens cancelled by an earlier callback in this pass.
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *tweens_[i];
        if (t.finished()) continue;
        t.Advance(t.ignoresTimeScale() ? time.unscaledDeltaTime() : time.deltaTime());
    }
    updating_ = false;
    Sweep();
}

// Erasing during the pass would shift the indices and could destroy the very tween whose callback
// is running.
void TweenRunner::Sweep() {
    if (updating_) return;
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->finished(); });
}

void TweenRunner::Cancel(const GameObject& target) {
    for (auto& t : tweens_) {
        if (t->target() == &target) t->finished_ = true;
    }
    Sweep();
}

void TweenRunner::CancelAll() {
    for (auto& t : tweens_) t->finished_ = true;
    Sweep();
}

// Tests the flag as well, since ended tweens stay in the list until the sweep.
bool TweenRunner::IsTweening(const GameObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<Tween>& t) {
        return !t->finished() && t->target() == &target;
    });
}

int TweenRunner::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished(); }));
}

}  // namespace engine
