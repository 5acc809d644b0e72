#include "localserver/RewardRoutes.h"

#include <algorithm>
#include <chrono>
#include <string_view>

namespace velmora::localserver {

namespace {

using json = nlohmann::json;

constexpr const char* kMercenary = "mercenary";
constexpr const char* kDungeon = "dungeon";

// Whether the seed has a reward of the kind and the player has not claimed it. A mercenary
// reward also needs a hero that could have been hired.
bool IsWaiting(LocalContext& c, const char* kind, const json& reward)
{
    if (reward.empty())
        return false;
    if (std::string_view(kind) == kMercenary && !c.User().value("hero", json()).is_object())
        return false;
    const json claimed = c.Account().value("rewardsClaimed", json::object());
    return !claimed.value(kind, false);
}

// The reward's items, each under a new id, into the inventory if it has the slots for them:
// 6 per unit of "numInventory". Nothing waiting claims nothing.
json Claim(LocalContext& c, const char* kind, const json& reward)
{
    if (!IsWaiting(c, kind, reward))
        return LocalContext::Success({ { "items", json::array() } });
    json& inventory = c.Account()["inventory"];
    const json& items = reward["items"];
    const auto slots = [](const json& list) { return std::ranges::count_if(list, LocalContext::TakesASlot); };
    if (slots(inventory) + slots(items) > 6 * c.User()["numInventory"].get<int64_t>())
        return LocalContext::Refusal("not_enough_inventory");
    json received = json::array();
    for (const auto& item : items) {
        received.push_back(c.WithNewId(item));
        inventory.push_back(received.back());
    }
    c.Account()["rewardsClaimed"][kind] = true;
    c.MarkChanged();
    return LocalContext::Success({ { "items", std::move(received) } });
}

// The hero's one run as a mercenary, fought as the hero stands now.
json GetMercenaryRewards(LocalContext& c)
{
    const json& reward = c.seed.MercenaryReward();
    json rewards = json::array();
    if (IsWaiting(c, kMercenary, reward)) {
        const auto gained = c.Now() - std::chrono::seconds(reward["secondsAgo"].get<int64_t>());
        rewards.push_back({ { "hero", c.User()["hero"] }, { "fromName", reward["fromName"] },
            { "gainDate", LocalContext::TimeText(gained) }, { "rank", reward["rank"] }, { "items", reward["chests"] } });
    }
    return LocalContext::Success({ { "rewards", std::move(rewards) } });
}

json GetDungeonRewards(LocalContext& c)
{
    const json& reward = c.seed.DungeonReward();
    json rewards = json::array();
    if (IsWaiting(c, kDungeon, reward))
        rewards.push_back({ { "items", reward["chests"] } });
    return LocalContext::Success({ { "rewards", std::move(rewards) } });
}

json ClaimMercenaryRewards(LocalContext& c) { return Claim(c, kMercenary, c.seed.MercenaryReward()); }

json ClaimDungeonRewards(LocalContext& c) { return Claim(c, kDungeon, c.seed.DungeonReward()); }

} // namespace

void RewardRoutes::Register(LocalRoutes& routes)
{
    routes["/battle/getMercenaryRewards"] = { true, GetMercenaryRewards };
    routes["/battle/claimMercenaryRewards"] = { true, ClaimMercenaryRewards };
    routes["/battle/getDungeonRewards"] = { true, GetDungeonRewards };
    routes["/battle/claimDungeonRewards"] = { true, ClaimDungeonRewards };
}

} // namespace velmora::localserver
