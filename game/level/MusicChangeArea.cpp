/*
 * Switches between the level's music and the area's own as the player comes and goes. usePosition
 * picks one of two detectors: the trigger callbacks, or a point test in Update; each ignores its
 * events in the other's mode. Both share the entered flag and the same start and end steps, so the
 * flag must change together with the music.
 */
#include "game/level/MusicChangeArea.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/core/GameManager.hpp"
#include "game/level/PlayerZone.hpp"

namespace game {

void MusicChangeArea::Reflect(engine::TypeBuilder<MusicChangeArea>& t) {
    t.Field("restartOldMusicOnExit", &MusicChangeArea::restartOldMusicOnExit)
        .Field("permanent", &MusicChangeArea::permanent)
        .Field("usePosition", &MusicChangeArea::usePosition);
}

void MusicChangeArea::Start() {
    col = engine::HandleOf(GetComponent<engine::Collider2D>());
    if (!GetComponent<engine::AudioSource>())
        engine::Log::Error(ToString() + ": no AudioSource with the area's music; the area is silent");
    if (!GameManager::Instance())
        engine::Log::Warning(ToString() + ": no level manager; the level music is not handed over");
    if (usePosition && !col)
        engine::Log::Error(ToString() + ": position mode without a collider (col); the area never starts");
}

void MusicChangeArea::StartAreaMusic() {
    // Source and manager are independent: without a manager the area's clip still plays, and
    // without a source the override is still registered.
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
    if (GameManager* manager = GameManager::Instance()) manager->OverrideMusic(&gameObject());
}

void MusicChangeArea::EndAreaMusic() {
    if (GameManager* manager = GameManager::Instance()) {
        // The override is given back first, so that the restart comes after the level music has
        // been resumed.
        manager->ResumeMusic(&gameObject());
        if (restartOldMusicOnExit) manager->RestartMusic();
    }
    if (auto* source = GetComponent<engine::AudioSource>()) source->Stop();
}

void MusicChangeArea::OnTriggerEnter2D(engine::Collider2D& other) {
    if (usePosition || entered || !other.gameObject().CompareTag("Player")) return;
    // Set before the music starts; a second player collider coming in then finds the area already
    // on.
    entered = true;
    StartAreaMusic();
}

void MusicChangeArea::OnTriggerExit2D(engine::Collider2D& other) {
    // Only an area that is on ends, so a second player collider leaving does not end it twice.
    if (usePosition || permanent || !entered || !other.gameObject().CompareTag("Player")) return;
    entered = false;
    EndAreaMusic();
}

void MusicChangeArea::Update() {
    if (!usePosition) return;
    const engine::Collider2D* area = col.get();
    const engine::GameObject* p = FirstPlayerObject(player);
    // A missing collider or player counts as outside, so music that is already on ends if either
    // one goes away.
    const bool inside = area && p && area->OverlapPoint(p->transform().position());
    if (inside && !entered) {
        entered = true;
        StartAreaMusic();
    } else if (!inside && entered) {
        entered = false;
        EndAreaMusic();
    }
}

}  // namespace game
