/*
 * Checks the text forms of numbers, booleans, vectors and time spans, the filling of placeholders,
 * and the parsing of numbers. Most checks are tables in which each row holds an input and its
 * exact text. Two groups of number functions differ: Float and Double may use an exponent, while
 * InvariantDouble writes plain digits that ParseDouble reads back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "engine/core/Format.hpp"
#include "engine/core/TimeSpan.hpp"

using engine::Format;
using engine::TimeSpan;

namespace {

struct IntCase {
    long long value;
    int digits;
    const char* text;
};

class IntFormat : public testing::TestWithParam<IntCase> {};

TEST_P(IntFormat, PadsToTheDigitCount) {
    EXPECT_EQ(Format::Int(GetParam().value, GetParam().digits), GetParam().text);
}

// The digit count is a minimum and leaves out the sign: -3 with 2 digits gives "-03", and 123 is
// not cut. The smallest value is written as a subtraction because its digits without the sign do
// not fit a long long.
INSTANTIATE_TEST_SUITE_P(Dn, IntFormat,
                         testing::Values(IntCase{7, 2, "07"}, IntCase{-3, 2, "-03"}, IntCase{123, 2, "123"},
                                         IntCase{0, 9, "000000000"}, IntCase{4200, 9, "000004200"},
                                         IntCase{-120, 0, "-120"}, IntCase{2147483647, 2, "2147483647"},
                                         IntCase{-9223372036854775807LL - 1, 3, "-9223372036854775808"}));

struct FloatCase {
    float value;
    const char* text;
};

class FloatFormat : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatFormat, WritesTheShortestForm) {
    EXPECT_EQ(Format::Float(GetParam().value), GetParam().text);
}

// The shortest digits that still identify the float are used, so 0.38f does not show its rounding
// error. Size alone does not decide on an exponent: 1e7 becomes "1E+07" while the larger 16777216
// stays plain. On the small side 0.0001 is plain and 0.00001 is not. Negative zero keeps its sign.
INSTANTIATE_TEST_SUITE_P(Shortest, FloatFormat,
                         testing::Values(FloatCase{2.0f, "2"}, FloatCase{1.5f, "1.5"},
                                         FloatCase{0.38f, "0.38"}, FloatCase{-120.5f, "-120.5"},
                                         FloatCase{0.1f, "0.1"}, FloatCase{0.0001f, "0.0001"},
                                         FloatCase{0.00001f, "1E-05"}, FloatCase{1234567.0f, "1234567"},
                                         FloatCase{16777216.0f, "16777216"}, FloatCase{1e7f, "1E+07"},
                                         FloatCase{3.4028235e38f, "3.4028235E+38"}, FloatCase{0.0f, "0"},
                                         FloatCase{-0.0f, "-0"}, FloatCase{INFINITY, "Infinity"},
                                         FloatCase{NAN, "NaN"}));

TEST(Format, DoublesBoolsAndVectors) {
    EXPECT_EQ(Format::Double(83456.75), "83456.75");
    EXPECT_EQ(Format::Double(0.1), "0.1");
    EXPECT_EQ(Format::Double(1e15), "1E+15");
    // Fifteen digits are still written in full, while 1e15 above, with sixteen, turns to an
    // exponent.
    EXPECT_EQ(Format::Double(123456789012345.0), "123456789012345");
    EXPECT_EQ(Format::Bool(true), "True");
    EXPECT_EQ(Format::Bool(false), "False");
    // Vectors use a fixed two decimals for each part, unlike the shortest form of single numbers.
    EXPECT_EQ(Format::Vector(engine::Vector3(1, -2.5f, 0)), "(1.00, -2.50, 0.00)");
}

struct TextCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits only.
    const char* name;
    std::string expected;
    // Holds the finished text, made while the table is built. The rows pass different numbers and
    // types of arguments, which one struct could not store.
    std::string actual;
};

class TextFormat : public testing::TestWithParam<TextCase> {};

TEST_P(TextFormat, FillsThePlaceholders) {
    EXPECT_EQ(GetParam().actual, GetParam().expected);
}

// Doubled braces stand for single ones, so "{{0}}" comes out as "{0}" and is not filled. An index
// with no argument, such as {1} when only one is given, stays in the text, and so do braces
// without a number.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, TextFormat,
    testing::Values(TextCase{"Float", "Player to coin distance: 2",
                             Format::Text("Player to coin distance: {0}", 2.0f)},
                    TextCase{"Fraction", "speed 1.5 of 3", Format::Text("speed {0} of {1}", 1.5f, 3)},
                    TextCase{"Bool", "Inside: True", Format::Text("Inside: {0}", true)},
                    TextCase{"Repeated", "b a b", Format::Text("{1} {0} {1}", "a", std::string("b"))},
                    TextCase{"Braces", "{0} is 4", Format::Text("{{0}} is {0}", 4)},
                    TextCase{"MissingArgument", "x {1}", Format::Text("x {1}", 5)},
                    TextCase{"NotAPlaceholder", "{a} {", Format::Text("{a} {", 5)}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(Format, InvariantDoublesNeverUseAnExponentOrTheLocale) {
    EXPECT_EQ(Format::InvariantDouble(83456.75), "83456.75");
    EXPECT_EQ(Format::InvariantDouble(1e8), "100000000");
    EXPECT_EQ(Format::InvariantDouble(0.5), "0.5");
    EXPECT_EQ(Format::InvariantDouble(-0.125), "-0.125");
    // A locale with a decimal comma, when the machine has one, changes nothing.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Returns null when the machine lacks this locale, and the checks inside are then skipped.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        EXPECT_EQ(Format::InvariantDouble(83456.75), "83456.75");
        EXPECT_EQ(Format::ParseDouble("83456.75"), 83456.75);
        EXPECT_EQ(Format::Float(1.5f), "1.5");
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // name was copied into a string because a later setlocale call may overwrite the text it
    // returned.
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(Format, ParseDouble) {
    EXPECT_EQ(Format::ParseDouble("83456.75"), 83456.75);
    EXPECT_EQ(Format::ParseDouble(" +2 "), 2.0);
    EXPECT_EQ(Format::ParseDouble("-1e3"), -1000.0);
    // Exact equality: the written digits must lead back to the very same double.
    EXPECT_EQ(Format::ParseDouble(Format::InvariantDouble(0.1)), 0.1);
    // The whole text must be one finite number. Spaces around it are allowed, but a comma,
    // trailing letters, a second sign or nothing at all gives no value.
    for (const char* bad : {"", " ", "12,5", "1.5x", "nan", "inf", "abc", "--1"})
        EXPECT_FALSE(Format::ParseDouble(bad).has_value()) << bad;
}

struct SpanCase {
    int64_t milliseconds;
    // A backslash makes the next character literal, and it is doubled here for C++. Text in single
    // quotes is literal too.
    const char* format;
    const char* text;
};

class SpanFormat : public testing::TestWithParam<SpanCase> {};

TEST_P(SpanFormat, WritesItsComponents) {
    // Built from whole ticks, so no floating-point rounding can blur the truncation being tested.
    const TimeSpan span = TimeSpan::FromTicks(GetParam().milliseconds * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(span.ToString(GetParam().format), GetParam().text);
}

// 83457 ms is 1 min, 23 s and 457 ms, and ff cuts 457 to 45. Units the format leaves out are
// dropped, not carried over: 3661000 ms shows as "1:01.00" without its hour. A negative span
// prints without a sign. 90061000 ms is one day plus 3661000 ms, hence "1d 1h".
INSTANTIATE_TEST_SUITE_P(
    Custom, SpanFormat,
    testing::Values(SpanCase{83457, "m\\:ss\\.ff", "1:23.45"},
                    SpanCase{83459, "m\\:ss\\.ff", "1:23.45"},  // hundredths truncated
                    SpanCase{5999, "m\\:ss\\.ff", "0:05.99"}, SpanCase{0, "m\\:ss\\.ff", "0:00.00"},
                    SpanCase{3600000 + 61000, "m\\:ss\\.ff", "1:01.00"},  // minutes of the hour
                    SpanCase{3723004, "hh\\:mm\\:ss\\.fff", "01:02:03.004"},
                    SpanCase{-83457, "m\\:ss\\.ff", "1:23.45"}, SpanCase{90061000, "d'd 'h'h'", "1d 1h"}));

TEST(TimeSpan, ComponentsAndTotals) {
    // A stored time of "83456.75" ms restores as 83457 whole milliseconds (halves away from zero).
    const TimeSpan offset = TimeSpan::FromMilliseconds(static_cast<double>(std::llround(83456.75)));
    EXPECT_EQ(offset.Minutes(), 1);
    EXPECT_EQ(offset.Seconds(), 23);
    // Components are what is left after the larger units: 83457 = 60000 + 23000 + 457. The total
    // below counts the whole span instead.
    EXPECT_EQ(offset.Milliseconds(), 457);
    EXPECT_DOUBLE_EQ(offset.TotalMilliseconds(), 83457.0);
    // 83456.75 is no tie, so these two lines pin down the rounding of exact halves in both
    // directions.
    EXPECT_EQ(std::llround(2.5), 3);
    EXPECT_EQ(std::llround(-2.5), -3);
    EXPECT_EQ((offset + TimeSpan::FromSeconds(1.0)).Seconds(), 24);
    EXPECT_LT(TimeSpan::Zero(), offset);
}

}  // namespace
