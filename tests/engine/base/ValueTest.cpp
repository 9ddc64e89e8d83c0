/*
 * Checks how a Value keeps its type, converts between scalars, limits numbers to the int range and
 * copies nested containers. Conversions do not fail: input that does not fit gives a defined
 * fallback, such as 0, an empty map or the nearest int.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(Value, FloatAndDoubleStayDistinct) {
    EXPECT_EQ(Value(1.5f).getType(), Value::Type::FLOAT);
    EXPECT_EQ(Value(1.5).getType(), Value::Type::DOUBLE);
    // 1.5 is exact in both types, so it is the type alone that makes these two unequal.
    EXPECT_NE(Value(1.5f), Value(1.5));
    EXPECT_FLOAT_EQ(Value(1.5).asFloat(), 1.5f);
    // Widening keeps the float's rounding error, so the result is not the double 0.1.
    EXPECT_DOUBLE_EQ(Value(0.1f).asDouble(), static_cast<double>(0.1f));
}

TEST(Value, ScalarConversions) {
    struct Case {
        Value value;
        bool b;
        int i;
        std::string s;
    };
    // As bool, the texts "0", "false" and "" are false and the other texts here are true. As int,
    // text yields its leading digits, so "12abc" gives 12 and "true" gives 0. Fractions are cut
    // off: 0.1 is true as a bool yet 0 as an int.
    const Case cases[] = {
        {Value("1"), true, 1, "1"},       {Value("0"), false, 0, "0"},
        {Value("true"), true, 0, "true"}, {Value("false"), false, 0, "false"},
        {Value(""), false, 0, ""},        {Value(2), true, 2, "2"},
        {Value(0), false, 0, "0"},        {Value(true), true, 1, "true"},
        {Value(2.5f), true, 2, "2.5"},    {Value(0.1), true, 0, "0.1"},
        {Value(), false, 0, ""},          {Value("12abc"), true, 12, "12abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asBool(), c.b) << c.s;
        EXPECT_EQ(c.value.asInt(), c.i) << c.s;
        EXPECT_EQ(c.value.asString(), c.s);
    }
    EXPECT_DOUBLE_EQ(Value("3.25").asDouble(), 3.25);
}

// A number beyond the int range (from a damaged or hostile file) gives the
// nearest int, never an undefined conversion.
TEST(Value, NumbersBeyondTheIntRangeGiveTheNearestInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // NaN has no nearest int and gives 0. The largest int is exact as a double and passes
    // unchanged, and -2.9 is cut toward zero to -2 instead of being rounded to -3.
    const std::pair<Value, int> cases[] = {
        {Value(1.67e17), kMax},          {Value(-1e20f), kMin},
        {Value(std::nan("")), 0},        {Value(std::numeric_limits<double>::infinity()), kMax},
        {Value("99999999999"), kMax},    {Value("-99999999999"), kMin},
        {Value(2147483647.0), kMax},     {Value(-2.9), -2},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(value.asInt(), expected) << value.asString();
}

TEST(Value, NestedContainersCopyDeeply) {
    ValueMap inner{{"n", Value(3)}};
    ValueMap map{{"list", Value(ValueVector{Value(1), Value("two"), Value(inner)})}};
    Value original(map);
    Value copy = original;
    // Changes a list two levels down in the copy. A copy that shared its containers would make the
    // original's list grow to 4 as well.
    copy.asValueMap()["list"].asValueVector().push_back(Value(4));
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 3u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 4u);
    EXPECT_EQ(original.asValueMap().at("list").asValueVector()[2].asValueMap().at("n").asInt(), 3);

    Value moved = std::move(copy);
    // A moved-from Value is null by contract here, not merely in some valid state.
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(moved.getType(), Value::Type::MAP);
    // Asking a number for its map gives an empty one, so lookups on the wrong type find nothing.
    EXPECT_TRUE(Value(5).asValueMap().empty());
}
