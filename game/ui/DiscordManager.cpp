/*
 * Start opens the connection, Update pumps its callbacks and LateUpdate compares the active
 * scene's activity with the last one pushed, sending it only when it differs. An empty discord_
 * means presence is off, and the per-frame work then returns at once. The answer to a push arrives
 * through a callback, which clears the remembered activity on refusal so that the next frame tries
 * again. Disabling the component or quitting closes the connection, whichever comes first.
 */
#include "game/ui/DiscordManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Presence.hpp"

namespace game {
namespace {

// Shared by the three lives scenes in the table, so their wording stays the same.
constexpr const char* LostLife = "Lost a life";

}  // namespace

// Keys must equal the scene name exactly, or ActivityFor uses the fallback. The values follow the
// order of SceneActivity: details, state, large image, large text. The scene "WUQ1-1", for
// example, shows "Level: WUQ 1-1" with the image "world1-1".
std::map<std::string, DiscordManager::SceneActivity> DiscordManager::DefaultLevelSettings() {
    return {
        {"AttentionPlease", {"Disclaimer", "Read the notice and pressed on", DefaultIcon, ""}},
        {"MainMenu", {"In the Main Menu", "The game started", DefaultIcon, ""}},
        {"OptionsMenu", {"In the Options Menu", "", DefaultIcon, ""}},
        {"Credits", {"Credits", "", DefaultIcon, ""}},
        {"SelectLevel", {"Selecting a level", "Brambletop", DefaultIcon, ""}},
        {"TheGreatPyramidofGrubbin",
         {"Level: The Great Pyramid of Grubbin", "Unearthing ancient secrets!", "greatpyramiofgrubbin", ""}},
        {"HowWillPimboEscapeThisMaze",
         {"Level: How Will Pimbo Escape This Maze?", "How will Pimbo escape?", "pimboescapethismaze", ""}},
        {"WUQ1-1", {"Level: WUQ 1-1", "Feeling nostalgic with classic gameplay!", "world1-1", ""}},
        {"TinyGrubbinMaze",
         {"Level: Tiny Grubbin Maze", "Avoiding traps and collecting coins!", "tinygrubbinmaze", ""}},
        {"CoinDoorsMaze",
         {"Level: Coin Doors Maze", "Finding coins and opening doors!", "coindoorsmaze", ""}},
        {"TheWorldofSpikes",
         {"Level: World of Spikes", "Precision jumping through danger!", "worldofspikes", ""}},
        {"PimboWinMaze", {"Level: How Will Pimbo Win This Maze?", "April Fools!", "pimbowinmaze", ""}},
        {"Lives", {LostLife, "", DefaultIcon, ""}},
        {"LivesBadPimbo", {LostLife, "", DefaultIcon, ""}},
        {"LivesTinyGrubbinMaze", {LostLife, "", DefaultIcon, ""}},
    };
}

void DiscordManager::Reflect(engine::TypeBuilder<DiscordManager>& t) {
    // The application identifier, the start time and the scene table are not registered, so they
    // keep the values given in code.
    t.Field("details", &DiscordManager::details);
    t.Field("state", &DiscordManager::state);
    t.Field("largeImage", &DiscordManager::largeImage);
    t.Field("largeText", &DiscordManager::largeText);
    t.Field("smallImage", &DiscordManager::smallImage);
    t.Field("smallText", &DiscordManager::smallText);
    t.Method("UpdateStatus", &DiscordManager::UpdateStatus);
}

void DiscordManager::Awake() {
    if (!instanceExists) {
        instanceExists = true;
        engine().DontDestroyOnLoad(gameObject());
        return;
    }
    // The flag alone does not condemn this object: the count must also show another one. If the
    // flag is still set but this is the only manager found, it stays.
    if (engine().FindObjectsOfType<DiscordManager>().size() > 1) engine().Destroy(gameObject());
}

void DiscordManager::Start() {
    try {
        discord_ = engine::Presence::Of(engine()).backend().Connect(applicationID, true);
        // Taken once, after the connection succeeds. Every activity carries this same start, so a
        // scene change does not restart the elapsed time.
        time = engine().clock().UnixMilliseconds();
        engine::Log::Info("Discord initialized successfully.");
    } catch (const engine::PresenceError& e) {
        discord_.reset();
        // No chat client on this machine is the ordinary case, not a fault.
        const std::string line = std::string("Failed to initialize Discord: ") + e.what();
        // A client that is not running is logged as information and other presence errors as a
        // warning; the handler below logs remaining exceptions as errors.
        if (e.result() == engine::PresenceResult::NotRunning)
            engine::Log::Info(line);
        else
            engine::Log::Warning(line);
    } catch (const std::exception& e) {
        discord_.reset();
        engine::Log::Error(std::string("Failed to initialize Discord: ") + e.what());
    }
}

void DiscordManager::Update() {
    if (!discord_) return;
    try {
        discord_->RunCallbacks();
    } catch (const std::exception& e) {
        // The connection is kept after a failed callback run, so the next frame tries again.
        engine::Log::Warning(std::string("Error running Discord callbacks: ") + e.what());
    }
}

void DiscordManager::LateUpdate() {
    // Asking every frame means no scene-load event is needed; the comparison in UpdateStatus keeps
    // an unchanged activity from being sent again.
    UpdateStatus();
}

engine::PresenceActivity DiscordManager::ActivityFor(const std::string& sceneName) const {
    engine::PresenceActivity activity;
    const auto row = levelSettings.find(sceneName);
    if (row != levelSettings.end()) {
        activity.details = row->second.details;
        activity.state = row->second.state;
        activity.largeImage = row->second.largeImage;
        activity.largeText = row->second.largeText;
    } else {
        // State is not set for a scene without a row. The image and its text come from the
        // component's fields, as the small image and text do for every scene.
        activity.details = "Playing";
        activity.largeImage = largeImage;
        activity.largeText = largeText;
    }
    activity.startTimestamp = time;
    activity.smallImage = smallImage;
    activity.smallText = smallText;
    return activity;
}

void DiscordManager::UpdateStatus() {
    if (!discord_) return;
    engine::PresenceActivity activity = ActivityFor(engine().scenes().activeSceneName());
    if (pushed_ && *pushed_ == activity) return;
    // Recorded before the call, for two reasons: later frames do not send the same activity again
    // while the answer is pending, and a refusal delivered during the call itself can still clear
    // it. Recording it afterwards would overwrite that clearing.
    pushed_ = activity;
    const std::weak_ptr<engine::LifeToken> life = this->life();
    try {
        discord_->UpdateActivity(activity, [this, life](engine::PresenceResult result) {
            // The answer may come after this component is gone, so the token is tested before any
            // member is touched.
            if (life.expired()) return;
            if (result == engine::PresenceResult::Ok) {
                warnedRefused_ = false;
                return;
            }
            // Sent again on the next frame; said once until it is taken.
            pushed_.reset();
            if (!warnedRefused_) engine::Log::Warning("Failed connecting to Discord!");
            warnedRefused_ = true;
        });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error updating Discord status: ") + e.what());
        // Unlike a refusal, an exception ends presence for good: the connection is dropped and the
        // whole object is destroyed.
        discord_.reset();
        engine().Destroy(gameObject());
    }
}

void DiscordManager::Dispose(const char* doneLine, const char* errorPrefix) {
    // Both OnDisable and OnApplicationQuit come here. The first call empties discord_, so the
    // second returns without closing twice or logging again.
    if (!discord_) return;
    try {
        discord_->Close();
        engine::Log::Info(doneLine);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(errorPrefix) + e.what());
    }
    // Runs whether Close succeeded or threw, so a connection that failed to close is not used
    // again.
    discord_.reset();
    pushed_.reset();
}

void DiscordManager::OnDisable() {
    Dispose("Discord disposed successfully.", "Error disposing Discord: ");
}

void DiscordManager::OnApplicationQuit() {
    Dispose("Discord disposed on application quit.", "Error during application quit Discord disposal: ");
}

}  // namespace game
