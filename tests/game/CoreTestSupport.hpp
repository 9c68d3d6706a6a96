#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameSetup.hpp"
#include "game/GameTypes.hpp"
#include "game/core/FadeInOutScene.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"

namespace coretest {

constexpr float Dt = 1.0f / 60.0f;

inline std::shared_ptr<engine::Sprite> TestSprite() {
    return std::make_shared<engine::Sprite>(std::make_shared<engine::Texture>(16, 16),
                                            engine::Rect(0, 0, 16, 16), engine::Vector2{0.5f, 0.5f}, 16.0f);
}

// What a rig adds to its engine: the game's types only, or everything the program sets up (the loader made
// at start-up included).
enum class SetUp { Types, Game };

// One engine with the game's types and a preference file of its own (so the exact stored key set can be
// read back), starting from a fresh process's game-wide state. Several may be made in one test, one per
// case of a table.
class Rig {
  public:
    // A preference file's text may be given: the engine then starts as a relaunch reading that file.
    explicit Rig(const std::filesystem::path& contentDir = PIMBO_FIXTURES_DIR, SetUp setUp = SetUp::Types,
                 const std::string& preferenceFile = "") {
        game::GlobalVariables::RestoreDefaults();
        game::GameManager::ResetStatics();
        static int counter = 0;
        prefsDir_ = std::filesystem::temp_directory_path() /
                    ("pimbo-core-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(prefsDir_);
        std::filesystem::create_directories(prefsDir_);
        if (!preferenceFile.empty()) std::ofstream(prefsDir_ / "preferences.json") << preferenceFile;
        engine::EngineConfig config;
        config.contentDir = contentDir;
        config.prefsDir = prefsDir_;
        engine_ = std::make_unique<engine::Engine>(config);
        if (setUp == SetUp::Game)
            game::SetUpGame(*engine_);
        else
            game::RegisterGameTypes(engine_->registry());
        engine_->scenes().SetActiveScene("TestLevel");
    }
    ~Rig() {
        engine_.reset();
        game::GlobalVariables::RestoreDefaults();
        game::GameManager::ResetStatics();
        std::error_code ec;
        std::filesystem::remove_all(prefsDir_, ec);
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::PreferenceStore& prefs() { return engine_->prefs(); }
    void Frames(int n) { engine_->RunFrames(n, Dt); }

    // A level manager with the displays this part of the game writes to; its first frame has not run.
    game::GameManager& Manager() {
        engine::GameObject& hud = engine_->CreateGameObject("HUD");
        engine::GameObject& go = engine_->CreateGameObject("GameManager");
        auto* gm = go.AddComponent<game::GameManager>();
        gm->startingTime = 300.0f;
        gm->levelUI = hud.handle();
        gm->livesText = engine::HandleOf(Label(hud, "Lives"));
        gm->coinText = engine::HandleOf(Label(hud, "Coins"));
        gm->scoreText = engine::HandleOf(Label(hud, "Score"));
        engine::GameObject& infinite = engine_->CreateGameObject("InfiniteLives", &hud.transform());
        gm->infiniteLivesImage = engine::HandleOf(infinite.AddComponent<engine::Image>());
        gm->loseLifeSceneName = "Lives";
        engine::GameObject& gameOver = engine_->CreateGameObject("GameOverScreen");
        gameOver.SetActive(false);
        gm->gameOverScreen = gameOver.handle();
        return *gm;
    }

    // The fading loader, with its cover.
    game::FadeInOutScene& Loader(float fadeSpeed) {
        engine::GameObject& go = engine_->CreateGameObject("FadeInOutScene");
        engine::GameObject& cover = engine_->CreateGameObject("Cover", &go.transform());
        cover.SetActive(false);
        auto* loader = go.AddComponent<game::FadeInOutScene>();
        loader->fadeImage = engine::HandleOf(cover.AddComponent<engine::Image>());
        loader->fadeSpeed = fadeSpeed;
        return *loader;
    }

    // The keys the preference store holds, as written to its file.
    std::set<std::string> StoredKeys() {
        prefs().Save();
        std::set<std::string> keys;
        std::ifstream in(prefsDir_ / "preferences.json");
        if (!in) return keys;
        const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
        if (!data.is_object()) return keys;
        for (const auto& [key, value] : data.items()) keys.insert(key);
        return keys;
    }

    // The preference file as written so far.
    std::string PreferenceFile() {
        prefs().Save();
        std::ifstream in(prefsDir_ / "preferences.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::optional<std::string> PendingScene() const { return engine_->scenes().pending(); }

  private:
    engine::Text* Label(engine::GameObject& parent, const std::string& name) {
        return engine_->CreateGameObject(name, &parent.transform()).AddComponent<engine::Text>();
    }

    std::filesystem::path prefsDir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace coretest
