/*
 * Exercises PlayerList with real components on objects of a fresh Engine in each test. The number
 * given to Set is an index: the list grows to reach it, and Get answers null for a number that
 * holds no living player. Objects leaves empty entries out, while size counts them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "game/core/PlayerList.hpp"

using namespace game;

namespace {
class FakePlayer : public engine::Component {};
}  // namespace

TEST(PlayerList, SettingNumberTwoOnAnEmptyListPadsWithEmptyEntries) {
    engine::Engine e;
    auto* p = e.CreateGameObject("P").AddComponent<FakePlayer>();
    PlayerList<FakePlayer> list;
    list.Set(p, 2);
    const auto all = list.All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_FALSE(all[0]);
    EXPECT_FALSE(all[1]);
    EXPECT_EQ(all[2].get(), p);
    EXPECT_EQ(list.Get(2), p);
    EXPECT_EQ(list.Get(3), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(list.Objects(), (std::vector<engine::GameObject*>{&p->gameObject()}));
}

TEST(PlayerList, ANewFormReplacesTheOldAtTheSameNumber) {
    engine::Engine e;
    auto* small = e.CreateGameObject("Small").AddComponent<FakePlayer>();
    auto* big = e.CreateGameObject("Big").AddComponent<FakePlayer>();
    PlayerList<FakePlayer> list;
    list.Set(small, 0);
    list.Set(big, 0);
    EXPECT_EQ(list.size(), 1);
    EXPECT_EQ(list.Get(0), big);
}

TEST(PlayerList, RemovedPlayersAreSkippedInObjectsAndReadAsNone) {
    engine::Engine e;
    auto* a = e.CreateGameObject("A").AddComponent<FakePlayer>();
    auto* b = e.CreateGameObject("B").AddComponent<FakePlayer>();
    PlayerList<FakePlayer> list;
    list.Set(a, 0);
    list.Set(b, 1);
    e.Destroy(a->gameObject());
    e.Frame(1.0f / 60.0f);
    EXPECT_EQ(list.Get(0), nullptr);
    // Destroying player 0 leaves its slot in place, so b keeps number 1 instead of moving down to
    // 0.
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list.Objects(), (std::vector<engine::GameObject*>{&b->gameObject()}));
}
