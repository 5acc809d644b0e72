#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
}

namespace velmora {

class wgAuctionHouseNode;

// The my-sales dialog (PopupManager::AddModalSalesList): the player's open sales, one auction
// row each with its cancel button. It asks for its own list when it starts.
//
// One cancel at a time: a sale's row goes once the server confirms the cancel; a refusal
// says so and keeps the row. Taps on other cancel buttons meanwhile do nothing.
class ModalSalesList : public platform::Component {
public:
    // "/auction/getSalesList": a list answer replaces the rows.
    void OnGetSalesList(const std::string& cmd, const platform::Json& json);
    // "/auction/cancelSale": the cancelled sale's row goes; a refusal keeps it.
    void OnCancelSale(const std::string& cmd, const platform::Json& json);
    // Destroys every row and makes one per record of mSalesList, cancel button on.
    void RefreshAuctionItems();
    // A row's cancel button: asks the server to cancel that sale.
    void OnClickCancel(wgAuctionHouseNode* node);
    // The close button and the back key.
    void OnClickClose();

    // The sale whose cancel is under way; empty for none.
    const std::string& CancellingId() const { return mCancelling; }

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalSalesList"; }

    platform::Ref<platform::GameObject> objContent;
    platform::Json mSalesList = platform::Json::Array();
    platform::Ref<platform::Button> btnClose;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Subscriptions mSubscriptions;
    std::string mCancelling;
};

} // namespace velmora
