#pragma once

#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
}

namespace velmora {

// The intro screen (scene 1): prepares the managers, chooses a game server, asks for the
// crystal products and for a newer client, and signs the player in through one of the four
// wallet apps or as a guest. An accepted login loads "Main", or "CreateHero" when the
// account has no hero yet. A logout loads scene 1 again and all of it starts over.
//
// When it is created: the start-up preferences, a fresh dialog count, the canvas fit and
// screen ratio, itself as the popup root, and an unfinished tutorial marked as ended. Before
// its first frame: an empty wallet sign-in record (the store, made here for the first time,
// subscribes before this screen), GameManager::Init, the field music, its five subscriptions
// ("/start/network", "/auth/login", "/checkUpdate", "/scatter/setup", "/scatter/login"), the
// version text, the loading overlay and server selection. It drops its subscriptions when
// it is destroyed.
class UIIntro : public platform::Component {
public:
    // What an update-check answer asks of the player.
    enum class UpdateHint { None, Required, Recommended };

    // The login buttons, told apart by their object's name.
    static constexpr std::string_view kTokenPocketButton = "wgWallet5";
    static constexpr std::string_view kMyKeyButton = "wgWallet7";
    static constexpr std::string_view kMeetOneButton = "wgWallet2";
    static constexpr std::string_view kNovaButton = "wgWallet3";
    static constexpr std::string_view kGuestButton = "wgWallet6";
    // The stored guest identity.
    static constexpr std::string_view kGuestIdKey = "vlm_guest_id";

    // Address of the new version from the update check; empty until one arrives.
    std::string mUpdateURL;
    // The hint shown when an update is recommended; may be absent. Its button opens mUpdateURL.
    platform::Ref<platform::GameObject> goUpdateAlarm;
    // Shows the client version ("V 1.1").
    platform::Ref<platform::Text> txtVersion;
    // The five login buttons; each press goes to OnTouch with the button's object.
    std::vector<platform::Ref<platform::Button>> btnLogins;
    // Labels whose template text is a localisation term, shown in the player's language.
    std::vector<platform::Ref<platform::Text>> txtTerms;

    // A login button was pressed: the button sound, then by the object's name the wallet
    // service's Setup, or for the guest button the guest notice whose OK signs in as a guest.
    // Any other name does nothing.
    void OnTouch(platform::GameObject* go);
    // Opens mUpdateURL in the browser; an address that is not https is refused (logged).
    void OnClickUpdate();

    // A server was chosen: "/getProducts", then "/checkUpdate", in the same frame.
    void OnStartNetwork(const std::string& cmd, const platform::Json& json);
    // The update check: keeps "updateURL"; a required update opens a dialog that cannot be
    // passed, a recommended one shows goUpdateAlarm (when there is one).
    void OnCheckUpdate(const std::string& cmd, const platform::Json& json);
    // A wallet app is linked: Login of the service of the store's Wallet (none for a guest).
    void OnScatterSetup(const std::string& cmd, const platform::Json& json);
    // The wallet signed the contract's login: "/auth/login" with the account's key and name.
    void OnScatterLogin(const std::string& cmd, const platform::Json& json);
    // The game server accepted the login: "Main" or "CreateHero" by the stored user record.
    void OnLogin(const std::string& cmd, const platform::Json& json);
    // Signs in as a guest: Wallet "GUEST" and "/auth/login" with the guest identity as both
    // public key and user name.
    void GuestLogin();

    // ---- Rules without a screen ----

    // The flags of an update-check answer: Required when "result" and "needUpdate" are the
    // JSON true, else Recommended when "result" and "recommendUpdate" are; else None.
    static UpdateHint ReadUpdateFlags(const platform::Json& answer);
    // "V " + version / 10 with exactly one decimal (11 gives "V 1.1").
    static std::string VersionText(int version);
    // The scene an accepted login leads to: "Main" when the user record holds a hero
    // object, else "CreateHero". A "hero" that is held but null (or not an object) counts as
    // no hero: the lobby cannot show one, and hero creation gives the account a real one.
    static std::string_view SceneAfterLogin(const platform::Json& userInfo);
    // The stored guest identity, as stored; a new one ("GUEST_" + six digits) is made and
    // stored when there is none or it is empty.
    static std::string GuestIdentity();
    // Whether an update address may be opened: an https address with a host.
    static bool IsOpenableUpdateURL(std::string_view url);

    // Template fields: "goUpdateAlarm", "txtVersion", "btnLogins", "txtTerms".
    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "UIIntro"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Wires the login buttons and the update hint's button.
    void ConnectButtons();
    void Subscribe();
    Subscriptions mSubscriptions;
};

} // namespace velmora
