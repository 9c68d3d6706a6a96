/*
 * Drives a hole in a black image through three material values. DrawBlackScreen, run on each
 * Update, turns player 0's screen position into a centre within the square image and sets the
 * image's size, while the Transition coroutine changes only the radius. Both reach the material
 * through the image found in Awake, so without that image neither has an effect.
 */
#include "game/ui/CircleTransition.hpp"

#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PimboMovement.hpp"

namespace game {

void CircleTransition::Reflect(engine::TypeBuilder<CircleTransition>& t) {
    t.Field("duration", &CircleTransition::duration);
    t.Method("OpenBlackScreen", &CircleTransition::OpenBlackScreen);
    t.Method("CloseBlackScreen", &CircleTransition::CloseBlackScreen);
    t.Method("DrawBlackScreen", &CircleTransition::DrawBlackScreen);
}

void CircleTransition::Awake() {
    _canvas = engine::HandleOf(GetComponent<engine::Canvas>());
    // The argument true is there to include inactive children in the search.
    _blackScreen = engine::HandleOf(GetComponentInChildren<engine::Image>(true));
    if (!_canvas) engine::Log::Error(gameObject().name() + " (CircleTransition): no Canvas on the object");
    if (!_blackScreen)
        engine::Log::Error(gameObject().name() + " (CircleTransition): no Image for the black screen");
}

void CircleTransition::Start() {
    OpenBlackScreen();
}

void CircleTransition::Update() {
    DrawBlackScreen();
}

void CircleTransition::OnDisable() {
    if (engine::Material* m = material()) {
        // Leaves the material with a centred hole of radius 1 instead of the values of the last
        // frame drawn.
        m->SetFloat(RADIUS, 1.0f);
        m->SetFloat(CENTER_X, 0.5f);
        m->SetFloat(CENTER_Y, 0.5f);
    }
}

engine::Material* CircleTransition::material() const {
    const engine::Image* image = _blackScreen.get();
    return image ? image->sharedMaterial().get() : nullptr;
}

void CircleTransition::OpenBlackScreen() {
    // Centres the hole before the radius starts to change, so the transition does not begin at an
    // old position.
    DrawBlackScreen();
    StartCoroutine(Transition(0.0f, OpenRadius));
}

void CircleTransition::CloseBlackScreen() {
    DrawBlackScreen();
    StartCoroutine(Transition(OpenRadius, 0.0f));
}

// Worked example: a player at (480, 270) with screen and canvas both 1920 by 1080 gives w = 2020,
// h = 1180 and a point at (505, 295). The square's side is 2020, y moves up by 420 to 715, and the
// centre comes out at about (0.25, 0.354).
CircleTransition::Square CircleTransition::SquareFor(engine::Vector2 playerScreen, engine::Vector2 screen,
                                                     engine::Vector2 canvas) {
    const float w = canvas.x + 100.0f;
    const float h = canvas.y + 100.0f;
    // A screen size of zero falls back to the middle instead of dividing by zero.
    engine::Vector2 centre{screen.x > 0 ? playerScreen.x / screen.x * w : w / 2,
                           screen.y > 0 ? playerScreen.y / screen.y * h : h / 2};
    float side = h;
    // The longer side becomes the square's side. On the shorter axis the extra length is split
    // between both ends, so the point shifts by half the difference.
    if (w > h) {
        centre.y += (w - h) / 2;
        side = w;
    } else {
        centre.x += (h - w) / 2;
    }
    return {centre / side, side};
}

void CircleTransition::DrawBlackScreen() {
    const GameManager* manager = GameManager::Instance();
    const PimboMovement* player = manager ? manager->GetPlayer(0) : nullptr;
    const engine::Camera* camera = engine::Camera::main(engine());
    engine::Image* image = _blackScreen.get();
    const engine::Canvas* canvas = _canvas.get();
    // If one of these is missing, centre and size keep their last values; a running Transition
    // still changes the radius.
    if (!player || !camera || !image || !canvas) return;
    const engine::Vector3 onScreen = camera->WorldToScreenPoint(player->transform().position());
    const engine::Display& display = engine().display();
    const engine::Rect rect = canvas->rectTransform().rect();
    const Square square =
        SquareFor(onScreen.xy(), {static_cast<float>(display.width()), static_cast<float>(display.height())},
                  {rect.width, rect.height});
    _playerCanvasPos = square.centre;
    if (engine::Material* m = material()) {
        m->SetFloat(CENTER_X, _playerCanvasPos.x);
        m->SetFloat(CENTER_Y, _playerCanvasPos.y);
    } else if (!warnedNoMaterial_) {
        // DrawBlackScreen runs every frame, so the flag keeps the error to a single log entry.
        warnedNoMaterial_ = true;
        engine::Log::Error(gameObject().name() + " (CircleTransition): the black screen has no material");
    }
    // Set on each draw, so the square follows a change in canvas size.
    image->rectTransform().SetSizeDelta({square.side, square.side});
}

// Moves the radius linearly: opening from 0 to 2 over 4 s, it stands at 0.5 after 1 s.
engine::Routine CircleTransition::Transition(float beginRadius, float endRadius) {
    float t = 0.0f;
    while (t <= duration) {
        // Time is added before the radius is written, so the last pass, where t exceeds duration,
        // writes endRadius itself.
        t += engine().time().deltaTime();
        // A duration of 0 jumps straight to the end radius and avoids a division by zero.
        const float share = duration > 0.0f ? engine::Mathf::Clamp01(t / duration) : 1.0f;
        if (engine::Material* m = material())
            m->SetFloat(RADIUS, beginRadius + (endRadius - beginRadius) * share);
        co_await engine::Wait::NextFrame();
    }
}

}  // namespace game
