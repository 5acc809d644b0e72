#include "localserver/ShopRoutes.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

namespace velmora::localserver {

namespace {

using nlohmann::json;

// What a product hands out: chests items, eggs pets. Products outside the table (crystal
// packages, speed-ups) are not bought through the shop.
struct ShopProduct {
    int64_t code;
    int count;
    bool pets;
};
constexpr std::array kProducts = {
    ShopProduct { 26, 1, false }, ShopProduct { 27, 11, false }, ShopProduct { 7, 1, false },
    ShopProduct { 8, 11, false }, ShopProduct { 9, 1, false }, ShopProduct { 10, 11, false },
    ShopProduct { 11, 1, true }, ShopProduct { 12, 10, true }, ShopProduct { 13, 1, true },
    ShopProduct { 14, 10, true },
};

int64_t Seconds(std::chrono::system_clock::time_point when)
{
    return std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
}

bool HasRoom(LocalContext& c, int64_t newItems)
{
    const json& inventory = c.Account()["inventory"];
    return std::ranges::count_if(inventory, LocalContext::TakesASlot) + newItems <= 6 * c.User()["numInventory"].get<int64_t>();
}

// A time chest due at the given second. "freeAt" is the model's own reading of the date.
json TimeChest(LocalContext& c, int64_t chestCode, int64_t waitSeconds)
{
    const auto freeAt = c.Now() + std::chrono::seconds(waitSeconds);
    return c.WithNewId({ { "chestCode", chestCode }, { "freeDate", LocalContext::TimeText(freeAt) },
        { "freeAt", Seconds(freeAt) } });
}

// The player's time chests, made from the seed's plan the first time they are asked for.
json& TimeChests(LocalContext& c)
{
    json& account = c.Account();
    if (!account.contains("timeChests")) {
        json chests = json::array();
        for (const json& plan : c.seed.TimeChestPlan())
            chests.push_back(TimeChest(c, plan["chestCode"].get<int64_t>(), plan["firstWaitSeconds"].get<int64_t>()));
        account["timeChests"] = std::move(chests);
        c.MarkChanged();
    }
    return account["timeChests"];
}

// The time chests as the client reads them.
json TimeChestsAnswer(LocalContext& c)
{
    json list = json::array();
    for (json entry : TimeChests(c)) {
        entry.erase("freeAt");
        list.push_back(std::move(entry));
    }
    return list;
}

bool IsFree(LocalContext& c, const json& chest) { return chest["freeAt"].get<int64_t>() <= Seconds(c.Now()); }

// The next `count` records of a seed list, in turn across the player's purchases, each with
// a fresh "_id"; empty when the seed has none.
json Draw(LocalContext& c, const json& pool, int count)
{
    json drawn = json::array();
    if (pool.empty())
        return drawn;
    json& account = c.Account();
    uint64_t next = account.value("shopDraws", uint64_t { 0 });
    for (int i = 0; i < count; ++i)
        drawn.push_back(c.WithNewId(pool[next++ % pool.size()]));
    account["shopDraws"] = next;
    return drawn;
}

json Info(LocalContext& c) { return LocalContext::Success({ { "shops", c.seed.Products() }, { "timeChests", TimeChestsAnswer(c) } }); }

// Checks everything before it takes anything: the product, its price, the crystals and the
// room for the items (pets need none).
json Buy(LocalContext& c)
{
    const int64_t code = c.fields.Integer("shopCode");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    const auto product = std::ranges::find(kProducts, code, &ShopProduct::code);
    const auto price = c.seed.ProductPrice(code);
    if (product == kProducts.end() || !price)
        return LocalContext::Refusal("not a product of the shop");
    json& user = c.User();
    if (user["crystal"].get<int64_t>() < *price)
        return LocalContext::Refusal("not enough crystals");
    if (!product->pets && !HasRoom(c, product->count))
        return LocalContext::Refusal("not_enough_inventory");
    const json items = Draw(c, product->pets ? c.seed.EggPets() : c.seed.ChestItems(), product->count);
    if (items.empty())
        return LocalContext::Refusal("the shop has nothing to hand out");
    user["crystal"] = user["crystal"].get<int64_t>() - *price;
    for (const json& item : items)
        c.Account()["inventory"].push_back(item);
    c.MarkChanged();
    return LocalContext::Success({ { "items", items }, { "remainCrystal", user["crystal"] } });
}

// A free chest of the player's own gives one item and comes back, due after its wait.
json OpenTimeChest(LocalContext& c)
{
    const std::string chestId = c.fields.NonEmptyText("chestId");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    json& chests = TimeChests(c);
    const auto chest = std::ranges::find_if(chests, [&](const json& entry) { return entry["_id"] == chestId; });
    if (chest == chests.end())
        return LocalContext::Refusal("no such time chest");
    if (!IsFree(c, *chest))
        return LocalContext::Refusal("the chest is not free yet");
    if (!HasRoom(c, 1))
        return LocalContext::Refusal("not_enough_inventory");
    const int64_t chestCode = (*chest)["chestCode"].get<int64_t>();
    const auto plan = std::ranges::find_if(c.seed.TimeChestPlan(), [&](const json& entry) { return entry["chestCode"] == chestCode; });
    const int64_t wait = plan == c.seed.TimeChestPlan().end() ? 0 : (*plan)["waitSeconds"].get<int64_t>();
    const json items = Draw(c, c.seed.ChestItems(), 1);
    if (items.empty())
        return LocalContext::Refusal("the shop has nothing to hand out");
    *chest = TimeChest(c, chestCode, wait);
    c.Account()["inventory"].push_back(items[0]);
    c.MarkChanged();
    return LocalContext::Success({ { "items", items }, { "timeChests", TimeChestsAnswer(c) } });
}

} // namespace

void ShopRoutes::AddRedDots(LocalContext& c, json& reddot)
{
    if (std::ranges::any_of(TimeChests(c), [&](const json& chest) { return IsFree(c, chest); }))
        reddot["shop_freechest"] = true;
}

void ShopRoutes::Register(LocalRoutes& routes)
{
    routes["/shop/info"] = { true, Info };
    routes["/shop/buy"] = { true, Buy };
    routes["/shop/openTimeChest"] = { true, OpenTimeChest };
}

} // namespace velmora::localserver
