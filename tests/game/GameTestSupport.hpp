#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.hpp"
#include "game/GameSetup.hpp"
#include "game/GameTypes.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalVariables.hpp"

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

  private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace gametest
