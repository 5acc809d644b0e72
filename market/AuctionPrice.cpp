#include "market/AuctionPrice.h"

#include "foundation/TextBlanks.h"
#include "wallet/EosAmount.h"

namespace velmora {

namespace {

constexpr int kDecimals = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::optional<int64_t> AuctionPrice::ParseTyped(std::string_view text)
{
    text = TrimBlanks(text);
    const size_t mark = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, mark);
    const std::string_view fraction = mark == std::string_view::npos ? std::string_view() : text.substr(mark + 1);
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    for (const std::string_view part : { whole, fraction })
        for (const char c : part)
            if (!IsDigit(c))
                return std::nullopt;

    int64_t units = 0;
    for (const char c : whole) {
        // Checked before each digit, so no step can overflow.
        if (units > (kLargest - (c - '0')) / 10)
            return std::nullopt;
        units = units * 10 + (c - '0');
    }
    if (mark != std::string_view::npos && text[mark] == ',' && fraction.size() == 3 && units > 0)
        return std::nullopt;
    for (int i = 0; i < kDecimals; ++i) {
        const int digit = i < static_cast<int>(fraction.size()) ? fraction[static_cast<size_t>(i)] - '0' : 0;
        if (units > (kLargest - digit) / 10)
            return std::nullopt;
        units = units * 10 + digit;
    }
    return units;
}

std::optional<int64_t> AuctionPrice::ReadProposal(const platform::Json& value)
{
    // A number's shortest decimal text is exact for what the server meant ("1.5" for 1.5); a
    // number so small or large that it is written with an exponent is not a price.
    if (!value.IsNumber() && !value.IsString())
        return std::nullopt;
    return ParseTyped(value.AsString());
}

std::string AuctionPrice::Write(int64_t units) { return EosAmount::Format(units); }

} // namespace velmora
