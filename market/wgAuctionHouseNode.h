#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include "foundation/DateTimeText.h"
#include "foundation/Subscriptions.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {
class Text;
}

namespace velmora {

class wgEquipmentInInventory;

// One auction in the auction house, the my-bids lists and the my-sales dialog: the item, its
// name, the current and buy-out prices, the my-bid marker, the time left and, in the sales
// dialog, a cancel button. Built from the template "wgAuctionHouseNode".
//
// The row keeps itself current: the time left counts down every frame, and an "/auction/bid"
// answer that carries a newer copy of the shown auction replaces the record. The list that
// made the row owns the record array; the row holds a handle to its record and never
// writes into it.
class wgAuctionHouseNode : public platform::Component {
public:
    // Take the row and return nothing.
    using ActionCallback = std::function<void(wgAuctionHouseNode* node)>;
    using CancelCallback = std::function<void(wgAuctionHouseNode* node)>;

    // Stores the record and draws it.
    void SetAuctionItem(platform::Json auctionItem);
    // Draws the shown record: name in the grade's colour, prices in the short form (the
    // buy-out "none" when it is 0), the marker when "mybids" has an entry, the item cell, and
    // the time left. An empty row draws nothing.
    void Refresh();
    // Stores the tap callback.
    void SetClickCallback(ActionCallback clickCB);
    // Shows the cancel button and stores its callback.
    void SetCancelOn(CancelCallback cb);
    // The row's tap: the button sound, then the tap callback when one is set.
    void OnClick();
    // The cancel button: with a callback, the button sound and the callback; else nothing.
    void OnClickCancel();
    // The item cell's tap: the button sound and the information dialog of the record's item
    // (not the one the cell passes, which may be older than a redrawn record).
    void OnClickItem(const platform::Json& itemInfo);
    // "/auction/bid": an accepted bid on the shown auction replaces the record and redraws it.
    void OnBid(const std::string& cmd, const platform::Json& json);

    // The item name of an auctioned item: its graded name, and " X" and the amount,
    // thousands grouped, from 2 on.
    static std::string ItemNameText(const platform::Json& item);
    // "(" grade ")", "+" and the enchant level above 0, a blank and the item's name.
    static std::string GradedItemName(const platform::Json& item);
    // Paints the label in the colour of the item's grade.
    static void PaintGradeColor(const platform::Ref<platform::Text>& label, const platform::Json& item);
    // A price in the row's short form: "1.05 EOS", "1 EOS".
    static std::string PriceText(int64_t units);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgAuctionHouseNode"; }

    platform::Ref<wgEquipmentInInventory> mItem;
    platform::Ref<platform::Text> txtItemName;
    platform::Ref<platform::Text> txtBid;
    platform::Ref<platform::GameObject> objBidding;
    platform::Ref<platform::Text> txtBuyOut;
    platform::Ref<platform::Text> txtTimeLeft;
    platform::Ref<platform::GameObject> objCancel;
    // The shown auction; null until a record is set.
    platform::Json mAuctionItem;
    ActionCallback mClickCB;
    CancelCallback mCancelClickCB;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Step of the drawing that repeats every frame: the text changes only once a second.
    void RefreshTimeLeft();

    Subscriptions mSubscriptions;
    // The seconds the time-left text shows, so a frame within the same second writes nothing.
    std::optional<int64_t> mShownRemainSec;
    // "endTime" read once a drawing, so the count of every frame parses no text; nothing when
    // it does not read as a date.
    std::optional<DateTime> mEndTime;
};

} // namespace velmora
