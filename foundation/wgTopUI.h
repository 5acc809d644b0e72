#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
class Image;
class Text;
}

namespace velmora {

// The bar at the top of the lobby: the signed-in account's name, the hero's name, the crystal
// count, the wallet's icon, a red dot for unread notices or mail, and the buttons that open
// the account dialog and the crystal purchase dialog.
//
// The names and the wallet icon are drawn once, when the bar starts; afterwards only the
// crystal count ("/ui/refresh/crystal") and the red dot ("/user/getReddot") change.
class wgTopUI : public platform::Component {
public:
    // Redraws the crystal count from the user record.
    void CrystalRefresh();
    // Listener of "/ui/refresh/crystal".
    void OnRefreshCrystal(const std::string& cmd, const platform::Json& json);
    // Listener of "/user/getReddot": the dot shows exactly when "reddot" has "notice" or "message".
    void OnRedDot(const std::string& cmd, const platform::Json& json);
    // Button sound, then the account dialog with the bar as parent.
    void OnClickUserInfo();
    // The crystal purchase dialog with the bar as parent (no button sound).
    void OnClickBuyCP();

    // The number N of the wallet icon "login_wallet_0N"; nothing keeps the template's picture.
    static std::optional<int> WalletIconNumber(bool isGuest, std::string_view wallet);
    // Whether a "/user/getReddot" answer asks for the top bar's dot (presence, not value, counts).
    static bool HasRedDot(const platform::Json& answer);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgTopUI"; }

    platform::Ref<platform::Text> txtAccountName;
    platform::Ref<platform::Text> txtHeroName;
    platform::Ref<platform::Text> txtCrystal;
    platform::Ref<platform::Image> sprWallet;
    platform::Ref<platform::GameObject> objReddot;
    platform::Ref<platform::Button> btnUserInfo;
    platform::Ref<platform::Button> btnBuyCP;

protected:
    // Wires the two buttons.
    void Awake() override;
    // Fills the bar and subscribes the two listeners.
    void Start() override;
    // Drops every subscription of the bar.
    void OnDestroy() override;
private:
    Subscriptions mSubscriptions;
};

} // namespace velmora
