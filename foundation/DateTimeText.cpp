/*
 * Turns date-time text into a UTC time point and back. Parse works left to right on one view:
 * ReadNumber and Eat cut off what they accept, so each step sees the unread rest. Date, time and
 * offset are checked first and summed at the end. A failed step ends the parse at once, since the
 * digits it consumed are not put back.
 */
#include "foundation/DateTimeText.h"

#include "foundation/TextBlanks.h"

#include <cstdio>

namespace velmora {

namespace {

// Reads between minDigits and maxDigits decimal digits at the cursor.
bool ReadNumber(std::string_view& text, int minDigits, int maxDigits, int& out)
{
    int digits = 0;
    int value = 0;
    // Stops at maxDigits even if more digits follow: "20245-01-01" gives year 2024, and the
    // leftover 5 then fails as a separator.
    while (digits < maxDigits && !text.empty() && text.front() >= '0' && text.front() <= '9') {
        value = value * 10 + (text.front() - '0');
        text.remove_prefix(1);
        ++digits;
    }
    out = value;
    return digits >= minDigits;
}

bool Eat(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

std::optional<DateTime> DateTimeText::Parse(std::string_view text)
{
    using namespace std::chrono;
    text = TrimBlanks(text);

    int year = 0;
    int month = 0;
    int day = 0;
    if (!ReadNumber(text, 4, 4, year) || text.empty())
        return std::nullopt;
    // The first separator fixes the second, so "2024-03/05" is refused.
    const char separator = text.front();
    if (separator != '-' && separator != '/')
        return std::nullopt;
    text.remove_prefix(1);
    if (!ReadNumber(text, 1, 2, month) || !Eat(text, separator) || !ReadNumber(text, 1, 2, day))
        return std::nullopt;
    const year_month_day date { std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
        std::chrono::day(static_cast<unsigned>(day)) };
    // The calendar type accepts any numbers; ok() is what rejects month 0 or February 30.
    if (!date.ok())
        return std::nullopt;

    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t micros = 0;
    if (!text.empty() && (text.front() == 'T' || text.front() == 't' || text.front() == ' ')) {
        text.remove_prefix(1);
        if (!ReadNumber(text, 1, 2, hour) || !Eat(text, ':') || !ReadNumber(text, 2, 2, minute))
            return std::nullopt;
        if (Eat(text, ':')) {
            if (!ReadNumber(text, 2, 2, second))
                return std::nullopt;
            if (Eat(text, '.') || Eat(text, ',')) {
                // Any number of fraction digits; those beyond the microsecond are dropped.
                int digits = 0;
                // Weight of the first fraction digit in microseconds: ".25" gives 2 * 100000 + 5 *
                // 10000 = 250000. From the seventh digit on the scale is 0, so further digits add
                // nothing.
                int64_t scale = 100000;
                while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
                    micros += (text.front() - '0') * scale;
                    scale /= 10;
                    text.remove_prefix(1);
                    ++digits;
                }
                if (digits == 0)
                    return std::nullopt;
            }
        }
        // ReadNumber limits the digit count, not the value. 24:00 and a leap second :60 are
        // refused too.
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
    }

    int offsetMinutes = 0;
    if (Eat(text, 'Z') || Eat(text, 'z')) {
        // UTC, as a text without offset.
    } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const int sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
        int offsetHours = 0;
        int offsetMins = 0;
        if (!ReadNumber(text, 2, 2, offsetHours))
            return std::nullopt;
        const bool colon = Eat(text, ':');
        // Minutes may be missing only when the text ends right after the hours: "+09" passes,
        // "+09:" does not.
        if (colon || !text.empty()) {
            if (!ReadNumber(text, 2, 2, offsetMins))
                return std::nullopt;
        }
        if (offsetHours > 23 || offsetMins > 59)
            return std::nullopt;
        // The sign covers the minutes as well: "-05:30" gives -330, and subtracting that moves the
        // time 330 minutes later.
        offsetMinutes = sign * (offsetHours * 60 + offsetMins);
    }
    if (!text.empty())
        return std::nullopt;

    DateTime value = time_point_cast<microseconds>(sys_days(date));
    value += hours(hour) + minutes(minute) + seconds(second) + microseconds(micros);
    // "+09:00" means the text is nine hours ahead of UTC.
    value -= minutes(offsetMinutes);
    return value;
}

std::string DateTimeText::Format(DateTime value)
{
    using namespace std::chrono;
    // Rounds toward the past, also before 1970, so the time of day below is never negative: one
    // microsecond before the epoch prints as 1969-12-31T23:59:59.999Z.
    const auto millis = floor<milliseconds>(value);
    const auto dayStart = floor<days>(millis);
    const year_month_day date { dayStart };
    const hh_mm_ss time { millis - dayStart };
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
        static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
        static_cast<int>(time.subseconds().count()));
    return buffer;
}

} // namespace velmora
