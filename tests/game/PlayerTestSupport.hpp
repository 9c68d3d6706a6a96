#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GameTestSupport.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PimboMovement.hpp"

namespace playertest {

// Runs after the player component in each physics step, before the world steps: what the step left.
class StepProbe : public engine::Component {
  public:
    std::function<void()> onStep;
    void FixedUpdate() override {
        if (onStep) onStep();
    }
};

// The player fixture level (tests/fixtures/player/PlayerLevel.json) with the game's own player templates,
// one physics step per frame, and keys pressed through the input layer.
class PlayerLevelTest : public gametest::GameTest {
  protected:
    static constexpr float kStep = 0.02f;

    PlayerLevelTest() : GameTest(PIMBO_CONTENT_DIR) { Reload(); }

    // Loads the fixture level again from scratch (the previous player goes with it).
    void Reload() {
        EXPECT_TRUE(engine().LoadSceneNow(std::string(PIMBO_FIXTURES_DIR) + "/player/PlayerLevel.json"));
    }
    // Every log line of the test; the console stays quiet.
    engine::LogCapture& log() { return log_; }
    engine::InputSystem& input() { return engine().Module<engine::InputSystem>(); }

    // Places a player form at a world position; its first frame runs with the next step.
    game::PimboMovement& Spawn(engine::Vector2 at,
                               const std::string& form = "templates/player/PimboSmall.json") {
        engine::GameObject* go = engine().Instantiate(form, engine::Vector3(at.x, at.y, 0.0f));
        EXPECT_NE(go, nullptr) << form;
        player_ = engine::HandleOf(go->GetComponent<game::PimboMovement>());
        probe_ = engine::HandleOf(go->AddComponent<StepProbe>());
        return *player_;
    }
    game::PimboMovement& player() { return *player_; }
    engine::Rigidbody2D& body() { return *player_->GetComponent<engine::Rigidbody2D>(); }
    engine::BoxCollider2D& box() { return *player_->GetComponent<engine::BoxCollider2D>(); }
    engine::Vector2 velocity() { return body().velocity(); }
    engine::Vector2 position() { return player_->transform().position(); }
    void OnStep(std::function<void()> f) { probe_->onStep = std::move(f); }
    // Runs before the player component in each physics step (on the level manager, made before any player).
    void BeforeStep(std::function<void()> f) {
        if (!before_) before_ = engine::HandleOf(engine().Find("GameManager")->AddComponent<StepProbe>());
        before_->onStep = std::move(f);
    }

    void Steps(int n) { engine().RunFrames(n, kStep); }
    void Press(const std::string& key) { input().Press("<Keyboard>/" + key); }
    void Release(const std::string& key) { input().Release("<Keyboard>/" + key); }
    // Steps until the player stands on the ground (at most a number of steps).
    bool Settle(int maxSteps = 200) {
        for (int i = 0; i < maxSteps; ++i) {
            Steps(1);
            if (player_->onGround && std::fabs(velocity().y) < 1e-3f) return true;
        }
        return false;
    }

  private:
    engine::LogCapture log_;
    engine::Handle<game::PimboMovement> player_;
    engine::Handle<StepProbe> probe_;
    engine::Handle<StepProbe> before_;
};

}  // namespace playertest
