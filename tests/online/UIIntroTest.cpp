/*
 * Checks the intro screen, from its plain rules to the real scene loaded from its file. The scene
 * tests share a fixture whose server list never arrives, so they raise network and wallet events
 * themselves and read the outgoing requests from a recorded list. Tests that press buttons load
 * the intro, close the loading overlay and then step frames, because requests and scene changes
 * take effect in later frames. Case tables cover login answers, tutorial states, update flags and
 * wallets. The last test validates the start-up scene files without running them.
 */
#include "online/UIIntro.h"

#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/GameManager.h"
#include "foundation/ModalInfo.h"
#include "foundation/net/QRXNetwork.h"
#include "foundation/PopupManager.h"
#include "IntroFixture.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "support/LoopbackServer.h"
#include "support/WalletStandIns.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;
using platform::PlayerPrefs;
using platform::SceneManager;
using test::LoopbackServer;

constexpr const char* kServerListPath = "/public/servers_live_v1.json";

// Text that does not parse is reported together with its error, but the test goes on with the
// value it got, so a typo in a case shows up as itself beside whatever fails later.
Json Parse(std::string_view text)
{
    auto parsed = Json::Parse(text);
    EXPECT_TRUE(parsed.Ok()) << parsed.error << " in " << text;
    return parsed.value;
}

// ---- Rules without a screen ----

TEST(UIIntro, VersionIsShownWithExactlyOneDecimal)
{
    // The number counts tenths: 105 splits into 10 and 5. The cases 10 and 9 keep the zero on
    // either side of the point.
    const struct {
        int version;
        const char* text;
    } cases[] = { { 11, "V 1.1" }, { 10, "V 1.0" }, { 9, "V 0.9" }, { 105, "V 10.5" }, { 0, "V 0.0" } };
    for (const auto& c : cases)
        EXPECT_EQ(UIIntro::VersionText(c.version), c.text) << c.version;
}

// A hero counts as soon as it is an object, even an empty one. A missing, null or text hero leads
// to creation, and so does a user record that is itself null.
TEST(UIIntro, SceneAfterLoginDependsOnTheHeroOfTheUserRecord)
{
    const struct {
        const char* user;
        std::string_view scene;
    } cases[] = {
        { R"({"userName":"a","hero":{"_id":"h","classCode":100}})", "Main" },
        { R"({"userName":"a","hero":{}})", "Main" },
        { R"({"userName":"a"})", "CreateHero" },
        { R"({"userName":"a","hero":null})", "CreateHero" },
        { R"({"userName":"a","hero":"h"})", "CreateHero" },
        { "null", "CreateHero" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIIntro::SceneAfterLogin(Parse(c.user)), c.scene) << c.user;
}

TEST(UIIntro, OnlyHttpsUpdateAddressesMayBeOpened)
{
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        { "https://files.velmora.game/public/download.html", true },
        { "https://a", true },
        { "http://files.velmora.game/public/download.html", false },
        { "HTTPS://files.velmora.game/", false },
        { "https://", false },
        { "https:///etc/passwd", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { " https://files.velmora.game/", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIIntro::IsOpenableUpdateURL(c.url), c.openable) << "\"" << c.url << "\"";
}

// ---- The real intro scene ----

// The intro scene from its file, with a server list that is never answered, so that server
// selection never ends by itself: each test raises the events it needs. The game's requests
// are caught at hand-over instead of going out.
class UIIntroScene : public testing::IntroFixture {
protected:
    void SetUp() override
    {
        IntroFixture::SetUp();
        ASSERT_TRUE(listServer.Listening());
        // Scripted before the game learns the address, so that even the first download hangs.
        listServer.Script(kServerListPath, { .answer = LoopbackServer::Answer::Hang });
        UseServerList(listServer.Url() + kServerListPath);
    }

    // Whatever the intro reads or resets at its start, such as stored preferences or the account
    // record, has to be prepared before this call; state that must survive the start is set after
    // it.
    void LoadIntro()
    {
        SceneManager::LoadScene(1);
        Frames(2); // loaded at the end of the first frame, started in the second
        intro = platform::FindObjectOfType<UIIntro>();
        ASSERT_NE(intro, nullptr);
        // From here on, requests are copied into the list at hand-over and reach no server. The
        // transport stays in place when a test loads another scene.
        QRXNetwork::Instance()->SetTransport([this](const QRXNetwork::cRequest& request) { sent.push_back(request); });
    }

    // What the first published answer does to the overlay, so that the buttons can be pressed.
    static void OverlayClosedByAnAnswer() { PopupManager::CloseLoading(false); }

    // Stands in for the network or a wallet. The default empty object serves events whose content
    // does not matter to the test.
    static void Raise(const std::string& name, std::string_view json = "{}")
    {
        EventManager::TriggerEvent(name, name, Parse(json));
    }

    // Gives null when no object has the name, so a renamed scene object shows up as a failed tap
    // in the test that uses it.
    static platform::Ref<platform::Button> ButtonNamed(std::string_view name)
    {
        platform::GameObject* object = FindAnywhere(name);
        return object ? object->GetComponent<platform::Button>() : nullptr;
    }

    // The open info dialogs (both frames) with their texts.
    static std::vector<ModalInfo*> InfoDialogs()
    {
        // The pointers are not owned and are good only while their dialogs are open, so tests ask
        // again after an action that may close one.
        std::vector<ModalInfo*> dialogs;
        platform::ForEachRootObject([&](platform::GameObject& root) {
            for (auto* info : root.GetComponentsInChildren<ModalInfo>())
                dialogs.push_back(info);
            return true;
        });
        return dialogs;
    }

    std::vector<std::string> SentPaths() const
    {
        std::vector<std::string> paths;
        for (const auto& request : sent)
            paths.push_back(request.cmd);
        return paths;
    }

    // Returns the first match or null. The pointer leads into the recorded list, so it must not be
    // used after another request is recorded or the list is cleared.
    const QRXNetwork::cRequest* SentTo(std::string_view path) const
    {
        for (const auto& request : sent)
            if (request.cmd == path)
                return &request;
        return nullptr;
    }

    LoopbackServer listServer;
    // Belongs to the scene, not to the fixture; after another scene load it has to be looked up
    // again.
    UIIntro* intro = nullptr;
    // Kept in order of hand-over and across scene loads, so a test that signs in twice clears it
    // in between.
    std::vector<QRXNetwork::cRequest> sent;
};

TEST_F(UIIntroScene, StartPreparesTheScreenAndStartsServerSelection)
{
    LoadIntro();

    EXPECT_EQ(PopupManager::RootTransform(), &intro->transform()) << "the intro is the popup root";
    EXPECT_TRUE(PopupManager::IsLoadingShown());
    EXPECT_TRUE(GameManager::Instance()->IsInit());
    ASSERT_NE(intro->txtVersion.Get(), nullptr);
    EXPECT_EQ(intro->txtVersion->text(), "V 1.1");
    EXPECT_EQ(intro->btnLogins.size(), 5u);
    ASSERT_NE(FindAnywhere("txtChooseWallet"), nullptr);
    EXPECT_EQ(FindAnywhere("txtChooseWallet")->GetComponent<platform::Text>()->text(),
        platform::Localization::Get("intro_choose_wallet"));
    // Were the key itself shown as the text, the comparison above would still pass; this line
    // makes sure that a real text exists.
    EXPECT_NE(platform::Localization::Get("intro_choose_wallet"), "intro_choose_wallet");
    // Exactly one listener each: none would leave the event unanswered, and a second would handle
    // it twice.
    for (const char* name : { "/start/network", "/checkUpdate", "/scatter/setup", "/scatter/login" })
        EXPECT_EQ(EventManager::ListenerCount(name), 1u) << name;
    EXPECT_EQ(EventManager::ListenerCount("/auth/login"), 2u) << "the store's and the intro's";
    EXPECT_TRUE(PumpUntil([this] { return listServer.RequestsTo(kServerListPath).size() == 1; }))
        << "server selection downloads the list";
}

TEST_F(UIIntroScene, WalletSignInRecordIsEmptiedWhenTheIntroStarts)
{
    // Filled before the load, so the empty fields below are the work of the intro's start and not
    // just their initial state.
    DataManager::Instance()->Account = { "tp", "someone12345", "EOS5key", "ref" };
    LoadIntro();
    const DataManager::ACCOUNT& account = DataManager::Instance()->Account;
    EXPECT_TRUE(account.wallet.empty() && account.name.empty() && account.publicKey.empty() && account.reffer.empty());
}

// The label becomes part of the test's name, so it may hold only letters, digits and underscores.
// A scene of "Intro" means that the answer must change nothing.
struct LoginCase {
    const char* label;
    const char* answer;
    const char* scene;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the type. Failures then name the case instead of dumping its bytes.
void PrintTo(const LoginCase& c, std::ostream* out) { *out << c.label; }

// The store's sample user has a hero. Were the intro's listener called before the store's,
// a login without a hero would still see that sample and go to the lobby.
const LoginCase kLoginCases[] = {
    { "UserWithoutHeroCreatesOne",
        R"({"result":true,"token":"t","dbTime":"2024-01-01T00:00:00.000Z","user":{"userName":"GUEST_123456","wallet":"GUEST"}})",
        "CreateHero" },
    { "UserWithHeroGoesToTheLobby",
        R"({"result":true,"token":"t","dbTime":"2024-01-01T00:00:00.000Z","user":{"userName":"GUEST_123456","hero":{"_id":"h","classCode":300}}})",
        "Main" },
    { "RefusedLoginStays", R"({"result":false,"message":"banned"})", "Intro" },
    { "NumericResultIsNoAcceptance", R"({"result":1,"user":{"userName":"a","hero":{"_id":"h"}}})", "Intro" },
};

// The scene fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class UIIntroLogin : public UIIntroScene, public ::testing::WithParamInterface<LoginCase> { };

TEST_P(UIIntroLogin, StoreTakesTheUserBeforeTheScreenChoosesTheScene)
{
    LoadIntro();
    // Without a hero in the sample, the case of a user without one would pass whichever listener
    // ran first.
    ASSERT_TRUE(DataManager::Instance()->UserInfo["hero"].IsObject()) << "the sample user has a hero";

    Raise("/auth/login", GetParam().answer);
    // The scene changes at the end of the first frame and starts in the second.
    Frames(2);

    EXPECT_EQ(LoadedScene(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Answers, UIIntroLogin, ::testing::ValuesIn(kLoginCases),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.label); });

// An empty optional means that the key is absent, before or after the start. That differs from -1,
// which is a stored value and has to remain stored.
struct TutorialCase {
    const char* label;
    std::optional<int> stored;
    std::optional<int> after;
};

void PrintTo(const TutorialCase& c, std::ostream* out) { *out << c.label; }

const TutorialCase kTutorialCases[] = {
    { "NoneStaysMissing", std::nullopt, std::nullopt },
    { "PartyIsEnded", 0, 3 },
    { "BattleIsEnded", 1, 3 },
    { "EndedStaysEnded", 3, 3 },
    { "MinusOneCountsAsNone", -1, -1 },
};

class UIIntroTutorial : public UIIntroScene, public ::testing::WithParamInterface<TutorialCase> { };

// A stored 0 or 1 becomes 3 when the intro starts, while a missing key is not created. The value
// is written first because the start itself makes the change.
TEST_P(UIIntroTutorial, UnfinishedTutorialIsNotResumed)
{
    if (GetParam().stored)
        PlayerPrefs::SetInt("Tutorial", *GetParam().stored);
    LoadIntro();
    // The fallback 99 occurs in no case, so a key that got lost cannot pass for a kept value.
    if (GetParam().after)
        EXPECT_EQ(PlayerPrefs::GetInt("Tutorial", 99), *GetParam().after);
    else
        EXPECT_FALSE(PlayerPrefs::HasKey("Tutorial"));
}

INSTANTIATE_TEST_SUITE_P(Stored, UIIntroTutorial, ::testing::ValuesIn(kTutorialCases),
    [](const ::testing::TestParamInfo<TutorialCase>& info) { return std::string(info.param.label); });

TEST_F(UIIntroScene, ChosenServerIsAskedForProductsThenTheUpdateCheckInOneFrame)
{
    LoadIntro();
    Raise("/start/network");
    EXPECT_TRUE(sent.empty()) << "requests leave with the next frame's send routine";
    Frames(1);

    // Comparing the whole list fixes the order as well and rules out a third request in that
    // frame.
    ASSERT_EQ(SentPaths(), (std::vector<std::string> { "/getProducts", "/checkUpdate" }));
    EXPECT_EQ(sent[1].param["version"].AsInt(), 11);
    EXPECT_EQ(sent[1].param["platform"].AsString(), "android");
}

// The dialog belongs to a required update and the hint to a recommended one; no case expects both.
// A flag counts only as a boolean true, so the text "true" and the number 1 bring up neither.
struct UpdateCase {
    const char* label;
    const char* answer;
    bool dialog;
    bool hint;
};

void PrintTo(const UpdateCase& c, std::ostream* out) { *out << c.label; }

const UpdateCase kUpdateCases[] = {
    { "Required", R"({"result":true,"updateURL":"https://u.example/v2","needUpdate":true})", true, false },
    { "RequiredWinsOverRecommended",
        R"({"result":true,"updateURL":"https://u.example/v2","needUpdate":true,"recommendUpdate":true})", true, false },
    { "Recommended", R"({"result":true,"updateURL":"https://u.example/v2","needUpdate":false,"recommendUpdate":true})",
        false, true },
    { "RecommendedAlone", R"({"result":true,"updateURL":"https://u.example/v2","recommendUpdate":true})", false, true },
    { "NoFlags", R"({"result":true,"updateURL":"https://u.example/v2"})", false, false },
    { "BothFalse", R"({"result":true,"updateURL":"https://u.example/v2","needUpdate":false,"recommendUpdate":false})",
        false, false },
    { "Refused", R"({"result":false,"updateURL":"https://u.example/v2","needUpdate":true})", false, false },
    { "NoResult", R"({"updateURL":"https://u.example/v2","needUpdate":true,"recommendUpdate":true})", false, false },
    { "FlagAsText", R"({"result":true,"updateURL":"https://u.example/v2","needUpdate":"true","recommendUpdate":1})",
        false, false },
};

class UIIntroUpdate : public UIIntroScene, public ::testing::WithParamInterface<UpdateCase> { };

TEST_P(UIIntroUpdate, FlagsDecideBetweenTheDialogTheHintAndNothing)
{
    LoadIntro();
    Raise("/checkUpdate", GetParam().answer);
    Frames(1);

    // Collecting all the texts shows that a required update opens exactly one dialog, not merely
    // that the right one is among several.
    std::vector<std::string> texts;
    for (ModalInfo* info : InfoDialogs())
        texts.push_back(info->txtInfo->text());
    if (GetParam().dialog)
        EXPECT_EQ(texts, (std::vector<std::string> { platform::Localization::Get("info_new_version") }));
    else
        EXPECT_TRUE(texts.empty());
    ASSERT_NE(intro->goUpdateAlarm.Get(), nullptr);
    EXPECT_EQ(intro->goUpdateAlarm->activeSelf(), GetParam().hint);
    // The address is kept for an accepted answer even if no flag is set, as in "NoFlags".
    // "NoResult" has both flags but no boolean result, so its address stays empty.
    const bool accepted = Parse(GetParam().answer)["result"].IsBool() && Parse(GetParam().answer)["result"].AsBool();
    EXPECT_EQ(intro->mUpdateURL, accepted ? "https://u.example/v2" : "");
}

INSTANTIATE_TEST_SUITE_P(Answers, UIIntroUpdate, ::testing::ValuesIn(kUpdateCases),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.label); });

TEST_F(UIIntroScene, RequiredUpdateDialogCannotBePassedAndEveryOkOpensTheAddress)
{
    LoadIntro();
    OverlayClosedByAnAnswer();
    Raise("/checkUpdate", R"({"result":true,"updateURL":"https://u.example/v2","needUpdate":true})");
    Frames(1);
    ASSERT_EQ(InfoDialogs().size(), 1u);
    ModalInfo* dialog = InfoDialogs().front();

    // One press could not tell a dialog that stays from one that closes after opening the address.
    // Three presses must give three openings.
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(platform::ui::Tap(dialog->btnOK));
        Frames(1);
    }

    EXPECT_EQ(openedUrls, (std::vector<std::string>(3, "https://u.example/v2")));
    ASSERT_EQ(InfoDialogs().size(), 1u);
    // The same object, not a new dialog with the same text.
    EXPECT_EQ(InfoDialogs().front(), dialog);
    EXPECT_FALSE(platform::ui::Tap(ButtonNamed("wgWallet6"))) << "the dialog covers the login buttons";
}

TEST_F(UIIntroScene, RecommendedUpdateHintOpensTheAddress)
{
    LoadIntro();
    OverlayClosedByAnAnswer();
    // No needUpdate here: a required update would bring the dialog instead of the hint that is
    // tapped below.
    Raise("/checkUpdate", R"({"result":true,"updateURL":"https://u.example/v2","recommendUpdate":true})");
    Frames(1);

    ASSERT_TRUE(platform::ui::Tap(intro->goUpdateAlarm));
    EXPECT_EQ(openedUrls, (std::vector<std::string> { "https://u.example/v2" }));
}

// The answer is still accepted and its dialog still appears; the address is turned down only when
// OK is pressed. The log names the reason but not the address.
TEST_F(UIIntroScene, UpdateAddressThatIsNotHttpsIsNeverOpened)
{
    LoadIntro();
    OverlayClosedByAnAnswer();
    Raise("/checkUpdate", R"({"result":true,"updateURL":"file:///etc/passwd","needUpdate":true})");
    Frames(1);
    ASSERT_EQ(InfoDialogs().size(), 1u);

    ASSERT_TRUE(platform::ui::Tap(InfoDialogs().front()->btnOK));
    EXPECT_TRUE(openedUrls.empty());
    EXPECT_TRUE(log->Contains("[UIIntro] the update address is not an https address"));
    EXPECT_FALSE(log->Contains("/etc/passwd")) << "the server's address is not repeated in the log";
}

TEST_F(UIIntroScene, RecommendedUpdateOnAnIntroWithoutAHintShowsNothing)
{
    // Built by hand instead of from the scene file, so the reference to the update hint is never
    // filled in.
    auto* canvas = platform::GameObject::Create("Bare");
    canvas->AddComponent<platform::Canvas>();
    auto* bare = canvas->AddComponent<UIIntro>();
    Frames(1);
    // Drops what the bare screen's own start may have logged, so the loop below judges only the
    // handling of the answer.
    log->Clear();

    // Called directly, so the result does not depend on the screen's event subscription.
    bare->OnCheckUpdate("/checkUpdate", Parse(R"({"result":true,"updateURL":"https://u.example/v2","recommendUpdate":true})"));
    Frames(1);

    EXPECT_TRUE(InfoDialogs().empty());
    EXPECT_EQ(bare->mUpdateURL, "https://u.example/v2");
    for (const auto& line : log->Lines())
        EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}

TEST_F(UIIntroScene, FirstGuestSignInMakesAnIdentityAndLaterOnesReuseIt)
{
    LoadIntro();
    OverlayClosedByAnAnswer();
    ASSERT_TRUE(platform::ui::Tap(ButtonNamed("wgWallet6")));
    Frames(1);
    ASSERT_EQ(InfoDialogs().size(), 1u);
    EXPECT_EQ(InfoDialogs().front()->txtInfo->text(), platform::Localization::Get("notice_guest"));
    EXPECT_EQ(InfoDialogs().front()->gameObject().name(), "ModalInfoLarge");
    // A queued request leaves with the next frame, so one more frame is needed before an empty
    // list proves that the sign-in waits for OK.
    Frames(1);
    EXPECT_TRUE(sent.empty()) << "nothing is sent before the notice is read";

    ASSERT_TRUE(platform::ui::Tap(InfoDialogs().front()->btnOK));
    Frames(2);
    EXPECT_TRUE(InfoDialogs().empty());
    const QRXNetwork::cRequest* login = SentTo("/auth/login");
    ASSERT_NE(login, nullptr);
    // Read back from the preferences rather than from the request, so the comparisons below also
    // prove that the new identity was stored.
    const std::string identity = PlayerPrefs::GetString("vlm_guest_id");
    // Six digits, each from 0 to 8: GUEST_012345 fits, a number with a 9 in it does not.
    EXPECT_TRUE(std::regex_match(identity, std::regex("GUEST_[0-8]{6}"))) << identity;
    EXPECT_EQ(login->param["publicKey"].AsString(), identity);
    EXPECT_EQ(login->param["userName"].AsString(), identity);
    EXPECT_EQ(login->param["wallet"].AsString(), "GUEST");
    EXPECT_EQ(DataManager::Instance()->Wallet, "GUEST");
    EXPECT_FALSE(log->Contains(identity)) << "the guest sign-in stays out of the log";

    // A logout brings the intro back: the same guest signs in again.
    SceneManager::LoadScene(1);
    Frames(2);
    // The earlier pointer went with the earlier scene.
    intro = platform::FindObjectOfType<UIIntro>();
    // The search returns the first match, so the first login has to go or the checks below would
    // read it again.
    sent.clear();
    OverlayClosedByAnAnswer();
    // Goes past the button and its notice straight to the sign-in, since the notice was already
    // checked above.
    intro->GuestLogin();
    Frames(1);
    ASSERT_NE(SentTo("/auth/login"), nullptr);
    EXPECT_EQ(SentTo("/auth/login")->param["userName"].AsString(), identity);
}

// A wallet user's logout empties the token and the user but leaves the store's wallet kind
// as it was: the guest sign-in that follows must say "GUEST" itself.
TEST_F(UIIntroScene, GuestSignInAfterAWalletUsersLogoutSignsInAsGuest)
{
    // Left over from the earlier wallet user. If the sign-in merely passed on what the store
    // holds, the request would say "meetone".
    DataManager::Instance()->Wallet = "meetone";
    LoadIntro();
    OverlayClosedByAnAnswer();
    intro->GuestLogin();
    Frames(1);
    const QRXNetwork::cRequest* login = SentTo("/auth/login");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->param["wallet"].AsString(), "GUEST");
    EXPECT_EQ(DataManager::Instance()->Wallet, "GUEST");
}

// A stored text is taken over even when it does not have today's form; only an empty one counts as
// missing and is replaced. No scene is needed, as the identity rests on the preferences alone.
TEST_F(UIIntroScene, StoredGuestIdentityIsKeptAsItIs)
{
    const struct {
        const char* stored;
        bool kept;
    } cases[] = { { "GUEST_012345", true }, { "guest-from-an-older-client", true }, { "", false } };
    for (const auto& c : cases) {
        PlayerPrefs::SetString("vlm_guest_id", c.stored);
        const std::string identity = UIIntro::GuestIdentity();
        if (c.kept)
            EXPECT_EQ(identity, c.stored);
        else
            EXPECT_TRUE(std::regex_match(identity, std::regex("GUEST_[0-8]{6}"))) << identity;
        // Holds in both cases: a kept identity is unchanged and a new one is stored at once, so
        // the next sign-in finds the same guest.
        EXPECT_EQ(PlayerPrefs::GetString("vlm_guest_id"), identity);
    }
}

TEST_F(UIIntroScene, ButtonOfAnotherNameDoesNothing)
{
    LoadIntro();
    OverlayClosedByAnAnswer();
    // A real object below the intro, so that its name is the only thing that sets it apart from a
    // login button. The null object after it must be ignored as well.
    auto* stray = platform::GameObject::Create("wgWallet9", &intro->transform());
    intro->OnTouch(stray);
    intro->OnTouch(nullptr);
    // Long enough for a wrongly queued request to leave and be recorded.
    Frames(2);
    EXPECT_TRUE(InfoDialogs().empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(PopupManager::Instance()->ModalCount(), 0);
}

// The button is the object's name in the scene. The wallet is the kind expected in the store and
// in the login request, and it also names the test.
struct WalletCase {
    const char* button;
    const char* wallet;
    std::optional<test::PluginWallet> plugin; // none for TokenPocket
};

void PrintTo(const WalletCase& c, std::ostream* out) { *out << c.wallet; }

const WalletCase kWalletCases[] = {
    { "wgWallet5", "tp", std::nullopt },
    { "wgWallet2", "meetone", test::PluginWallet::MeetOne },
    { "wgWallet7", "mykey", test::PluginWallet::MyKey },
    { "wgWallet3", "nova", test::PluginWallet::Nova },
};

class UIIntroWallet : public UIIntroScene, public ::testing::WithParamInterface<WalletCase> { };

TEST_P(UIIntroWallet, ButtonLinksItsWalletSignsTheLoginAndSendsIt)
{
    const WalletCase& c = GetParam();
    std::optional<test::TokenPocketStandIn> tokenPocket;
    std::optional<test::PluginWalletStandIn> plugin;
    std::string account;
    std::string publicKey;
    if (c.plugin) {
        plugin.emplace(*c.plugin);
        plugin->account = "pluginplayer";
        plugin->publicKey = "EOS6pluginKeyOfThisTest";
        account = plugin->account;
        publicKey = plugin->publicKey;
    } else {
        tokenPocket.emplace();
        tokenPocket->account = "tpplayer1234";
        tokenPocket->publicKey = "EOS6tokenPocketKeyOfThisTest";
        account = tokenPocket->account;
        publicKey = tokenPocket->publicKey;
    }
    LoadIntro();
    OverlayClosedByAnAnswer();

    ASSERT_TRUE(platform::ui::Tap(ButtonNamed(c.button)));
    // Waits for the result instead of counting frames, so the test does not depend on how many
    // steps a wallet takes.
    ASSERT_TRUE(PumpUntil([this] { return SentTo("/auth/login") != nullptr; }));

    const QRXNetwork::cRequest* login = SentTo("/auth/login");
    EXPECT_EQ(login->param["publicKey"].AsString(), publicKey);
    EXPECT_EQ(login->param["userName"].AsString(), account);
    EXPECT_EQ(login->param["wallet"].AsString(), c.wallet);
    EXPECT_EQ(DataManager::Instance()->Wallet, c.wallet);
    // The whole list again: the login leaves once, and nothing else goes with it.
    EXPECT_EQ(SentPaths(), (std::vector<std::string> { "/auth/login" }));
}

INSTANTIATE_TEST_SUITE_P(Wallets, UIIntroWallet, ::testing::ValuesIn(kWalletCases),
    [](const ::testing::TestParamInfo<WalletCase>& info) { return std::string(info.param.wallet); });

TEST_F(UIIntroScene, WalletLinkedWhileSignedInAsGuestStartsNoWalletLogin)
{
    // Both kinds of wallet are in place, so a call to either would be recorded and noticed.
    test::TokenPocketStandIn tokenPocket;
    test::PluginWalletStandIn meetOne(test::PluginWallet::MeetOne);
    LoadIntro();
    // Set after the load, so the guest kind is what the store holds when the event arrives.
    DataManager::Instance()->Wallet = "GUEST";

    Raise("/scatter/setup");
    Frames(3);

    EXPECT_TRUE(tokenPocket.calls.empty());
    EXPECT_TRUE(meetOne.calls.empty());
    EXPECT_TRUE(sent.empty());
}

TEST_F(UIIntroScene, SignedContractLoginSendsTheAccountOfTheRecord)
{
    LoadIntro();
    DataManager::Instance()->Wallet = "mykey";
    // Has to follow the load, because the intro empties this record when it starts. Each field has
    // a value of its own, so a mix-up of name and key would show.
    DataManager::Instance()->Account = { "mykey", "keyholder123", "EOS7recordKey", "" };

    Raise("/scatter/login", R"({"txID":"abc"})");
    Frames(1);

    ASSERT_NE(SentTo("/auth/login"), nullptr);
    EXPECT_EQ(SentTo("/auth/login")->param["publicKey"].AsString(), "EOS7recordKey");
    EXPECT_EQ(SentTo("/auth/login")->param["userName"].AsString(), "keyholder123");
    EXPECT_EQ(SentTo("/auth/login")->param["wallet"].AsString(), "mykey");
}

TEST_F(UIIntroScene, IntroDropsItsSubscriptionsWhenItGoes)
{
    LoadIntro();
    // Copied while the intro still exists; its pointer must not be used after the scene change.
    const platform::ObjectId id = intro->Id();
    SceneManager::LoadScene(3);
    Frames(2);
    ASSERT_EQ(LoadedScene(), "Main");

    EXPECT_FALSE(EventManager::HasOwnerRecord(id));
    // "/auth/login" is not in this list, because the store goes on listening to it.
    for (const char* name : { "/start/network", "/checkUpdate", "/scatter/setup", "/scatter/login" })
        EXPECT_EQ(EventManager::ListenerCount(name), 0u) << name;
    // A user without a hero on purpose: an intro that still listened would load "CreateHero", so
    // staying in "Main" shows that it is gone.
    Raise("/auth/login", R"({"result":true,"user":{"userName":"a"}})");
    Frames(2);
    EXPECT_EQ(LoadedScene(), "Main") << "no intro is left to choose a scene";
}

// ---- The scene files of the start-up road ----

class StartUpScenes : public ::testing::TestWithParam<const char*> { };

// Reads each scene file as plain JSON and checks its objects one by one, so a broken reference is
// reported with its faults and not as a later failure in a running scene.
TEST_P(StartUpScenes, EveryObjectComponentAndReferenceIsSound)
{
    const auto file = testing::IntroFixture::GameResources() / "Scenes" / (std::string(GetParam()) + ".json");
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    const Json scene = Parse(text.str());
    ASSERT_EQ(scene["kind"].AsString(), "scene");
    // With no objects the loop below would check nothing and the test would pass.
    ASSERT_GT(scene["objects"].Size(), 0u);
    for (const Json& object : scene["objects"].Items()) {
        const auto faults = platform::ValidateTemplate(platform::Template::FromObject(GetParam(), object));
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

// Each value serves as both file name and test name: "Splash" reads Scenes/Splash.json.
INSTANTIATE_TEST_SUITE_P(Files, StartUpScenes, ::testing::Values("Splash", "Intro", "CreateHero"),
    [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace velmora
