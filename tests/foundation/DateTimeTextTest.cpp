#include "foundation/DateTimeText.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace std::chrono;

namespace {

// 2024-03-05 06:07:08 UTC.
DateTime Reference()
{
    return time_point_cast<microseconds>(sys_days(year(2024) / 3 / 5)) + hours(6) + minutes(7) + seconds(8);
}

} // namespace

TEST(DateTimeText, ReadsEveryServerFormAlike)
{
    struct Case {
        const char* text;
        microseconds offset; // from the reference instant
    };
    const Case cases[] = {
        { "2024-03-05T06:07:08Z", microseconds(0) },
        { "2024-03-05T06:07:08", microseconds(0) },
        { "2024-03-05 06:07:08", microseconds(0) },
        { "2024/03/05 06:07:08", microseconds(0) },
        { "2024-3-5 6:07:08", microseconds(0) },
        { "  2024-03-05T06:07:08z  ", microseconds(0) },
        { "2024-03-05T06:07:08.000Z", microseconds(0) },
        { "2024-03-05T06:07:08.5Z", milliseconds(500) },
        { "2024-03-05T06:07:08.123456789Z", microseconds(123456) },
        { "2024-03-05T06:07:08,25", milliseconds(250) },
        { "2024-03-05T15:07:08+09:00", microseconds(0) },
        { "2024-03-05T15:07:08+0900", microseconds(0) },
        { "2024-03-05T15:07:08+09", microseconds(0) },
        { "2024-03-05T01:07:08-05:00", microseconds(0) },
        { "2024-03-05T06:07", -seconds(8) },
        { "2024-03-05", -(hours(6) + minutes(7) + seconds(8)) },
        { "2024-03-06T00:00:00+02:00", hours(24 - 2) - (hours(6) + minutes(7) + seconds(8)) },
    };
    for (const auto& c : cases) {
        const auto parsed = DateTimeText::Parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed - Reference(), c.offset) << c.text;
    }
}

TEST(DateTimeText, RefusesWhatIsNotADateTime)
{
    const char* cases[] = {
        "",
        "   ",
        "yesterday",
        "1709618828",
        "20240305",
        "24-03-05",
        "2024-03/05",
        "2024-02-30T00:00:00Z",
        "2023-02-29",
        "2024-13-01",
        "2024-00-10",
        "2024-03-05T24:00:00Z",
        "2024-03-05T06:60:00Z",
        "2024-03-05T06:07:61Z",
        "2024-03-05T06",
        "2024-03-05T06:07:08.",
        "2024-03-05T06:07:08Zjunk",
        "2024-03-05T06:07:08+25:00",
        "2024-03-05T06:07:08+09:",
        "2024-03-05T06:07:08 UTC",
        "2024-03-05T06:07:08\n",
    };
    for (const char* text : cases)
        EXPECT_FALSE(DateTimeText::Parse(text).has_value()) << '"' << text << '"';
}

TEST(DateTimeText, LeapDayOfALeapYearIsADate)
{
    EXPECT_TRUE(DateTimeText::Parse("2024-02-29T12:00:00Z").has_value());
}

TEST(DateTimeText, FormatIsReadBackToTheMillisecond)
{
    const DateTime value = Reference() + microseconds(123456);
    EXPECT_EQ(DateTimeText::Format(value), "2024-03-05T06:07:08.123Z");
    EXPECT_EQ(DateTimeText::Parse(DateTimeText::Format(value)), Reference() + milliseconds(123));
}
