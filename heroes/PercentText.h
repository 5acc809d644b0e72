#pragma once

#include <string>

namespace velmora {

// A fraction as the upgrade tabs write a chance: times 100 in double, with at most 15
// significant digits, no trailing zeros and "." whatever the locale, then " %" (0.07 gives
// "7 %", 0.125 "12.5 %").
class PercentText {
public:
    static std::string FromFraction(double fraction);
};

} // namespace velmora
