#include "game/level/PlayerTriggerEvent.hpp"

#include "engine/anim/TimelinePlayer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"

namespace game {

namespace {
void WarnNoTimeline(const engine::Component& c) {
    engine::Log::Warning(c.ToString() + ": the timeline player (timeline) is not assigned");
}
}  // namespace

void PlayerTriggerEvent::Reflect(engine::TypeBuilder<PlayerTriggerEvent>& t) {
    t.Field("timeline", &PlayerTriggerEvent::timeline);
}

void PlayerTriggerEvent::Start() {
    if (!timeline) WarnNoTimeline(*this);
}

void PlayerTriggerEvent::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    if (!object.CompareTag("Player")) return;
    engine().Destroy(object);
    if (engine::TimelinePlayer* player = timeline.get())
        player->Play();
    else
        WarnNoTimeline(*this);
}

}  // namespace game
