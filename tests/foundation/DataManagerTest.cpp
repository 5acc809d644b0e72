/*
 * Tests the store as a single shared object, its player, price and skill lookups, and its server
 * clock. The lookups are checked by replacing a public Json field and asking the store again, so
 * no server is needed. The clock starts when InitDBTime accepts a login's time; from then on
 * server time is that base plus elapsed monotonic time. The fixture's simulated wall and monotonic
 * clocks are moved separately to show which of them counts.
 */
#include "foundation/DataManager.h"
#include "foundation/DataManagerFixture.h"
#include "foundation/EventManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

#include <optional>

using namespace velmora;
using namespace std::chrono;
using platform::Json;

namespace {

class DataManagerTest : public velmora::testing::DataManagerFixture { };

// ---- The manager itself ----

TEST_F(DataManagerTest, AccessorMakesOneKeptObjectAndSetsUpTheFrameAndScreen)
{
    EXPECT_EQ(DataManager::Instance(), store);
    int objects = 0;
    platform::ForEachRootObject([&](platform::GameObject& root) {
        objects += root.name() == "_DataManager";
        return true;
    });
    EXPECT_EQ(objects, 1);
    EXPECT_EQ(platform::Time::targetFrameRate(), 60);
    EXPECT_EQ(platform::Time::vSyncCount(), 0);
    EXPECT_TRUE(platform::Screen::neverSleep());
}

TEST_F(DataManagerTest, SecondComponentDestroysItsObjectWithoutSubscribing)
{
    // The count is taken before the second component is added, so the equal count afterwards shows
    // that the duplicate did not subscribe. A second handler would process each answer twice.
    const size_t before = EventManager::ListenerCount("/battle/enter/field");
    EXPECT_EQ(before, 1u) << "the store's own handler";
    auto* other = platform::GameObject::Create("Elsewhere");
    auto* duplicate = other->AddComponent<DataManager>();
    EXPECT_TRUE(other->IsMarkedDestroyed());
    EXPECT_NE(duplicate, store);
    EXPECT_EQ(EventManager::ListenerCount("/battle/enter/field"), before);
    EXPECT_EQ(DataManager::Instance(), store);
}

TEST_F(DataManagerTest, SampleDataHasTheServersShapeBeforeAnyLogin)
{
    const Json hero = store->UserInfo["hero"];
    EXPECT_EQ(hero["classCode"].AsInt() / 100, 2) << "a hero of the mage line";
    EXPECT_EQ(hero["equippedGears"].Size(), 3u);
    EXPECT_EQ(hero["equippedPets"].Size(), 0u);
    EXPECT_EQ(hero["equippedSkills"].Size(), 1u);
    // Abilities are looked up by the decimal text of their code, so the sample hero needs the keys
    // "1" to "70" without a gap.
    for (int code = 1; code <= 70; ++code)
        EXPECT_TRUE(hero["abilities"].Has(std::to_string(code))) << code;

    const auto& run = store->mFieldInfo;
    EXPECT_EQ(run.StageSize, 3);
    EXPECT_FALSE(run.FieldId.empty());
    // The loop below reads nine entries, so the test stops here if the sample has another number
    // of areas.
    ASSERT_EQ(run.AreaInfo["areas"].Size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        const Json area = run.AreaInfo["areas"][i];
        EXPECT_EQ(area["id"].AsInt(), static_cast<int>(i) + 1);
        EXPECT_EQ(area["routes"].Size(), 4u);
        EXPECT_TRUE(area.Has("obj") && area.Has("routeDistance"));
    }
    EXPECT_EQ(run.PartyInfo.Size(), 4u);
    EXPECT_EQ(run.CurrentPartyInfo.Size(), 4u);
    EXPECT_TRUE(store->IsGuest());
}

TEST_F(DataManagerTest, DestroyedStoreDropsItsSubscriptions)
{
    // Without this check the count of 0 at the end could also mean that the store had not
    // subscribed in the first place.
    ASSERT_TRUE(EventManager::HasOwnerRecord(store));
    platform::Destroy(&store->gameObject());
    // Destroying takes effect as a frame runs, so the listeners are counted after one step.
    Frames(1);
    EXPECT_EQ(EventManager::ListenerCount("/battle/enter/field"), 0u);
    EXPECT_FALSE(DataManager::HasInstance());
}

// ---- Player ----

TEST_F(DataManagerTest, IsGuestCases)
{
    struct Case {
        const char* user; // null: no user record
        bool guest;
    };
    // A record without a wallet is a guest, and so is the exact text "GUEST"; the lower-case form
    // is not. A wallet that is present but is a number or null does not make a guest, while an
    // array in place of the record does.
    const Case cases[] = {
        { nullptr, true },
        { R"({"userName": "a"})", true },
        { R"({"wallet": "GUEST"})", true },
        { R"({"wallet": "tp"})", false },
        { R"({"wallet": "guest"})", false },
        { R"({"wallet": 5})", false },
        { R"({"wallet": null})", false },
        { R"([1, 2])", true },
    };
    for (const auto& c : cases) {
        store->UserInfo = c.user ? Parse(c.user) : Json();
        EXPECT_EQ(store->IsGuest(), c.guest) << (c.user ? c.user : "no user");
    }
}

TEST_F(DataManagerTest, ProductPriceIsReadByTheCodesDecimalText)
{
    // The keys are the numeric values of the codes written as text, so gold_chest is found under
    // "7". 12.9 is cut to 12. Null, a word and a missing key give no price, whereas 0 is a real
    // price and has to stay distinct from them.
    store->Products = Parse(R"({"7": 120, "8": "1100", "9": null, "10": "abc", "11": 12.9, "12": 0})");
    struct Case {
        Common::CRYSTAL_CODE code;
        std::optional<int> price;
    };
    const Case cases[] = {
        { Common::CRYSTAL_CODE::gold_chest, 120 },
        { Common::CRYSTAL_CODE::gold_chest_10, 1100 },
        { Common::CRYSTAL_CODE::platinum_chest, std::nullopt },
        { Common::CRYSTAL_CODE::platinum_chest_10, std::nullopt },
        { Common::CRYSTAL_CODE::rare_egg, 12 },
        { Common::CRYSTAL_CODE::rare_egg_10, 0 },
        { Common::CRYSTAL_CODE::inventory_expand, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(store->GetProductCP(c.code), c.price) << static_cast<int>(c.code);
}

TEST_F(DataManagerTest, NoPriceListMeansNoPriceRatherThanFree)
{
    store->Products = Json();
    EXPECT_EQ(store->GetProductCP(Common::CRYSTAL_CODE::gold_chest), std::nullopt);
}

TEST_F(DataManagerTest, UpdateCrystalStoresTheCountAndRaisesWithoutObject)
{
    std::vector<std::pair<std::string, bool>> raised;
    EventManager::StartListening("/ui/refresh/crystal", EventManager::Listener("test", [&](const std::string& cmd, const Json& json) {
        raised.emplace_back(cmd, json.IsValid());
    }));
    store->UpdateCrystal(321);
    EXPECT_EQ(store->UserInfo["crystal"].AsInt(), 321);

    // Without a user record there is nowhere to store the count, yet the refresh event is still
    // raised, which makes two events in all.
    store->UserInfo = Json();
    store->UpdateCrystal(5);
    EXPECT_FALSE(store->UserInfo.IsValid()) << "no user record is made up";
    ASSERT_EQ(raised.size(), 2u);
    for (const auto& [cmd, hadObject] : raised) {
        EXPECT_EQ(cmd, "/ui/refresh/crystal");
        EXPECT_FALSE(hadObject);
    }
}

TEST_F(DataManagerTest, SkillLookupMatchesNumericAndTextCodes)
{
    // The word "abc" comes first to catch a conversion that turns unreadable text into 0, since a
    // search for code 0 would then find it. Code 1002 appears twice, and the text form with level
    // 3 wins because it comes first.
    store->SkillList = Parse(R"([{"code": "abc"}, {"code": 1001, "level": 2}, {"code": "1002", "level": 3}, {"code": 1002, "level": 9}])");
    EXPECT_EQ(store->GetSkillData(1001)["level"].AsInt(), 2);
    EXPECT_EQ(store->GetSkillData(1002)["level"].AsInt(), 3) << "the first entry of the code";
    EXPECT_FALSE(store->GetSkillData(0).IsValid()) << "a word is no code 0";
    EXPECT_FALSE(store->GetSkillData(77).IsValid());
    store->SkillList = Json();
    EXPECT_FALSE(store->GetSkillData(1001).IsValid());
}

TEST_F(DataManagerTest, UpdateEquippedSkillCopiesLevelsOfMatchingCodes)
{
    store->UserInfo = Parse(R"({"hero": {"equippedSkills": [{"skillCode": 1001, "level": 1}, {"skillCode": "1002", "level": 1}]}})");
    // The incoming list names the code "code", the hero's list "skillCode". The text "4" is stored
    // as the number 4. Code 999 is not equipped and the last entry has no code, so neither changes
    // anything, and 1001 keeps level 1.
    store->UpdateEquippedSkill(Parse(R"([{"code": 1002, "level": "4"}, {"code": 999, "level": 7}, {"level": 8}])"));
    const Json skills = store->UserInfo["hero"]["equippedSkills"];
    EXPECT_EQ(skills.Dump(), R"([{"skillCode":1001,"level":1},{"skillCode":"1002","level":4}])");
}

// ---- Server clock ----

class DataManagerClock : public velmora::testing::DataManagerFixture {
protected:
    static constexpr const char* kDbTime = "2024-03-05T06:07:08.000Z";
    void SetUp() override
    {
        DataManagerFixture::SetUp();
        // The clock tests measure from this login, so a time that cannot be read ends the set-up
        // with a failure.
        ASSERT_TRUE(store->InitDBTime(kDbTime));
    }
    static DateTime Base() { return *DateTimeText::Parse(kDbTime); }
    // A deadline text at an offset from the login's server time.
    static std::string At(milliseconds offset) { return DateTimeText::Format(Base() + offset); }
    // Moves the monotonic clock alone. Tests that need the device's clock to jump change sWall
    // themselves.
    static void Elapse(milliseconds span) { sMonotonic += span; }
};

TEST_F(DataManagerClock, RightAfterLoginServerNowIsTheDbTime)
{
    EXPECT_EQ(store->GetDBDateTime(), Base());
    EXPECT_EQ(store->mDBDateTime, Base());
    EXPECT_EQ(store->mStartDateTime, time_point_cast<microseconds>(sWall));
}

TEST_F(DataManagerClock, CountdownsAreWholeSecondsCutTowardZero)
{
    struct Case {
        milliseconds deadline;
        int64_t remain;
        int64_t left;
        int64_t remainMillis;
    };
    // Remaining seconds are milliseconds divided by 1000 and cut toward zero: 90900 gives 90, and
    // -1500 gives -1, not -2. GetLeftSec is the same number with the sign turned, so it is
    // positive once the deadline has passed.
    const Case cases[] = {
        { milliseconds(90900), 90, -90, 90900 },
        { milliseconds(-500), 0, 0, -500 },
        { milliseconds(-1500), -1, 1, -1500 },
        { milliseconds(-59900), -59, 59, -59900 },
        { milliseconds(0), 0, 0, 0 },
    };
    for (const auto& c : cases) {
        const std::string text = At(c.deadline);
        EXPECT_EQ(store->GetRemainSec(text), c.remain) << text;
        EXPECT_EQ(store->GetLeftSec(text), c.left) << text;
        EXPECT_EQ(store->GetRemainMilliSec(text), c.remainMillis) << text;
    }
}

TEST_F(DataManagerClock, DeadlinesInOtherFormsCountAlike)
{
    // The server time is 06:07:08. A text without a zone is read as UTC, and 15:08:08 at +09:00 is
    // 06:08:08 UTC, so both are 60 seconds ahead. The last text lies 60 seconds back.
    EXPECT_EQ(store->GetRemainSec("2024-03-05 06:08:08"), 60);
    EXPECT_EQ(store->GetRemainSec("2024-03-05T15:08:08+09:00"), 60);
    EXPECT_EQ(store->GetLeftSec("2024/03/05 06:06:08"), 60);
}

TEST_F(DataManagerClock, ElapsedTimeIsAddedToTheNearestMillisecond)
{
    // 30000.6 ms rounds to 30001 ms. Of a 90-second deadline 59999 ms remain, which is cut to 59
    // whole seconds.
    sMonotonic += microseconds(30'000'600);
    EXPECT_EQ(store->GetDBDateTime(), Base() + milliseconds(30'001));
    EXPECT_EQ(store->GetRemainSec(At(seconds(90))), 59);
}

TEST_F(DataManagerClock, MovingTheDeviceClockDoesNotShiftCountdowns)
{
    const std::string deadline = At(seconds(600));
    Elapse(seconds(100));
    ASSERT_EQ(store->GetRemainSec(deadline), 500);
    // The jumps add up on the wall clock, while the monotonic clock stays at 100 seconds. 600 -
    // 100 leaves 500 after each of them.
    for (auto jump : { hours(1), -hours(1), hours(24 * 365) }) {
        sWall += jump; // daylight saving, a manual change, a wrong date
        EXPECT_EQ(store->GetRemainSec(deadline), 500);
    }
    Elapse(seconds(1));
    EXPECT_EQ(store->GetRemainSec(deadline), 499);
}

TEST_F(DataManagerClock, EngineFramesDoNotDriveTheServerClock)
{
    // The countdown follows real elapsed time, not the frames the engine was stepped by
    // (the desktop loop caps a frame's step, and a sped-up battle scales game time).
    platform::Time::SetTimeScale(2);
    // The engine is stepped by 120 frames without moving the monotonic clock, so the server time
    // must not advance.
    Frames(120, 1.0);
    EXPECT_EQ(store->GetDBDateTime(), Base());
}

TEST_F(DataManagerClock, UnreadableDbTimeLeavesBothClocksAsTheyWere)
{
    // Both clocks are moved first, so a partial restart would show: the start time would jump by
    // two hours, or the server time would fall back to the base.
    Elapse(seconds(10));
    sWall += hours(2);
    const DateTime db = store->mDBDateTime;
    const DateTime start = store->mStartDateTime;
    // The third text has the right form but names a day that does not exist, and the last is a
    // bare number. Both are refused like the empty text and the word.
    for (const char* text : { "", "soon", "2024-02-30T00:00:00Z", "1709618828" }) {
        platform::LogCapture log;
        EXPECT_FALSE(store->InitDBTime(text));
        EXPECT_TRUE(log.Contains("unreadable dbTime")) << text;
        EXPECT_EQ(store->mDBDateTime, db);
        EXPECT_EQ(store->mStartDateTime, start);
        EXPECT_EQ(store->GetDBDateTime(), Base() + seconds(10)) << "the elapsed time still counts from the last login";
    }
}

TEST_F(DataManagerClock, ANewLoginRestartsTheClock)
{
    Elapse(seconds(100));
    // If the 100 seconds from before this login still counted, the time would read 07:01:40.
    ASSERT_TRUE(store->InitDBTime("2024-03-05T07:00:00Z"));
    EXPECT_EQ(store->GetDBDateTime(), *DateTimeText::Parse("2024-03-05T07:00:00Z"));
}

TEST_F(DataManagerClock, UnreadableDeadlineCountsAsNowAndIsReportedOnce)
{
    platform::LogCapture log;
    // Nine reads of the same bad text must give a single log line, since a countdown on screen
    // asks again every frame. Counting it as now yields 0 from all three calls.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(store->GetRemainSec("not a date"), 0);
        EXPECT_EQ(store->GetLeftSec("not a date"), 0);
        EXPECT_EQ(store->GetRemainMilliSec("not a date"), 0);
    }
    EXPECT_EQ(log.Count("unreadable date-time"), 1);
}

} // namespace
