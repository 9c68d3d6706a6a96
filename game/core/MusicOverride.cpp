/*
 * Takes the music over for a while through the GameManager. Start passes its own object to
 * OverrideMusic, and stopPlaying passes the same object to ResumeMusic before destroying it;
 * stopPlayingAfterTime only schedules that last step.
 */
#include "game/core/MusicOverride.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/core/GameManager.hpp"

namespace game {

void MusicOverride::Reflect(engine::TypeBuilder<MusicOverride>& t) {
    t.Field("timeToStopPlaying", &MusicOverride::timeToStopPlaying);
    t.Method("stopPlayingAfterTime", &MusicOverride::stopPlayingAfterTime);
    t.Method("stopPlaying", &MusicOverride::stopPlaying);
}

void MusicOverride::Start() {
    if (GameManager* manager = GameManager::Instance())
        manager->OverrideMusic(&gameObject());
    else
        engine::Log::Warning("MusicOverride on '" + gameObject().name() + "': no level manager to override");
}

void MusicOverride::stopPlayingAfterTime(float t) {
    Invoke("stopPlaying", t);
}

void MusicOverride::stopPlaying() {
    // The music is handed back while this object still exists; without a manager the object is
    // still removed.
    if (GameManager* manager = GameManager::Instance()) manager->ResumeMusic(&gameObject());
    engine().Destroy(gameObject());
}

}  // namespace game
