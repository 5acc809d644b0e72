#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// A point on the server's or the device's calendar, to the microsecond.
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

// The one reader of the date-time texts the game server sends ("dbTime", deadlines such as
// "expectedEnded", "freeDate"). Every countdown is a difference between two texts read
// here, so all of them must be read alike; the time base itself does not matter.
//
// Accepted: a date "YYYY-MM-DD" (or with "/"), optionally followed by "T" or a space and
// "HH:MM", "HH:MM:SS" or "HH:MM:SS.fraction", optionally followed by "Z" or an offset
// "+HH:MM", "+HHMM" or "+HH". A text without offset is read as UTC.
class DateTimeText {
public:
    // The date-time of the text, or nothing when the text is not one of the forms above
    // or names an impossible date or time (February 30, 25:00).
    static std::optional<DateTime> Parse(std::string_view text);
    // The date-time as "YYYY-MM-DDTHH:MM:SS.mmmZ" (UTC, milliseconds), which Parse reads back.
    static std::string Format(DateTime value);
};

} // namespace velmora
