#include "heroes/PercentText.h"

#include <charconv>
#include <system_error>

namespace velmora {

std::string PercentText::FromFraction(double fraction)
{
    // Fifteen digits drop the binary noise of the product (0.07 * 100 is 7.000000000000001).
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, fraction * 100.0, std::chars_format::general, 15);
    const std::string number = written.ec == std::errc() ? std::string(buffer, written.ptr) : std::string("0");
    return number + " %";
}

} // namespace velmora
