/*
 * Formats numbers, times and sizes as text, maps game codes to names and colours, applies the
 * stored language and sound preferences, and makes random ids. The decimal formatters go through
 * FormatFixed, which works on digit characters and shares its digit grouping with the integer
 * formatter. Both kinds of id draw their bytes from RandomBytes. The only state kept here is the
 * pair of sound switches, which must be installed before Init runs if Init is to switch the sound;
 * the screen scale is held by the class and changes only when InitScreenRatio is called.
 */
#include "foundation/Common.h"

#include "foundation/TextBlanks.h"

#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <sys/random.h>
#include <utility>

namespace velmora {

namespace {

using platform::Color;

// A function-local static is built on first use, so another source's static initialiser can
// install a switch whatever order the sources are initialised in. A namespace-scope object could
// be constructed after that and lose the switch.
Common::SoundSwitch& BGMSwitch()
{
    static Common::SoundSwitch sSwitch;
    return sSwitch;
}

Common::SoundSwitch& SESwitch()
{
    static Common::SoundSwitch sSwitch;
    return sSwitch;
}

// Groups the digits of a plain decimal integer text by three with ",".
std::string GroupThousands(std::string_view digits)
{
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: for "1234567" that is
        // before index 1 and index 4, giving "1,234,567". The i != 0 test stops "123" from
        // starting with a comma. A minus sign would be counted as a digit, so callers pass the
        // magnitude and add the sign themselves.
        if (i != 0 && (digits.size() - i) % 3 == 0)
            grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

// Fixed-point text of a finite double the way the game's number patterns write it: the
// value is first taken to 15 significant digits, then rounded half away from zero to
// `decimals` places. Independent of the C locale (to_chars never consults it).
struct FixedPattern {
    int decimals;            // places kept
    bool keepTrailingZeros;  // "0" places ("#.00") rather than "#" places ("#,0.#")
    bool groupThousands;     // "#,"
    bool zeroBeforePoint;    // "0." rather than "#."
};

// Rounds in decimal text rather than in binary arithmetic, working on the magnitude and adding the
// sign last. With one decimal, grouping and no kept zeros, 1234.56 becomes the digits 123456 and
// zeros with exponent 3, then "1234" and "5", then "1,234.6".
std::string FormatFixed(double value, FixedPattern pattern)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";

    // d.dddddddddddddde±x: fifteen significant digits and the decimal exponent.
    std::array<char, 64> buffer {};
    // In scientific form the precision counts the digits after the point, so 14 gives fifteen
    // significant digits.
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
        std::chars_format::scientific, 14);
    if (ec != std::errc {})
        return "0";
    std::string_view text(buffer.data(), static_cast<size_t>(end - buffer.data()));
    size_t ePos = text.find('e');
    std::string digits;
    for (char c : text.substr(0, ePos))
        if (c != '.')
            digits.push_back(c);
    int exponent = 0;
    // from_chars accepts a leading "-" but not a "+", so the plus of a positive exponent is
    // stepped over.
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);

    // Lay the digits out on a fixed grid: integer part, then `decimals` places.
    // digits[0] has the weight 10^exponent.
    std::string integerPart;
    std::string fraction(static_cast<size_t>(pattern.decimals), '0');
    bool roundUp = false;
    for (int i = 0; i < static_cast<int>(digits.size()); ++i) {
        // For 1234.56 the weights run 3, 2, 1, 0 for the integer digits, then -1 and -2. Weight -1
        // belongs in fraction[0], hence the -weight - 1 below.
        int weight = exponent - i; // power of ten of this digit
        char digit = digits[static_cast<size_t>(i)];
        if (weight >= 0) {
            integerPart.push_back(digit);
        } else if (-weight <= pattern.decimals) {
            if (integerPart.empty())
                integerPart = "0";
            fraction[static_cast<size_t>(-weight - 1)] = digit;
        } else if (-weight == pattern.decimals + 1) {
            roundUp = digit >= '5';
            break;
        } else {
            break;
        }
    }
    // Fifteen digits cannot fill a larger integer part: 1e20 has exponent 20 and needs 21 digits,
    // so six zeros are appended.
    if (exponent >= 0)
        integerPart.append(static_cast<size_t>(std::max(0, exponent + 1 - static_cast<int>(integerPart.size()))), '0');
    if (integerPart.empty())
        integerPart = "0";

    if (roundUp) {
        // Joining both parts lets a carry cross the decimal point. With one decimal, 999.95 gives
        // "9999", which turns to "0000" and gains a leading "1"; cutting the last digit off again
        // leaves "1000" and "0". The split counts from the end because the text may have grown.
        std::string all = integerPart + fraction;
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<size_t>(i)] == '9')
            all[static_cast<size_t>(i--)] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[static_cast<size_t>(i)];
        integerPart = all.substr(0, all.size() - fraction.size());
        fraction = all.substr(all.size() - fraction.size());
    }

    size_t firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);
    if (!pattern.keepTrailingZeros)
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();

    // Tested after rounding, so -0.04 with one decimal gives "0" and not "-0".
    bool isZero = integerPart == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string out;
    // A value that rounds to zero is written without a sign.
    if (value < 0 && !isZero)
        out.push_back('-');
    // The integer part is also written when no fraction is left, so that a zero never becomes an
    // empty text.
    if (integerPart != "0" || pattern.zeroBeforePoint || fraction.empty())
        out += pattern.groupThousands ? GroupThousands(integerPart) : integerPart;
    if (!fraction.empty())
        out += "." + fraction;
    return out;
}

// Pads only; a value of 100 or more keeps all its digits, so long day counts are not cut.
std::string TwoDigits(int64_t value)
{
    return value <= 9 ? "0" + std::to_string(value) : std::to_string(value);
}

// Fills the buffer from the kernel's random source; false when it could not.
bool SecureRandomBytes(unsigned char* data, size_t size)
{
    size_t filled = 0;
    while (filled < size) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // continues from what is already filled.
        ssize_t got = getrandom(data + filled, size - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += static_cast<size_t>(got);
    }
    return true;
}

// Always fills the whole buffer: if the kernel source fails part way, the fallback starts again
// from the first byte.
void RandomBytes(unsigned char* data, size_t size)
{
    if (SecureRandomBytes(data, size))
        return;
    // FIXME: getrandom() is missing on very old kernels; random_device reads /dev/urandom there.
    platform::Log::Warning("[Common] getrandom failed; using std::random_device");
    std::random_device device;
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<unsigned char>(device() & 0xFF);
}

} // namespace

void Common::SetSoundSwitches(SoundSwitch setBGM, SoundSwitch setSE)
{
    BGMSwitch() = std::move(setBGM);
    SESwitch() = std::move(setSE);
}

// Only a missing preference takes the default from the device; a stored language wins over the
// system language on later starts.
void Common::Init()
{
    using platform::SystemLanguage;
    int defaultLanguage = static_cast<int>(LANGUAGE::eng);
    switch (platform::Device::SystemLanguage()) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
        defaultLanguage = static_cast<int>(LANGUAGE::chn);
        break;
    case SystemLanguage::Korean:
        defaultLanguage = static_cast<int>(LANGUAGE::kor);
        break;
    default:
        break;
    }

    int language = platform::PlayerPrefs::GetInt("vlm_lang", defaultLanguage);
    if (language == static_cast<int>(LANGUAGE::chn))
        platform::Localization::SetLanguage("Simplified", "zh-CN");
    else if (language == static_cast<int>(LANGUAGE::kor))
        platform::Localization::SetLanguage("Korean", "ko");
    else
        platform::Localization::SetLanguage("English", "en");
    // Stored as read: an unknown stored value stays, while English is shown.
    platform::PlayerPrefs::SetInt("vlm_lang", language);

    int music = platform::PlayerPrefs::GetInt("vlm_option_0", 1);
    // An empty std::function throws when called, so each switch is tested first. Any stored value
    // other than 1 turns the sound off.
    if (BGMSwitch())
        BGMSwitch()(music == 1);
    int effects = platform::PlayerPrefs::GetInt("vlm_option_1", 1);
    if (SESwitch())
        SESwitch()(effects == 1);
    platform::PlayerPrefs::SetInt("vlm_option_0", music);
    platform::PlayerPrefs::SetInt("vlm_option_1", effects);
}

void Common::InitScreenRatio()
{
    float width = static_cast<float>(platform::Screen::width());
    float height = static_cast<float>(platform::Screen::height());
    // The smaller of the two scales is chosen, so the 1080 x 1920 layout fits: 1080 x 2400 gives
    // 1.0 from the width, and 1440 x 2560, exactly 16:9, gives about 1.33 from the height.
    mScreenRatio = height / width > 1.7777778f ? width / 1080.0f : height / 1920.0f;
}

std::string Common::ConvertCommaNumber(int64_t value)
{
    if (value == 0)
        return "0";
    // The magnitude as unsigned, so that the lowest 64-bit value is written too.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string grouped = GroupThousands(std::to_string(magnitude));
    return value < 0 ? "-" + grouped : grouped;
}

std::string Common::ConvertCommaNumber(std::string_view text)
{
    std::string_view trimmed = TrimBlanks(text);
    // from_chars takes no leading "+", so it is removed here.
    if (!trimmed.empty() && trimmed.front() == '+')
        trimmed.remove_prefix(1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // The end check requires the whole text to be used: "12.5" and "12a" are refused rather than
    // read as 12. A number beyond 64 bits is caught through ec.
    if (trimmed.empty() || ec != std::errc {} || end != trimmed.data() + trimmed.size()) {
        platform::Log::Error("[Common::ConvertCommaNumber] not a decimal integer: \"" + std::string(text) + "\"");
        return "0";
    }
    return ConvertCommaNumber(value);
}

std::string Common::ConvertCommaNumber(double value)
{
    // Negative zero compares equal to 0 and leaves here too.
    if (value == 0)
        return "0";
    return FormatFixed(value, { .decimals = 1, .keepTrailingZeros = false, .groupThousands = true, .zeroBeforePoint = true });
}

// Only the largest non-zero unit is shown and the rest is dropped: 90000 seconds is a day and an
// hour and reads "1 days ago". The unit word is the same for one as for many.
std::string Common::ConvertSecToAgoString(int64_t seconds)
{
    int64_t t = seconds < 0 ? 0 : seconds;
    int64_t days = t / 86400;
    int64_t hours = t / 3600 - 24 * days;
    int64_t minutes = t / 60 - 1440 * days - 60 * hours;
    if (days >= 1)
        return std::to_string(days) + " days ago";
    if (hours >= 1)
        return std::to_string(hours) + " hours ago";
    if (minutes >= 1)
        return std::to_string(minutes) + " minutes ago";
    return std::to_string(t % 60) + " seconds ago";
}

std::string Common::ConvertSecToTimeString(int64_t seconds)
{
    int64_t t = seconds < 0 ? 0 : seconds;
    // Each unit is the total in that unit less what the larger units already hold. 93784 seconds
    // gives 1 day, 2 hours, 3 minutes and 4 seconds, written "01d 02:03:04".
    int64_t days = t / 86400;
    int64_t hours = t / 3600 - 24 * days;
    int64_t minutes = t / 60 - 1440 * days - 60 * hours;
    std::string clock = TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(t % 60);
    if (days == 0)
        return clock;
    return TwoDigits(days) + "d " + clock;
}

std::string Common::ConvertMilisecondsToString(int64_t microseconds)
{
    constexpr FixedPattern kTwoPlaces { .decimals = 2, .keepTrailingZeros = true, .groupThousands = false, .zeroBeforePoint = false };
    double v = static_cast<double>(microseconds);
    // The unit is chosen on the exact count, before rounding: 5400000000 gives "1.50 hour", while
    // 999999 stays in milliseconds and rounds to "1000.00 ms". Negative counts pass every test and
    // end up as plain "us".
    if (microseconds >= 3600000000LL)
        return FormatFixed(v / 3.6e9, kTwoPlaces) + " hour";
    if (microseconds >= 60000000LL)
        return FormatFixed(v / 6e7, kTwoPlaces) + " min";
    if (microseconds >= 1000000LL)
        return FormatFixed(v / 1e6, kTwoPlaces) + " s";
    if (microseconds >= 1000)
        return FormatFixed(v / 1000, kTwoPlaces) + " ms";
    return std::to_string(microseconds) + " us";
}

std::string Common::ConvertBytesToString(int64_t bytes)
{
    constexpr FixedPattern kTwoPlaces { .decimals = 2, .keepTrailingZeros = true, .groupThousands = false, .zeroBeforePoint = false };
    constexpr int64_t kKB = 1024;
    constexpr int64_t kMB = kKB * 1024;
    constexpr int64_t kGB = kMB * 1024;
    double v = static_cast<double>(bytes);
    // As with times, the unit is settled before rounding: 1536 gives "1.50 KB" and 1048575 gives
    // "1024.00 KB". Negative counts are written as plain bytes.
    if (bytes >= kGB)
        return FormatFixed(v / static_cast<double>(kGB), kTwoPlaces) + " GB";
    if (bytes >= kMB)
        return FormatFixed(v / static_cast<double>(kMB), kTwoPlaces) + " MB";
    if (bytes >= kKB)
        return FormatFixed(v / static_cast<double>(kKB), kTwoPlaces) + " KB";
    return std::to_string(bytes) + " Bytes";
}

std::string Common::GetClassString(int classCode)
{
    // The term names of 121 and 312 are camel case, unlike the enum members.
    static constexpr std::pair<int, std::string_view> kTerms[] = {
        { 100, "fighter" }, { 110, "knight" }, { 111, "crusader" }, { 112, "paladin" },
        { 120, "berserker" }, { 121, "weaponMaster" }, { 122, "asura" },
        { 200, "mage" }, { 210, "archmage" }, { 211, "wizard" }, { 212, "necromancer" },
        { 220, "priest" }, { 221, "highPriest" }, { 222, "bishop" },
        { 300, "rogue" }, { 310, "ranger" }, { 311, "sniper" }, { 312, "beastMaster" },
        { 320, "assassin" }, { 321, "stalker" }, { 322, "ninja" },
    };
    std::string term = "job_";
    // The codes in the table are unique, so at most one name is appended even though the loop runs
    // on.
    for (const auto& [code, name] : kTerms)
        if (code == classCode)
            term += name;
    return platform::Localization::Get(term);
}

std::string Common::GetAbilityValue(ABILITY_TYPE type, double value, int duration)
{
    std::array<char, 64> buffer {};
    // General form drops trailing zeros and switches to an exponent for very large or small
    // values; the loop below only raises that exponent's "e" to "E".
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
    std::string number = ec == std::errc {} ? std::string(buffer.data(), end) : std::string("0");
    for (char& c : number)
        if (c == 'e')
            c = 'E';

    std::string text;
    if (type == ABILITY_TYPE::multi)
        text = number + "%";
    else if (type == ABILITY_TYPE::plus)
        text = (value > 0 ? "+" : "") + number;
    else
        return "";
    // A plus ability of 12.5 lasting 3 turns reads "+12.5 / 3 Turn". Negative values bring their
    // own sign, and zero gets none.
    if (duration != 0)
        text += " / " + std::to_string(duration) + " Turn";
    return text;
}

Common::DAMAGE_TYPE Common::GetDamageType(int classCode)
{
    switch (classCode) {
    case 200:
    case 210:
    case 211:
    case 212:
    case 220:
    case 221:
    case 222:
        return DAMAGE_TYPE::magical;
    default:
        return DAMAGE_TYPE::physical;
    }
}

Color Common::GetGradeColor(ITEM_GRADE grade)
{
    switch (grade) {
    case ITEM_GRADE::normal: return Color::FromBytes(70, 76, 87);
    case ITEM_GRADE::magic: return Color::FromBytes(13, 68, 138);
    case ITEM_GRADE::rare: return Color::FromBytes(121, 82, 14);
    case ITEM_GRADE::epic: return Color::FromBytes(62, 11, 116);
    // Legendary shares this colour with any value outside the enumeration.
    default: return Color::FromBytes(134, 19, 0);
    }
}

Color Common::GetBattleResultColor(BATTLE_RANK rank)
{
    switch (rank) {
    case BATTLE_RANK::RANK_S: return Color::FromBytes(247, 33, 255);
    case BATTLE_RANK::RANK_A: return Color::FromBytes(255, 246, 0);
    case BATTLE_RANK::RANK_B: return Color::FromBytes(0, 240, 255);
    // Ranks C and D look alike, as does any unknown rank.
    default: return Color::FromBytes(179, 189, 208);
    }
}

Color Common::GetItemResultColor(ENCHANT_RESULT result)
{
    switch (result) {
    case ENCHANT_RESULT::win: return Color { 0.0f, 1.0f, 0.96f, 1.0f };
    case ENCHANT_RESULT::bigWin: return Color::FromBytes(244, 210, 68);
    case ENCHANT_RESULT::fail:
    case ENCHANT_RESULT::bigFail: return Color { 0.8f, 0.8f, 0.8f, 1.0f };
    default: return Color::White();
    }
}

Color Common::GetItemBuyResultColor(ITEM_GRADE grade)
{
    switch (grade) {
    case ITEM_GRADE::magic: return Color { 0.0f, 1.0f, 0.96f, 1.0f };
    case ITEM_GRADE::rare: return Color::FromBytes(255, 252, 0);
    case ITEM_GRADE::epic: return Color::FromBytes(212, 72, 252);
    case ITEM_GRADE::legendary: return Color::FromBytes(244, 210, 68);
    default: return Color::White();
    }
}

int Common::GetCrystalCostByTime(int seconds)
{
    // Every started half hour costs one crystal: 1 and 1800 seconds cost 1, 1801 cost 2. The
    // division must be in floating point, since integer division would drop the remainder before
    // ceil sees it.
    float crystals = std::ceil(static_cast<float>(seconds) / 1800.0f);
    return static_cast<int>(crystals); // -0 from a small negative count reads as 0
}

std::string Common::GetGuestID()
{
    std::string id = "GUEST_";
    // Twelve characters are the six of the prefix plus six digits. One block of 16 bytes normally
    // suffices, but if too many are rejected another is drawn; the size test inside the loop stops
    // a block from adding a seventh digit.
    while (id.size() < 6 + 6) {
        std::array<unsigned char, 16> bytes {};
        RandomBytes(bytes.data(), bytes.size());
        for (unsigned char b : bytes) {
            // 252 = 9 * 28: dropping the bytes above keeps every digit 0..8 equally likely.
            if (b >= 252 || id.size() == 12)
                continue;
            id.push_back(static_cast<char>('0' + b % 9));
        }
    }
    return id;
}

std::string Common::GetUUID()
{
    std::array<unsigned char, 16> bytes {};
    RandomBytes(bytes.data(), bytes.size());
    // Marked as a random (version 4) identifier, as the usual generators do.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // Sets the top two bits to binary 10, the standard variant mark, so the fourth group starts
    // with 8, 9, a or b. Six of the 128 bits are thus fixed and 122 stay random.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Two digits per byte put the hyphens after 8, 12, 16 and 20 hex digits; 32 digits and 4
        // hyphens make up the 36 characters reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0F]);
    }
    return text;
}

int Common::NumberChipher(int value)
{
    int digits = 1;
    // Each pass drops the last digit: 1000 goes to 100, 10 and 1, giving 4.
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

void Common::SwapPosition(platform::Transform& a, platform::Transform& b)
{
    // The first position must be saved before it is overwritten, or both transforms would end up
    // in the same place.
    platform::Vec3 first = a.localPosition();
    a.SetLocalPosition(b.localPosition());
    b.SetLocalPosition(first);
}

void Common::Log(std::string_view)
{
}

} // namespace velmora
