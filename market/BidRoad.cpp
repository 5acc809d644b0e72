#include "market/BidRoad.h"

#include "foundation/DataManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "foundation/net/QRXNetwork.h"
#include "market/AuctionRecord.h"
#include "market/MarketInfo.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "wallet/WalletService.h"

#include <utility>

namespace velmora {

using platform::Json;
using platform::Log;

namespace {

constexpr std::string_view kReserveBid = "/auction/reserveBid";

double Now() { return platform::Time::realtimeSinceStartup(); }

} // namespace

bool BidRoad::IsPaying()
{
    return DataManager::Instance()->BidId != 0 && Now() - sPayingSince < kPendingTimeout;
}

void BidRoad::ResetPayment() { sPayingSince = -kPendingTimeout; }

bool BidRoad::Reserve(const std::string& auctionId, bool buyOut)
{
    if (auctionId.empty()) {
        Log::Warning("[BidRoad] an auction without an id cannot be bid on");
        return false;
    }
    if (IsPaying()) {
        ShowMarketInfo("auction_bid_pending");
        return false;
    }
    // A reservation the retry dialog dropped will never be answered, so it holds off no tap.
    if (!mReserved.empty() && QRXNetwork::Instance()->IsWaiting(kReserveBid)) {
        Log::Info("[BidRoad] a reservation is waiting for its answer; the tap is ignored");
        return false;
    }
    mReserved = auctionId;
    APIService::ReserveBid(auctionId, buyOut);
    return true;
}

void BidRoad::Drop() { mReserved.clear(); }

void BidRoad::OnReserveBid(const Json& json)
{
    if (mReserved.empty())
        return;
    // Whatever the answer, the reservation is answered: a repeated answer pays nothing.
    const std::string reserved = std::exchange(mReserved, {});
    if (!AnswerSucceeded(json))
        return;
    const Json bid = json["bid"];
    const std::string auctionId = AuctionRecord::ReadId(bid["auctionId"]);
    // A whole number or its decimal text; anything else reads as 0, which is no bid id.
    const int64_t bidId = bid["_id"].IsNumber() || bid["_id"].IsString() ? bid["_id"].GetInteger().value_or(0) : 0;
    const Json priceValue = json["bidPrice"];
    const std::string bidPrice = priceValue.IsString() ? priceValue.AsString() : std::string();
    std::string fault;
    if (auctionId != reserved)
        fault = "answers for another auction";
    else if (bidId < 1 || bidId > kLargestBidId)
        fault = "has no bid id from 1 to " + std::to_string(kLargestBidId);
    else if (!WalletService::IsBidPrice(bidPrice))
        fault = "has no exact EOS price";
    else if (WalletService::BidMemo(auctionId, bidId).size() > kMemoLimit)
        fault = "names an auction too long for the transfer's memo";
    if (!fault.empty()) {
        Log::Warning("[BidRoad] the reservation " + fault + "; nothing is paid");
        return;
    }

    DataManager* store = DataManager::Instance();
    WalletService* wallet = WalletService::ForSignedIn();
    if (!wallet) {
        // A guest has no wallet to pay with; holding the bid id would only block the next tap.
        Log::Info("[BidRoad] no wallet is signed in; the reservation is not paid");
        return;
    }
    store->BidId = bidId;
    sPayingSince = Now();
    const WalletResult result = wallet->Bid(auctionId, static_cast<int32_t>(bidId), bidPrice);
    if (result.Failed()) {
        // Nothing reached the wallet, so nothing can be paid: no outcome is to be reported.
        Log::Warning("[BidRoad] the wallet was not asked to pay: " + result.Text());
        store->BidId = 0;
    }
}

} // namespace velmora
