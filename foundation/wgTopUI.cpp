/*
 * Fills the lobby's top bar from the DataManager's user record and keeps two parts of it current
 * through events. Awake wires the buttons, Start draws everything once and then subscribes, and
 * OnDestroy drops the subscriptions. The crystal event's payload is not used: its handler reads
 * the record again, so the record has to be updated before the event is sent. The red dot is taken
 * from the event's own payload instead.
 */
#include "foundation/wgTopUI.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgTopUI)

void wgTopUI::Bind(platform::Binder& b)
{
    b.Ref("txtAccountName", txtAccountName);
    b.Ref("txtHeroName", txtHeroName);
    b.Ref("txtCrystal", txtCrystal);
    b.Ref("sprWallet", sprWallet);
    b.Ref("objReddot", objReddot);
    b.Ref("btnUserInfo", btnUserInfo);
    b.Ref("btnBuyCP", btnBuyCP);
}

void wgTopUI::Awake()
{
    // The bar lives as long as its buttons (they are its children), so `this` outlives them.
    platform::OnClick(btnUserInfo, this, &wgTopUI::OnClickUserInfo);
    platform::OnClick(btnBuyCP, this, &wgTopUI::OnClickBuyCP);
}

void wgTopUI::Start()
{
    DataManager* store = DataManager::Instance();
    const platform::Json user = store->UserInfo;
    platform::SetText(txtAccountName, user["userName"].AsString());
    platform::SetText(txtHeroName, user["hero"]["name"].AsString());
    CrystalRefresh();

    // The number follows a fixed zero, so a guest's 7 gives "login_wallet_07"; a number of two
    // digits would not fit this pattern.
    if (auto number = WalletIconNumber(store->IsGuest(), store->Wallet)) {
        if (platform::Image* icon = sprWallet.Get())
            icon->SetSprite(ResourcesManager::GetUISprite("login_wallet_0" + std::to_string(*number)));
    }

    mSubscriptions.Listen("/ui/refresh/crystal", this, &wgTopUI::OnRefreshCrystal);
    mSubscriptions.Listen("/user/getReddot", this, &wgTopUI::OnRedDot);
}

void wgTopUI::OnDestroy()
{
    // The listeners were registered with `this`, so they must not stay subscribed once the bar is
    // gone.
    mSubscriptions.Reset();
}

std::optional<int> wgTopUI::WalletIconNumber(bool isGuest, std::string_view wallet)
{
    // Tested first, so the wallet name is ignored for a guest.
    if (isGuest)
        return 7;
    if (wallet == "tp")
        return 5;
    if (wallet == "mykey")
        return 8;
    if (wallet == "meetone")
        return 2;
    if (wallet == "nova")
        return 3;
    return std::nullopt;
}

bool wgTopUI::HasRedDot(const platform::Json& answer)
{
    const platform::Json reddot = answer["reddot"];
    // An answer without a "reddot" object counts as no dot, so OnRedDot then hides one shown
    // earlier.
    return reddot.IsObject() && (reddot.Has("notice") || reddot.Has("message"));
}

void wgTopUI::CrystalRefresh()
{
    platform::SetText(txtCrystal, Common::ConvertCommaNumber(DataManager::Instance()->UserInfo["crystal"].AsLong()));
}

void wgTopUI::OnRefreshCrystal(const std::string&, const platform::Json&)
{
    CrystalRefresh();
}

void wgTopUI::OnRedDot(const std::string&, const platform::Json& json)
{
    platform::SetActive(objReddot, HasRedDot(json));
}

void wgTopUI::OnClickUserInfo()
{
    GameSoundManager::PlayButtonSound();
    PopupManager::Instance()->AddModalUserInfo(&transform());
}

void wgTopUI::OnClickBuyCP()
{
    PopupManager::Instance()->AddModalBuyCrystal(&transform());
}

} // namespace velmora
