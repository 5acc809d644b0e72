#pragma once

#include "platform/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The prices a seller types into the sell form, and the server's proposals written into it.
// Both are EOS with up to four decimals; the form keeps them as whole units of 0.0001 EOS.
//
// A typed price is read exactly, without a float: blanks around are dropped; it is digits
// with at most one decimal mark, a point or a comma (phones type either); decimals past the
// fourth are cut off, as the chain cannot hold them. A comma followed by exactly three digits
// after a whole part above 0 ("1,000") reads like a thousands group, and is refused rather
// than guessed at. A sign, an exponent or more than 2^53 - 1 units is refused too.
class AuctionPrice {
public:
    // The smallest start price a sale may have: 0.002 EOS.
    static constexpr int64_t kMinimumStart = 20;
    // The largest price the form takes, so a price stays exact in every JSON reader.
    static constexpr int64_t kLargest = (int64_t { 1 } << 53) - 1;

    // The units of a typed price, or nothing when it is not one.
    static std::optional<int64_t> ParseTyped(std::string_view text);
    // The units of a proposed price ("buyOut", "startPrice" of a recommendation): a number or
    // a decimal text in EOS, read as a typed price; nothing for anything else.
    static std::optional<int64_t> ReadProposal(const platform::Json& value);
    // How the form shows units: with a point and four decimals ("1.5000"), so what it shows
    // reads back as the same units.
    static std::string Write(int64_t units);
};

} // namespace velmora
