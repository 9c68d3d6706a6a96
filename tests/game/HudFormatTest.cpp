/*
 * Compares HUD label strings and the number helpers behind them with exact expected text, mainly
 * at the edges of padding, sign and rounding.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.hpp"
#include "game/core/TextFormat.hpp"

using namespace game;
using namespace std::chrono;

namespace {
const std::string Tag = "<mspace=0.8em>";
}

TEST(HudFormat, LabelTexts) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    // Padding counts digits without the minus sign, so -3 gives "-03", and longer numbers are
    // never cut. Timer values are cut towards zero: -1.2 gives "-001", not "-002". Speedrun times
    // drop whole hours and cut to hundredths, so 1 h 2 min 3.456 s reads 2:03.45. The high score
    // has no Tag.
    const Case cases[] = {
        {GameManager::LivesText(7), Tag + "07"},
        {GameManager::LivesText(100), Tag + "100"},
        {GameManager::LivesText(0), Tag + "00"},
        {GameManager::CoinsText(-3), Tag + "-03"},
        {GameManager::CoinsText(99), Tag + "99"},
        {GameManager::ScoreText(4000), Tag + "000004000"},
        {GameManager::ScoreText(2147483647), Tag + "2147483647"},
        {GameManager::TimerText(299.9f), Tag + "299"},
        {GameManager::TimerText(-0.3f), Tag + "000"},
        {GameManager::TimerText(-1.2f), Tag + "-001"},
        {GameManager::TimerText(5.0f), Tag + "005"},
        {GameManager::SpeedrunText(hours(1) + minutes(2) + milliseconds(3456)), Tag + "2:03.45"},
        {GameManager::SpeedrunText(milliseconds(59999)), Tag + "0:59.99"},
        {GameManager::SpeedrunText(nanoseconds(0)), Tag + "0:00.00"},
        {GameManager::SpeedrunText(minutes(59) + seconds(59) + milliseconds(999)), Tag + "59:59.99"},
        {GameManager::HighScoreText(4000), "000004000"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(HudFormat, DigitsOfTheMostNegativeValue) {
    // These values have no positive counterpart in their own type, so simply negating them would
    // overflow.
    EXPECT_EQ(TextFormat::Digits(-2147483648LL, 2), "-2147483648");
    EXPECT_EQ(TextFormat::Digits(-9223372036854775807LL - 1, 2), "-9223372036854775808");
}

TEST(HudFormat, InvariantDoubleIsShortestWithoutExponent) {
    EXPECT_EQ(TextFormat::InvariantDouble(83456.75), "83456.75");
    EXPECT_EQ(TextFormat::InvariantDouble(1e8), "100000000");
    EXPECT_EQ(TextFormat::InvariantDouble(0.1), "0.1");
    // Parsing is wider than formatting: it accepts surrounding spaces and exponents, and yields an
    // empty result for malformed text.
    EXPECT_EQ(TextFormat::ParseInvariantDouble(" 12.5 "), 12.5);
    EXPECT_EQ(TextFormat::ParseInvariantDouble("1e3"), 1000.0);
    EXPECT_FALSE(TextFormat::ParseInvariantDouble("1.2.3"));
}
