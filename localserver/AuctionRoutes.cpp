/*
 * Runs the auction house of the local server on the JSON state tree. Handlers that need the market
 * go through Market, which seeds it once and settles auctions whose time is up, so no timer is
 * needed and they see running auctions only. A bid takes two requests: ReserveBid fixes a price
 * under a bid id, and Bid redeems that id with a transaction. Finish turns an ended auction into
 * outcomes in the players' accounts, where they wait until Claim takes them out. Handlers refuse
 * before they change anything of their own.
 */
#include "localserver/AuctionRoutes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace velmora::localserver {

namespace {

using nlohmann::json;

// States of an auction. Only kRegister is running; an auction with another state is erased from
// the market soon after Finish sets it.
constexpr int64_t kRegister = 1;
constexpr int64_t kFail = 2;
constexpr int64_t kComplete = 3;
constexpr int64_t kCancel = -1;
// States of a bid outcome, a separate set from the auction states although the numbers overlap: 3
// is a sold auction there and a won bid here.
constexpr int64_t kBidWin = 3;
constexpr int64_t kBidFail = 2;
// From 20 units up, the 5 % raise in NextBid is at least one whole unit: 20 becomes 21.
constexpr int64_t kMinimumStart = 20;
// 2^53 - 1, the top of the range in which a double holds every integer exactly. It also leaves
// room in int64_t for the products in NextBid and Finish.
constexpr int64_t kLargestPrice = (int64_t { 1 } << 53) - 1;
// The largest signed 32-bit integer.
constexpr int64_t kLargestBidId = 2147483647;
// What the seller keeps of a sale's price, in percent.
constexpr int64_t kPayoutPercent = 95;
// A player who reserves again and again never pays for most; only the latest few are kept.
constexpr size_t kOpenReservations = 64;
// The most auctions one search page may ask for.
constexpr int kPageLimit = 200;

// A missing member and one of another type both read as an empty string, so callers need no check
// of their own.
std::string Text(const json& record, const char* key)
{
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A member of a stored record, or null: a state file edited by hand may lack any of them.
const json& At(const json& record, const char* key)
{
    // The result is a reference, so the null must outlive the call. A record that is not an object
    // finds nothing and also ends here.
    static const json kNull;
    const auto found = record.find(key);
    return found != record.end() ? *found : kNull;
}

// The array member of a stored record, or an empty one.
const json& List(const json& record, const char* key)
{
    static const json kEmpty = json::array();
    const json& value = At(record, key);
    return value.is_array() ? value : kEmpty;
}

int64_t Seconds(std::chrono::system_clock::time_point when)
{
    // Whole seconds since the clock's epoch, the unit of "endAt"; fractions are dropped.
    return std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
}

std::string DateOf(int64_t seconds)
{
    return LocalContext::TimeText(std::chrono::system_clock::time_point(std::chrono::seconds(seconds)));
}

// "N.NNNN EOS", the form the token contract takes as a quantity.
std::string Asset(int64_t units)
{
    // One EOS is 10000 units, and the padding keeps four decimals: 12345 gives "1.2345 EOS" and 20
    // gives "0.0020 EOS". Prices are not negative here.
    char text[48];
    std::snprintf(text, sizeof text, "%lld.%04lld EOS", static_cast<long long>(units / 10000), static_cast<long long>(units % 10000));
    return text;
}

// The next bid a player must pay: the current price, raised by 5 % to the nearest unit once
// somebody holds the highest bid.
int64_t NextBid(const json& auction)
{
    const int64_t current = LocalContext::IntegerOf(auction, "currentBidPrice");
    // The first bidder pays the start price itself, because "currentBidId" is absent until a bid
    // is in.
    if (!auction.contains("currentBidId"))
        return current;
    // Times 21/20 in integers, where the added 10 rounds halves up: 20 gives 430 / 20 = 21, and 30
    // gives 640 / 20 = 32 for an exact 31.5.
    return std::min(kLargestPrice, (current * 21 + 10) / 20);
}

json& Outcomes(LocalContext& c, const std::string& userName, const char* kind)
{
    // The account must exist, as it is dereferenced unchecked: callers pass the requesting user or
    // ask IsPlayer first. The result refers into the state tree, so what is pushed or erased there
    // is a change to the account, and the caller has to mark it.
    json& account = *c.state.Account(userName);
    json& outcomes = account["auctionOutcomes"];
    if (!outcomes.is_object())
        outcomes = { { "sales", json::array() }, { "bids", json::array() } };
    return outcomes[kind];
}

// Removes the elements of a JSON array that match.
template<class Pred>
void EraseWhere(json& array, Pred pred)
{
    // The order of the kept elements stays, but they move up, so pointers and references into the
    // array must not be used afterwards.
    array.erase(std::remove_if(array.begin(), array.end(), pred), array.end());
}

// Sellers and rivals from the seed may be mere names without an account; they receive no outcomes.
bool IsPlayer(LocalContext& c, const std::string& userName) { return !userName.empty() && c.state.Account(userName); }

// The players who bid on the auction, each with their own last bid.
std::map<std::string, json> BiddersOf(const json& auction)
{
    std::map<std::string, json> bidders;
    // Bids are stored in the order they were made, so a later one overwrites the same player's
    // earlier one.
    for (const json& bid : List(auction, "bids"))
        bidders[Text(bid, "user")] = bid;
    return bidders;
}

// The auction ends: the seller's sale and every bidder's bid become outcomes.
void Finish(LocalContext& c, json& auction, int64_t status, int64_t endedAt)
{
    // The auction stays in the array with its new status; the caller erases it, which lets Settle
    // call this while it loops over the array.
    auction["status"] = status;
    const std::string completeTime = DateOf(endedAt);
    const std::string seller = Text(auction, "seller");
    // Empty unless the auction was sold, so that no bidder counts as the winner of a failed or
    // cancelled one.
    const std::string winner = status == kComplete ? Text(auction, "bidder") : std::string();
    const int64_t price = LocalContext::IntegerOf(auction, "currentBidPrice");
    // The outcome carries its own copy of the item and prices, since the auction itself is about
    // to be erased. The payout is cut to whole units: a price of 21 gives 21 * 95 / 100 = 19.
    // Without a sale it is 0.
    if (IsPlayer(c, seller))
        Outcomes(c, seller, "sales").push_back({ { "auctionId", At(auction, "_id") }, { "auctionStatus", status },
            { "item", At(auction, "item") }, { "currentBidPrice", price }, { "startPrice", LocalContext::IntegerOf(auction, "startPrice") },
            { "payout", status == kComplete ? price * kPayoutPercent / 100 : 0 }, { "completeTime", completeTime } });
    for (const auto& [user, bid] : BiddersOf(auction)) {
        if (!IsPlayer(c, user))
            continue;
        const bool won = user == winner;
        // The bidder's outcome shows their own last price, not the final price of the auction.
        Outcomes(c, user, "bids").push_back({ { "bidId", LocalContext::IntegerOf(bid, "_id") }, { "bidStatus", won ? kBidWin : kBidFail },
            { "item", At(auction, "item") }, { "currentBidPrice", LocalContext::IntegerOf(bid, "price") }, { "completeTime", completeTime } });
    }
    c.MarkChanged();
}

// Puts up the seed's listings once, ending the given minutes from now.
void SeedMarket(LocalContext& c)
{
    json& market = c.state.Market();
    if (market["seeded"].get<bool>())
        return;
    // Set before the listings are read, so a seed without a usable listing is not tried again on
    // the next request.
    market["seeded"] = true;
    const int64_t now = Seconds(c.Now());
    for (const json& listing : c.seed.AuctionListings()) {
        // A listing without an item object or with a start price under 20 is skipped; the others
        // still go up.
        if (!listing.is_object() || !listing.value("item", json()).is_object() || LocalContext::IntegerOf(listing, "startPrice") < kMinimumStart)
            continue;
        // "bidder" and "currentBidId" are left out on purpose of the checks elsewhere: their
        // absence means that nobody has bid yet. An end of 0 minutes or less is raised to one
        // minute, so now + 60.
        json auction = { { "_id", c.state.NewId(c.Now()) }, { "seller", Text(listing, "seller") }, { "item", listing["item"] },
            { "startPrice", listing["startPrice"] }, { "buyOutPrice", LocalContext::IntegerOf(listing, "buyOutPrice") },
            { "currentBidPrice", listing["startPrice"] }, { "endAt", now + 60 * std::max<int64_t>(1, LocalContext::IntegerOf(listing, "endsInMinutes")) },
            { "status", kRegister }, { "bids", json::array() }, { "rival", Text(listing, "rival") } };
        // The auction holds a copy of the seed's item, and the copy gets an id of its own.
        auction["item"]["_id"] = c.state.NewId(c.Now());
        market["auctions"].push_back(std::move(auction));
    }
    c.MarkChanged();
}

// Settles every auction whose end has passed.
void Settle(LocalContext& c)
{
    json& auctions = c.state.Market()["auctions"];
    const int64_t now = Seconds(c.Now());
    for (json& auction : auctions)
        if (LocalContext::IntegerOf(auction, "endAt") <= now)
            Finish(c, auction, auction.contains("bidder") ? kComplete : kFail, LocalContext::IntegerOf(auction, "endAt"));
    // Erasing waits until the loop is done, because it moves the elements the loop walks over.
    EraseWhere(auctions, [](const json& auction) { return LocalContext::IntegerOf(auction, "status") != kRegister; });
}

// Seeds the market when new and settles it.
json& Market(LocalContext& c)
{
    SeedMarket(c);
    Settle(c);
    return c.state.Market();
}

json* FindAuction(json& market, const std::string& id)
{
    // The pointer is into the array and holds only until an auction is added or erased; null means
    // the auction is unknown or already over.
    for (json& auction : market["auctions"])
        if (Text(auction, "_id") == id)
            return &auction;
    return nullptr;
}

// The auction as a player's screens read it.
json View(const json& auction, const std::string& userName)
{
    json mybids = json::array();
    // Only the asking player's own bids are listed; the bids of others show up just through the
    // current price and id.
    for (const json& bid : List(auction, "bids"))
        if (Text(bid, "user") == userName)
            mybids.push_back({ { "_id", LocalContext::IntegerOf(bid, "_id") }, { "price", LocalContext::IntegerOf(bid, "price") } });
    json view = { { "_id", Text(auction, "_id") }, { "item", At(auction, "item") }, { "currentBidPrice", LocalContext::IntegerOf(auction, "currentBidPrice") },
        { "buyOutPrice", LocalContext::IntegerOf(auction, "buyOutPrice") }, { "endTime", DateOf(LocalContext::IntegerOf(auction, "endAt")) }, { "mybids", std::move(mybids) },
        { "status", LocalContext::IntegerOf(auction, "status") } };
    // The member is left out, not sent as 0, while nobody has bid.
    if (auction.contains("currentBidId"))
        view["currentBidId"] = LocalContext::IntegerOf(auction, "currentBidId");
    return view;
}

bool HasBidOn(const json& auction, const std::string& userName)
{
    return std::ranges::any_of(List(auction, "bids"), [&userName](const json& bid) { return Text(bid, "user") == userName; });
}

json* OwnItem(LocalContext& c, const std::string& itemId)
{
    // Searches the requesting player's inventory only, so an item of somebody else reads as
    // missing. The pointer holds until the inventory changes.
    for (json& item : c.Account()["inventory"])
        if (Text(item, "_id") == itemId)
            return &item;
    return nullptr;
}

// The fee product of a sale's duration; 0 for a duration the market does not offer.
int64_t FeeProduct(int64_t seconds)
{
    // The durations are 8, 24 and 72 hours in seconds. The results are product numbers, whose
    // price the seed supplies.
    switch (seconds) {
    case 28800: return 15;
    case 86400: return 16;
    case 259200: return 17;
    default: return 0;
    }
}

json RecommendPrice(LocalContext& c)
{
    const std::string itemId = c.fields.NonEmptyText("itemId");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    const json* item = OwnItem(c, itemId);
    if (!item)
        return LocalContext::Refusal("no such item");
    // A grade below 1 counts as 1. Grade 3, for example, gives 1.5 to start and 6.0 to buy out.
    const int64_t grade = std::max<int64_t>(1, LocalContext::IntegerOf(*item, "grade"));
    // In EOS, as decimal numbers: half an EOS a grade to start, two to buy out.
    return LocalContext::Success({ { "startPrice", 0.5 * static_cast<double>(grade) }, { "buyOut", 2.0 * static_cast<double>(grade) } });
}

json RegisterSale(LocalContext& c)
{
    const std::string itemId = c.fields.NonEmptyText("itemId");
    const int64_t time = c.fields.Integer("time");
    const int64_t startPrice = c.fields.Integer("startPrice");
    const int64_t buyOutPrice = c.fields.Integer("buyOutPrice");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    if (LocalContext::IsGuest(c.User()))
        return LocalContext::Refusal("a guest cannot sell at auction");
    const int64_t product = FeeProduct(time);
    // An unoffered duration and a product without a price in the seed end in the same refusal.
    const auto fee = product ? c.seed.ProductPrice(product) : std::nullopt;
    if (!fee)
        return LocalContext::Refusal("no such duration");
    // A buy-out price of 0 means none, so it alone may lie below the start price: start 100 with
    // buy-out 0 passes, with buy-out 99 it does not.
    if (startPrice < kMinimumStart || startPrice > kLargestPrice || buyOutPrice < 0 || buyOutPrice > kLargestPrice
        || (buyOutPrice != 0 && buyOutPrice < startPrice))
        return LocalContext::Refusal("the prices are out of bounds");
    json* item = OwnItem(c, itemId);
    if (!item)
        return LocalContext::Refusal("no such item");
    if (LocalContext::IntegerOf(*item, "equipState") == 1)
        return LocalContext::Refusal("the item is worn");
    json& user = c.User();
    const int64_t crystal = LocalContext::IntegerOf(user, "crystal");
    if (crystal < *fee)
        return LocalContext::Refusal("not enough crystals");

    json& market = Market(c);
    // Copied before the erase below, which destroys or moves the element that item points to. The
    // copy goes into both the auction and the answer.
    const json sold = *item;
    user["crystal"] = crystal - *fee;
    EraseWhere(c.Account()["inventory"], [&itemId](const json& entry) { return Text(entry, "_id") == itemId; });
    // The empty rival keeps RivalBids away from sales put up by players.
    market["auctions"].push_back({ { "_id", c.state.NewId(c.Now()) }, { "seller", c.UserName() }, { "item", sold },
        { "startPrice", startPrice }, { "buyOutPrice", buyOutPrice }, { "currentBidPrice", startPrice },
        { "endAt", Seconds(c.Now()) + time }, { "status", kRegister }, { "bids", json::array() }, { "rival", "" } });
    c.MarkChanged();
    return LocalContext::Success({ { "item", sold }, { "remainCrystal", user["crystal"] } });
}

json GetSalesList(LocalContext& c)
{
    json list = json::array();
    // Ended sales are gone from this list; GetFinished delivers them.
    for (const json& auction : Market(c)["auctions"])
        if (Text(auction, "seller") == c.UserName())
            list.push_back(View(auction, c.UserName()));
    return LocalContext::Success({ { "salesList", std::move(list) } });
}

// A sale without bids comes off the market; its item waits among the outcomes.
json CancelSale(LocalContext& c)
{
    const std::string auctionId = c.fields.NonEmptyText("auctionId");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    json& market = Market(c);
    json* auction = FindAuction(market, auctionId);
    // An unknown auction and one of another seller get the same refusal.
    if (!auction || Text(*auction, "seller") != c.UserName())
        return LocalContext::Refusal("no such sale of yours");
    if (!List(*auction, "bids").empty())
        return LocalContext::Refusal("somebody bid on it");
    // Cancelling records an outcome with payout 0 and does not touch the inventory; the seller
    // gets the item back through Claim.
    Finish(c, *auction, kCancel, Seconds(c.Now()));
    EraseWhere(market["auctions"], [](const json& entry) { return LocalContext::IntegerOf(entry, "status") != kRegister; });
    return LocalContext::Success();
}

// The group's class (its last digit: 1 fighter, 2 mage, 3 rogue) and kind filters as the
// search's option lists put them.
bool Matches(const json& item, int64_t filterClass, int64_t filterGrade, int64_t filterItem)
{
    // The group is read digit by digit: 213 has hundreds 2, kind 21 and class 3, so it passes item
    // filter 3 and class filter 3. A class or grade filter of 0 or less is off.
    const int64_t group = LocalContext::IntegerOf(item, "group");
    if (filterGrade > 0 && LocalContext::IntegerOf(item, "grade") != filterGrade)
        return false;
    // Filters 6 and 7 pick groups in the 300s and 400s and return before the class test, so a
    // class filter has no effect on them.
    if (filterItem == 6)
        return group / 100 == 3;
    if (filterItem == 7)
        return group / 100 == 4;
    // With a class filter set, groups of 300 and above drop out, even when item filter 0 asks for
    // all kinds.
    if (filterClass > 0 && (group / 100 > 2 || group % 10 != filterClass))
        return false;
    switch (filterItem) {
    case 0: return true;
    case 1: return group / 10 == 11 || group / 10 == 12;
    case 2: return group / 10 == 13;
    case 3: return group / 10 == 21;
    case 4: return group / 10 == 22;
    case 5: return group / 10 == 23 || group / 10 == 24;
    default: return false;
    }
}

json Search(LocalContext& c)
{
    const int64_t filterClass = c.fields.Integer("filterClass");
    const int64_t filterGrade = c.fields.Integer("filterGrade");
    const int64_t filterItem = c.fields.Integer("filterItem");
    const int64_t page = c.fields.Integer("page");
    const int64_t num = c.fields.Integer("num");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    if (page < 1 || num < 1 || num > kPageLimit)
        return LocalContext::Refusal("no such page");
    // These pointers lead into the market's array, which must not change until the views are
    // built.
    std::vector<const json*> found;
    for (const json& auction : Market(c)["auctions"])
        if (Matches(At(auction, "item"), filterClass, filterGrade, filterItem))
            found.push_back(&auction);
    // Auctions that end soonest come first; those with the same end keep their market order.
    std::ranges::stable_sort(found, [](const json* a, const json* b) { return LocalContext::IntegerOf(*a, "endAt") < LocalContext::IntegerOf(*b, "endAt"); });
    json list = json::array();
    // Pages count from 1: page 2 with 10 per page starts at index 10. A page past the end gives an
    // empty list, not a refusal.
    for (size_t i = static_cast<size_t>((page - 1) * num); i < found.size() && list.size() < static_cast<size_t>(num); ++i)
        list.push_back(View(*found[i], c.UserName()));
    return LocalContext::Success({ { "auctions", std::move(list) } });
}

json GetBids(LocalContext& c)
{
    json bids = json::array();
    json bidOuts = json::array();
    for (const json& auction : Market(c)["auctions"]) {
        if (!HasBidOn(auction, c.UserName()))
            continue;
        (Text(auction, "bidder") == c.UserName() ? bids : bidOuts).push_back(View(auction, c.UserName()));
    }
    return LocalContext::Success({ { "bids", std::move(bids) }, { "bidOuts", std::move(bidOuts) } });
}

json ReserveBid(LocalContext& c)
{
    const std::string auctionId = c.fields.NonEmptyText("auctionId");
    const auto buyOut = c.body.find("buyOut");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    // The flag has to be present and a real boolean; a number or text is refused and not
    // converted.
    if (buyOut == c.body.end() || !buyOut->is_boolean())
        return LocalContext::Refusal("buyOut is not a boolean");
    json& market = Market(c);
    const json* auction = FindAuction(market, auctionId);
    if (!auction)
        return LocalContext::Refusal("the auction is over");
    if (Text(*auction, "seller") == c.UserName())
        return LocalContext::Refusal("this is your own sale");
    // The leader cannot raise their own bid but may still buy the item out.
    if (!buyOut->get<bool>() && Text(*auction, "bidder") == c.UserName())
        return LocalContext::Refusal("you hold the highest bid");
    // The price is fixed here and stored with the reservation, and Bid later charges that stored
    // price. A "buyOutPrice" of 0 falls to the refusal below.
    const int64_t price = buyOut->get<bool>() ? LocalContext::IntegerOf(*auction, "buyOutPrice") : NextBid(*auction);
    if (price <= 0)
        return LocalContext::Refusal("the auction has no buy-out price");
    const int64_t bidId = c.state.NewBidId();
    if (bidId > kLargestBidId)
        return LocalContext::Refusal("the market has run out of bid ids");
    json& reservations = market["reservations"];
    // A reservation changes nothing on the auction: others can still bid, and Bid checks the price
    // again.
    reservations.push_back({ { "_id", bidId }, { "user", c.UserName() }, { "auctionId", auctionId }, { "price", price },
        { "buyOut", buyOut->get<bool>() } });
    // New entries go to the end, so the first is the oldest. The list is shared by all players of
    // the market: the 65th entry pushes out the first, whoever made it.
    if (reservations.size() > kOpenReservations)
        reservations.erase(reservations.begin());
    c.MarkChanged();
    return LocalContext::Success({ { "bid", { { "_id", bidId }, { "auctionId", auctionId } } }, { "bidPrice", Asset(price) } });
}

// A bid on the rival's listing is overtaken at once by the rival's next bid.
void RivalBids(LocalContext& c, json& auction)
{
    const std::string rival = Text(auction, "rival");
    // Nothing happens without a rival, or while the rival already leads.
    if (rival.empty() || Text(auction, "bidder") == rival)
        return;
    // Bid has stored the player's bid by now, so the raise builds on it: after a player's 20 the
    // rival bids 21, and the player's next bid costs 22.
    const int64_t price = NextBid(auction);
    const int64_t bidId = c.state.NewBidId();
    if (!auction["bids"].is_array())
        auction["bids"] = json::array();
    auction["bids"].push_back({ { "_id", bidId }, { "user", rival }, { "price", price } });
    auction["currentBidPrice"] = price;
    auction["currentBidId"] = bidId;
    auction["bidder"] = rival;
}

// The wallet app paid on the chain, which the local server cannot see: it takes the player's
// word for the transaction, once per transaction and once per reservation of the player's own.
json Bid(LocalContext& c)
{
    const int64_t bidId = c.fields.Integer("bidId");
    const std::string txId = c.fields.NonEmptyText("txId");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    if (c.state.IsTransactionRecorded(txId))
        return LocalContext::Refusal("this transaction was reported already");
    json& market = Market(c);
    json& reservations = market["reservations"];
    // The id alone is not enough: the reservation must also belong to the requesting player.
    const auto reserved = std::ranges::find_if(reservations, [&c, bidId](const json& entry) {
        return LocalContext::IntegerOf(entry, "_id") == bidId && Text(entry, "user") == c.UserName();
    });
    if (reserved == reservations.end())
        return LocalContext::Refusal("no such reserved bid of yours");
    json* auction = FindAuction(market, Text(*reserved, "auctionId"));
    if (!auction)
        return LocalContext::Refusal("the auction is over");
    const int64_t price = LocalContext::IntegerOf(*reserved, "price");
    const bool buyOut = reserved->value("buyOut", false);
    // Somebody may have bid since the reservation: one made at 21 is refused once the next bid is
    // 22. The refusal keeps the reservation and leaves the transaction unrecorded.
    if (!buyOut && price < NextBid(*auction))
        return LocalContext::Refusal("somebody bid higher meanwhile");
    // The iterator is dead after this, which is why price, buyOut and the auction were read from
    // the reservation above.
    reservations.erase(reserved);
    c.state.RecordTransaction(txId, c.UserName());
    c.MarkChanged();
    if (!(*auction)["bids"].is_array())
        (*auction)["bids"] = json::array();
    (*auction)["bids"].push_back({ { "_id", bidId }, { "user", c.UserName() }, { "price", price } });
    (*auction)["currentBidPrice"] = price;
    (*auction)["currentBidId"] = bidId;
    (*auction)["bidder"] = c.UserName();
    // Finish takes winner and price from the auction, so the bid has to be written there first. A
    // buy-out ends the auction at once and gives the rival no turn.
    if (buyOut)
        Finish(c, *auction, kComplete, Seconds(c.Now()));
    else
        RivalBids(c, *auction);
    // Built before the erase, which removes a bought-out auction and shifts the others under the
    // pointer.
    json view = View(*auction, c.UserName());
    EraseWhere(market["auctions"], [](const json& entry) { return LocalContext::IntegerOf(entry, "status") != kRegister; });
    return LocalContext::Success({ { "auction", std::move(view) } });
}

json GetFinished(LocalContext& c)
{
    // Called for its settling alone, so that auctions which have just run out are already in the
    // lists. Reading does not remove an outcome; Claim does.
    Market(c);
    return LocalContext::Success({ { "auctions", Outcomes(c, c.UserName(), "sales") }, { "bids", Outcomes(c, c.UserName(), "bids") } });
}

// An item outcome goes back into the inventory; EOS outcomes are paid on the chain, which the
// local server only records by removing them.
json Claim(LocalContext& c)
{
    Market(c);
    // With both ids in the body, "auctionId" decides and "bidId" is ignored.
    const bool bySale = c.body.contains("auctionId");
    const char* key = bySale ? "auctionId" : "bidId";
    const auto id = c.body.find(key);
    if (id == c.body.end() || !(id->is_string() || id->is_number_integer()))
        return LocalContext::Refusal(std::string("no ") + key);
    // Ids are compared as text, so a bid id matches whether it was sent as 17 or as "17".
    const std::string wanted = id->is_string() ? id->get<std::string>() : std::to_string(id->get<int64_t>());
    json& outcomes = Outcomes(c, c.UserName(), bySale ? "sales" : "bids");
    const auto found = std::ranges::find_if(outcomes, [key, &wanted](const json& entry) {
        const json& value = At(entry, key);
        return (value.is_string() ? value.get<std::string>() : value.dump()) == wanted;
    });
    if (found == outcomes.end())
        return LocalContext::Refusal("nothing of that to collect");
    // A copy, because the erase destroys the stored outcome while claimedItem still refers to this
    // one.
    const json outcome = *found;
    outcomes.erase(found);
    const json& claimedItem = At(outcome, "item");
    // The item goes to the seller when the auction was not sold, failed and cancelled alike, and
    // to the bidder when the bid won. For a sold auction or a lost bid the outcome is just
    // removed.
    const bool itemComesBack = bySale ? LocalContext::IntegerOf(outcome, "auctionStatus") != kComplete : LocalContext::IntegerOf(outcome, "bidStatus") == kBidWin;
    json answer = { { bySale ? "auction" : "bid", { { "_id", wanted } } } };
    if (itemComesBack) {
        json item = claimedItem.is_object() ? claimedItem : json::object();
        // Whatever the item's state was at the sale, it comes back as not worn.
        item["equipState"] = 0;
        c.Account()["inventory"].push_back(item);
        answer["updateItem"] = item;
    }
    c.MarkChanged();
    return LocalContext::Success(std::move(answer));
}

} // namespace

bool AuctionRoutes::HasOutcomes(LocalContext& c)
{
    // Before the market's first use nothing can have ended: the dot neither seeds nor writes it.
    if (!c.state.Tree().contains("market"))
        return false;
    // Settling first lets an auction that ended since the last request count already.
    Settle(c);
    return !Outcomes(c, c.UserName(), "sales").empty() || !Outcomes(c, c.UserName(), "bids").empty();
}

// The handlers are local to this source file, so a new one can be reached only after it gets its
// path here.
void AuctionRoutes::Register(LocalRoutes& routes)
{
    routes["/auction/recommendPrice"] = { true, RecommendPrice };
    routes["/auction/register"] = { true, RegisterSale };
    routes["/auction/getSalesList"] = { true, GetSalesList };
    routes["/auction/cancelSale"] = { true, CancelSale };
    routes["/auction/search"] = { true, Search };
    routes["/auction/getBids"] = { true, GetBids };
    routes["/auction/reserveBid"] = { true, ReserveBid };
    routes["/auction/bid"] = { true, Bid };
    routes["/auction/getFinished"] = { true, GetFinished };
    routes["/auction/claim"] = { true, Claim };
}

} // namespace velmora::localserver
