#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/Grubbin.hpp"
#include "game/enemies/HappyGrubbin.hpp"
#include "game/level/BarrierDestroyer.hpp"
#include "game/level/CoinDoor.hpp"
#include "game/level/Door.hpp"
#include "game/level/EndCoinDoor.hpp"
#include "game/level/ImmediateActionItem.hpp"
#include "game/level/Key.hpp"
#include "game/level/Pipe.hpp"
#include "game/level/PlayerTriggerEvent.hpp"
#include "game/level/PositionTriggerEvent.hpp"
#include "game/level/TimedSpawnAndMoveObject.hpp"
#include "game/level/WingedObject.hpp"
#include "game/level/pipeSpawner.hpp"
#include "game/player/PimboMovement.hpp"

using namespace game;

namespace {

class DoorsAndPipesContentTest : public gametest::GameTest {
  protected:
    DoorsAndPipesContentTest() : GameTest(PIMBO_CONTENT_DIR, true) {}
    void Step(int n) { engine().RunFrames(n, 0.02f); }
    engine::InputSystem& input() { return engine().Module<engine::InputSystem>(); }
    PimboMovement& Player() { return *GameManager::Instance()->GetPlayer(0); }
};

}  // namespace

// Crouching on the first level's pipe at column 51 comes up out of the pipe at column 116.
TEST_F(DoorsAndPipesContentTest, TheFirstLevelsWarpPipeLeadsToTheLaterPipe) {
    ASSERT_TRUE(engine().LoadSceneNow("WUQ1-1"));
    Step(2);
    engine::GameObject* pipe = engine().Find("WarpPipe");
    ASSERT_NE(pipe, nullptr);
    const engine::Vector3 mouth = pipe->transform().position();
    Player().transform().SetPosition({mouth.x, mouth.y + 0.6f, 0.0f});
    Step(30);
    ASSERT_TRUE(Player().onGround);
    input().Press("<Keyboard>/downArrow");
    Step(2);
    input().Release("<Keyboard>/downArrow");
    const Pipe* warp = pipe->GetComponent<Pipe>();
    ASSERT_TRUE(warp->isEnteringPipe);
    for (int i = 0; i < 200 && warp->isEnteringPipe; ++i) Step(1);
    const engine::Vector3 out = warp->connection->position();
    EXPECT_NEAR(Player().transform().position().x, out.x, 1e-3f);
    EXPECT_NEAR(Player().transform().position().y, out.y + warp->exitDistance, 1e-3f);
}

// The maze holds every piece it is built to show, wired.
TEST_F(DoorsAndPipesContentTest, TheMazeHasItsDoorsKeyHolderPipesSpawnerAndZones) {
    ASSERT_TRUE(engine().LoadSceneNow("CoinDoorsMaze"));
    Step(2);
    int paired = 0;
    int locked = 0;
    for (const Door* door : engine().FindObjectsOfType<Door>()) {
        paired += door->otherDoor ? 1 : 0;
        locked += door->locked ? 1 : 0;
    }
    EXPECT_EQ(paired, 6);
    EXPECT_EQ(locked, 6);  // two locked pairs, the coin door and the end coin door
    EXPECT_EQ(engine().FindObjectsOfType<CoinDoor>().size(), 2u);
    // One holder with a key, one with a green coin.
    ASSERT_EQ(engine().FindObjectsOfType<WingedObject>().size(), 2u);
    for (const WingedObject* holder : engine().FindObjectsOfType<WingedObject>())
        EXPECT_EQ(holder->children.size(), 1u);
    // The second key is held by the happy walker until it is beaten.
    EXPECT_EQ(engine().FindObjectsOfType<Key>().size(), 1u);
    ASSERT_EQ(engine().FindObjectsOfType<HappyGrubbin>().size(), 1u);
    const HappyGrubbin* happy = engine().FindObjectsOfType<HappyGrubbin>().front();
    ASSERT_TRUE(happy->grubbin);
    EXPECT_TRUE(happy->animator);
    EXPECT_TRUE(happy->grubbin->heldItem);
    // The end coin door: its push coin, and its way in (off until the door opens) with its timeline.
    ASSERT_EQ(engine().FindObjectsOfType<EndCoinDoor>().size(), 1u);
    const EndCoinDoor* end = engine().FindObjectsOfType<EndCoinDoor>().front();
    EXPECT_TRUE(end->pushCoin);
    const engine::Transform* way = end->transform().Find("Way");
    ASSERT_NE(way, nullptr);
    EXPECT_FALSE(way->gameObject().activeSelf());
    const auto* exit = way->gameObject().GetComponent<PlayerTriggerEvent>();
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->timeline);
    // The zones: the price sign's box, the bell, the drain and the pad whose slab starts hidden.
    EXPECT_EQ(engine().FindObjectsOfType<PositionTriggerEvent>().size(), 1u);
    EXPECT_EQ(engine().FindObjectsOfType<ImmediateActionItem>().size(), 1u);
    EXPECT_EQ(engine().FindObjectsOfType<BarrierDestroyer>().size(), 1u);
    ASSERT_EQ(engine().FindObjectsOfType<TimedSpawnAndMoveObject>().size(), 1u);
    const TimedSpawnAndMoveObject* pad = engine().FindObjectsOfType<TimedSpawnAndMoveObject>().front();
    ASSERT_TRUE(pad->targetObject);
    EXPECT_FALSE(pad->targetObject->activeSelf());
    EXPECT_TRUE(pad->destination);
    int directions = 0;
    for (const Pipe* p : engine().FindObjectsOfType<Pipe>()) {
        EXPECT_TRUE(p->connection);
        directions |= 1 << static_cast<int>(p->enterDirection);
    }
    EXPECT_EQ(directions & 0b1011, 0b1011);  // in down, up and right
    EXPECT_EQ(engine().FindObjectsOfType<pipeSpawner>().size(), 1u);
    EXPECT_EQ(GameManager::Instance()->greenCoins.size(), 3u);
}

// The maze's finish: the big coin pushed into the end coin door, up at the door, and the way in takes the
// player out and finishes the level through its timeline.
TEST_F(DoorsAndPipesContentTest, TheMazeEndsThroughTheEndCoinDoor) {
    ASSERT_TRUE(engine().LoadSceneNow("CoinDoorsMaze"));
    Step(2);
    const EndCoinDoor* door = engine().FindObjectsOfType<EndCoinDoor>().front();
    const engine::Vector3 coin = door->pushCoin->transform().position();
    Player().transform().SetPosition({coin.x + 2.0f, coin.y, 0.0f});
    Step(2);
    input().Press("<Keyboard>/upArrow");  // nothing to open yet: the coin is not in
    Step(5);
    input().Release("<Keyboard>/upArrow");
    EXPECT_FALSE(door->coinTouchedDoor);
    EXPECT_TRUE(door->locked);
    input().Press("<Keyboard>/leftArrow");
    for (int i = 0; i < 600 && !door->coinTouchedDoor; ++i) Step(1);
    ASSERT_TRUE(door->coinTouchedDoor);
    Step(150);  // on to the wall
    input().Release("<Keyboard>/leftArrow");
    Step(20);
    input().Press("<Keyboard>/upArrow");
    Step(5);
    input().Release("<Keyboard>/upArrow");
    for (int i = 0; i < 400 && !GameManager::Instance()->levelFinished(); ++i) Step(1);
    EXPECT_TRUE(GameManager::Instance()->levelFinished());
    EXPECT_FALSE(door->pushCoin);
    EXPECT_TRUE(engine().FindGameObjectsWithTag("Player").empty());
}

// Waiting on room 6's pad brings the slab down into the well, low enough to stand on under the green coin.
TEST_F(DoorsAndPipesContentTest, TheMazesPadBringsTheSlabIntoTheWell) {
    ASSERT_TRUE(engine().LoadSceneNow("CoinDoorsMaze"));
    Step(2);
    const TimedSpawnAndMoveObject* pad = engine().FindObjectsOfType<TimedSpawnAndMoveObject>().front();
    const engine::Vector3 at = pad->transform().position();
    Player().transform().SetPosition({at.x, at.y + 0.1f, 0.0f});
    Step(60);  // not yet
    EXPECT_FALSE(pad->targetObject->activeSelf());
    Step(200);
    ASSERT_TRUE(pad->targetObject->activeSelf());
    const engine::Vector3 slab = pad->targetObject->transform().position();
    EXPECT_NEAR(slab.x, pad->destination->transform().position().x, 1e-3f);
    EXPECT_LE(engine::Vector3::Distance(slab, pad->destination->transform().position()), 0.1f);
    EXPECT_LT(slab.y + 0.5f, 2.0f);  // its top below the ground's
}
