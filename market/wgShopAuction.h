#pragma once

#include "foundation/Common.h"
#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class InputField;
class Text;
}

namespace velmora {

class wgEquipmentInInventory;
class wgHeroEquipInventory;

// The sell tab of the shop page: the player picks an unequipped item in the inventory grid
// beside the form, the server proposes a start and a buy-out price, the player picks how
// long the sale runs (each duration has its own crystal fee), may switch the buy-out off,
// and registers the sale. The my-sales dialog opens from here.
//
// The form is empty (the picking panel shown) or holds one chosen item (the registration
// form shown). It becomes empty whenever the tab is opened, closed by its button, or a
// registration succeeds; the duration and the buy-out switch go back to 8 hours and on then.
class wgShopAuction : public platform::Component {
public:
    // The durations a sale may run, in seconds, by duration button.
    static constexpr int kHours[] = { 28800, 86400, 259200 };

    // The fee product of duration button nIdx; product 17 for any other index.
    static Common::CRYSTAL_CODE FeeProductOfIndex(int nIdx);
    // The fee product of a duration in seconds: 15, 16, 17 for 8, 24, 72 hours; 17 otherwise.
    static Common::CRYSTAL_CODE FeeProductOfTime(int time);

    // Called by the shop page when the tab is opened: subscribes the two answers and empties
    // the form.
    void OnActivate();
    // Called when the tab is left: drops the subscriptions.
    void OnDeactivate();
    // The grid's item-chosen callback: an unequipped item becomes the choice (ticked in the
    // grid) and its prices are asked for; an equipped one is refused with "item_noAuction".
    void OnClickItem(const platform::Json& itemInfo);
    // The chosen item's cell: its information dialog.
    void OnClickItemInfo(const platform::Json& itemInfo);
    // Duration button nIdx (0, 1, 2): its tick, the duration and the fee.
    void OnClickHours(int nIdx);
    // The buy-out switch: flips whether a buy-out price is offered. Silent.
    void OnClickBuyOut();
    // Checks the form in a fixed order, showing the first failure, and registers the sale.
    void OnClickRegister();
    // The form's close button: empties it.
    void OnClickClose();
    // Tells that a fee is not refunded.
    void OnClickHelp();
    // Opens the my-sales dialog.
    void OnClickSalesList();
    // Empties the form: the choice unticked and forgotten, 8 hours, the buy-out on.
    void ClearSelectItem();

    // "/auction/recommendPrice": the proposed prices go into both inputs.
    void OnRecommendPrice(const std::string& cmd, const platform::Json& json);
    // "/auction/register": a registered sale empties the form; a refusal keeps it.
    void OnRegister(const std::string& cmd, const platform::Json& json);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgShopAuction"; }

    platform::Ref<platform::GameObject> objSelect;
    platform::Ref<platform::GameObject> objRegist;
    platform::Ref<wgEquipmentInInventory> mItem;
    // Set by the shop page.
    platform::Ref<wgHeroEquipInventory> mInventory;
    platform::Ref<platform::Text> txtItemName;
    platform::Ref<platform::InputField> ifBuyItNot;
    platform::Ref<platform::InputField> ifStartingPrice;
    platform::Ref<platform::Text> txtCost;
    platform::Ref<platform::GameObject> objBuyOutCheck;
    std::vector<platform::Ref<platform::GameObject>> objCheck;
    int mHoursIdx = 0;
    int mTime = kHours[0];
    // The fee in crystals; nothing while the fee product has no price (not for sale).
    std::optional<int> mCost;
    // The chosen item; null for none.
    platform::Json mSelectItemInfo;
    bool mBuyOut = true;

    // The controls, wired when the tab wakes.
    std::vector<platform::Ref<platform::Button>> btnHours;
    platform::Ref<platform::Button> btnBuyOut;
    platform::Ref<platform::Button> btnRegister;
    platform::Ref<platform::Button> btnClose;
    platform::Ref<platform::Button> btnHelp;
    platform::Ref<platform::Button> btnSalesList;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowBuyOut();

    Subscriptions mSubscriptions;
};

} // namespace velmora
