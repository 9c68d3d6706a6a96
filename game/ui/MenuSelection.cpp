/*
 * Puts a marker next to one entry of a button list. A selection stores its index and asks for the
 * move. A move asked for while firstFrame is still true is repeated by a coroutine one frame on,
 * and LateUpdate is what clears that flag.
 */
#include "game/ui/MenuSelection.hpp"

#include "engine/core/Display.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

void MenuSelection::Reflect(engine::TypeBuilder<MenuSelection>& t) {
    t.Field("menuBtn", &MenuSelection::menuBtn);
    t.Field("indicator", &MenuSelection::indicator);
    t.Field("indicatorOffset", &MenuSelection::indicatorOffset);
    t.Method("ButtonSelected", &MenuSelection::ButtonSelected);
    t.Method("MoveIndicator", &MenuSelection::MoveIndicator);
    t.Method("PointerEnter", &MenuSelection::PointerEnter);
    t.Method("PointerExit", &MenuSelection::PointerExit);
}

void MenuSelection::LateUpdate() {
    firstFrame = false;
}

void MenuSelection::ButtonSelected(int index) {
    lastSelected = index;
    MoveIndicator(index);
}

engine::Routine MenuSelection::MoveNextFrame(int index) {
    co_await engine::Wait::NextFrame();
    MoveIndicator(index);
}

void MenuSelection::MoveIndicator(int index) {
    if (firstFrame) {
        // The repeated call tests firstFrame again, so the marker is placed only once LateUpdate
        // has cleared the flag.
        StartCoroutine(MoveNextFrame(index), "MoveIndicator");
        return;
    }
    engine::RectTransform* mark = indicator.get();
    if (!mark) {
        engine::Log::Error(ToString() + ": indicator is not set");
        return;
    }
    // An index below 0, one past the end of the list or an empty handle all give null, which hides
    // the marker.
    const engine::RectTransform* target = index >= 0 && index < static_cast<int>(menuBtn.size())
                                              ? menuBtn[static_cast<size_t>(index)].get()
                                              : nullptr;
    if (!target) {
        mark->gameObject().SetActive(false);
        return;
    }
    const engine::Vector3 at = target->transform().position();
    engine::Log::Info(target->gameObject().name() + " at " + engine::Format::Vector(at));
    mark->gameObject().SetActive(true);
    // On a display 2160 high the scale is 2, so an offset of 10 moves the marker 20 pixels; at 540
    // it moves 5.
    const float scale = static_cast<float>(engine().display().height()) / 1080.0f;
    mark->transform().SetPosition(at + engine::Vector3{indicatorOffset.x, indicatorOffset.y, 0.0f} * scale);
    engine::Log::Info("set pos to " + engine::Format::Vector(mark->transform().position()));
}

}  // namespace game
