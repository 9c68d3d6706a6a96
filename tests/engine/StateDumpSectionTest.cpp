/*
 * Checks how named sections added to the state dump appear in a capture: they close the JSON
 * object in the order their keys were first added, and adding a key again swaps its content but
 * keeps its place.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/StateDump.hpp"

using namespace engine;

TEST(StateDumpSections, AddedSectionsFollowTheEngineKeysAndAReAddedKeyReplaces) {
    Engine e;
    StateDump& dump = e.Module<StateDump>();
    dump.AddSection("first", [](const Engine&) { return nlohmann::ordered_json(1); });
    // The lambda runs at capture time, not when it is added, so it reports 3 after the three
    // frames below.
    dump.AddSection("second",
                    [](const Engine& en) { return nlohmann::ordered_json(en.time().frameCount()); });
    dump.AddSection("first", [](const Engine&) { return nlohmann::ordered_json("again"); });
    e.RunFrames(3, 0.02f);
    const nlohmann::ordered_json picture = StateDump::Capture(e);
    EXPECT_EQ(picture["first"], "again");
    EXPECT_EQ(picture["second"], 3);
    std::vector<std::string> keys;
    for (auto it = picture.begin(); it != picture.end(); ++it) keys.push_back(it.key());
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[keys.size() - 2], "first");
    EXPECT_EQ(keys.back(), "second");
}
