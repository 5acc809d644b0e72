/*
 * Pins the results of the static helpers in Common: number and time texts, colours, costs,
 * generated ids, the screen ratio and the start-up done by Init. Most tests walk a local table of
 * inputs and expected outputs and stream the input, so a failure names its row. The CommonInit
 * tests share a fixture, because Init reads and writes stored preferences, picks the language and
 * calls the sound switches. That state is process-wide: it has to be prepared before Init runs and
 * cleared afterwards.
 */
#include "foundation/Common.h"

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "support/CommaLocale.h"
#include "support/EngineFixture.h"
#include "ScopedResourceRoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <regex>
#include <set>
#include <string>

using namespace velmora;
using velmora::platform::Color;
using velmora::platform::Localization;
using velmora::platform::LogCapture;
using velmora::platform::PlayerPrefs;
using velmora::platform::SystemLanguage;

TEST(CommonSettings, StartValues)
{
    EXPECT_EQ(Common::mVersion, 11);
    EXPECT_EQ(Common::mOpenAct, 5);
    EXPECT_EQ(Common::mHeroMaxLv, 65);
    EXPECT_EQ(Common::EnchantMaxLv, 20);
    EXPECT_EQ(Common::ShiningId, 1857);
}

TEST(CommonEnums, ValuesThatTravelAsNumbers)
{
    // MAX is an alias of the last ability, not one past it, so a loop over abilities has to
    // include MAX. An ability added after HIT_DEATH has to move MAX with it.
    EXPECT_EQ(Common::ABILITY_CODE::MAX, Common::ABILITY_CODE::HIT_DEATH);
    EXPECT_EQ(static_cast<int>(Common::ABILITY_CODE::MAX), 70);
    EXPECT_EQ(static_cast<int>(Common::CHEST_CODE::chest_cnt), 11);
    EXPECT_EQ(static_cast<int>(Common::CHEST_CODE::egg_cnt), 2);
    EXPECT_EQ(static_cast<int>(Common::AUCTION_STATUS::cancel), -1);
    EXPECT_EQ(static_cast<int>(Common::AUCTION_STATUS::claimed), 99);
    EXPECT_EQ(static_cast<int>(Common::BID_STATUS::cancel), -1);
    EXPECT_EQ(static_cast<int>(Common::BID_STATUS::claimed), 99);
    EXPECT_EQ(static_cast<int>(Common::GEAR_SLOT::GEAR_PART_END), 11);
    EXPECT_EQ(static_cast<int>(Common::CLASS_CODE::beast_master), 312);
    EXPECT_EQ(static_cast<int>(Common::CRYSTAL_CODE::silver_chest_11), 27);
    EXPECT_EQ(static_cast<int>(Common::ITEM_GROUP::stone), 501);
}

TEST(CommonConvertCommaNumber, WholeNumbers)
{
    struct Case {
        int64_t value;
        const char* text;
    };
    // Groups of three are counted from the right over the digits alone, so -999 gets no comma. The
    // smallest int64 has no positive counterpart, so a conversion that simply negates its input
    // would overflow on the last row.
    const Case cases[] = {
        { 0, "0" },
        { 7, "7" },
        { 999, "999" },
        { 1000, "1,000" },
        { 1200000, "1,200,000" },
        { -1234, "-1,234" },
        { -999, "-999" },
        { std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807" },
        { std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::ConvertCommaNumber(c.value), c.text) << c.value;
}

TEST(CommonConvertCommaNumber, DecimalTexts)
{
    struct Case {
        const char* input;
        const char* text;
        bool logged;
    };
    // The text must be one whole number that fits int64; outer spaces and a leading plus are
    // accepted and dropped. Anything else, the empty text and twenty nines included, gives "0" and
    // a log line.
    const Case cases[] = {
        { "0", "0", false },
        { "1200000", "1,200,000", false },
        { "-5000", "-5,000", false },
        { "+42", "42", false },
        { " 1000 ", "1,000", false },
        { "", "0", true },
        { "12x", "0", true },
        { "1.5", "0", true },
        { "99999999999999999999", "0", true },
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps the line logged by one bad text from counting for the
        // next.
        LogCapture log;
        EXPECT_EQ(Common::ConvertCommaNumber(std::string_view(c.input)), c.text) << '"' << c.input << '"';
        EXPECT_EQ(log.Contains("[Common::ConvertCommaNumber]"), c.logged) << '"' << c.input << '"';
    }
}

TEST(CommonConvertCommaNumber, FractionsKeepOneRoundedPlace)
{
    struct Case {
        double value;
        const char* text;
    };
    // Rounding comes before grouping and before the decimal place is dropped: 999.96 rounds to
    // 1000.0, which then reads "1,000". The double nearest to 1.45 lies slightly below it, so
    // rounding the binary value would give 1.4; taking fifteen significant digits first restores
    // 1.45, and half away from zero gives 1.5.
    const Case cases[] = {
        { 0.0, "0" },
        { 1234.56, "1,234.6" },
        { 1.0, "1" },
        { 0.5, "0.5" },
        { 0.04, "0" },
        { 0.05, "0.1" },
        { 0.25, "0.3" },   // half away from zero
        { 1.45, "1.5" },   // rounded on fifteen significant digits, not on the binary value
        { 999.96, "1,000" },
        { 9.95, "10" },
        { -1234.56, "-1,234.6" },
        { -0.04, "0" },    // no sign on a value that rounds to zero
        { 1234567.0, "1,234,567" },
        { 1e15, "1,000,000,000,000,000" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::ConvertCommaNumber(c.value), c.text) << c.value;
}

TEST(CommonConvertCommaNumber, IgnoresTheProcessLocale)
{
    test::CommaLocale locale;
    // Without the locale in force the checks below would pass and prove nothing, so the test stops
    // here instead.
    ASSERT_TRUE(locale.Active()) << test::CommaLocale::kMissing;
    EXPECT_EQ(Common::ConvertCommaNumber(1234.56), "1,234.6");
    EXPECT_EQ(Common::ConvertCommaNumber(int64_t { 1234567 }), "1,234,567");
    EXPECT_EQ(Common::ConvertBytesToString(1536), "1.50 KB");
}

TEST(CommonConvertSecToAgoString, UnitsAndEdges)
{
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Only the largest unit is shown and the rest is cut off: 90061 seconds are one day, one hour,
    // one minute and one second, and read "1 days ago". The unit keeps its plural for 1, and a
    // negative age counts as 0.
    const Case cases[] = {
        { 0, "0 seconds ago" },
        { 59, "59 seconds ago" },
        { 60, "1 minutes ago" },
        { 3599, "59 minutes ago" },
        { 3600, "1 hours ago" },
        { 86399, "23 hours ago" },
        { 86400, "1 days ago" },
        { 90061, "1 days ago" },
        { 864000, "10 days ago" },
        { -5, "0 seconds ago" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::ConvertSecToAgoString(c.seconds), c.text) << c.seconds;
}

TEST(CommonConvertSecToTimeString, ClockAndDays)
{
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // The day part appears from 86400 seconds on, with at least two digits and more when needed.
    // 7384 is 2 x 3600 + 3 x 60 + 4, hence 02:03:04. A negative time shows as zero.
    const Case cases[] = {
        { 0, "00:00:00" },
        { 7384, "02:03:04" },
        { 86399, "23:59:59" },
        { 90061, "01d 01:01:01" },
        { 9 * 86400, "09d 00:00:00" },
        { 864000, "10d 00:00:00" },
        { 100 * 86400 + 59, "100d 00:00:59" },
        { -1, "00:00:00" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::ConvertSecToTimeString(c.seconds), c.text) << c.seconds;
}

TEST(CommonConvertMilisecondsToString, UnitsWithTwoPlaces)
{
    struct Case {
        int64_t microseconds;
        const char* text;
    };
    // The input is in microseconds. The unit is chosen from the raw value before rounding, so
    // 999999 stays in ms and reads 1000.00 rather than 1.00 s. Values below 1000, negative ones
    // too, are printed whole.
    const Case cases[] = {
        { 999, "999 us" },
        { 0, "0 us" },
        { -5, "-5 us" },
        { 1000, "1.00 ms" },
        { 1500, "1.50 ms" },
        { 1005, "1.01 ms" }, // 1.005 rounds up on fifteen digits
        { 999999, "1000.00 ms" },
        { 1000000, "1.00 s" },
        { 59999999, "60.00 s" },
        { 60000000, "1.00 min" },
        { 90000000, "1.50 min" },
        { 3600000000LL, "1.00 hour" },
        { 36000000000LL, "10.00 hour" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::ConvertMilisecondsToString(c.microseconds), c.text) << c.microseconds;
}

TEST(CommonConvertBytesToString, UnitsWithTwoPlaces)
{
    struct Case {
        int64_t bytes;
        const char* text;
    };
    // As with the times, the unit is settled before rounding: 1048575 is one byte short of a
    // megabyte and shows as 1024.00 KB. The LL in the last row is needed because 5 x 1073741824
    // does not fit an int.
    const Case cases[] = {
        { 0, "0 Bytes" },
        { -1, "-1 Bytes" },
        { 1023, "1023 Bytes" },
        { 1024, "1.00 KB" },
        { 1536, "1.50 KB" },
        { 1048575, "1024.00 KB" },
        { 1048576, "1.00 MB" },
        { 1073741824, "1.00 GB" },
        { 5LL * 1073741824 + 536870912, "5.50 GB" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::ConvertBytesToString(c.bytes), c.text) << c.bytes;
}

TEST(CommonGetAbilityValue, SignsPercentAndTurns)
{
    using T = Common::ABILITY_TYPE;
    struct Case {
        T type;
        double value;
        int duration;
        const char* text;
    };
    // Only the plus type writes a sign before a positive value, and only multi adds the percent
    // sign. Any duration other than 0 adds the turn part, even -1. A type outside these two gives
    // an empty text whatever the duration. 0.1 + 0.2 is stored as slightly more than 0.3, which
    // fifteen digits hide.
    const Case cases[] = {
        { T::multi, 1.5, 0, "1.5%" },
        { T::multi, -2, 0, "-2%" },
        { T::plus, 10, 0, "+10" },
        { T::plus, 0, 0, "0" },
        { T::plus, -3, 0, "-3" },
        { T::plus, 0.25, 2, "+0.25 / 2 Turn" },
        { T::multi, 10, -1, "10% / -1 Turn" },
        { T::plus, 0.1 + 0.2, 0, "+0.3" }, // fifteen significant digits
        { T::plus, 1e20, 0, "+1E+20" },
        { static_cast<T>(3), 5, 2, "" },
        { static_cast<T>(0), 5, 0, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::GetAbilityValue(c.type, c.value, c.duration), c.text) << c.value;
}

TEST(CommonGetDamageType, OnlyTheMageLineIsMagical)
{
    for (int code : { 200, 210, 211, 212, 220, 221, 222 })
        EXPECT_EQ(Common::GetDamageType(code), Common::DAMAGE_TYPE::magical) << code;
    // 201 and 230 lie between magical codes and are still physical, so a plain range test from 200
    // to 299 would be wrong here. -200 shows that the sign counts too.
    for (int code : { 0, 100, 110, 122, 201, 230, 300, 322, -200 })
        EXPECT_EQ(Common::GetDamageType(code), Common::DAMAGE_TYPE::physical) << code;
}

TEST(CommonColours, ByGradeRankAndResult)
{
    const Color white = Color::White();
    const Color cyan { 0.0f, 1.0f, 0.96f, 1.0f };
    const Color grey { 0.8f, 0.8f, 0.8f, 1.0f };
    struct Case {
        const char* what;
        Color actual;
        Color expected;
    };
    using G = Common::ITEM_GRADE;
    using R = Common::BATTLE_RANK;
    using E = Common::ENCHANT_RESULT;
    // The helpers are called while the table is built, so `what` is what names a failing row. The
    // fallbacks differ: an unknown grade gets the legendary colour from GetGradeColor but white
    // from GetItemBuyResultColor.
    const Case cases[] = {
        { "grade normal", Common::GetGradeColor(G::normal), Color::FromBytes(70, 76, 87) },
        { "grade magic", Common::GetGradeColor(G::magic), Color::FromBytes(13, 68, 138) },
        { "grade rare", Common::GetGradeColor(G::rare), Color::FromBytes(121, 82, 14) },
        { "grade epic", Common::GetGradeColor(G::epic), Color::FromBytes(62, 11, 116) },
        { "grade legendary", Common::GetGradeColor(G::legendary), Color::FromBytes(134, 19, 0) },
        { "grade out of range", Common::GetGradeColor(static_cast<G>(9)), Color::FromBytes(134, 19, 0) },
        { "rank S", Common::GetBattleResultColor(R::RANK_S), Color::FromBytes(247, 33, 255) },
        { "rank A", Common::GetBattleResultColor(R::RANK_A), Color::FromBytes(255, 246, 0) },
        { "rank B", Common::GetBattleResultColor(R::RANK_B), Color::FromBytes(0, 240, 255) },
        { "rank C", Common::GetBattleResultColor(R::RANK_C), Color::FromBytes(179, 189, 208) },
        { "rank D", Common::GetBattleResultColor(R::RANK_D), Color::FromBytes(179, 189, 208) },
        { "result win", Common::GetItemResultColor(E::win), cyan },
        { "result bigWin", Common::GetItemResultColor(E::bigWin), Color::FromBytes(244, 210, 68) },
        { "result fail", Common::GetItemResultColor(E::fail), grey },
        { "result bigFail", Common::GetItemResultColor(E::bigFail), grey },
        { "result none", Common::GetItemResultColor(E::none), white },
        { "result out of range", Common::GetItemResultColor(static_cast<E>(7)), white },
        { "buy normal", Common::GetItemBuyResultColor(G::normal), white },
        { "buy magic", Common::GetItemBuyResultColor(G::magic), cyan },
        { "buy rare", Common::GetItemBuyResultColor(G::rare), Color::FromBytes(255, 252, 0) },
        { "buy epic", Common::GetItemBuyResultColor(G::epic), Color::FromBytes(212, 72, 252) },
        { "buy legendary", Common::GetItemBuyResultColor(G::legendary), Color::FromBytes(244, 210, 68) },
        { "buy out of range", Common::GetItemBuyResultColor(static_cast<G>(0)), white },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.what;
        // Alpha is checked on its own, because a colour that was transparent on both sides would
        // pass the comparison above.
        EXPECT_EQ(c.actual.a, 1.0f) << c.what;
    }
}

TEST(CommonGetCrystalCostByTime, OnePerStartedHalfHour)
{
    struct Case {
        int seconds;
        int crystals;
    };
    // The price is seconds / 1800 rounded up, towards zero for negative times: -1799 gives 0 and
    // -1801 gives -1. The usual integer form (seconds + 1799) / 1800 would return 0 for -1800,
    // where -1 is expected.
    const Case cases[] = {
        { 0, 0 }, { 1, 1 }, { 1800, 1 }, { 1801, 2 }, { 3600, 2 }, { 86400, 48 },
        { -1, 0 }, { -1799, 0 }, { -1800, -1 }, { -1801, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::GetCrystalCostByTime(c.seconds), c.crystals) << c.seconds;
}

TEST(CommonGetGuestID, SixDigitsFromZeroToEight)
{
    const std::regex shape("GUEST_[0-8]{6}");
    std::set<char> seen;
    std::set<std::string> ids;
    for (int i = 0; i < 300; ++i) {
        std::string id = Common::GetGuestID();
        ASSERT_TRUE(std::regex_match(id, shape)) << id;
        ids.insert(id);
        // The first six characters are the fixed "GUEST_", so only the drawn digits are collected.
        for (char c : id.substr(6))
            seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 9u) << "every digit 0..8 turns up in 1800 draws";
    // Nine digits in six places make 531441 ids. Among 300 draws about 0.08 repeats are expected,
    // so a limit of 290 leaves ample room for chance.
    EXPECT_GT(ids.size(), 290u) << "ids repeat far more often than chance allows";
}

TEST(CommonGetUUID, LowerCaseGroupsAndFresh)
{
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i) {
        std::string id = Common::GetUUID();
        EXPECT_TRUE(std::regex_match(id, shape)) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 50u);
}

TEST(CommonNumberChipher, DecimalDigits)
{
    struct Case {
        int value;
        int digits;
    };
    // Zero counts as one digit. Negative values give 1 however long they are, as -100 shows, so
    // the result is no text width for them.
    const Case cases[] = {
        { 0, 1 }, { 9, 1 }, { 10, 2 }, { 99, 2 }, { 100, 3 }, { 65535, 5 },
        { -5, 1 }, { -100, 1 }, { std::numeric_limits<int>::max(), 10 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Common::NumberChipher(c.value), c.digits) << c.value;
}

TEST(CommonInitScreenRatio, WidthOnTallScreensElseHeight)
{
    struct Case {
        int width;
        int height;
        float ratio;
    };
    // At exactly 16:9 both sides give the same ratio, 1440 / 1080 = 2560 / 1920. The 1080 x 2340
    // row tells the sides apart: by height it would be 1.21875 instead of 1.
    const Case cases[] = {
        { 1080, 1920, 1.0f },          // exactly 16:9 is not taller
        { 1080, 2340, 1.0f },          // taller: width / 1080
        { 1440, 2560, 2560 / 1920.0f }, // exactly 16:9 again
        { 1440, 3120, 1440 / 1080.0f },
        { 720, 1280, 1280 / 1920.0f },
        { 1536, 2048, 2048 / 1920.0f }, // a tablet
    };
    for (const Case& c : cases) {
        platform::Screen::SetSize(c.width, c.height);
        Common::InitScreenRatio();
        EXPECT_FLOAT_EQ(Common::mScreenRatio, c.ratio) << c.width << " x " << c.height;
    }
    platform::Screen::SetSize(1080, 1920);
    Common::InitScreenRatio();
}

TEST(CommonSwapPosition, ExchangesLocalPositions)
{
    auto a = platform::GameObject::CreateDetached("a");
    auto b = platform::GameObject::CreateDetached("b");
    a->transform().SetLocalPosition({ 1, 2, 3 });
    b->transform().SetLocalPosition({ -4, 5, 0 });
    // Writing one position before the other has been saved would leave both objects at (-4, 5, 0).
    Common::SwapPosition(a->transform(), b->transform());
    EXPECT_EQ(a->transform().localPosition(), platform::Vec3(-4, 5, 0));
    EXPECT_EQ(b->transform().localPosition(), platform::Vec3(1, 2, 3));
}

namespace {

// Stored preferences in a fresh file, a resource folder with one localisation table, and the
// sound switches recorded.
class CommonInit : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlayerPrefs::SetFile(mPrefsFolder.Path() / "prefs.json");
        // The table holds one job name and the bare "job_" term; the other terms are left out on
        // purpose, so that a lookup returns the term itself.
        mRoot.Folder().Write("Localization/en.json", R"({"job_fighter":"Fighter","job_":"Unknown"})");
        Localization::Reset();
        // These lambdas hold a pointer to the fixture, so TearDown has to take them out of Common
        // before the fixture is destroyed.
        Common::SetSoundSwitches([this](bool on) { music = on; }, [this](bool on) { effects = on; });
    }
    void TearDown() override
    {
        Common::SetSoundSwitches(nullptr, nullptr);
        platform::Device::ClearOverrides();
        Localization::Reset();
        // The temporary folder is removed when the fixture's members are destroyed, after
        // TearDown, so the preferences must stop pointing into it first.
        PlayerPrefs::SetFile({});
    }

    velmora::tests::TempFolder mPrefsFolder;
    velmora::tests::ScopedResourceRoot mRoot;
    // Empty means that the switch was not called, which a plain bool could not tell from being
    // switched off.
    std::optional<bool> music;
    std::optional<bool> effects;
};

} // namespace

TEST_F(CommonInit, LanguageFromStoredValueElseSystemLanguage)
{
    struct Case {
        SystemLanguage system;
        std::optional<int> stored;
        int storedAfter;
        const char* name;
        const char* code;
    };
    // With nothing stored, the Chinese variants give 1, Korean gives 2 and the other listed
    // languages 0, and Init writes that number back. A stored number wins over the system
    // language: Korean with 0 stored stays English.
    const Case cases[] = {
        { SystemLanguage::Unknown, std::nullopt, 0, "English", "en" },
        { SystemLanguage::English, std::nullopt, 0, "English", "en" },
        { SystemLanguage::Japanese, std::nullopt, 0, "English", "en" },
        { SystemLanguage::Chinese, std::nullopt, 1, "Simplified", "zh-CN" },
        { SystemLanguage::ChineseSimplified, std::nullopt, 1, "Simplified", "zh-CN" },
        { SystemLanguage::ChineseTraditional, std::nullopt, 1, "Simplified", "zh-CN" },
        { SystemLanguage::Korean, std::nullopt, 2, "Korean", "ko" },
        { SystemLanguage::English, 2, 2, "Korean", "ko" },
        { SystemLanguage::Korean, 0, 0, "English", "en" },
        { SystemLanguage::Chinese, 7, 7, "English", "en" }, // unknown value kept, English shown
    };
    for (const Case& c : cases) {
        // Init stores the language it chose, so without this the next row would read the value of
        // the row before.
        PlayerPrefs::DeleteAll();
        if (c.stored)
            PlayerPrefs::SetInt("vlm_lang", *c.stored);
        platform::Device::Overrides overrides;
        overrides.language = c.system;
        platform::Device::SetOverrides(overrides);
        Common::Init();
        EXPECT_EQ(Localization::CurrentLanguage(), c.name) << static_cast<int>(c.system);
        EXPECT_EQ(Localization::CurrentCode(), c.code) << static_cast<int>(c.system);
        // No row expects -100, so this default makes a key that was not written fail the
        // comparison.
        EXPECT_EQ(PlayerPrefs::GetInt("vlm_lang", -100), c.storedAfter) << static_cast<int>(c.system);
    }
}

TEST_F(CommonInit, SoundOptionsSwitchOnlyForOneAndAreStoredAsRead)
{
    struct Case {
        std::optional<int> stored;
        bool on;
        int storedAfter;
    };
    // Only the value 1 switches sound on. Other numbers switch it off but stay stored as they
    // were, so 2 is not turned into 0; a missing value becomes 1.
    const Case cases[] = {
        { std::nullopt, true, 1 },
        { 1, true, 1 },
        { 0, false, 0 },
        { 2, false, 2 },
        { -1, false, -1 },
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        if (c.stored) {
            PlayerPrefs::SetInt("vlm_option_0", *c.stored);
            PlayerPrefs::SetInt("vlm_option_1", *c.stored);
        }
        // Emptied for each row, so that Init has to call both switches again and a value from the
        // row before cannot satisfy the check.
        music.reset();
        effects.reset();
        Common::Init();
        EXPECT_EQ(music, c.on) << c.stored.value_or(-100);
        EXPECT_EQ(effects, c.on) << c.stored.value_or(-100);
        EXPECT_EQ(PlayerPrefs::GetInt("vlm_option_0", -100), c.storedAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("vlm_option_1", -100), c.storedAfter);
    }
}

TEST_F(CommonInit, OptionsWithoutASoundManagerAreStillStored)
{
    // With no switches set, Init must skip the calls and still store the default of 1 for both
    // options.
    Common::SetSoundSwitches(nullptr, nullptr);
    Common::Init();
    EXPECT_EQ(PlayerPrefs::GetInt("vlm_option_0", -100), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("vlm_option_1", -100), 1);
}

TEST_F(CommonInit, ClassStringLooksUpTheJobTerm)
{
    struct Case {
        int code;
        const char* text;
    };
    // Terms missing from the table show as themselves, which names the term looked up.
    const Case cases[] = {
        { 100, "Fighter" },
        { 121, "job_weaponMaster" },
        { 312, "job_beastMaster" },
        { 221, "job_highPriest" },
        { 322, "job_ninja" },
        { 999, "Unknown" },
        { 0, "Unknown" },
    };
    // The codes 999 and 0 have no class, so the term is the bare "job_", which the table
    // translates as "Unknown".
    for (const Case& c : cases)
        EXPECT_EQ(Common::GetClassString(c.code), c.text) << c.code;
}

TEST(CommonLog, WritesNothing)
{
    LogCapture log;
    Common::Log("anything");
    EXPECT_TRUE(log.Lines().empty());
}
