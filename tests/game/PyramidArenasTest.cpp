/*
 * Plays two boss arenas in the full level scene and checks that the gate bars the way until the
 * boss is crushed. Each Arena value supplies the object names, the number of stomps and the
 * positions for one run of the same test. The run walks right against the closed gate, stomps the
 * boss by direct calls, then repeats the walk from the same point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameTestSupport.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/player/PimboMovement.hpp"

using namespace game;

namespace {

// The pyramid's first two arenas: the way out is walled up until the boss is crushed.
struct Arena {
    std::string boss;
    std::string gate;
    int stomps;    // stomps that crush the boss
    float startX;  // left of the wall, in the air
    float startY;
    float wallX;  // the wall's left side
};

class PyramidArenasTest : public gametest::GameTest, public ::testing::WithParamInterface<Arena> {
  protected:
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed load
    // is recorded and the constructor carries on.
    PyramidArenasTest() : GameTest(PIMBO_CONTENT_DIR, true) {
        EXPECT_TRUE(engine().LoadSceneNow("TheGreatPyramidofGrubbin"));
        Steps(2);
        player_ = GameManager::Instance()->GetPlayer(0);
    }

    PimboMovement& player() { return *player_; }
    void Steps(int n) { engine().RunFrames(n, 0.02f); }

    // Holds right from the arena's start point for a second; the furthest x the player got to.
    float FurthestRight() {
        // Position and velocity are both reset, so the second walk starts like the first, whatever
        // happened in between.
        player().transform().SetPosition({GetParam().startX, GetParam().startY, 0.0f});
        player().GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
        auto& input = engine().Module<engine::InputSystem>();
        input.Press("<Keyboard>/rightArrow");
        // The maximum is kept instead of the last position, as the player may be pushed back after
        // reaching it.
        float furthest = player().transform().position().x;
        for (int i = 0; i < 50; ++i) {
            Steps(1);
            furthest = std::max(furthest, player().transform().position().x);
        }
        input.Release("<Keyboard>/rightArrow");
        return furthest;
    }

  private:
    PimboMovement* player_ = nullptr;
};

}  // namespace

TEST_P(PyramidArenasTest, TheWayOutOpensOnlyOnceTheBossIsCrushed) {
    ASSERT_NE(&player(), nullptr);
    engine::GameObject* gate = engine().Find(GetParam().gate);
    engine::GameObject* bossObject = engine().Find(GetParam().boss);
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(bossObject, nullptr);
    auto* boss = bossObject->GetComponent<EnemyAI>();
    ASSERT_NE(boss, nullptr);

    EXPECT_LT(FurthestRight(), GetParam().wallX);
    EXPECT_TRUE(gate->activeSelf());

    for (int i = 0; i < GetParam().stomps; ++i) boss->hitByStomp(player().gameObject());
    // Gives the gate a few frames to react to the boss's end.
    Steps(3);
    EXPECT_FALSE(gate->activeSelf());
    // The player must be well past the wall, not just touching it: beyond 59 in the first arena
    // and 94 in the second.
    EXPECT_GT(FurthestRight(), GetParam().wallX + 1.0f);
    EXPECT_FALSE(player().Dead());
}

// The boss names become test name suffixes, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Bosses, PyramidArenasTest,
                         ::testing::Values(Arena{"NormalGrubbinBoss", "WalkingBossGate", 3, 56.5f, 9.0f,
                                                 58.0f},
                                           Arena{"WizardGrubbin", "WizardGate", 1, 91.0f, 3.0f, 93.0f}),
                         [](const auto& info) { return info.param.boss; });
