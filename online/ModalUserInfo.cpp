/*
 * Runs the account dialog from stored settings and server answers. Awake subscribes the listeners
 * before it opens a tab; after that ActivateTab sends the request of each tab that needs one, and
 * the matching listener fills the panel when the answer arrives. Option and language values are
 * held in userInfoSetting and mLanguage, applied from there and written to PlayerPrefs. Connecting
 * a wallet spans several messages: the click puts a snapshot in mConnection, the scatter setup and
 * login messages lead to the connect request, and its answer either restores the snapshot or loads
 * the main scene.
 */
#include "online/ModalUserInfo.h"

#include "foundation/EventManager.h"
#include "foundation/GameSceneManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/net/APIService.h"
#include "foundation/net/QRXNetwork.h"
#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "foundation/ResourcesManager.h"
#include "online/AccountResources.h"
#include "online/wgHistory.h"
#include "online/wgMessage.h"
#include "online/wgNoticeItem.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/UiGlue.h"
#include "wallet/MeetOneService.h"
#include "wallet/MyKeyService.h"
#include "wallet/NovaService.h"
#include "wallet/ScatterService.h"
#include "wallet/WalletPrefs.h"
#include "wallet/WalletService.h"

namespace velmora {

using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalUserInfo)

using platform::GameObject;
using platform::Json;
using platform::Log;
using platform::PlayerPrefs;
using platform::SetActive;
using platform::SetText;

namespace {

// Deleted once a wallet connection succeeds; Logout leaves it in place.
constexpr std::string_view kGuestIdKey = "vlm_guest_id";
constexpr std::string_view kLanguageKey = "vlm_lang";

// Keeps "no such key" (nullopt) apart from a stored empty text, so that RestoreText can bring back
// either state exactly.
std::optional<std::string> SavedText(std::string_view key)
{
    if (!PlayerPrefs::HasKey(key))
        return std::nullopt;
    return PlayerPrefs::GetString(key);
}

// The counterpart of SavedText: a nullopt means the key did not exist when it was read, so a value
// written since then is deleted rather than replaced by an empty text.
void RestoreText(std::string_view key, const std::optional<std::string>& value)
{
    if (value)
        PlayerPrefs::SetString(key, *value);
    else if (PlayerPrefs::HasKey(key))
        PlayerPrefs::DeleteKey(key);
}

} // namespace

// ---- Names ----

std::string ModalUserInfo::OptionKey(int option) { return "vlm_option_" + std::to_string(option); }

// The switch has no default: OPTION_END and numbers outside the enum, such as 7, both reach the
// empty view at the end. The other results point at string literals, so callers may keep them.
std::string_view ModalUserInfo::OptionIcon(int option, bool on)
{
    switch (static_cast<OPTION>(option)) {
    case OPTION::bgm:
        return on ? "bgm_on_icon" : "bgm_off_icon";
    case OPTION::se:
        return on ? "se_on_icon" : "se_off_icon";
    case OPTION::push:
        return on ? "push_on_icon" : "push_off_icon";
    case OPTION::OPTION_END:
        break;
    }
    return {};
}

std::pair<std::string_view, std::string_view> ModalUserInfo::LanguageOf(int language)
{
    if (language == static_cast<int>(Common::LANGUAGE::chn))
        return { "Simplified", "zh-CN" };
    if (language == static_cast<int>(Common::LANGUAGE::kor))
        return { "Korean", "ko" };
    return { "English", "en" };
}

std::string_view ModalUserInfo::LanguageIcon(int button, int language)
{
    // An unknown stored value shows English, as the localisation does.
    const int shown = language == 1 || language == 2 ? language : 0;
    static constexpr std::string_view kOn[] = { "usa_on_icon", "cha_on_icon", "kor_on_icon" };
    static constexpr std::string_view kOff[] = { "usa_off_icon", "cha_off_icon", "kor_off_icon" };
    if (button < 0 || button > 2)
        return {};
    // With a stored value of 5, `shown` is 0: button 0 gets "usa_on_icon" and button 1
    // "cha_off_icon". Both arrays are indexed by button, so their order has to follow the language
    // numbers.
    return button == shown ? kOn[button] : kOff[button];
}

// ---- Set-up ----

void ModalUserInfo::Bind(platform::Binder& b)
{
    b.Ref("txtUserName", txtUserName);
    b.Ref("objResource", objResource);
    b.Ref("objConnectWallet", objConnectWallet);
    b.Ref("tabResource", tabResource);
    b.Ref("tabConnectWallet", tabConnectWallet);
    b.Ref("objWalletTP", objWalletTP);
    b.Ref("objWalletScatter", objWalletScatter);
    b.Ref("objWalletMyKey", objWalletMyKey);
    b.Ref("objWalletMeetOne", objWalletMeetOne);
    b.Ref("objWalletNova", objWalletNova);
    b.RefList("goTabOn", goTabOn);
    b.RefList("goTabOff", goTabOff);
    b.RefList("goPanels", goPanels);
    // These three arrays hold one name per option, in the order of OPTION. The loop below runs to
    // userInfoSetting.size(), which is kOptionCount, so a new option needs an entry in each array
    // or the loop reads past their end.
    static constexpr std::string_view kIcon[] = { "userInfoSetting.0.imgIcon", "userInfoSetting.1.imgIcon", "userInfoSetting.2.imgIcon" };
    static constexpr std::string_view kOn[] = { "userInfoSetting.0.objTabOn", "userInfoSetting.1.objTabOn", "userInfoSetting.2.objTabOn" };
    static constexpr std::string_view kOff[] = { "userInfoSetting.0.objTabOff", "userInfoSetting.1.objTabOff", "userInfoSetting.2.objTabOff" };
    for (size_t i = 0; i < userInfoSetting.size(); ++i) {
        b.Ref(kIcon[i], userInfoSetting[i].imgIcon);
        b.Ref(kOn[i], userInfoSetting[i].objTabOn);
        b.Ref(kOff[i], userInfoSetting[i].objTabOff);
    }
    USER_INFO_RESOURCE& r = userInfoResource;
    b.Ref("userInfoResource.goUser", r.goUser);
    b.Ref("userInfoResource.goGuest", r.goGuest);
    b.Ref("userInfoResource.txtCPU", r.txtCPU);
    b.Ref("userInfoResource.txtNet", r.txtNet);
    b.Ref("userInfoResource.txtCPUStaking", r.txtCPUStaking);
    b.Ref("userInfoResource.txtNetStaking", r.txtNetStaking);
    b.Ref("userInfoResource.txtBalance", r.txtBalance);
    b.Ref("userInfoResource.txtStaking", r.txtStaking);
    b.Ref("userInfoResource.txtRefunding", r.txtRefunding);
    b.Ref("userInfoResource.txtTotalBalance", r.txtTotalBalance);
    b.Ref("userInfoResource.barCPU", r.barCPU);
    b.Ref("userInfoResource.barNet", r.barNet);
    b.Ref("userInfoPurchaseHistory.objContent", userInfoPurchaseHistory.objContent);
    b.Ref("userInfoSalesHistory.objContent", userInfoSalesHistory.objContent);
    b.Ref("userInfoMessage.objContent", userInfoMessage.objContent);
    b.Ref("userInfoMessage.objReddot", userInfoMessage.objReddot);
    b.Ref("userInfoNotice.objContent", userInfoNotice.objContent);
    b.Ref("userInfoNotice.objReddot", userInfoNotice.objReddot);
    b.RefList("imgLanguage", imgLanguage);
    b.RefList("btnTabs", btnTabs);
    b.RefList("btnOptions", btnOptions);
    b.RefList("btnLanguages", btnLanguages);
    b.Ref("btnStake", btnStake);
    b.Ref("btnUnStake", btnUnStake);
    b.Ref("btnLogout", btnLogout);
    b.Ref("btnClose", btnClose);
    b.RefList("txtTerms", txtTerms);
}

void ModalUserInfo::ConnectButtons()
{
    // Every button is a child of this dialog, so none outlives it.
    platform::OnClickEach(btnTabs, [this](int i) { OnClickTab(i); });
    platform::OnClickEach(btnOptions, [this](int i) { OnClickOption(i); });
    platform::OnClickEach(btnLanguages, [this](int i) { OnClickLanguage(i); });
    // Holds pointers to the Ref members, used only while the loop below runs. The names must match
    // the ones OnClickConnectWallet compares with.
    const std::pair<const platform::Ref<GameObject>*, const char*> wallets[] = { { &objWalletTP, "tp" },
        { &objWalletScatter, "scatter" }, { &objWalletMyKey, "mykey" }, { &objWalletMeetOne, "meetone" },
        { &objWalletNova, "nova" } };
    // Each handler owns its wallet name as a std::string, because it runs long after this array is
    // gone.
    for (const auto& [ref, name] : wallets)
        platform::OnClick(*ref, [this, walletName = std::string(name)] { OnClickConnectWallet(walletName); });
    platform::OnClick(btnStake, this, &ModalUserInfo::OnClickStake);
    platform::OnClick(btnUnStake, this, &ModalUserInfo::OnClickUnStake);
    platform::OnClick(btnLogout, this, &ModalUserInfo::OnClickLogout);
    platform::OnClick(btnClose, this, &ModalUserInfo::OnClickClose);
}

void ModalUserInfo::Awake()
{
    ConnectButtons();
    // The terms have to be read before ReadSettings runs, since that ends in Localize, which
    // overwrites the labels with translations. A missing label still adds an empty string, so
    // mTerms and txtTerms keep the same indices.
    for (const auto& ref : txtTerms)
        mTerms.push_back(ref.Get() ? ref.Get()->text() : std::string());

    // Subscribed ahead of the requests further down (the first tab's and GetReddot), so their
    // answers find a listener.
    mSubscriptions.Listen("/setting/getAccount", this, &ModalUserInfo::OnGetAccount);
    mSubscriptions.Listen("/auction/getPurchaseHistory", this, &ModalUserInfo::OnGetPurchaseHistory);
    mSubscriptions.Listen("/auction/getSalesHistory", this, &ModalUserInfo::OnGetSalesHistory);
    mSubscriptions.Listen("/notice/getNotices", this, &ModalUserInfo::OnGetNotices);
    mSubscriptions.Listen("/message/getMessages", this, &ModalUserInfo::OnGetMessages);
    mSubscriptions.Listen("/auth/connectWallet", this, &ModalUserInfo::OnConnectWallet);
    mSubscriptions.Listen("/user/getReddot", this, &ModalUserInfo::OnRedDot);
    mSubscriptions.Listen("/scatter/setup", this, &ModalUserInfo::OnScatterSetup);
    mSubscriptions.Listen("/scatter/login", this, &ModalUserInfo::OnScatterLogin);

    DataManager* store = DataManager::Instance();
    SetText(txtUserName, store->UserInfo["userName"].AsString());
    // Besides filling the settings tab this applies the stored sound switches and language, so the
    // labels are translated whichever tab opens first.
    ReadSettings();

    // The first tab on show, whatever the template left active.
    mTabIdx = 0;
    // Built from the bound lists, so it must come after Bind and before the first OnClickTab,
    // which switches tabs through it.
    mTabs = platform::TabStrip(goTabOn, goTabOff, goPanels);
    mTabs.Show(mTabIdx);
    const bool guest = store->IsGuest();
    SetActive(objResource, !guest);
    SetActive(tabResource, !guest);
    SetActive(objConnectWallet, guest);
    SetActive(tabConnectWallet, guest);
    // A guest goes from tab 0 to tab 1, a real change, so OnClickTab does the whole switch, button
    // sound included. For a wallet account the wanted tab is already mTabIdx: OnClickTab would
    // return early and never request the account, so ActivateTab is called directly.
    if (guest)
        OnClickTab(static_cast<int>(USER_INFO_TAB::connectWallet));
    else
        ActivateTab(static_cast<int>(USER_INFO_TAB::resource));

    SetActive(objWalletScatter, false);
    SetActive(objWalletTP, true);
    SetActive(objWalletMyKey, true);
    SetActive(objWalletMeetOne, true);
    SetActive(objWalletNova, true);
    APIService::GetReddot();
}

void ModalUserInfo::Update()
{
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape))
        return;
    if (PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickClose();
}

void ModalUserInfo::OnDestroy()
{
    // Dropped before the request below, so its answer goes to the remaining listeners and not to
    // this dialog.
    mSubscriptions.Reset();
    // While the game runs the request queue always exists; when it is gone the whole engine
    // is being torn down and there is nobody left to refresh.
    if (QRXNetwork::HasInstance())
        APIService::GetReddot();
}

// ---- Tabs ----

void ModalUserInfo::OnClickTab(int nIdx)
{
    // Played before the test, so a tap on the open tab still clicks, but does not reload its data.
    GameSoundManager::PlayButtonSound();
    if (nIdx == mTabIdx)
        return;
    // The old tab must be switched off while mTabIdx still names it: going from 2 to 5 turns 2
    // off, stores 5 and turns 5 on.
    mTabs.Set(mTabIdx, false);
    mTabIdx = nIdx;
    mTabs.Set(mTabIdx, true);
    ActivateTab(nIdx);
    APIService::GetReddot();
}

// Loads what a tab shows, without touching the tab strip. The list cases clear their rows before
// asking, because the listeners only append; without the clearing, each visit would add the same
// entries again.
void ModalUserInfo::ActivateTab(int nIdx)
{
    switch (static_cast<USER_INFO_TAB>(nIdx)) {
    case USER_INFO_TAB::connectWallet:
        break;
    case USER_INFO_TAB::setting:
        // Reads the stored values again and applies them, so the tab shows what PlayerPrefs holds.
        ReadSettings();
        break;
    case USER_INFO_TAB::purchaseHistory:
        ClearList(userInfoPurchaseHistory.objContent);
        APIService::GetPurchaseHistory();
        break;
    case USER_INFO_TAB::salesHistory:
        ClearList(userInfoSalesHistory.objContent);
        APIService::GetSalesHistory();
        break;
    case USER_INFO_TAB::notice:
        ClearList(userInfoNotice.objContent);
        APIService::GetNotices();
        break;
    case USER_INFO_TAB::message:
        ClearList(userInfoMessage.objContent);
        APIService::GetMessages();
        break;
    case USER_INFO_TAB::resource:
    // An index outside the enum is treated like the resource tab.
    default:
        SetActive(userInfoResource.goUser, true);
        SetActive(userInfoResource.goGuest, false);
        APIService::GetAccount();
        break;
    }
}

// ---- Settings and language ----

void ModalUserInfo::ReadSettings()
{
    // Without a stored language this gives 0, which LanguageOf maps to English.
    const int language = PlayerPrefs::GetInt(kLanguageKey, 0);
    mLanguage = static_cast<Common::LANGUAGE>(language);
    for (int option = 0; option < kOptionCount; ++option) {
        // Only a stored 1 means on. A missing key reads as the default 1, so options start
        // switched on; 0 or any other number is off.
        userInfoSetting[static_cast<size_t>(option)].isSettingOn = PlayerPrefs::GetInt(OptionKey(option), 1) == 1;
        ApplyOption(option);
    }
    ApplyLanguage();
}

// Makes the icon, the switch and the sound manager follow isSettingOn. It stores nothing, so
// ReadSettings can use it as well as a click.
void ModalUserInfo::ApplyOption(int option)
{
    if (option < 0 || option >= kOptionCount)
        return;
    const USER_INFO_SETTING& setting = userInfoSetting[static_cast<size_t>(option)];
    const bool on = setting.isSettingOn;
    if (auto* image = setting.imgIcon.Get())
        image->SetSprite(ResourcesManager::GetUISprite(OptionIcon(option, on)));
    SetActive(setting.objTabOn, on);
    SetActive(setting.objTabOff, !on);
    // Push has no branch here: only its icon and its on/off objects change.
    if (static_cast<OPTION>(option) == OPTION::bgm)
        GameSoundManager::Instance()->SetBGM(on);
    else if (static_cast<OPTION>(option) == OPTION::se)
        GameSoundManager::Instance()->SetSE(on);
}

void ModalUserInfo::OnClickOption(int nIdx)
{
    // A button beyond the known options clicks and does nothing else; the check also guards the
    // array access below.
    if (nIdx < 0 || nIdx >= kOptionCount) {
        GameSoundManager::PlayButtonSound();
        return;
    }
    USER_INFO_SETTING& setting = userInfoSetting[static_cast<size_t>(nIdx)];
    // Flipped before ApplyOption, which reads the new state from userInfoSetting. With effects on,
    // a tap on option 1 sets false, switches them off and stores 0 under "vlm_option_1".
    setting.isSettingOn = !setting.isSettingOn;
    ApplyOption(nIdx);
    PlayerPrefs::SetInt(OptionKey(nIdx), setting.isSettingOn ? 1 : 0);
    // After the switch: turning effects off is silent, turning them on clicks.
    GameSoundManager::PlayButtonSound();
}

// Works from mLanguage alone and stores nothing; ReadSettings and OnClickLanguage must set that
// field first.
void ModalUserInfo::ApplyLanguage()
{
    const int language = static_cast<int>(mLanguage);
    for (size_t i = 0; i < imgLanguage.size(); ++i)
        if (auto* image = imgLanguage[i].Get())
            image->SetSprite(ResourcesManager::GetUISprite(LanguageIcon(static_cast<int>(i), language)));
    const auto [name, code] = LanguageOf(language);
    // Has to precede Localize, whose lookups use the language set here.
    platform::Localization::SetLanguage(name, code);
    Localize();
}

// Looks up the remembered term, not the text on show: after the first pass the label holds a
// translation, which is no longer a key. Labels that are missing or had no text in the template
// are skipped.
void ModalUserInfo::Localize()
{
    for (size_t i = 0; i < txtTerms.size() && i < mTerms.size(); ++i)
        if (auto* text = txtTerms[i].Get(); text && !mTerms[i].empty())
            text->SetText(platform::Localization::Get(mTerms[i]));
}

void ModalUserInfo::OnClickLanguage(int nIdx)
{
    GameSoundManager::PlayButtonSound();
    // Choosing the current language again neither reloads the icons and labels nor writes the
    // preference.
    if (nIdx == static_cast<int>(mLanguage))
        return;
    mLanguage = static_cast<Common::LANGUAGE>(nIdx);
    ApplyLanguage();
    PlayerPrefs::SetInt(kLanguageKey, nIdx);
}

void ModalUserInfo::OnClickMessage(int) { GameSoundManager::PlayButtonSound(); }

// ---- Resources ----

void ModalUserInfo::OnGetAccount(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    // When no resources can be made from the account, the block is skipped and the texts and bars
    // keep their earlier values.
    if (const auto resources = AccountResources::FromAccount(json["account"]))
        ShowResources(*resources);
}

void ModalUserInfo::ShowResources(const AccountResources& resources)
{
    const AccountResources::Texts texts = resources.MakeTexts();
    const USER_INFO_RESOURCE& r = userInfoResource;
    SetText(r.txtCPU, texts.txtCPU);
    SetText(r.txtNet, texts.txtNet);
    SetText(r.txtCPUStaking, texts.txtCPUStaking);
    SetText(r.txtNetStaking, texts.txtNetStaking);
    SetText(r.txtTotalBalance, texts.txtTotalBalance);
    SetText(r.txtBalance, texts.txtBalance);
    SetText(r.txtStaking, texts.txtStaking);
    SetText(r.txtRefunding, texts.txtRefunding);
    // The sliders are called through their pointer, so a missing one has to be tested for here.
    if (auto* bar = r.barCPU.Get())
        bar->SetValue(texts.barCPU, false);
    if (auto* bar = r.barNet.Get())
        bar->SetValue(texts.barNet, false);
}

void ModalUserInfo::OnClickStake()
{
    GameSoundManager::PlayButtonSound();
    // Both stake buttons open the same dialog; the STAKE_STATE argument alone sets them apart.
    PopupManager::Instance()->AddModalEosStake(&transform(), Common::STAKE_STATE::stake);
}

void ModalUserInfo::OnClickUnStake()
{
    GameSoundManager::PlayButtonSound();
    PopupManager::Instance()->AddModalEosStake(&transform(), Common::STAKE_STATE::unstake);
}

// ---- Lists ----

void ModalUserInfo::ClearList(const platform::Ref<GameObject>& content)
{
    // Without a content object there is nothing to clear.
    GameObject* list = content.Get();
    if (!list)
        return;
    // Hidden at once, so the layout leaves them out before they are freed at the frame's end.
    for (const auto& child : list->transform().children()) {
        child->SetActive(false);
        platform::Destroy(child.get());
    }
}

namespace {

// A row of `templateName` under the list's content object with its component; null when
// the list or the template is missing (the loader reports the template).
template<class Row>
Row* AddRow(const platform::Ref<GameObject>& content, std::string_view templateName)
{
    GameObject* list = content.Get();
    if (!list)
        return nullptr;
    const auto prefab = PrefabLoader::GetPrefab(templateName);
    if (!prefab)
        return nullptr;
    // Created directly under the content object, so rows appear in the order in which the callers
    // add them.
    GameObject* row = prefab->Instantiate(&list->transform());
    Row* component = row ? row->GetComponent<Row>() : nullptr;
    // The message uses templateName for the component too, so callers pass the name of the Row
    // type, as in AddRow<wgHistory> with "wgHistory".
    if (row && !component)
        Log::Error("[ModalUserInfo] the template " + std::string(templateName) + " has no " + std::string(templateName) + " component");
    return component;
}

// The entries of a list answer; an empty array (logged) when the member is not an array.
std::vector<Json> Entries(const Json& json, std::string_view member, std::string_view path)
{
    // An empty array and a missing list both give no rows, but only the second is logged:
    // {"history": []} passes quietly, {} leaves a warning. `path` serves the log text alone.
    const Json list = json[member];
    if (!list.IsArray()) {
        Log::Warning("[ModalUserInfo] " + std::string(path) + " holds no \"" + std::string(member) + "\" list");
        return {};
    }
    return list.Items();
}

} // namespace

// Shared by the purchase and sales lists, which differ only in their content object; both answers
// carry their entries under "history".
void ModalUserInfo::FillHistory(const platform::Ref<GameObject>& content, const Json& json)
{
    for (const Json& entry : Entries(json, "history", "the history answer"))
        if (auto* row = AddRow<wgHistory>(content, "wgHistory"))
            row->SetItem(entry);
}

void ModalUserInfo::OnGetPurchaseHistory(const std::string&, const Json& json)
{
    // A failed answer adds no rows, so the list stays as it was.
    if (AnswerSucceeded(json))
        FillHistory(userInfoPurchaseHistory.objContent, json);
}

void ModalUserInfo::OnGetSalesHistory(const std::string&, const Json& json)
{
    if (AnswerSucceeded(json))
        FillHistory(userInfoSalesHistory.objContent, json);
}

void ModalUserInfo::OnGetNotices(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    // The rows go below whatever the list holds; ActivateTab emptied it before sending the
    // request.
    for (const Json& entry : Entries(json, "notices", "/notice/getNotices"))
        if (auto* row = AddRow<wgNoticeItem>(userInfoNotice.objContent, "wgNoticeItem"))
            row->SetItem(entry);
}

void ModalUserInfo::OnGetMessages(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    for (const Json& entry : Entries(json, "messages", "/message/getMessages"))
        if (auto* row = AddRow<wgMessage>(userInfoMessage.objContent, "wgMessage"))
            row->SetItem(entry);
}

void ModalUserInfo::OnRedDot(const std::string&, const Json& json)
{
    const Json reddot = json["reddot"];
    // Without a "reddot" object both dots keep their state.
    if (!reddot.IsObject())
        return;
    // The presence of the member counts, not its value: {"reddot": {"notice": 0}} lights the
    // notice dot and puts the mail dot out.
    SetActive(userInfoNotice.objReddot, reddot.Has("notice"));
    SetActive(userInfoMessage.objReddot, reddot.Has("message"));
}

// ---- Wallet connection ----

void ModalUserInfo::OnClickConnectWallet(const std::string& walletName)
{
    // This only starts the connection. The "/scatter/setup" message leads to the wallet's Login,
    // "/scatter/login" to the connect request, and OnConnectWallet deals with the answer.
    GameSoundManager::PlayButtonSound();
    // Taken before the wallet service writes anything; a second tap keeps the first picture.
    if (!mConnection) {
        DataManager* store = DataManager::Instance();
        // The values must follow the field order of ConnectionSnapshot: wallet, account, then the
        // saved wallet, name and key. The last three share one type, so swapping them would still
        // compile and restore the wrong preferences.
        mConnection = ConnectionSnapshot { store->Wallet, store->Account, SavedText(WalletPrefs::kWallet),
            SavedText(WalletPrefs::kAccountName), SavedText(WalletPrefs::kPublicKey) };
    }
    if (walletName == "tp")
        (void)ScatterService::Instance()->Setup();
    else if (walletName == "nova")
        (void)NovaService::Instance()->Setup();
    else if (walletName == "meetone")
        (void)MeetOneService::Instance()->Setup();
    else if (walletName == "mykey")
        (void)MyKeyService::Instance()->Setup();
    else if (walletName == "scatter") {
        (void)ScatterService::Instance()->Setup();
        (void)ScatterService::Instance()->Login();
        // Called directly, with an empty Json, because the handler ignores both arguments and
        // takes the account from the store.
        OnScatterLogin("/scatter/login", Json());
    } else
        Log::Warning("[ModalUserInfo] no wallet is called \"" + walletName + "\"");
}

void ModalUserInfo::OnScatterSetup(const std::string&, const Json&)
{
    // ForSignedIn may return null; then no login is started.
    if (WalletService* wallet = WalletService::ForSignedIn())
        (void)wallet->Login();
}

void ModalUserInfo::OnScatterLogin(const std::string&, const Json&)
{
    // Read from the store when the login message arrives, so the wallet service must have put its
    // account there by then.
    const DataManager::ACCOUNT& account = DataManager::Instance()->Account;
    APIService::ConnectWallet(account.publicKey, account.name, false);
}

void ModalUserInfo::OnConnectWallet(const std::string&, const Json& json)
{
    // A failed answer keeps the snapshot, so a further attempt can still return to the state
    // before the first one.
    if (!AnswerSucceeded(json))
        return;
    if (IsTrueFlag(json["duplicated"])) {
        // The store kept the guest's user, clock and token; the sign-in the wallet services
        // recorded for the other account goes too, so nothing of this attempt stays.
        UndoConnection();
        PopupManager::Instance()->AddModalInfo(&transform(), platform::Localization::Get("warning_duplicated_wallet"));
        return;
    }
    // The connection now stands, so the snapshot is dropped and can no longer be restored. The
    // guest id goes with it, and the main scene is loaded afresh for the connected account.
    mConnection.reset();
    PlayerPrefs::DeleteKey(kGuestIdKey);
    OnClickClose();
    platform::SceneManager::LoadScene("Main");
}

// Puts back the store's wallet and account as well as the three preferences. If no wallet was
// saved before the attempt, savedWallet is nullopt and the key written since then is deleted.
void ModalUserInfo::UndoConnection()
{
    if (!mConnection)
        return;
    DataManager* store = DataManager::Instance();
    store->Wallet = mConnection->wallet;
    store->Account = mConnection->account;
    RestoreText(WalletPrefs::kAccountName, mConnection->savedName);
    RestoreText(WalletPrefs::kPublicKey, mConnection->savedKey);
    RestoreText(WalletPrefs::kWallet, mConnection->savedWallet);
    // Emptied so that the next wallet click takes a new snapshot, and a second call here does
    // nothing.
    mConnection.reset();
}

// ---- Logout and closing ----

void ModalUserInfo::OnClickLogout()
{
    GameSoundManager::PlayButtonSound();
    // The question lies over this dialog; the Ref keeps a yes after a scene change harmless.
    platform::Ref<ModalUserInfo> self(this);
    // Nothing is cleared at this point; the logout itself runs only from the callback.
    PopupManager::Instance()->AddModalYesNo(&transform(), platform::Localization::Get("confirm_logout"), "ok", [self] {
        if (ModalUserInfo* dialog = self.Get())
            dialog->Logout();
    });
}

// Runs after the question is confirmed. The local sign-in data is cleared before the intro scene
// is loaded, so the intro starts without the old token and user.
void ModalUserInfo::Logout()
{
    DataManager* store = DataManager::Instance();
    // Asked before the token and user are cleared, while the store still describes the account
    // that leaves.
    if (!store->IsGuest())
        WalletPrefs::Delete();
    store->authToken.clear();
    store->UserInfo = Json();
    // The servers' session cookies belong to the account that leaves, like its token.
    platform::HttpClient::Instance().ClearCookies();
    OnClickClose();
    platform::SceneManager::LoadScene(static_cast<int>(GameSceneManager::SCENE_IDX::intro));
}

void ModalUserInfo::OnClickClose() { PopupManager::Instance()->CloseModal(&gameObject()); }

GameObject* PopupManager::AddModalUserInfo(Transform* parent)
{
    // Needs no set-up callback, unlike AddModalMessage: Awake takes what it shows from the store,
    // the preferences and the server.
    return OpenModal(parent, "ModalUserInfo");
}

} // namespace velmora
