/*
 * Tweens a list of UI objects to configured places and back again. Start records where each target
 * stands, so it has to run before a return can move anything; both directions go through one
 * helper that picks local or world space per entry. The toggle chooses the direction from a flag.
 */
#include "game/ui/UITweenModifiers.hpp"

#include "engine/anim/TweenRunner.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

void UITweenConfig::Reflect(engine::FieldSet<UITweenConfig>& f) {
    f.Field("target", &UITweenConfig::target);
    f.Field("targetPosition", &UITweenConfig::targetPosition);
    f.Field("duration", &UITweenConfig::duration);
    f.Field("useLocalPosition", &UITweenConfig::useLocalPosition);
}

void UITweenModifiers::Reflect(engine::TypeBuilder<UITweenModifiers>& t) {
    t.Field("tweenConfigs", &UITweenModifiers::tweenConfigs);
    t.Field("onMoveToTarget", &UITweenModifiers::onMoveToTarget);
    t.Field("onReturnToInitial", &UITweenModifiers::onReturnToInitial);
    t.Method("MoveUIToTarget", &UITweenModifiers::MoveUIToTarget);
    t.Method("ReturnUIToInitialPosition", &UITweenModifiers::ReturnUIToInitialPosition);
    t.Method("ToggleMovement", &UITweenModifiers::ToggleMovement);
}

void UITweenModifiers::Start() {
    for (const UITweenConfig& c : tweenConfigs) {
        const engine::GameObject* go = c.target.get();
        if (!go) continue;
        // Recorded in the same space that MoveTo later uses for this entry. The key is the object,
        // so if two entries share a target, the later one's position is kept.
        initialPositions[go] =
            c.useLocalPosition ? go->transform().localPosition() : go->transform().position();
    }
}

void UITweenModifiers::MoveTo(const UITweenConfig& config, engine::Vector3 to) {
    engine::GameObject* go = config.target.get();
    if (!go) return;
    engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
    if (config.useLocalPosition)
        tweens.MoveLocal(*go, to, config.duration);
    else
        tweens.Move(*go, to, config.duration);
}

void UITweenModifiers::MoveUIToTarget() {
    for (const UITweenConfig& c : tweenConfigs) MoveTo(c, c.targetPosition);
    // Invoked as soon as the move calls have returned; nothing here waits for the durations to
    // pass.
    onMoveToTarget.Invoke();
}

void UITweenModifiers::ReturnUIToInitialPosition() {
    for (const UITweenConfig& c : tweenConfigs) {
        const engine::GameObject* go = c.target.get();
        if (!go) continue;
        const auto it = initialPositions.find(go);
        // A target assigned after Start has no recorded position and stays where it is.
        if (it != initialPositions.end()) MoveTo(c, it->second);
    }
    onReturnToInitial.Invoke();
}

void UITweenModifiers::ToggleMovement() {
    if (isMoved)
        ReturnUIToInitialPosition();
    else
        MoveUIToTarget();
    // The two moves leave this flag alone, so calling them directly does not change which way the
    // next toggle goes.
    isMoved = !isMoved;
}

}  // namespace game
