/*
 * Starts the player store, binds its answer handlers to event names, and answers player and
 * server-time queries. Set-up loads sample data, starts the clock from the device's time, then
 * subscribes from one constant table; destruction drops the subscriptions by owner. Server time is
 * a base date plus the monotonic time elapsed since it was taken, so the base and its monotonic
 * start have to be replaced together. The countdown queries all parse through ReadDateTime and
 * measure against GetDBDateTime.
 */
#include "foundation/DataManager.h"

#include "foundation/DataManagerReading.h"
#include "foundation/EventManager.h"
#include "foundation/JsonNumber.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"

#include <array>
#include <cstdint>

namespace velmora {

using namespace storeread;

namespace {

// One clock shared by the whole program, built on the first call, so it can be set before any
// store exists. It starts empty, and an empty std::function tests false, which selects
// steady_clock in MonotonicNow.
DataManager::MonotonicClock& MonotonicSource()
{
    static DataManager::MonotonicClock clock;
    return clock;
}

std::chrono::steady_clock::time_point MonotonicNow()
{
    if (const auto& clock = MonotonicSource())
        return clock();
    return std::chrono::steady_clock::now();
}

DateTime DeviceNow() { return std::chrono::time_point_cast<std::chrono::microseconds>(platform::Time::Now()); }

} // namespace

// ---- Set-up ----

void DataManager::SetUp()
{
    LoadSampleData();
    // Until the first login the server clock reads the device clock.
    mDBDateTime = mStartDateTime = DeviceNow();
    // Taken right beside mDBDateTime, because GetDBDateTime adds the time since this instant to
    // that date.
    mStartMonotonic = MonotonicNow();

    platform::Time::SetVSyncCount(0);
    platform::Time::SetTargetFrameRate(60);
    platform::Screen::SetNeverSleep(true);

    // Comes last, so the sample data and the clock are in place before a handler can store an
    // answer over them.
    SubscribeAnswerHandlers();
}

namespace {

using AnswerHandler = void (DataManager::*)(const std::string&, const Json&);

struct AnswerSubscription {
    std::string_view name;
    AnswerHandler handler;
};

// The store's answers in subscription order. A screen subscribes to the same names later,
// so on every one of them the store has already updated when the screen's listener runs.
constexpr AnswerSubscription kAnswerSubscriptions[] = {
    { "/getProducts", &DataManager::OnGetProducts },
    { "/auth/login", &DataManager::OnLogin },
    { "/auth/connectWallet", &DataManager::OnConnectWallet },
    { "/hero/create", &DataManager::OnCreateHero },
    { "/hero/ability", &DataManager::OnSetHero },
    { "/battle/enter/field", &DataManager::OnEnterField },
    { "/battle/enter/area", &DataManager::OnEnterArea },
    { "/battle/finish/stage", &DataManager::OnFinishStage },
    { "/battle/claimRewards", &DataManager::OnClaimRewards },
    { "/hero/getSkillList", &DataManager::OnGetSkillList },
    { "/hero/skill/equip", &DataManager::OnSkillequip },
    { "/hero/skill/unequip", &DataManager::OnSkillequip },
    { "/hero/equip", &DataManager::OnChangEquip },
    { "/hero/unequip", &DataManager::OnChangEquip },
    { "/hero/unequipPet", &DataManager::OnChangEquip },
    { "/item/levelup", &DataManager::OnLevelupItem },
    { "/item/enchant", &DataManager::OnEnchantItem },
    { "/item/combine", &DataManager::OnCombineItem },
    { "/item/skillup", &DataManager::OnSkillUp },
    { "/item/disenchant", &DataManager::OnDisenchant },
    { "/message/claim", &DataManager::OnMessageClaim },
    { "/inventory/get", &DataManager::OnGetInventory },
    { "/inventory/extend", &DataManager::OnExpendInven },
    { "/shop/info", &DataManager::OnShopInfo },
    { "/shop/openTimeChest", &DataManager::OnShopOpenTimeChest },
    { "/shop/buy", &DataManager::OnShopBuy },
    { "/auction/claim", &DataManager::OnAuctionClaim },
    { "/auction/register", &DataManager::OnAuctionRegister },
    { "/dungeon/info", &DataManager::OnDungeonInfo },
    { "/dungeon/enter", &DataManager::OnDungeonEnter },
    { "/dungeon/enter/nextfloor", &DataManager::OnDungeonNextFloor },
    { "/battle/claimMercenaryRewards", &DataManager::OnClaimMercenaryRewards },
    { "/battle/claimDungeonRewards", &DataManager::OnClaimDungeonRewards },
    { "/hero/promote", &DataManager::OnPromote },
    { "/scatter/bid", &DataManager::OnScatterBid },
};

constexpr size_t kAnswerCount = std::size(kAnswerSubscriptions);

// Built at compile time from the subscription table itself, so the published names cannot differ
// from it in count or order. The table's names are string literals, so the views stay valid.
constexpr std::array<std::string_view, kAnswerCount> kAnswerNames = [] {
    std::array<std::string_view, kAnswerCount> names {};
    for (size_t i = 0; i < kAnswerCount; ++i)
        names[i] = kAnswerSubscriptions[i].name;
    return names;
}();

} // namespace

std::span<const std::string_view> DataManager::AnswerEventNames() { return kAnswerNames; }

void DataManager::SubscribeAnswerHandlers()
{
    for (const auto& subscription : kAnswerSubscriptions)
        EventManager::StartListening(this, subscription.name, EventManager::Listener(this, subscription.handler));
}

void DataManager::OnDestroy()
{
    // Passes the owner without any event name, so listeners added later by AddTaskListening need
    // no separate record here.
    EventManager::StopListening(this);
}

// ---- Player ----

Json DataManager::Hero() const { return UserInfo["hero"]; }

void DataManager::UpdateCrystal(int64_t count)
{
    if (UserInfo.IsObject())
        UserInfo.Set("crystal", Json(count));
    // Raised after the write, so a listener that reads the user's crystal sees the new count.
    EventManager::TriggerEvent("/ui/refresh/crystal", "/ui/refresh/crystal");
}

bool DataManager::IsGuest() const
{
    if (!UserInfo.IsObject() || !UserInfo.Has("wallet"))
        return true;
    const Json wallet = UserInfo["wallet"];
    // The match is exact, and a "wallet" that is present but not a string does not make the user a
    // guest.
    return wallet.IsString() && wallet.AsString() == "GUEST";
}

std::optional<int> DataManager::GetProductCP(Common::CRYSTAL_CODE code) const
{
    // The price table is keyed by the enum's number as decimal text: a code of 3 looks up "3".
    if (const auto price = ReadAnswerInteger(Products[std::to_string(static_cast<int>(code))]))
        return SaturatedInt(*price);
    // No price is not a price of 0: a purchase must not be offered for free.
    return std::nullopt;
}

Json DataManager::GetSkillData(int skillCode) const
{
    // An unreadable "code" gives an empty optional, which equals no integer, so that entry is
    // passed over even when skillCode is 0.
    for (const Json& entry : SkillList.Items())
        if (ReadAnswerInteger(entry["code"]) == skillCode)
            return entry;
    return {};
}

void DataManager::UpdateEquippedSkill(const Json& list)
{
    const Json equipped = Hero()["equippedSkills"];
    for (const Json& entry : list.Items()) {
        const auto code = ReadAnswerInteger(entry["code"]);
        // Two empty optionals compare equal, so without this skip an entry with no readable code
        // would match an equipped skill whose "skillCode" is unreadable too.
        if (!code)
            continue;
        for (const Json& skill : equipped.Items()) {
            if (ReadAnswerInteger(skill["skillCode"]) == code) {
                // The temporary handle shares the node with the hero in UserInfo, so setting the
                // level here changes the stored hero although the loop variable is const.
                Json(skill).Set("level", Json(ReadLong(entry["level"])));
                break;
            }
        }
    }
}

// ---- Server clock ----

void DataManager::SetMonotonicClock(MonotonicClock clock) { MonotonicSource() = std::move(clock); }

bool DataManager::InitDBTime(std::string_view text)
{
    const auto parsed = DateTimeText::Parse(text);
    if (!parsed) {
        Log::Warning("[DataManager] unreadable dbTime \"" + Printable(text) + "\"; the server clock is unchanged");
        return false;
    }
    // All three values change together, and only after a successful parse. A new base with the old
    // monotonic start would add the time before this answer a second time.
    mDBDateTime = *parsed;
    mStartDateTime = DeviceNow();
    mStartMonotonic = MonotonicNow();
    return true;
}

DateTime DataManager::GetDBDateTime() const
{
    using namespace std::chrono;
    // With a base of 12:00:00 and 1500.4 ms elapsed, the result is 12:00:01.500.
    auto elapsed = round<milliseconds>(MonotonicNow() - mStartMonotonic);
    // An injected clock may read earlier than the stored start; the floor keeps server time from
    // falling before its base.
    if (elapsed < milliseconds::zero())
        elapsed = milliseconds::zero();
    return mDBDateTime + elapsed;
}

std::optional<DateTime> DataManager::ReadDateTime(std::string_view text) const
{
    auto parsed = DateTimeText::Parse(text);
    // Only the latest bad text is remembered, so two bad texts read in turn are logged each time.
    if (!parsed && text != mLastBadDateTime) {
        mLastBadDateTime = std::string(text);
        Log::Warning("[DataManager] unreadable date-time \"" + Printable(text) + "\"; counted as server-now");
    }
    return parsed;
}

int64_t DataManager::GetRemainSec(std::string_view text) const
{
    const auto when = ReadDateTime(text);
    // The cast drops the fraction: 1.9 s left gives 1, and both 0.4 s left and 0.4 s past give 0.
    // A result of 0 therefore does not prove that the moment has come.
    return when ? std::chrono::duration_cast<std::chrono::seconds>(*when - GetDBDateTime()).count() : 0;
}

int64_t DataManager::GetLeftSec(std::string_view text) const
{
    const auto when = ReadDateTime(text);
    return when ? std::chrono::duration_cast<std::chrono::seconds>(GetDBDateTime() - *when).count() : 0;
}

int64_t DataManager::GetRemainMilliSec(std::string_view text) const
{
    const auto when = ReadDateTime(text);
    // Keeps what GetRemainSec cuts off: 900 ms left gives 900 here and 0 there.
    return when ? std::chrono::duration_cast<std::chrono::milliseconds>(*when - GetDBDateTime()).count() : 0;
}

} // namespace velmora
