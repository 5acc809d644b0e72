/*
 * Keeps a scroll list of auction rows, the one selected row and the way from that row to a
 * reserved bid. For a rebuild, ParkRows() puts the shown rows into the pool, and AddAuctionRow()
 * takes one out for each record. MarkRow() sets the selection that ReserveSelected() reads, and
 * the reservation's answer comes back through OnReserveBid() to the bid road. LeftMarket() and
 * ListOf() touch no row; they read answers for the derived tab.
 */
#include "market/AuctionListTab.h"

#include "foundation/JsonFlag.h"
#include "foundation/JsonNumber.h"
#include "foundation/PrefabLoader.h"
#include "foundation/PopupManager.h"
#include "market/AuctionRecord.h"
#include "market/MarketInfo.h"
#include "market/wgAuctionHouseNode.h"
#include "platform/Binder.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Template.h"
#include "platform/Transform.h"

#include <vector>

namespace velmora {

using platform::GameObject;
using platform::Json;

// Constructor and destructor are defined here because the header just forward-declares ObjectPool,
// and the unique_ptr to it needs the full type to destroy it.
AuctionListTab::AuctionListTab() = default;

AuctionListTab::~AuctionListTab() = default;

void AuctionListTab::BindList(platform::Binder& b)
{
    b.Ref("objContent", objContent);
    b.Ref("objViewport", objViewport);
    b.Ref("objCheckBox", objCheckBox);
}

void AuctionListTab::OnDestroy() { LeaveTab(); }

void AuctionListTab::LeaveTab()
{
    mSubscriptions.Reset();
    // With its reservation forgotten, the bid road ignores an answer that still arrives and pays
    // nothing.
    mBidRoad.Drop();
}

void AuctionListTab::OnReserveBid(const std::string&, const Json& json) { mBidRoad.OnReserveBid(json); }

void AuctionListTab::ParkMarker()
{
    // Cleared before the marker is looked at, so the selection goes even when there is no marker.
    selectAuctionHouseNode = {};
    GameObject* marker = objCheckBox.Get();
    if (!marker)
        return;
    if (GameObject* viewport = objViewport.Get())
        marker->transform().SetParent(&viewport->transform(), false);
    marker->SetActive(false);
}

void AuctionListTab::MarkRow(wgAuctionHouseNode* node)
{
    selectAuctionHouseNode = node;
    GameObject* marker = objCheckBox.Get();
    if (!marker || !node)
        return;
    marker->transform().SetParent(&node->transform(), false);
    marker->SetActive(true);
    // The marker is centred on its new parent in x and y, while its own z is kept.
    const platform::Vec3 position = marker->transform().localPosition();
    marker->transform().SetLocalPosition({ 0, 0, position.z });
}

GameObject* AuctionListTab::RowPrototype()
{
    if (GameObject* prototype = mRowPrototype.Get())
        return prototype;
    const auto prefab = PrefabLoader::GetPrefab("wgAuctionHouseNode");
    if (!prefab)
        return nullptr;
    // The holder is a hidden child of the tab: parked rows neither show nor run, and go with it.
    GameObject* holder = GameObject::Create("rowPool", &transform());
    holder->SetActive(false);
    GameObject* prototype = prefab->Instantiate(&holder->transform());
    if (!prototype || !prototype->GetComponent<wgAuctionHouseNode>()) {
        platform::Log::Error("[AuctionListTab] the template wgAuctionHouseNode has no row component");
        return nullptr;
    }
    // Stored once the row component is found, so a prototype returned from here means that
    // mRowPool is set; AddAuctionRow() uses the pool on that ground without a check.
    mRowHolder = holder;
    mRowPrototype = prototype;
    mRowPool = std::make_unique<platform::ObjectPool>(&holder->transform());
    mRowPool->SetFactory(prototype);
    return prototype;
}

void AuctionListTab::ParkRows()
{
    // The marker may be a child of a row, and would go into the hidden holder with it if it were
    // not moved first.
    ParkMarker();
    GameObject* list = objContent.Get();
    if (!list || !mRowPool)
        return;
    // Collected first: parking moves a row out of the children being walked.
    std::vector<GameObject*> rows;
    // Children that the pool did not hand out stay in the list.
    for (const auto& child : list->transform().children())
        if (mRowPool->IsSpawned(child.get()))
            rows.push_back(child.get());
    for (GameObject* row : rows)
        mRowPool->Despawn(row);
}

wgAuctionHouseNode* AuctionListTab::AddAuctionRow(const Json& record)
{
    GameObject* list = objContent.Get();
    GameObject* prototype = RowPrototype();
    if (!list || !prototype)
        return nullptr;
    GameObject* object = mRowPool->Spawn(prototype, &list->transform());
    auto* row = object ? object->GetComponent<wgAuctionHouseNode>() : nullptr;
    if (!row)
        return nullptr;
    // The callback holds a bare pointer to this tab, so it must not be called once the tab is
    // gone.
    row->SetClickCallback([this](wgAuctionHouseNode* node) { OnClickAuctionHouseNode(node); });
    row->SetAuctionItem(record);
    return row;
}

Json AuctionListTab::SelectedRecord() const
{
    const wgAuctionHouseNode* node = selectAuctionHouseNode.Get();
    return node ? node->mAuctionItem : Json();
}

void AuctionListTab::ReserveSelected(bool buyOut)
{
    const Json record = SelectedRecord();
    if (!record) {
        ShowMarketInfo("shop_selectItem");
        return;
    }
    // A record without a readable identity gives an empty id, which Reserve() turns down.
    mBidRoad.Reserve(AuctionRecord::Id(record), buyOut);
}

std::optional<std::string> AuctionListTab::LeftMarket(const Json& json)
{
    if (!AnswerSucceeded(json)) {
        ShowMarketInfo("auction_bid_refused");
        return std::nullopt;
    }
    const Json auction = json["auction"];
    if (!auction.IsObject() || AuctionRecord::IsOpen(auction))
        return std::nullopt;
    // Only a status that says so takes an auction off the list; one the answer lacks or garbles
    // would otherwise read as closed.
    if (!ReadAnswerInteger(auction["status"])) {
        platform::Log::Warning("[AuctionListTab] a bid answer without a readable auction status; the list is kept");
        return std::nullopt;
    }
    const std::string id = AuctionRecord::Id(auction);
    if (id.empty())
        return std::nullopt;
    return id;
}

std::optional<Json> AuctionListTab::ListOf(const Json& json, std::string_view member, std::string_view path)
{
    // An empty array is a valid list and is returned as one; callers must tell it from nothing,
    // which means the answer was unusable.
    const Json list = json[member];
    if (list.IsArray())
        return list;
    platform::Log::Warning("[" + std::string(path) + "] the answer's \"" + std::string(member) + "\" is not a list; the list stays");
    return std::nullopt;
}

} // namespace velmora
