#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// EOS amounts as the game keeps them: 64-bit integers of 0.0001 EOS, read from their decimal
// text and written back with integer arithmetic only, so no amount is ever rounded through a
// float and the machine's locale never changes a point into a comma.
class EosAmount {
public:
    // Units in one EOS.
    static constexpr int64_t kUnitsPerEos = 10000;

    // A decimal text to units: optional spaces around, an optional sign, digits with at most
    // one point; decimals beyond the fourth must be zeros. Nothing for anything else (empty
    // text, "1,5", "1e3", "0.00001", a value beyond 64 bits).
    static std::optional<int64_t> Parse(std::string_view text);
    // A chain asset text ("12.5000 EOS") to units: the unit " EOS" is dropped only when it is
    // there, the rest read as Parse reads it.
    static std::optional<int64_t> ParseAsset(std::string_view text);
    // Units written with exactly four decimals ("{0:0.0000}"): 15000 gives "1.5000".
    static std::string Format(int64_t units);
    // Units written with as many decimals as they need and none for a whole number: 125000
    // gives "12.5", 120000 "12", 1 "0.0001".
    static std::string FormatGeneral(int64_t units);
};

} // namespace velmora
