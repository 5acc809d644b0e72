// The store's answers of the shop, the auction and the wallet's bid outcome.
#include "foundation/DataManager.h"

#include "foundation/DataManagerReading.h"
#include "foundation/JsonFlag.h"
#include "foundation/JsonNumber.h"
#include "foundation/net/APIService.h"
#include "platform/Log.h"

namespace velmora {

using namespace storeread;

void DataManager::OnGetProducts(const std::string&, const Json& json)
{
    // Built aside and swapped in whole: a failed or malformed answer keeps the old prices
    // rather than leaving the shop with none, or with a price of 0 read from a bad entry.
    const Json products = json["products"];
    if (!products.IsArray()) {
        Malformed("/getProducts", "without a product list");
        return;
    }
    Json table = Json::Object();
    for (const Json& entry : products.Items()) {
        const std::string code = ReadText(entry["code"]);
        const auto crystal = ReadAnswerInteger(entry["crystal"]);
        if (code.empty() || !crystal) {
            Malformed("/getProducts", "with a product without code or price");
            return;
        }
        table.Set(code, Json(*crystal));
    }
    Products = table;
}

void DataManager::OnShopInfo(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    const Json shops = json["shops"];
    const Json timeChests = json["timeChests"];
    if (!shops.IsArray() || !timeChests.IsArray()) {
        Malformed("/shop/info", "without both the shops and the time chests");
        return;
    }
    Shops = shops;
    TimeChests = timeChests;
}

void DataManager::OnShopOpenTimeChest(const std::string&, const Json& json)
{
    const Json items = json["items"];
    if (!AnswerSucceeded(json) || items.Size() == 0)
        return;
    const Json timeChests = json["timeChests"];
    if (!items.IsArray() || !items[0].IsObject() || !timeChests.IsArray()) {
        Malformed("/shop/openTimeChest", "without the chest's item or the time chests");
        return;
    }
    // Only the first record: the others are shown by the opening dialog, not stored.
    AddInventoryItem(items[0]);
    TimeChests = timeChests;
}

void DataManager::OnShopBuy(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json) || !RecordsToAdd(json["items"], "/shop/buy", "items", false))
        return;
    for (const Json& record : json["items"].Items())
        AddInventoryItem(record);
}

void DataManager::OnAuctionClaim(const std::string&, const Json& json)
{
    // Claiming a finished sale brings EOS, not an item: no "updateItem" then.
    const Json item = json["updateItem"];
    if (!AnswerSucceeded(json) || !Present(item))
        return;
    if (!item.IsObject()) {
        Malformed("/auction/claim", "with an updated item that is not a record");
        return;
    }
    UpdateInventoryItem(item);
}

void DataManager::OnAuctionRegister(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    const Json id = json["item"]["_id"];
    if (!json["item"].IsObject() || !IsText(id)) {
        Malformed("/auction/register", "without the item put up for sale");
        return;
    }
    RemoveInventoryItem(ReadText(id));
}

void DataManager::OnScatterBid(const std::string&, const Json& json)
{
    if (BidId == 0)
        return;
    // Without a transaction the wallet paid nothing: the bid stays pending, so a later
    // outcome for it can still be sent.
    const std::string txId = ReadText(json["txID"]);
    if (txId.empty()) {
        Log::Warning("[DataManager] /scatter/bid without a transaction id; the bid stays pending");
        return;
    }
    APIService::Bid(BidId, txId);
    BidId = 0;
}

} // namespace velmora
