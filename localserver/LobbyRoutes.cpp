#include "localserver/LobbyRoutes.h"

#include "localserver/AuctionRoutes.h"
#include "localserver/EnchantRoutes.h"
#include "localserver/ShopRoutes.h"

namespace velmora::localserver {

namespace {

nlohmann::json GetInventory(LocalContext& c) { return LocalContext::Success({ { "inventory", c.Account()["inventory"] } }); }

// A key counts by being there: mail holding items not claimed yet lights the mail dot, and
// the shop and the enchanting add their own.
nlohmann::json GetReddot(LocalContext& c)
{
    nlohmann::json reddot = nlohmann::json::object();
    for (const auto& message : c.Account()["messages"])
        if (!message["claimed"].get<bool>() && !message["items"].empty())
            reddot["message"] = true;
    ShopRoutes::AddRedDots(c, reddot);
    EnchantRoutes::AddRedDots(c, reddot);
    if (AuctionRoutes::HasOutcomes(c))
        reddot["auction_result"] = true;
    return LocalContext::Success({ { "reddot", std::move(reddot) } });
}

nlohmann::json GetEvents(LocalContext& c) { return LocalContext::Success({ { "events", c.seed.Events() } }); }

// The seed's chain account under the wallet user's own name; a guest has none.
nlohmann::json GetAccount(LocalContext& c)
{
    if (LocalContext::IsGuest(c.User()))
        return LocalContext::Refusal("a guest has no chain account");
    nlohmann::json account = c.seed.ChainAccount();
    account["account_name"] = c.UserName();
    if (account.contains("total_resources") && account["total_resources"].is_object())
        account["total_resources"]["owner"] = c.UserName();
    return LocalContext::Success({ { "account", std::move(account) } });
}

// No auction is modelled yet, so no player has bought or sold anything.
nlohmann::json GetHistory(LocalContext&) { return LocalContext::Success({ { "history", nlohmann::json::array() } }); }

nlohmann::json GetNotices(LocalContext& c) { return LocalContext::Success({ { "notices", c.seed.Notices() } }); }

} // namespace

void LobbyRoutes::Register(LocalRoutes& routes)
{
    routes["/inventory/get"] = { true, GetInventory };
    routes["/user/getReddot"] = { true, GetReddot };
    routes["/getEvents"] = { true, GetEvents };
    routes["/setting/getAccount"] = { true, GetAccount };
    routes["/auction/getPurchaseHistory"] = { true, GetHistory };
    routes["/auction/getSalesHistory"] = { true, GetHistory };
    routes["/notice/getNotices"] = { true, GetNotices };
}

} // namespace velmora::localserver
