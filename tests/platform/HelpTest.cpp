/*
 * Checks the CVHelp utilities: typed reads from a ValueMap, UTC date text, conversion between
 * numbers and text, and colors read from hex digits. The helpers are called directly and keep
 * nothing that a later test needs, so the tests can run in any order. Where a fallback is
 * expected, a LogCapture opened before the call shows whether the helper also logged the matching
 * CVERROR line.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "engine/base/LogCapture.h"
#include "platform/CVHelp.h"

namespace {

using engine::Value;
using engine::ValueMap;

TEST(CVHelpValueMap, TypedGettersWithDefaults) {
    // The getters convert between types: the text "12" reads as 12, the double 3.75 is cut to 3,
    // the integer 7 becomes "7" and the text "true" counts as true.
    const ValueMap map = {{"flag", Value(true)}, {"zero", Value(0)}, {"n", Value(7)}, {"f", Value(2.5f)},
                          {"text", Value("12")}, {"d", Value(3.75)}, {"s", Value("true")}};
    engine::LogCapture log;
    EXPECT_TRUE(CVHelp::valueMapHasKey(map, "zero"));
    EXPECT_FALSE(CVHelp::valueMapHasKey(map, "missing"));
    EXPECT_TRUE(CVHelp::boolFromValueMap(map, "flag", false));
    // The default is the opposite of the expected answer, so a getter that took the stored 0 for a
    // missing key would fail here.
    EXPECT_FALSE(CVHelp::boolFromValueMap(map, "zero", true));
    EXPECT_TRUE(CVHelp::boolFromValueMap(map, "s", false));
    EXPECT_EQ(CVHelp::intFromValueMap(map, "n", -1), 7);
    EXPECT_EQ(CVHelp::intFromValueMap(map, "text", -1), 12);
    EXPECT_EQ(CVHelp::intFromValueMap(map, "d", -1), 3);
    EXPECT_FLOAT_EQ(CVHelp::floatFromValueMap(map, "f", 0.0f), 2.5f);
    EXPECT_EQ(CVHelp::stringFromValueMap(map, "n", ""), "7");
    EXPECT_TRUE(log.lines().empty());
}

TEST(CVHelpValueMap, MissingKeysLogExceptForBool) {
    const ValueMap empty;
    engine::LogCapture log;
    EXPECT_TRUE(CVHelp::boolFromValueMap(empty, "b", true));
    // Has to be checked before the calls below, because the same capture goes on collecting their
    // lines.
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(CVHelp::intFromValueMap(empty, "size", 4), 4);
    EXPECT_TRUE(log.contains("\n## CVERROR::CVHelp::intFromValueMap returning default 4 val (size)"));
    EXPECT_FLOAT_EQ(CVHelp::floatFromValueMap(empty, "scale", 0.5f), 0.5f);
    // The float default is logged with six decimals, so 0.5 appears as 0.500000.
    EXPECT_TRUE(log.contains("\n## CVERROR::CVHelp::floatFromValueMap returning default 0.500000 for (scale)"));
    EXPECT_EQ(CVHelp::stringFromValueMap(empty, "name", "x"), "x");
    EXPECT_TRUE(log.contains("\n## CVERROR::CVHelp::stringFromValueMap returning default x for (name)"));
}

TEST(CVHelpDates, UtcForms) {
    struct Case { int64_t stamp; const char* date; const char* shortDate; const char* hour; const char* full; };
    // The short form prints the year minus 2000 without padding: 2005 gives 5, 2100 gives 100 and
    // 1970 gives -30, hence the double hyphen in "01-01--30". In the third case 1104537600 is the
    // start of 2005; nine days, 3 h, 7 min and 5 s later it is 01/10/2005 03:07:05.
    const Case cases[] = {
        {0, "01/01/1970", "01-01--30", "00:00", "01/01/1970 00:00:00"},
        {1709251199, "02/29/2024", "02-29-24", "23:59", "02/29/2024 23:59:59"},
        {1104537600 + 9 * 86400 + 3 * 3600 + 7 * 60 + 5, "01/10/2005", "01-10-5", "03:07", "01/10/2005 03:07:05"},
        {-1, "12/31/1969", "12-31--31", "23:59", "12/31/1969 23:59:59"},
        // Past 2038: a 32-bit count would wrap here.
        {4102444800LL, "01/01/2100", "01-01-100", "00:00", "01/01/2100 00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CVHelp::dateFromTimeStamp(c.stamp), c.date) << c.stamp;
        EXPECT_EQ(CVHelp::shortDateWithTimeStamp(c.stamp), c.shortDate) << c.stamp;
        EXPECT_EQ(CVHelp::hourFromTimeStamp(c.stamp), c.hour) << c.stamp;
        EXPECT_EQ(CVHelp::dateAndhourFromTimeStamp(c.stamp), c.full) << c.stamp;
    }
}

TEST(CVHelpDates, OutOfRangeStampsGiveEmptyText) {
    engine::LogCapture log;
    // The largest and smallest 64-bit second counts lie in years far beyond what a calendar
    // structure with an int year can hold.
    EXPECT_EQ(CVHelp::dateFromTimeStamp(std::numeric_limits<int64_t>::max()), "");
    EXPECT_EQ(CVHelp::dateAndhourFromTimeStamp(std::numeric_limits<int64_t>::min()), "");
    EXPECT_TRUE(log.contains("\n## CVERROR::CVHelp::dateFromTimeStamp time stamp out of range"));
}

TEST(CVHelpDates, NowAndPadding) {
    const int64_t now = CVHelp::timeSinceZero();
    const int64_t reference =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The two clock reads happen one after the other, so a second may tick over between them.
    EXPECT_LE(std::abs(now - reference), 2);
    EXPECT_EQ(CVHelp::addZeroIfOneDigit(0), "00");
    EXPECT_EQ(CVHelp::addZeroIfOneDigit(5), "05");
    EXPECT_EQ(CVHelp::addZeroIfOneDigit(10), "10");
    EXPECT_EQ(CVHelp::addZeroIfOneDigit(123), "123");
}

TEST(CVHelpNumbers, ToStringFromString) {
    EXPECT_EQ(ToString(42), "42");
    EXPECT_EQ(ToString(-7L), "-7");
    EXPECT_EQ(ToString(9000000000LL), "9000000000");
    EXPECT_EQ(ToString(2.5), "2.5");
    // Floating values keep six significant digits and drop trailing zeros, so 100.0 prints as
    // "100".
    EXPECT_EQ(ToString(1.0 / 3.0), "0.333333");
    EXPECT_EQ(ToString(100.0), "100");

    // Parsing skips leading blanks, takes an optional sign and stops at the first character that
    // is not a digit: "12ab" gives 12. Text with no leading number gives 0.
    const std::pair<const char*, long long> cases[] = {
        {"", 0}, {"abc", 0}, {"   42", 42}, {"12ab", 12}, {"-5", -5}, {"+8", 8}, {"9000000000", 9000000000LL},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(FromString<long long>(text), value) << text;
        // The value 9000000000 does not fit in 32 bits, so this line needs a platform with a
        // 64-bit long.
        EXPECT_EQ(FromString<long>(text), value) << text;
    }
    EXPECT_EQ(FromString<int>("x1"), 0);
    EXPECT_FLOAT_EQ(FromString<float>("1.5"), 1.5f);
}

TEST(CVHelpColors, HexTriplets) {
    // Each pair of digits is one channel divided by 255: "80" is 128, giving 128 / 255. Alpha is 1
    // as the text carries none.
    const engine::Color4F orange(1.0f, 128 / 255.0f, 0.0f, 1.0f);
    EXPECT_EQ(CVHelp::color4FWithHexString("#FF8000"), orange);
    EXPECT_EQ(CVHelp::color4FWithHexString("ff8000"), orange);
    EXPECT_EQ(CVHelp::color4FWithHexString("ff8000zz"), orange);  // extra characters ignored
    EXPECT_EQ(CVHelp::color4FWithHexString("5b53a3"), engine::Color4F(0x5b / 255.0f, 0x53 / 255.0f, 0xa3 / 255.0f, 1.0f));
    // A pair that does not start with a hex digit reads as 0; "f-" reads its leading "f".
    EXPECT_EQ(CVHelp::color4FWithHexString("zzf-10"), engine::Color4F(0.0f, 15 / 255.0f, 16 / 255.0f, 1.0f));
}

TEST(CVHelpColors, ShortTextGivesOpaqueBlackAndLogs) {
    // Six digits are needed after the optional "#"; "#ff80" has only four.
    for (const char* text : {"", "#", "fff", "#ff80"}) {
        // A new capture for each text keeps a line logged for an earlier one from satisfying the
        // check.
        engine::LogCapture log;
        EXPECT_EQ(CVHelp::color4FWithHexString(text), engine::Color4F(0.0f, 0.0f, 0.0f, 1.0f)) << text;
        EXPECT_TRUE(log.contains("\n## CVERROR::CVHelp::color4FWithHexString")) << text;
    }
}

}  // namespace
