/*
 * Takes the player from launch to a signed-in scene through a chain of messages, each handler
 * starting the next request. Start subscribes and begins server selection, and "/start/network"
 * leads to the products and the update check. A wallet press runs that service's Setup,
 * "/scatter/setup" leads to its Login and "/scatter/login" to APIService::Login; a guest goes
 * straight to that last step. "/auth/login" ends both paths by loading a scene. The steps share
 * the store's Wallet, Account and UserInfo, which must be filled before the handler that reads
 * them runs.
 */
#include "online/UIIntro.h"

#include "foundation/CanvasFit.h"
#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/GameManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/net/APIService.h"
#include "foundation/net/QRXNetwork.h"
#include "foundation/PopupManager.h"
#include "foundation/TutorialManager.h"
#include "online/TermLabels.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"
#include "wallet/MeetOneService.h"
#include "wallet/MyKeyService.h"
#include "wallet/NovaService.h"
#include "wallet/ScatterService.h"
#include "wallet/WalletService.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(UIIntro)

using platform::Json;
using platform::PlayerPrefs;

namespace {

// Default for GetInt when no tutorial step is stored. A stored -1 reads the same, and Awake then
// leaves the preference alone.
constexpr int kNoTutorial = -1;

} // namespace

void UIIntro::Bind(platform::Binder& b)
{
    b.Ref("goUpdateAlarm", goUpdateAlarm);
    b.Ref("txtVersion", txtVersion);
    b.RefList("btnLogins", btnLogins);
    b.RefList("txtTerms", txtTerms);
}

void UIIntro::Awake()
{
    Common::Init();
    PopupManager::Instance()->ClearModalCount();
    CanvasFit::Apply(gameObject());
    Common::InitScreenRatio();
    PopupManager::SetRootTransform(&transform());

    // A tutorial left unfinished is not resumed after a restart; a new hero starts it again.
    if (PlayerPrefs::GetInt(TutorialManager::kPrefKey, kNoTutorial) != kNoTutorial)
        PlayerPrefs::SetInt(TutorialManager::kPrefKey, static_cast<int>(TutorialManager::TUTORIAL::TUTORIAL_END));

    ConnectButtons();
}

void UIIntro::Start()
{
    // The store's first use in a fresh start: it subscribes its handlers here, before this
    // screen does, so the user record is stored before OnLogin reads it.
    DataManager::Instance()->Account = DataManager::ACCOUNT {};
    GameManager::Instance()->Init();
    GameSoundManager::Instance()->PlayMusic(GameSoundManager::GameMusic::bgm_Field);
    // Has to follow the first use of DataManager above and come before CheckServers below, so that
    // the "/start/network" handler is in place when a server is chosen.
    Subscribe();

    platform::SetText(txtVersion, VersionText(Common::mVersion));
    // After Common::Init, which chose the language.
    LocalizeTermLabels(txtTerms);

    PopupManager::AddLoading(false);
    QRXNetwork::instance()->CheckServers();
}

void UIIntro::OnDestroy()
{
    mSubscriptions.Reset();
}

void UIIntro::Subscribe()
{
    mSubscriptions.Listen("/start/network", this, &UIIntro::OnStartNetwork);
    mSubscriptions.Listen("/auth/login", this, &UIIntro::OnLogin);
    mSubscriptions.Listen("/checkUpdate", this, &UIIntro::OnCheckUpdate);
    mSubscriptions.Listen("/scatter/setup", this, &UIIntro::OnScatterSetup);
    mSubscriptions.Listen("/scatter/login", this, &UIIntro::OnScatterLogin);
}

void UIIntro::ConnectButtons()
{
    // The buttons are children of this screen, so they never outlive it.
    for (const auto& ref : btnLogins) {
        platform::Button* button = ref.Get();
        if (!button)
            continue;
        // The press handler keeps a Ref rather than the bare pointer, and OnTouch accepts the null
        // that Get may give.
        platform::Ref<platform::GameObject> pressed = &button->gameObject();
        button->onClick = [this, pressed] { OnTouch(pressed.Get()); };
    }
    platform::OnClick(goUpdateAlarm, this, &UIIntro::OnClickUpdate);
}

void UIIntro::OnTouch(platform::GameObject* go)
{
    // The sound comes before the null and name tests, so a press that leads nowhere is still
    // heard.
    GameSoundManager::PlayButtonSound();
    if (!go)
        return;
    const std::string& name = go->name();
    // Each Setup completes at once; its outcome comes later as "/scatter/setup".
    if (name == kTokenPocketButton)
        (void)ScatterService::Instance()->Setup();
    else if (name == kMyKeyButton)
        (void)MyKeyService::Instance()->Setup();
    else if (name == kMeetOneButton)
        (void)MeetOneService::Instance()->Setup();
    else if (name == kNovaButton)
        (void)NovaService::Instance()->Setup();
    else if (name == kGuestButton)
        PopupManager::Instance()->AddModalInfoLarge(&transform(), platform::Localization::Get("notice_guest"),
            [this] { GuestLogin(); });
}

void UIIntro::OnClickUpdate()
{
    // Reached from the update hint's button and from the OK of the required-update dialog. While
    // no address has arrived, mUpdateURL is empty, fails the test and ends here.
    if (!IsOpenableUpdateURL(mUpdateURL)) {
        // The address came from the server; it is not repeated here.
        platform::Log::Warning("[UIIntro] the update address is not an https address; not opened");
        return;
    }
    platform::Device::OpenURL(mUpdateURL);
}

void UIIntro::OnStartNetwork(const std::string&, const Json&)
{
    APIService::GetProducts();
    APIService::CheckUpdate();
}

void UIIntro::OnCheckUpdate(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    // Kept before the flags are read, because both the dialog and the hint open mUpdateURL when
    // pressed, not when shown. A failed answer returns above and leaves an earlier address in
    // place.
    mUpdateURL = json["updateURL"].AsString();
    switch (ReadUpdateFlags(json)) {
    case UpdateHint::Required:
        // OK opens the address and leaves the dialog where it is: there is no way past it.
        PopupManager::Instance()->AddModalInfo(&transform(), platform::Localization::Get("info_new_version"),
            [this] { OnClickUpdate(); }, false);
        break;
    case UpdateHint::Recommended:
        platform::SetActive(goUpdateAlarm, true);
        break;
    case UpdateHint::None:
        break;
    }
}

void UIIntro::OnScatterSetup(const std::string&, const Json&)
{
    // The message's own data is not read: the service is looked up through the store, and a null
    // result ends the sign-in here without a request.
    if (WalletService* wallet = WalletService::ForSignedIn())
        (void)wallet->Login();
}

void UIIntro::OnScatterLogin(const std::string&, const Json&)
{
    // The key and name come from the store, not from the message, so the wallet service must have
    // filled Account by now.
    const DataManager::ACCOUNT& account = DataManager::Instance()->Account;
    APIService::Login(account.publicKey, account.name);
}

void UIIntro::GuestLogin()
{
    DataManager::Instance()->Wallet = "GUEST";
    // Fetched once and passed twice, so that key and name are the same text even when the identity
    // has just been made.
    const std::string identity = GuestIdentity();
    APIService::Login(identity, identity);
}

void UIIntro::OnLogin(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    // Reads the record from the store, not from this answer, which is why the store's own
    // "/auth/login" handler has to run first. A refused login returns above and the player stays
    // on this screen.
    platform::SceneManager::LoadScene(SceneAfterLogin(DataManager::Instance()->UserInfo));
}

UIIntro::UpdateHint UIIntro::ReadUpdateFlags(const Json& answer)
{
    if (!AnswerSucceeded(answer))
        return UpdateHint::None;
    // Tested before the recommendation, so an answer with both flags true gives Required.
    if (IsTrueFlag(answer["needUpdate"]))
        return UpdateHint::Required;
    if (IsTrueFlag(answer["recommendUpdate"]))
        return UpdateHint::Recommended;
    return UpdateHint::None;
}

std::string UIIntro::VersionText(int version)
{
    // Integer arithmetic, so 11 is "1.1" and never "1.0999".
    const bool negative = version < 0;
    // Widened before the sign is turned, since the lowest int has no positive counterpart in int.
    // The sign is written apart because -5 / 10 is 0 and would lose it: -5 gives magnitude 5 and
    // the text "V -0.5".
    const long long magnitude = negative ? -static_cast<long long>(version) : version;
    return std::string("V ") + (negative ? "-" : "") + std::to_string(magnitude / 10) + "."
        + std::to_string(magnitude % 10);
}

std::string_view UIIntro::SceneAfterLogin(const Json& userInfo)
{
    return userInfo["hero"].IsObject() ? "Main" : "CreateHero";
}

std::string UIIntro::GuestIdentity()
{
    std::string identity = PlayerPrefs::GetString(kGuestIdKey);
    if (identity.empty()) {
        identity = Common::GetGuestID();
        // Stored at once, so the next guest login reads back the same identity instead of making
        // another.
        PlayerPrefs::SetString(kGuestIdKey, identity);
    }
    return identity;
}

bool UIIntro::IsOpenableUpdateURL(std::string_view url)
{
    constexpr std::string_view scheme = "https://";
    return url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme && url[scheme.size()] != '/';
}

} // namespace velmora
