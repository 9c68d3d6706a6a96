/*
 * Keeps a frame image around the UI element that the event system has selected. Update notices a
 * change of selection and starts GlideTo; when no tween runs on the frame, Follow pins it to the
 * current target. Both take size and centre from PaddedBox, in the coordinates of the frame's
 * parent. Validate runs from OnEnable and again from Start, and switches the component off if the
 * setup cannot work.
 */
#include "game/ui/ButtonSelector.hpp"

#include <algorithm>

#include "engine/anim/TweenRunner.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

void ButtonSelector::Reflect(engine::TypeBuilder<ButtonSelector>& t) {
    t.Field("selectorImage", &ButtonSelector::selectorImage);
    t.Field("padding", &ButtonSelector::padding);
    t.Field("animationTime", &ButtonSelector::animationTime);
    t.Field("tweenType", &ButtonSelector::tweenType);
}

// Logs the first problem found, disables the component and returns false. A missing event system
// counts as a problem only when started is true.
bool ButtonSelector::Validate(bool started) {
    std::string error;
    const engine::RectTransform* frame = selectorImage.get();
    if (!frame)
        error = "Selector image is not assigned in the Inspector.";
    else if (started && !engine::EventSystem::current(engine()))
        error = "There is no EventSystem in the scene; the selector cannot follow the selection.";
    else if (!frame->transform().parent())
        error = "The selector image must have a parent.";
    if (error.empty()) return true;
    engine::Log::Error(ToString() + ": " + error);
    SetEnabled(false);
    return false;
}

// While the scene loads, the event system may not be switched on yet: it is looked for from the first frame.
void ButtonSelector::OnEnable() {
    Validate(firstFrameDone_);
}

void ButtonSelector::Start() {
    // From here on, a later OnEnable also insists on an event system.
    firstFrameDone_ = true;
    if (!Validate(true)) return;
    canvas = engine::HandleOf(GetComponentInParent<engine::Canvas>());
    if (!canvas) {
        engine::Log::Error(ToString() + ": the selector must sit inside a Canvas.");
        SetEnabled(false);
    }
}

// Needs selectorImage and its parent to exist, since both are dereferenced here. A rotated target
// gets the upright box that encloses its corners.
ButtonSelector::Box ButtonSelector::PaddedBox(const engine::RectTransform& target) const {
    const engine::RectTransform* parent =
        selectorImage->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
    // The bounds start inside out, so the first corner replaces both.
    engine::Vector2 lo{1e30f, 1e30f};
    engine::Vector2 hi{-1e30f, -1e30f};
    for (const engine::Vector3& corner : target.GetWorldCorners()) {
        // Going through screen space lets the target sit under a different parent from the
        // frame's.
        const engine::Vector2 screen = engine::RectTransform::WorldToScreenPoint(corner);
        const engine::Vector2 p =
            parent ? parent->ScreenPointToLocalPoint(screen)
                   : selectorImage->transform().parent()->InverseTransformPoint(corner).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Padding is added on both sides: a 200 by 50 element with padding 30 gets a 260 by 110 frame,
    // and its centre does not change.
    return {{hi.x - lo.x + 2.0f * padding, hi.y - lo.y + 2.0f * padding},
            {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}};
}

void ButtonSelector::Follow() {
    engine::RectTransform* frame = selectorImage.get();
    const engine::RectTransform* target = currentTarget.get();
    if (!frame || !target) return;
    const Box box = PaddedBox(*target);
    frame->SetSizeDelta(box.size);
    frame->transform().SetLocalPosition({box.center.x, box.center.y, 0.0f});
}

void ButtonSelector::GlideTo(const engine::RectTransform& target) {
    engine::GameObject& frame = selectorImage->gameObject();
    engine::TweenRunner& tweens = engine::TweenRunner::Of(engine());
    // Drops a glide still under way, which would otherwise pull the frame towards the previous
    // target.
    tweens.Cancel(frame);
    const Box box = PaddedBox(target);
    // The box is measured once, when the glide starts. If the element moves meanwhile, the Follow
    // on completion corrects the frame.
    tweens.Size(frame, box.size, animationTime)
        .SetEase(tweenType)
        .SetIgnoreTimeScale()
        .SetOnComplete([this, alive = std::weak_ptr<engine::LifeToken>(life())] {
            // The tween can outlive this component, so the life token is checked before this is
            // used.
            if (!alive.expired()) Follow();
        });
    tweens.MoveLocal(frame, {box.center.x, box.center.y, 0.0f}, animationTime)
        .SetEase(tweenType)
        .SetIgnoreTimeScale();
}

void ButtonSelector::Update() {
    if (!selectorImage) return;
    // Follow is held back during a glide because it would overwrite the tweened size and position.
    if (currentTarget && !engine::TweenRunner::Of(engine()).IsTweening(selectorImage->gameObject())) Follow();
    const engine::EventSystem* events = engine::EventSystem::current(engine());
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (selected == lastSelectedObject.get()) return;
    // Stored before the RectTransform check, so the warning below comes once per selection and not
    // on every frame.
    lastSelectedObject = engine::HandleOf(selected);
    if (selected) {
        if (engine::RectTransform* rect = selected->GetComponent<engine::RectTransform>()) {
            currentTarget = engine::HandleOf(rect);
            GlideTo(*rect);
            return;
        }
        engine::Log::Warning(ToString() + ": the selected object " + selected->name() +
                             " has no RectTransform; the frame stays where it is");
    }
    // Without a target Follow does nothing, so the frame is no longer pinned to the old element.
    currentTarget = {};
}

}  // namespace game
