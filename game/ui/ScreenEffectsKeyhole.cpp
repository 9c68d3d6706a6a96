/*
 * Closes or opens a keyhole around a target: a centre image changes size while eight fillers cover
 * the canvas around it. The setup copies the holder, puts the centre where the main camera sees
 * the target and picks a size that reaches past every canvas edge. The routine then resizes the
 * centre by the curve each frame and has SizeFillers fit the rest to it. Entering shrinks the
 * centre to nothing and ends with a plain cover; leaving grows it and destroys the holder.
 */
#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/Keyhole.hpp"
#include "game/ui/ScreenEffects.hpp"

namespace game {

using engine::Vector2;

struct ScreenEffects::KeyholeRun {
    engine::Handle<engine::GameObject> holder;
    engine::Handle<game::Keyhole> pieces;
    engine::Color tint;
    float time = 0.0f;
    engine::AnimationCurve curve;
    bool entering = true;
    Vector2 start;
    Vector2 end;
    float distance = 0.0f;
    Vector2 canvas;
};

namespace {

// Needs every piece to be present, which both callers check through MissingPiece beforehand.
void SizeFillers(const Keyhole& k, Vector2 canvas) {
    engine::RectTransform& c = k.centre->rectTransform();
    const Vector2 at = c.anchoredPosition();
    const Vector2 size = c.sizeDelta();
    // Each margin is the gap between the centre's edge and the canvas edge. On a width of 1000, a
    // centre 200 wide at 300 leaves 200 and 600; at 800 wide the left gap would be -100 and
    // becomes 0.
    const float left = std::max(at.x - size.x / 2, 0.0f);
    const float bottom = std::max(at.y - size.y / 2, 0.0f);
    const float right = std::max(canvas.x - at.x - size.x / 2, 0.0f);
    const float top = std::max(canvas.y - at.y - size.y / 2, 0.0f);
    engine::RectTransform& b = k.fillerB->rectTransform();
    // Read from fillerB and kept as it is; the side fillers take it as their height and fillerT as
    // its width.
    const float along = b.sizeDelta().x;
    k.fillerBL->rectTransform().SetSizeDelta({left, bottom});
    b.SetSizeDelta({along, bottom});
    k.fillerBR->rectTransform().SetSizeDelta({right, bottom});
    k.fillerL->rectTransform().SetSizeDelta({left, along});
    k.fillerR->rectTransform().SetSizeDelta({right, along});
    k.fillerTL->rectTransform().SetSizeDelta({left, top});
    k.fillerT->rectTransform().SetSizeDelta({along, top});
    k.fillerTR->rectTransform().SetSizeDelta({right, top});
}

}  // namespace

engine::Routine ScreenEffects::KeyholeRoutine(engine::Component& host, KeyholeRun run) {
    const SlotHold hold;
    const float length = run.curve.duration();
    float elapsed = 0.0f;
    while (elapsed < run.time) {
        const game::Keyhole* k = run.pieces.get();
        // Losing a piece ends the resizing but still runs the ending below.
        if (!k || k->MissingPiece()) break;
        // Unlike Progress, this does not rescale the curve: a value of 1 means arrival. Shrinking
        // from 1000, a value of 0.25 gives 750.
        const float d = run.distance * run.curve.Evaluate(elapsed * length / run.time);
        // Once the curve passes 1 the size is held at the end, so an overshoot cannot make it
        // negative. Testing the distance first avoids dividing by zero.
        const bool arrived = run.distance <= 0.0f || (d >= 0.0f && run.distance <= d);
        const Vector2 size = arrived ? run.end : run.start + (run.end - run.start) * (d / run.distance);
        k->centre->rectTransform().SetSizeDelta(size);
        SizeFillers(*k, run.canvas);
        elapsed += host.engine().time().deltaTime();
        co_await engine::Wait::NextFrame();
        if (!HostRunning(host)) co_return;
    }
    engine::GameObject* holder = run.holder.get();
    engine::Canvas* canvas = targetCanvas_.get();
    if (run.entering) {
        // The holder is only hidden here; as a child of the canvas it goes with the next Clear.
        if (holder) holder->SetActive(false);
        if (canvas) {
            engine::GameObject& cover = host.engine().CreateGameObject("GameObject", &canvas->transform());
            engine::RectTransform::Ensure(cover);
            cover.transform().SetLocalPosition({});
            engine::RawImage* image = cover.AddComponent<engine::RawImage>();
            SetImageColor(*image, run.tint);
            SetImageSize(*image, run.canvas.x, run.canvas.y);
        }
    } else if (holder) {
        host.engine().Destroy(*holder);
    }
    hold.Release();
}

void ScreenEffects::Keyhole(const game::Keyhole* holderTemplate, engine::GameObject* target,
                            engine::Color colorTint, float time, const engine::AnimationCurve* animCurve,
                            engine::Component* runOnInstance, bool isEntering) {
    const char* missing = !holderTemplate ? "holder template"
                          : !target       ? "target"
                          : !animCurve    ? "animCurve"
                                          : nullptr;
    // MissingPiece yields the name of the absent piece, used in the message, or null when
    // complete.
    if (!missing) missing = holderTemplate->MissingPiece();
    if (missing) {
        engine::Log::Error(std::string("Keyhole() called by ") + engine::ToString(runOnInstance) +
                           " without its " + missing + "; not started");
        return;
    }
    if (!BeginEffect("Keyhole", runOnInstance)) return;
    engine::Component& host = *runOnInstance;
    engine::Engine& engine = host.engine();
    const Vector2 size = CanvasSize();
    engine::GameObject* holder =
        engine.Instantiate(holderTemplate->gameObject(), &targetCanvas_->transform());
    game::Keyhole* k = holder ? holder->GetComponent<game::Keyhole>() : nullptr;
    if (!k || k->MissingPiece()) {
        engine::Log::Error("Keyhole(): the copy of " + holderTemplate->gameObject().name() +
                           " lost its pieces");
        // No routine exists yet to hold the slot, so it is given back by hand.
        effectActive_ = false;
        return;
    }
    holder->SetActive(true);
    Vector2 view{0.5f, 0.5f};
    if (const engine::Camera* camera = engine::Camera::main(engine))
        view = camera->WorldToViewportPoint(target->transform().position()).xy();
    else
        engine::Log::Warning("Keyhole(): no main camera; the keyhole closes on the middle of the screen");
    // Viewport shares count from the lower left, local positions from the middle: on a width of
    // 1920, a share of 0.75 gives 480.
    k->centre->transform().SetLocalPosition(
        {view.x * size.x - size.x / 2, view.y * size.y - size.y / 2, 0.0f});
    for (const auto* piece : {&k->fillerBL, &k->fillerB, &k->fillerBR, &k->fillerL, &k->centre, &k->fillerR,
                              &k->fillerTL, &k->fillerT, &k->fillerTR})
        SetImageColor(**piece, colorTint);
    const Vector2 at = k->centre->rectTransform().anchoredPosition();
    // Twice the distance to the farthest edge, so the square covers the canvas: at (300, 500) on
    // 1000 by 600 the farthest is 700 and the side 1400.
    const float l = 2.0f * std::max({at.x, size.x - at.x, at.y, size.y - at.y});
    KeyholeRun run;
    run.holder = engine::HandleOf(holder);
    run.pieces = engine::HandleOf(k);
    run.tint = colorTint;
    run.time = time;
    run.curve = *animCurve;
    run.entering = isEntering;
    run.start = isEntering ? Vector2{l, l} : Vector2{};
    run.end = isEntering ? Vector2{} : Vector2{l, l};
    run.distance = (run.end - run.start).magnitude();
    run.canvas = size;
    // Sized before the routine starts, so the copy does not show at the template's own size.
    k->centre->rectTransform().SetSizeDelta(run.start);
    SizeFillers(*k, size);
    Run(host, KeyholeRoutine(host, std::move(run)));
}

}  // namespace game
