#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.hpp"
#include "game/GameTypes.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"

namespace gametest {

// Every game test starts from a fresh process's game-wide state and an engine that knows the game's types.
class GameTest : public ::testing::Test {
  protected:
    GameTest() {
        game::GlobalVariables::RestoreDefaults();
        game::GameManager::ResetStatics();
        engine::EngineConfig config;
        config.contentDir = PIMBO_FIXTURES_DIR;
        engine_ = std::make_unique<engine::Engine>(config);
        game::RegisterGameTypes(engine_->registry());
    }
    ~GameTest() override {
        engine_.reset();
        game::GlobalVariables::RestoreDefaults();
        game::GameManager::ResetStatics();
    }

    engine::Engine& engine() { return *engine_; }
    void Frames(int n) { engine_->RunFrames(n, 1.0f / 60.0f); }

  private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace gametest
