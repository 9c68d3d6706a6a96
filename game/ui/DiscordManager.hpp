#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/PresenceBackend.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

// The chat presence: kept across scene loads, connects once, runs the client's callbacks every frame and
// shows the current screen. Every call into the client is guarded; a failure leaves presence off or
// removes this object, never stops the game.
class DiscordManager : public engine::Component {
  public:
    struct SceneActivity {
        std::string details;
        std::string state;
        std::string largeImage;
        std::string largeText;
    };

    static constexpr const char* DefaultIcon = "QOVRA_icon_512px";
    // No identifier is registered for this build; the null backend ignores it.
    static constexpr int64_t DefaultApplicationID = 0;

    // The chat service's identifier of the game: a setting of the build, not of the scene.
    int64_t applicationID = DefaultApplicationID;
    // Nothing reads these two.
    std::string details = "Playing";
    std::string state;
    // The fallback activity's image and hover text.
    std::string largeImage = DefaultIcon;
    std::string largeText = "Brambletop";
    std::string smallImage;
    std::string smallText;
    // Start of the game in Unix milliseconds.
    int64_t time = 0;
    std::map<std::string, SceneActivity> levelSettings = DefaultLevelSettings();

    static void Reflect(engine::TypeBuilder<DiscordManager>& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    // Pushes the activity of the active scene when it differs from the last one the client took.
    void UpdateStatus();
    // The activity a scene shows: its row of the table, or the fallback.
    engine::PresenceActivity ActivityFor(const std::string& sceneName) const;
    bool connected() const { return discord_ != nullptr; }

    static std::map<std::string, SceneActivity> DefaultLevelSettings();
    static void ResetStatics() { instanceExists = false; }

  private:
    void Dispose(const char* doneLine, const char* errorPrefix);

    static inline bool instanceExists = false;
    std::unique_ptr<engine::PresenceConnection> discord_;
    // The activity the client last accepted or is answering; a refused push is sent again.
    std::optional<engine::PresenceActivity> pushed_;
    bool warnedRefused_ = false;
};

}  // namespace game
