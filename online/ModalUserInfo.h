#pragma once

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/UiGlue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}

namespace velmora {

class AccountResources;

// The account dialog, opened from the top bar's user button (PopupManager::AddModalUserInfo):
// the player's name and seven tabs — the chain resources of a wallet account with the stake
// and unstake buttons, the wallet connection offered to guests, the settings (music, sound
// effects, push notices, language), the auction purchase and sales histories, the notices
// and the mail box — and the logout.
//
// Each list tab is rebuilt from the server every time it is shown. The settings are stored
// as "vlm_option_" + option (1 on, 0 off, read with the default 1) and "vlm_lang".
class ModalUserInfo : public platform::Component {
public:
    enum class USER_INFO_TAB : int32_t {
        resource = 0,
        connectWallet = 1,
        setting = 2,
        purchaseHistory = 3,
        salesHistory = 4,
        notice = 5,
        message = 6,
    };
    enum class OPTION : int32_t { bgm = 0, se = 1, push = 2, OPTION_END = 3 };
    static constexpr int kTabCount = 7;
    static constexpr int kOptionCount = static_cast<int>(OPTION::OPTION_END);

    struct USER_INFO_RESOURCE {
        platform::Ref<platform::GameObject> goUser;
        platform::Ref<platform::GameObject> goGuest;
        platform::Ref<platform::Text> txtCPU;
        platform::Ref<platform::Text> txtNet;
        platform::Ref<platform::Text> txtCPUStaking;
        platform::Ref<platform::Text> txtNetStaking;
        platform::Ref<platform::Text> txtBalance;
        platform::Ref<platform::Text> txtStaking;
        platform::Ref<platform::Text> txtRefunding;
        platform::Ref<platform::Text> txtTotalBalance;
        platform::Ref<platform::Slider> barCPU;
        platform::Ref<platform::Slider> barNet;
    };
    struct USER_INFO_SETTING {
        bool isSettingOn = true;
        platform::Ref<platform::Image> imgIcon;
        platform::Ref<platform::GameObject> objTabOn;
        platform::Ref<platform::GameObject> objTabOff;
    };
    struct USER_INFO_CONNECT_WALLET { };
    struct USER_INFO_HISTORY {
        platform::Ref<platform::GameObject> objContent;
    };
    struct USER_INFO_MESSAGE {
        platform::Ref<platform::GameObject> objContent;
        platform::Ref<platform::GameObject> objReddot;
    };
    struct USER_INFO_NOTICE {
        platform::Ref<platform::GameObject> objContent;
        platform::Ref<platform::GameObject> objReddot;
    };

    // The stored preference of an option: "vlm_option_" + its number.
    static std::string OptionKey(int option);
    // The icon names of an option, on and off ("bgm_on_icon", "bgm_off_icon", ...).
    static std::string_view OptionIcon(int option, bool on);
    // The localisation language of a "vlm_lang" value: 1 ("Simplified", "zh-CN"), 2
    // ("Korean", "ko"), any other ("English", "en").
    static std::pair<std::string_view, std::string_view> LanguageOf(int language);
    // The icon of language button `button` (0 English, 1 Chinese, 2 Korean) for a "vlm_lang"
    // value: the chosen language's "_on_icon", the others' "_off_icon".
    static std::string_view LanguageIcon(int button, int language);

    // ---- Controls ----

    // Shows tab nIdx (button sound; nothing more when it is on show already) and asks for its data.
    void OnClickTab(int nIdx);
    // Flips option nIdx, applies and stores it, then clicks (so switching effects off is silent).
    void OnClickOption(int nIdx);
    // Switches to language nIdx and stores it; the language on show changes nothing.
    void OnClickLanguage(int nIdx);
    // The mail list's own button sound.
    void OnClickMessage(int nIdx);
    // Connects a guest's account to the wallet named ("tp", "mykey", "meetone", "nova", and
    // the buttonless "scatter"), starting with its Setup.
    void OnClickConnectWallet(const std::string& walletName);
    // Asks, then logs out: wallet preferences (not a guest's id), token, user and cookies go,
    // and the intro comes back.
    void OnClickLogout();
    // The stake dialog in stake mode, over this dialog.
    void OnClickStake();
    // The stake dialog in unstake mode, over this dialog.
    void OnClickUnStake();
    // Closes the dialog (also the back key).
    void OnClickClose();

    // ---- Listeners ----

    // "/setting/getAccount": the resource tab's texts and bars.
    void OnGetAccount(const std::string& cmd, const platform::Json& json);
    // "/auction/getPurchaseHistory": one "wgHistory" row per entry in the purchase list.
    void OnGetPurchaseHistory(const std::string& cmd, const platform::Json& json);
    // "/auction/getSalesHistory": one "wgHistory" row per entry in the sales list.
    void OnGetSalesHistory(const std::string& cmd, const platform::Json& json);
    // "/notice/getNotices": one "wgNoticeItem" row per notice.
    void OnGetNotices(const std::string& cmd, const platform::Json& json);
    // "/message/getMessages": one "wgMessage" row per message.
    void OnGetMessages(const std::string& cmd, const platform::Json& json);
    // "/auth/connectWallet": a duplicate is told and undone; otherwise the lobby starts anew.
    void OnConnectWallet(const std::string& cmd, const platform::Json& json);
    // "/user/getReddot": the notice and mail tabs' dots.
    void OnRedDot(const std::string& cmd, const platform::Json& json);
    // "/scatter/setup": the contract login of the signed-in wallet.
    void OnScatterSetup(const std::string& cmd, const platform::Json& json);
    // "/scatter/login": the wallet connection request.
    void OnScatterLogin(const std::string& cmd, const platform::Json& json);

    // Shows the resources on the tab; a malformed account changes nothing.
    void ShowResources(const AccountResources& resources);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalUserInfo"; }

    platform::Ref<platform::Text> txtUserName;
    platform::Ref<platform::GameObject> objResource;
    platform::Ref<platform::GameObject> objConnectWallet;
    platform::Ref<platform::GameObject> tabResource;
    platform::Ref<platform::GameObject> tabConnectWallet;
    platform::Ref<platform::GameObject> objWalletTP;
    platform::Ref<platform::GameObject> objWalletScatter;
    platform::Ref<platform::GameObject> objWalletMyKey;
    platform::Ref<platform::GameObject> objWalletMeetOne;
    platform::Ref<platform::GameObject> objWalletNova;
    std::vector<platform::Ref<platform::GameObject>> goTabOn;
    std::vector<platform::Ref<platform::GameObject>> goTabOff;
    std::vector<platform::Ref<platform::GameObject>> goPanels;
    std::array<USER_INFO_SETTING, kOptionCount> userInfoSetting;
    USER_INFO_RESOURCE userInfoResource;
    USER_INFO_CONNECT_WALLET userInfoConnectWallet;
    USER_INFO_HISTORY userInfoPurchaseHistory;
    USER_INFO_HISTORY userInfoSalesHistory;
    USER_INFO_MESSAGE userInfoMessage;
    USER_INFO_NOTICE userInfoNotice;
    std::vector<platform::Ref<platform::Image>> imgLanguage;
    int32_t mTabIdx = 0;
    Common::LANGUAGE mLanguage = Common::LANGUAGE::eng;

    // The controls that call the operations: tab buttons by tab index, option buttons by
    // option, language buttons by language; the others by name.
    std::vector<platform::Ref<platform::Button>> btnTabs;
    std::vector<platform::Ref<platform::Button>> btnOptions;
    std::vector<platform::Ref<platform::Button>> btnLanguages;
    platform::Ref<platform::Button> btnStake;
    platform::Ref<platform::Button> btnUnStake;
    platform::Ref<platform::Button> btnLogout;
    platform::Ref<platform::Button> btnClose;
    // Labels whose template text is a localisation term; they follow a language change.
    std::vector<platform::Ref<platform::Text>> txtTerms;

protected:
    // Subscribes the listeners, shows the name, settings and language, opens the first tab
    // (the wallet tab for a guest) and asks for the red dots.
    void Awake() override;
    // The back key, once per press and only while this is the top dialog.
    void Update() override;
    // Asks for the red dots, so the lobby refreshes its own.
    void OnDestroy() override;

private:
    // What a wallet connection may change before the server's answer, kept so that a
    // duplicated wallet changes nothing.
    struct ConnectionSnapshot {
        std::string wallet;
        DataManager::ACCOUNT account;
        std::optional<std::string> savedWallet;
        std::optional<std::string> savedName;
        std::optional<std::string> savedKey;
    };

    void ConnectButtons();
    void ActivateTab(int nIdx);
    void ReadSettings();
    void ApplyOption(int option);
    void ApplyLanguage();
    void Localize();
    void ClearList(const platform::Ref<platform::GameObject>& content);
    void FillHistory(const platform::Ref<platform::GameObject>& content, const platform::Json& json);
    void Logout();
    void UndoConnection();

    std::vector<std::string> mTerms; // the terms of txtTerms, in order
    std::optional<ConnectionSnapshot> mConnection;
    platform::TabStrip mTabs; // goTabOn, goTabOff and goPanels by tab index
    Subscriptions mSubscriptions;
};

} // namespace velmora
