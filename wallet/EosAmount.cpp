/*
 * Converts between EOS text and whole units of 0.0001 EOS. Parsing gathers an unsigned magnitude,
 * checks it against a limit before each step and applies the sign last; formatting splits the
 * magnitude back into whole part and fraction. Both directions cover the full int64_t range,
 * including its minimum.
 */
#include "wallet/EosAmount.h"

#include "foundation/TextBlanks.h"

namespace velmora {

namespace {

constexpr int kDecimals = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The magnitude of units with its four decimals, as "whole.ffff".
std::string FormatMagnitude(uint64_t magnitude)
{
    const uint64_t unitsPerEos = static_cast<uint64_t>(EosAmount::kUnitsPerEos);
    std::string fraction = std::to_string(magnitude % unitsPerEos);
    // Restores the leading zeros that to_string drops: 5 units give "5", padded to "0005", so the
    // result is "0.0005" and not "0.5".
    fraction.insert(0, static_cast<size_t>(kDecimals) - fraction.size(), '0');
    return std::to_string(magnitude / unitsPerEos) + "." + fraction;
}

// The magnitude of a negative value without overflow at the smallest int64_t.
uint64_t Magnitude(int64_t units)
{
    return units < 0 ? static_cast<uint64_t>(-(units + 1)) + 1 : static_cast<uint64_t>(units);
}

} // namespace

std::optional<int64_t> EosAmount::Parse(std::string_view text)
{
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Accumulated as a positive magnitude that may reach one past INT64_MAX for the minimum.
    const uint64_t limit = negative ? static_cast<uint64_t>(INT64_MAX) + 1 : static_cast<uint64_t>(INT64_MAX);
    uint64_t magnitude = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (const char c : text) {
        if (c == '.') {
            if (point)
                return std::nullopt;
            point = true;
            continue;
        }
        if (!IsDigit(c))
            return std::nullopt;
        ++digits;
        if (point && decimals >= kDecimals) {
            // Beyond the fourth decimal only zeros keep the amount exact.
            if (c != '0')
                return std::nullopt;
            continue;
        }
        if (point)
            ++decimals;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, because unsigned arithmetic would wrap silently; it holds
        // exactly when magnitude * 10 + digit would pass the limit.
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (digits == 0)
        return std::nullopt;
    // Scales up for the decimals not written: "1.5" has gathered 15 with one decimal, and three
    // more rounds make it 15000.
    for (; decimals < kDecimals; ++decimals) {
        if (magnitude > limit / 10)
            return std::nullopt;
        magnitude *= 10;
    }
    // The magnitude of INT64_MIN does not fit in int64_t, so it is returned directly instead of
    // being cast and negated.
    if (negative)
        return magnitude == static_cast<uint64_t>(INT64_MAX) + 1 ? INT64_MIN : -static_cast<int64_t>(magnitude);
    return static_cast<int64_t>(magnitude);
}

std::optional<int64_t> EosAmount::ParseAsset(std::string_view text)
{
    constexpr std::string_view kUnit = " EOS";
    if (text.size() >= kUnit.size() && text.substr(text.size() - kUnit.size()) == kUnit)
        text.remove_suffix(kUnit.size());
    return Parse(text);
}

std::string EosAmount::Format(int64_t units)
{
    return (units < 0 ? "-" : "") + FormatMagnitude(Magnitude(units));
}

std::string EosAmount::FormatGeneral(int64_t units)
{
    std::string text = Format(units);
    // The point stops this loop, so zeros of the whole part survive: "10.0000" becomes "10." and
    // then "10".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace velmora
