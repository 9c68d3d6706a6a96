/*
 * Keeps a music object alive through scene loads and settles duplicates in its first frame. Start
 * gathers the objects that share its tag; if there are several, the first becomes the
 * GameManager's main music and the second is destroyed.
 */
#include "game/core/MusicDontDestroy.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/core/GameManager.hpp"

namespace game {

void MusicDontDestroy::Awake() {
    engine().DontDestroyOnLoad(gameObject());
}

void MusicDontDestroy::Start() {
    music.clear();
    for (engine::GameObject* found : engine().FindGameObjectsWithTag(gameObject().tag()))
        music.push_back(HandleOf(found));
    // A lone music object stays as it is, and the manager is not told.
    if (music.size() <= 1) return;
    engine::GameObject* first = music[0].get();
    engine::GameObject* second = music[1].get();
    const engine::AudioSource* secondSource = second->GetComponent<engine::AudioSource>();
    if (secondSource && secondSource->mute) {
        engine::Log::Info("muting");
        if (engine::AudioSource* own = GetComponent<engine::AudioSource>()) own->mute = true;
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->SetNewMainMusic(first);
        engine::Log::Info("set new music");
    }
    engine::Log::Info("destroying");
    engine().Destroy(*second);
}

}  // namespace game
