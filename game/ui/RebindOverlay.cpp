/*
 * Runs the countdown shown while a rebind waits for a key. OnEnable restarts it, Update lowers it
 * and calls Cancel once at zero, and OnDisable hands menu selection back to the entry that opened
 * it. The entry handle has to be set again for each showing, because OnDisable clears it.
 */
#include "game/ui/RebindOverlay.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/RebindActionUI.hpp"

namespace game {

void RebindOverlay::Reflect(engine::TypeBuilder<RebindOverlay>& t) {
    t.Field("rebindActionUI", &RebindOverlay::rebindActionUI);
    t.Field("timerTexts", &RebindOverlay::timerTexts);
    t.Method("Cancel", &RebindOverlay::Cancel);
}

void RebindOverlay::OnEnable() {
    timer = TimeoutSeconds;
    cancelled_ = false;
}

void RebindOverlay::Update() {
    timer -= engine().time().unscaledDeltaTime();
    // One cancel per showing: an overlay left up without its entry must not cancel every frame.
    if (timer <= 0.0f && !cancelled_) {
        cancelled_ = true;
        Cancel();
    }
    // Rounding up keeps a started second on display: 4.2 s left shows 5, and 0 appears only once
    // time is up. The timer keeps falling after that, so the clamp stops -1.5 from showing as -1.
    const int shown = std::max(0, static_cast<int>(std::ceil(timer)));
    for (const auto& handle : timerTexts)
        if (engine::Text* label = handle.get()) label->text = std::to_string(shown);
}

void RebindOverlay::Cancel() {
    engine::Log::Info("cancelling");
    if (RebindActionUI* entry = rebindActionUI.get()) entry->CancelRebind();
}

void RebindOverlay::OnDisable() {
    RebindActionUI* entry = rebindActionUI.get();
    if (!entry) return;
    if (engine::EventSystem* events = engine::EventSystem::current(engine()))
        events->SetSelectedGameObject(&entry->gameObject());
    rebindActionUI = {};
}

}  // namespace game
