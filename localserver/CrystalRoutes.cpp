#include "localserver/CrystalRoutes.h"

#include <algorithm>

namespace velmora::localserver {

namespace {

// A player who asks again and again never pays for most ids; only the latest few are kept.
constexpr size_t kOpenPurchases = 16;

nlohmann::json GetGatchaId(LocalContext& c)
{
    if (LocalContext::IsGuest(c.User()))
        return LocalContext::Refusal("a guest cannot buy crystals");
    const uint64_t gatchaId = c.state.NewGatchaId();
    nlohmann::json& openIds = c.Account()["gatchaIds"];
    openIds.push_back(gatchaId);
    if (openIds.size() > kOpenPurchases)
        openIds.erase(openIds.begin());
    c.MarkChanged();
    return LocalContext::Success({ { "gatchaId", gatchaId } });
}

// The wallet app paid on the chain, which the local server cannot see: it takes the player's
// word for the transaction, but only once per transaction id and once per purchase id of the
// player's own. How many crystals a package gives is the seed's, as the package is not sent.
nlohmann::json BuyCP(LocalContext& c)
{
    const int64_t gatchaId = c.fields.Integer("gatchaId");
    const std::string txId = c.fields.NonEmptyText("txId");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    if (c.state.IsTransactionRecorded(txId))
        return LocalContext::Refusal("this transaction was reported already");
    nlohmann::json& openIds = c.Account()["gatchaIds"];
    const auto found = std::ranges::find_if(openIds, [gatchaId](const nlohmann::json& id) {
        return gatchaId > 0 && id.get<uint64_t>() == static_cast<uint64_t>(gatchaId);
    });
    if (found == openIds.end())
        return LocalContext::Refusal("no such purchase id");
    openIds.erase(found);
    nlohmann::json& user = c.User();
    user["crystal"] = user["crystal"].get<int64_t>() + c.seed.CrystalsPerPurchase();
    c.state.RecordTransaction(txId, c.UserName());
    c.MarkChanged();
    return LocalContext::Success({ { "remainCrystal", user["crystal"] } });
}

} // namespace

void CrystalRoutes::Register(LocalRoutes& routes)
{
    routes["/shop/getGatchaId"] = { true, GetGatchaId };
    routes["/shop/buyCP"] = { true, BuyCP };
}

} // namespace velmora::localserver
