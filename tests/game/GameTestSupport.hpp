#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/GameSetup.hpp"
#include "game/GameTypes.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"
#include "game/player/PimboMovement.hpp"

namespace gametest {

// Every game test starts from a fresh process's game-wide state and an engine that knows the game's types.
// By default it reads the test fixtures; tests of the game's own content read the content folder, with the
// program's whole set-up when they ask for it.
class GameTest : public ::testing::Test {
  protected:
    explicit GameTest(const char* contentDir = PIMBO_FIXTURES_DIR, bool wholeGame = false) {
        game::GlobalVariables::RestoreDefaults();
        game::GameManager::ResetStatics();
        engine::EngineConfig config;
        config.contentDir = contentDir;
        engine_ = std::make_unique<engine::Engine>(config);
        if (wholeGame) {
            game::SetUpGame(*engine_);
        } else {
            game::RegisterGameTypes(engine_->registry());
        }
    }
    ~GameTest() override {
        engine_.reset();
        game::GlobalVariables::RestoreDefaults();
        game::GameManager::ResetStatics();
    }

    engine::Engine& engine() { return *engine_; }
    void Frames(int n) { engine_->RunFrames(n, 1.0f / 60.0f); }
    // A scene object by name, inactive ones included; nullptr when there is none.
    engine::GameObject* FindOrNull(const std::string& name) {
        for (const auto& go : engine_->objects())
            if (go->name() == name) return go.get();
        return nullptr;
    }
    // The level's player put down at (x, y), standing still.
    game::PimboMovement& PlacePlayer(float x, float y) {
        game::PimboMovement& player = *game::GameManager::Instance()->GetPlayer(0);
        player.transform().SetPosition({x, y, 0.0f});
        player.GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
        return player;
    }
    // A scene object by name that must be there: a failure (and the first object) when it is not.
    engine::GameObject& Find(const std::string& name) {
        if (engine::GameObject* go = FindOrNull(name)) return *go;
        ADD_FAILURE() << "no object " << name;
        return *engine_->objects().front();
    }

  private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace gametest
