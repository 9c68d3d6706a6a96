/*
 * Plays a there-and-back scale tween on the component's own object and on the children of
 * itemParent. Start records the rest scales by object; PlayBopAnimation picks the objects and
 * passes them to Bop, which resets the scale, replaces a running tween and restores the scale at
 * the end. Until Start has run, the own object is skipped.
 */
#include "game/ui/BopAnimation.hpp"

#include "engine/anim/TweenRunner.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

void BopAnimation::Reflect(engine::TypeBuilder<BopAnimation>& t) {
    t.Field("itemParent", &BopAnimation::itemParent);
    t.Field("bopAnimationScale", &BopAnimation::bopAnimationScale);
    t.Field("animationDuration", &BopAnimation::animationDuration);
    t.Field("childBopAnimationScale", &BopAnimation::childBopAnimationScale);
    t.Method("PlayBopAnimation", &BopAnimation::PlayBopAnimation);
}

void BopAnimation::Start() {
    // With no itemParent set, the object itself takes that role, so its own children bop.
    if (!itemParent) itemParent = engine::HandleOf(&gameObject());
    originalChildScales[&gameObject()] = transform().localScale();
    for (engine::Transform* child : itemParent->transform().children())
        originalChildScales[&child->gameObject()] = child->localScale();
}

void BopAnimation::Bop(engine::GameObject& go, engine::Vector3 to) {
    const auto it = originalChildScales.find(&go);
    // A child added after the first frame bops from, and back to, the scale it has now.
    const engine::Vector3 rest = it != originalChildScales.end() ? it->second : go.transform().localScale();
    // A bop interrupted at scale 0.8 goes back to a recorded 1.0 before the next one begins.
    go.transform().SetLocalScale(rest);
    engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
    tweens.Cancel(go);
    engine::Handle<engine::GameObject> handle = engine::HandleOf(&go);
    tweens.Scale(go, to, animationDuration)
        .SetEase(engine::EaseType::EaseInOutQuad)
        .SetLoopPingPong(1)
        .SetOnComplete([handle, rest] {
            // The handle is looked up at the end because the object may be gone by then.
            if (engine::GameObject* g = handle.get()) g->transform().SetLocalScale(rest);
        });
}

void BopAnimation::PlayBopAnimation() {
    if (originalChildScales.count(&gameObject()) != 0) Bop(gameObject(), bopAnimationScale);
    if (!itemParent) return;
    const std::vector<engine::Transform*> children = itemParent->transform().children();
    // The item may itself be a child of itemParent; a second Bop would cancel its own tween and
    // use the child scale.
    for (engine::Transform* child : children)
        if (&child->gameObject() != &gameObject()) Bop(child->gameObject(), childBopAnimationScale);
}

}  // namespace game
