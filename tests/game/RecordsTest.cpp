/*
 * Pins the two plain data records, the level description and the control layout, in the two ways
 * they come into being: built in code and read from JSON. The tests of fresh objects fix the
 * defaults, and the tests that read go through FieldCodec, which fills an object that already
 * exists. That order matters for the layout, because a member missing from the data keeps what the
 * constructor gave it.
 */
#include <gtest/gtest.h>

#include "engine/core/FieldSet.hpp"
#include "game/ui/LevelInfo.hpp"
#include "game/ui/RebindLayoutData.hpp"

using namespace game;

TEST(Records, FreshLayoutHasNoOverridesDefaultOpacitiesAndNoButtons) {
    const RebindLayoutData layout;
    EXPECT_EQ(layout.rebindJSON, "");
    EXPECT_FLOAT_EQ(layout.mobileData.buttonPressedOpacity, 0.38f);
    EXPECT_FLOAT_EQ(layout.mobileData.buttonUnpressedOpacity, 0.38f);
    EXPECT_TRUE(layout.mobileData.buttonData.empty());
}

TEST(Records, SettingButtonPositionSetsBothCoordinatesAndKeepsScale) {
    MobileButtonData button;
    button.scale = 1.5f;
    button.SetPosition({-120.5f, 40.0f});
    EXPECT_FLOAT_EQ(button.posX, -120.5f);
    EXPECT_FLOAT_EQ(button.posY, 40.0f);
    EXPECT_FLOAT_EQ(button.scale, 1.5f);
    EXPECT_EQ(button.position(), engine::Vector2(-120.5f, 40.0f));
}

TEST(Records, LevelRecordMadeInCodeHasNothingSet) {
    const LevelInfo info;
    EXPECT_EQ(info.levelID, "");
    EXPECT_EQ(info.lives, 0);
    EXPECT_FALSE(info.beta);
    EXPECT_EQ(info.pimboType, PimboType::Normal);
    EXPECT_EQ(info.pimboMoves, PimboMoves::None);
}

TEST(Records, LevelRecordReadsFromDataWithNamedOrCombinedMoves) {
    // The type is given by name and the moves by number. 10 is 8 + 2, two flags in one value,
    // which the checks below find to be Spin and GroundPound, with Cape left unset.
    const engine::Json data = engine::Json::parse(R"({"levelID": "WUQ1-1", "levelScene": "WUQ1-1", "lives": 5,
        "beta": true, "pimboType": "Tiny", "pimboMoves": 10})");
    LevelInfo info;
    ASSERT_TRUE(engine::FieldCodec<LevelInfo>::Read(data, info, {}));
    EXPECT_EQ(info.levelScene, "WUQ1-1");
    EXPECT_EQ(info.lives, 5);
    EXPECT_TRUE(info.beta);
    EXPECT_EQ(info.pimboType, PimboType::Tiny);
    EXPECT_TRUE(HasMove(info.pimboMoves, PimboMoves::Spin));
    EXPECT_TRUE(HasMove(info.pimboMoves, PimboMoves::GroundPound));
    EXPECT_FALSE(HasMove(info.pimboMoves, PimboMoves::Cape));
}

TEST(Records, LayoutReadKeepsDefaultsForMissingMembers) {
    const engine::Json data = engine::Json::parse(
        R"({"rebindJSON": "{}", "mobileData": {"buttonPressedOpacity": 0.5, "buttonData": {"Jump": {"posX": 3}}}})");
    // Read writes into this object, so its defaults must be in place first: 0.5 replaces the
    // pressed opacity, while the unpressed one stays 0.38.
    RebindLayoutData layout;
    ASSERT_TRUE(engine::FieldCodec<RebindLayoutData>::Read(data, layout, {}));
    EXPECT_EQ(layout.rebindJSON, "{}");
    EXPECT_FLOAT_EQ(layout.mobileData.buttonPressedOpacity, 0.5f);
    EXPECT_FLOAT_EQ(layout.mobileData.buttonUnpressedOpacity, 0.38f);
    // Checked before the lookup below, since operator[] on a map would insert a missing "Jump".
    ASSERT_EQ(layout.mobileData.buttonData.count("Jump"), 1u);
    EXPECT_FLOAT_EQ(layout.mobileData.buttonData["Jump"].posX, 3.0f);
}
