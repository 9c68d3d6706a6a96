/*
 * Shows the number of lives and, on the label marked oldNumber, runs the lives screen. Start then
 * schedules the sound, plays the timeline and schedules GoBackToLevel, which arranges for the
 * music to resume before it loads the level. The lives and the level come from GlobalVariables,
 * which this code only reads. Music objects are found by their tag at the moment they are paused
 * or resumed, so no reference to them is kept between scenes.
 */
#include "game/core/LivesCounter.hpp"

#include <functional>

#include "engine/anim/TimelinePlayer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GlobalVariables.hpp"

namespace game {

namespace {

void ForEachMusicSource(engine::Engine& engine, const std::function<void(engine::AudioSource&)>& f) {
    for (engine::GameObject* music : engine.FindGameObjectsWithTag(LivesCounter::MusicTag)) {
        if (engine::AudioSource* source = music->GetComponent<engine::AudioSource>()) f(*source);
    }
}

}  // namespace

void LivesCounter::Reflect(engine::TypeBuilder<LivesCounter>& t) {
    t.Field("oldNumber", &LivesCounter::oldNumber);
    t.Field("oneLifeCutscene", &LivesCounter::oneLifeCutscene);
    t.Field("delay", &LivesCounter::delay);
    t.Method("PlaySound", &LivesCounter::PlaySound);
    t.Method("GoBackToLevel", &LivesCounter::GoBackToLevel);
    t.Method("PauseGameMusic", &LivesCounter::PauseGameMusic);
}

void LivesCounter::Start() {
    ShowCount();
    if (!oldNumber) return;
    Invoke("PlaySound", 0.5f);
    PlayTimeline();
}

void LivesCounter::ShowCount() {
    // The death has already been taken off lives here: with lives at 2, the old-number label shows
    // 3 and the other label shows 2.
    const int shown = GlobalVariables::lives + (oldNumber ? 1 : 0);
    if (engine::Text* label = GetComponent<engine::Text>())
        label->text = std::to_string(shown);
    else
        engine::Log::Error("LivesCounter on '" + gameObject().name() + "' has no Text to show the lives on");
}

void LivesCounter::PlayTimeline() {
    engine::TimelinePlayer* player = GetComponent<engine::TimelinePlayer>();
    if (!player) {
        // With no timeline there is no duration to wait for, so the return comes after a fixed two
        // seconds and delay plays no part.
        Invoke("GoBackToLevel", 2.0f);
        return;
    }
    // The asset has to be swapped before Play, or the player's own timeline would run instead.
    if (GlobalVariables::lives == 1 && oneLifeCutscene) player->playableAsset = oneLifeCutscene;
    player->Play();
    // A timeline of 3 seconds with the default delay of 1 brings the level back after 4 seconds.
    Invoke("GoBackToLevel", static_cast<float>(player->duration()) + delay);
}

void LivesCounter::PlaySound() {
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) source->Play();
}

void LivesCounter::GoBackToLevel() {
    if (!GlobalVariables::levelInfo || GlobalVariables::levelInfo->levelScene.empty()) {
        engine::Log::Error("The lives screen has no level to go back to; it stays");
        return;
    }
    const std::string levelScene = GlobalVariables::levelInfo->levelScene;
    // Subscribed before the load is asked for, so that the notification cannot come too early to
    // be heard.
    ResumeMusicWhenLoaded(engine(), levelScene);
    engine().LoadScene(levelScene);
}

void LivesCounter::PauseGameMusic() {
    ForEachMusicSource(engine(), [](engine::AudioSource& source) {
        if (source.isPlaying()) source.Pause();
    });
}

void LivesCounter::ResumeMusicWhenLoaded(engine::Engine& engine, const std::string& sceneName) {
    // The callback needs its own id to unsubscribe, but the id is known only after SubscribeLoaded
    // returns. The shared int is therefore captured first and filled in afterwards.
    auto id = std::make_shared<int>(0);
    *id = engine.scenes().SubscribeLoaded([&engine, sceneName, id](const std::string& loaded) {
        // Other scene loads keep the subscription.
        if (loaded != sceneName) return;
        engine::Log::Info("Scene " + loaded + " loaded. Resuming music.");
        ForEachMusicSource(engine, [](engine::AudioSource& source) {
            if (!source.isPlaying()) source.UnPause();
        });
        // One matching load uses the subscription up; left in place, it would run again at each
        // later load of this scene.
        engine.scenes().UnsubscribeLoaded(*id);
    });
}

}  // namespace game
