#include "online/ModalUserInfo.h"

#include "AccountFixture.h"
#include "foundation/GameSoundManager.h"
#include "foundation/ModalYesNo.h"
#include "foundation/net/APIService.h"
#include "heroes/wgEquipmentInInventory.h"
#include "market/ModalBuyItems.h"
#include "online/ModalMessage.h"
#include "online/wgHistory.h"
#include "online/wgMessage.h"
#include "online/wgNoticeItem.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/NullAudioDevice.h"
#include "platform/Slider.h"
#include "platform/SpriteAtlas.h"
#include "platform/Toggle.h"
#include "platform/Ui.h"
#include "support/LoopbackServer.h"
#include "support/WalletStandIns.h"
#include "wallet/WalletPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;
using platform::PlayerPrefs;
using Tab = ModalUserInfo::USER_INFO_TAB;

// Holds the helpers shared by the tests. Those that read the dialog take a Ref and tolerate an
// empty one, so an unresolved reference shows up as a failed comparison instead of a crash.
class ModalUserInfoTest : public testing::AccountFixture {
protected:
    // Opens the dialog under the current screen and runs one frame before handing it out. Returns
    // null when the popup gives no object, so a caller has to assert on the result before using
    // it.
    ModalUserInfo* Open()
    {
        GameObject* dialog = popup->AddModalUserInfo(&screen->transform());
        // EXPECT and not ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns a pointer.
        EXPECT_NE(dialog, nullptr);
        Frames(1);
        return dialog ? dialog->GetComponent<ModalUserInfo>() : nullptr;
    }
    // Reads the object's own flag only, not that of its parents. An empty reference counts as
    // inactive, so an expectation of false also passes for an object that is not there.
    static bool Active(const platform::Ref<GameObject>& ref) { return ref.Get() && ref.Get()->activeSelf(); }
    // The placeholder differs from an empty label, so a missing text component and a blank one can
    // be told apart in a failure.
    static std::string Label(const platform::Ref<platform::Text>& ref) { return ref.Get() ? ref.Get()->text() : "<none>"; }
    // Gives the same placeholder for a missing image and for an image without a sprite.
    static std::string SpriteName(const platform::Ref<platform::Image>& ref)
    {
        const platform::Image* image = ref.Get();
        return image && image->sprite() ? image->sprite()->name : "<none>";
    }
    // A sample answer of the game server, beside this test.
    static std::string Fixture(const std::string& name)
    {
        // The path is built from this source file's own location, so the samples are found
        // whatever the working directory is, provided the compiler records a usable path. A file
        // that cannot be opened gives an empty string, which is then passed on as the answer.
        std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "samples" / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Collects the Row components of the direct children, in child order, which is what lets tests
    // address rows by index. A child marked for destruction may still hang in the list, and
    // counting it would mix old rows with new ones. An empty content reference gives no rows.
    template<class Row>
    static std::vector<Row*> Rows(const platform::Ref<GameObject>& content)
    {
        std::vector<Row*> rows;
        if (GameObject* list = content.Get())
            for (const auto& child : list->transform().children())
                if (auto* row = child->GetComponent<Row>(); row && !child->IsMarkedDestroyed())
                    rows.push_back(row);
        return rows;
    }
};

// ---- Opening ----

TEST_F(ModalUserInfoTest, AWalletUserSeesTheResourcesAndTheAccountIsAskedFor)
{
    SignInWallet();
    ModalUserInfo* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Label(dialog->txtUserName), "velmoraplay1");
    EXPECT_EQ(dialog->mTabIdx, 0);
    EXPECT_TRUE(Active(dialog->objResource));
    EXPECT_TRUE(Active(dialog->tabResource));
    EXPECT_FALSE(Active(dialog->objConnectWallet));
    EXPECT_FALSE(Active(dialog->tabConnectWallet));
    EXPECT_TRUE(Active(dialog->userInfoResource.goUser));
    EXPECT_FALSE(Active(dialog->userInfoResource.goGuest));
    // Opening alone has to send exactly one request for the account and one for the dots. A second
    // listener or a repeated tab switch during setup would raise these counts.
    EXPECT_EQ(SentCount("/setting/getAccount"), 1);
    EXPECT_EQ(SentCount("/user/getReddot"), 1);
    EXPECT_FALSE(log->Contains("[error]")) << "every reference of the template resolves";
}

// The counterpart of the wallet user's opening: the resource panel and its tab give way to the
// connect panel and tab, and no account is requested.
TEST_F(ModalUserInfoTest, AGuestStartsOnTheWalletTab)
{
    SignInGuest();
    ModalUserInfo* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mTabIdx, static_cast<int>(Tab::connectWallet));
    EXPECT_FALSE(Active(dialog->objResource));
    EXPECT_FALSE(Active(dialog->tabResource));
    EXPECT_TRUE(Active(dialog->objConnectWallet));
    EXPECT_TRUE(Active(dialog->tabConnectWallet));
    EXPECT_TRUE(Active(dialog->goTabOn[1]));
    EXPECT_FALSE(Active(dialog->goTabOff[1]));
    EXPECT_EQ(SentCount("/setting/getAccount"), 0);
    EXPECT_FALSE(Active(dialog->objWalletScatter));
    for (const auto* wallet : { &dialog->objWalletTP, &dialog->objWalletMyKey, &dialog->objWalletMeetOne, &dialog->objWalletNova })
        EXPECT_TRUE(Active(*wallet));
}

// One step of the tab walk: the tab to tap and the request that its data needs.
struct TabCase {
    const char* name;
    Tab tab;
    const char* request; // null: none
};

// The rows form one walk through the dialog and not independent cases, since each step also checks
// that the tab of the step before was switched off. Resources comes last on purpose: it was on
// show at the start, so it can only be tapped as a change after the others, and it then asks for
// the account again.
TEST_F(ModalUserInfoTest, EachTabAsksForItsDataOnceAndOnlyWhenItChanges)
{
    const TabCase cases[] = {
        { "Settings", Tab::setting, nullptr },
        { "Purchases", Tab::purchaseHistory, "/auction/getPurchaseHistory" },
        { "Sales", Tab::salesHistory, "/auction/getSalesHistory" },
        { "Notices", Tab::notice, "/notice/getNotices" },
        { "Mail", Tab::message, "/message/getMessages" },
        { "Resources", Tab::resource, "/setting/getAccount" },
    };
    SignInWallet();
    ModalUserInfo* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // A wallet user's dialog opens on tab 0, so that is the first tab expected to go dark.
    int previous = 0;
    for (const auto& c : cases) {
        const int index = static_cast<int>(c.tab);
        // Remembers the queue length, so that only requests caused by the following tap are
        // compared.
        const size_t mark = QueueSize();
        ASSERT_TRUE(platform::ui::Tap(dialog->btnTabs[static_cast<size_t>(index)])) << c.name;
        std::vector<std::string> expected;
        if (c.request)
            expected.push_back(c.request);
        // The dots are asked for after the tab's own data, and the comparison covers the order.
        // Purchases must give getPurchaseHistory and then getReddot, while Settings gives
        // getReddot alone.
        expected.push_back("/user/getReddot");
        EXPECT_EQ(SentSince(mark), expected) << c.name;
        EXPECT_TRUE(Active(dialog->goPanels[static_cast<size_t>(index)])) << c.name;
        EXPECT_TRUE(Active(dialog->goTabOn[static_cast<size_t>(index)])) << c.name;
        EXPECT_FALSE(Active(dialog->goPanels[static_cast<size_t>(previous)])) << c.name;
        EXPECT_TRUE(Active(dialog->goTabOff[static_cast<size_t>(previous)])) << c.name;

        const size_t again = QueueSize();
        ASSERT_TRUE(platform::ui::Tap(dialog->btnTabs[static_cast<size_t>(index)])) << c.name;
        EXPECT_TRUE(SentSince(again).empty()) << c.name << ": the tab on show asks for nothing";
        previous = index;
        Frames(1);
    }
}

// ---- Resources ----

TEST_F(ModalUserInfoTest, TheAccountAnswerFillsTheResourceTab)
{
    SignInWallet();
    ModalUserInfo* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The expected figures agree with each other: staked CPU 1.0000 and net 0.5000 make 1.5000,
    // and with the balance of 12.5 and nothing refunding the total is 14.0000.
    Answer("/setting/getAccount", Fixture("setting_getAccount.json"));
    const auto& r = dialog->userInfoResource;
    EXPECT_EQ(Label(r.txtBalance), "12.5 EOS");
    EXPECT_EQ(Label(r.txtStaking), "1.5000 EOS");
    EXPECT_EQ(Label(r.txtRefunding), "0.0000 EOS");
    EXPECT_EQ(Label(r.txtTotalBalance), "14.0000 EOS");
    EXPECT_EQ(Label(r.txtCPUStaking), "1.0000 EOS");
    EXPECT_EQ(Label(r.txtNetStaking), "0.5000 EOS");
    EXPECT_EQ(Label(r.txtCPU), "1.52 ms / 4.48 s");
    EXPECT_EQ(Label(r.txtNet), "2.25 KB / 1.00 MB");
    ASSERT_NE(r.barCPU.Get(), nullptr);
    // The bars are checked against raw units and the labels against scaled ones. 1520 microseconds
    // are 1.52 ms and 4480000 are 4.48 s; 2304 bytes are 2.25 KB and 1048576 are 1.00 MB.
    EXPECT_FLOAT_EQ(r.barCPU->value(), 1520.0f / 4480000);
    EXPECT_FLOAT_EQ(r.barNet->value(), 2304.0f / 1048576);

    // Neither a refused answer nor a malformed account touches what is shown.
    Answer("/setting/getAccount", R"({"result":false,"account":{"core_liquid_balance":"1.0000 EOS"}})");
    Answer("/setting/getAccount", R"({"result":true,"account":{"core_liquid_balance":"a lot"}})");
    Answer("/setting/getAccount", R"({"result":true,"account":"none"})");
    EXPECT_EQ(Label(r.txtBalance), "12.5 EOS");
    EXPECT_EQ(Label(r.txtTotalBalance), "14.0000 EOS");
}

// ---- Settings ----

struct OptionCase {
    const char* name;
    ModalUserInfo::OPTION option;
    const char* key;
    const char* iconOff;
    const char* iconOn;
};

// Taps each option off and on again, and follows the change through the flag, the stored value,
// the icon, the on and off objects and the sound manager.
TEST_F(ModalUserInfoTest, OptionsAreStoredAndShownAndSwitchTheSound)
{
    const OptionCase cases[] = {
        { "Music", ModalUserInfo::OPTION::bgm, "vlm_option_0", "bgm_off_icon", "bgm_on_icon" },
        { "Effects", ModalUserInfo::OPTION::se, "vlm_option_1", "se_off_icon", "se_on_icon" },
        { "Push", ModalUserInfo::OPTION::push, "vlm_option_2", "push_off_icon", "push_on_icon" },
    };
    SignInWallet();
    ModalUserInfo* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnTabs[static_cast<size_t>(Tab::setting)]));
    GameSoundManager* sound = GameSoundManager::Instance();
    for (const auto& c : cases) {
        const auto index = static_cast<size_t>(c.option);
        const auto& setting = dialog->userInfoSetting[index];
        // No option key has been written at this point, so this checks the default. It also fixes
        // the starting state that makes the first tap mean off.
        ASSERT_TRUE(setting.isSettingOn) << c.name << ": nothing stored reads as on";
        ASSERT_TRUE(platform::ui::Tap(dialog->btnOptions[index])) << c.name;
        EXPECT_FALSE(setting.isSettingOn) << c.name;
        // The default of -1 keeps a key that was never written apart from a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0) << c.name;
        EXPECT_EQ(SpriteName(setting.imgIcon), c.iconOff) << c.name;
        EXPECT_FALSE(Active(setting.objTabOn)) << c.name;
        EXPECT_TRUE(Active(setting.objTabOff)) << c.name;
        // Only the option under test may change its own sound flag. For music isBGM goes false
        // while isSE stays true; for push both have to stay true.
        EXPECT_EQ(sound->isBGM, c.option != ModalUserInfo::OPTION::bgm) << c.name;
        EXPECT_EQ(sound->isSE, c.option != ModalUserInfo::OPTION::se) << c.name;

        ASSERT_TRUE(platform::ui::Tap(dialog->btnOptions[index])) << c.name;
        EXPECT_TRUE(setting.isSettingOn) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1) << c.name;
        EXPECT_EQ(SpriteName(setting.imgIcon), c.iconOn) << c.name;
        // The second tap restores both sounds, which the next row relies on when it expects the
        // other flag to be on.
        EXPECT_TRUE(sound->isBGM && sound->isSE) << c.name;
    }
}

TEST_F(ModalUserInfoTest, AStoredValueOtherThanOneReadsAsOff)
{
    // The values must be stored before the dialog opens, because that is when they are read. Keys
    // 0 and 2 hold 2 and 0, and both read as off; key 1 is left unwritten and reads as on, so only
    // the exact value 1 or no value at all means on.
    PlayerPrefs::SetInt("vlm_option_0", 2);
    PlayerPrefs::SetInt("vlm_option_2", 0);
    SignInWallet();
    ModalUserInfo* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->userInfoSetting[0].isSettingOn);
    EXPECT_TRUE(dialog->userInfoSetting[1].isSettingOn);
    EXPECT_FALSE(dialog->userInfoSetting[2].isSettingOn);
    EXPECT_FALSE(GameSoundManager::Instance()->isBGM) << "the stored music setting is applied when the dialog opens";
}

// Checks the order inside the option tap: the new setting takes effect first and the click sound
// is played after it, under that new setting.
TEST_F(ModalUserInfoTest, SwitchingEffectsOffIsSilentAndOnClicks)
{
    UseResourcesWithClick();
    auto device = std::make_unique<platform::NullAudioDevice>();
    // The raw pointer is taken before the move hands ownership to the audio layer. It stays usable
    // only as long as that device remains installed.
    platform::NullAudioDevice* audio = device.get();
    platform::AudioDevice::Set(std::move(device));
    // Counts only effect entries, so music started or stopped by the dialog does not disturb the
    // number.
    auto clicks = [audio] {
        int count = 0;
        for (const auto& entry : audio->Entries())
            count += entry.kind == platform::NullAudioDevice::Entry::Kind::Effect ? 1 : 0;
        return count;
    };
    SignInWallet();
    ModalUserInfo* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnTabs[static_cast<size_t>(Tab::setting)]));
    const size_t se = static_cast<size_t>(ModalUserInfo::OPTION::se);
    // The baseline is taken after the tap on the settings tab, so any click made on the way there
    // is already included.
    const int before = clicks();
    ASSERT_TRUE(platform::ui::Tap(dialog->btnOptions[se]));
    EXPECT_EQ(clicks(), before) << "effects are switched off before the click";
    ASSERT_TRUE(platform::ui::Tap(dialog->btnOptions[se]));
    EXPECT_EQ(clicks(), before + 1) << "effects are switched on before the click";
}

TEST_F(ModalUserInfoTest, ALanguageTapSwitchesTheTextsAndIsStored)
{
    SignInWallet();
    ModalUserInfo* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnTabs[static_cast<size_t>(Tab::setting)]));
    // Removes the key so that its presence after the next tap proves a write. Without this, a
    // value stored earlier would look the same as one stored by the tap.
    PlayerPrefs::DeleteKey("vlm_lang");
    ASSERT_TRUE(platform::ui::Tap(dialog->btnLanguages[0]));
    EXPECT_FALSE(PlayerPrefs::HasKey("vlm_lang")) << "the language on show changes nothing";

    // Index 2 is followed through every place the language lives: the stored number 2, the code
    // ko, the dialog's own field and the three flag icons, of which only the third may be the lit
    // one.
    ASSERT_TRUE(platform::ui::Tap(dialog->btnLanguages[2]));
    EXPECT_EQ(PlayerPrefs::GetInt("vlm_lang", -1), 2);
    EXPECT_EQ(platform::Localization::CurrentCode(), "ko");
    EXPECT_EQ(dialog->mLanguage, Common::LANGUAGE::kor);
    EXPECT_EQ(SpriteName(dialog->imgLanguage[0]), "usa_off_icon");
    EXPECT_EQ(SpriteName(dialog->imgLanguage[1]), "cha_off_icon");
    EXPECT_EQ(SpriteName(dialog->imgLanguage[2]), "kor_on_icon");
    // Searches all term labels for the logout text, so the test does not depend on the position of
    // that label in the list.
    bool found = false;
    for (const auto& ref : dialog->txtTerms)
        found = found || (ref.Get() && ref.Get()->text() == platform::Localization::Get("userinfo_logout"));
    EXPECT_TRUE(found) << "the labels follow the language";
    // Guards the search above: if the lookup gave back the key itself, a label showing the bare
    // key would match and prove nothing about the translation.
    EXPECT_NE(platform::Localization::Get("userinfo_logout"), "userinfo_logout");

    ASSERT_TRUE(platform::ui::Tap(dialog->btnLanguages[1]));
    EXPECT_EQ(platform::Localization::CurrentCode(), "zh-CN");
    EXPECT_EQ(SpriteName(dialog->imgLanguage[1]), "cha_on_icon");
}

// ---- Lists and dots ----

TEST_F(ModalUserInfoTest, HistoryRowsShowItemPartyPriceAndAge)
{
    SignInWallet();
    // Sets the game time that the age text is worked out from, and has to be done before the rows
    // are drawn. With 01:00 as the time, the first sample row reads one hour old.
    ASSERT_TRUE(store->InitDBTime("2024-01-01T01:00:00.000Z"));
    ModalUserInfo* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnTabs[static_cast<size_t>(Tab::purchaseHistory)]));
    Answer("/auction/getPurchaseHistory", Fixture("auction_getPurchaseHistory.json"));
    auto rows = Rows<wgHistory>(dialog->userInfoPurchaseHistory.objContent);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Label(rows[0]->txtSeller), "seller01");
    EXPECT_EQ(Label(rows[0]->txtEOS), "1.5000");
    EXPECT_EQ(Label(rows[1]->txtEOS), "250.0000");
    EXPECT_EQ(Label(rows[0]->txtTime), "1 hours ago");
    ASSERT_NE(rows[0]->equipmentInventory.Get(), nullptr);
    EXPECT_EQ(rows[0]->equipmentInventory->mItemInfo["code"].AsInt(), 500001);
    // Purchases and sales use the same row type, so this catches an answer drawn into the wrong
    // content object.
    EXPECT_TRUE(Rows<wgHistory>(dialog->userInfoSalesHistory.objContent).empty()) << "the sales list is another list";

    // Shown again, the tab starts from an empty list and the answer fills it anew.
    ASSERT_TRUE(platform::ui::Tap(dialog->btnTabs[static_cast<size_t>(Tab::salesHistory)]));
    ASSERT_TRUE(platform::ui::Tap(dialog->btnTabs[static_cast<size_t>(Tab::purchaseHistory)]));
    EXPECT_TRUE(Rows<wgHistory>(dialog->userInfoPurchaseHistory.objContent).empty());
    Answer("/auction/getPurchaseHistory", Fixture("auction_getPurchaseHistory.json"));
    EXPECT_EQ(Rows<wgHistory>(dialog->userInfoPurchaseHistory.objContent).size(), 2u);
    // A history that is not an array has to be reported in the log under its key.
    Answer("/auction/getPurchaseHistory", R"({"result":true,"history":"none"})");
    EXPECT_TRUE(log->Contains("\"history\""));
}

// Rows open one at a time: tapping the second has to fold the first without a tap on it. The
// heights are checked as well as the flags, since the list is laid out from the row sizes and a
// flag alone would not show a row that stayed tall.
TEST_F(ModalUserInfoTest, OpeningANoticeFoldsTheOneOpenBefore)
{
    SignInWallet();
    ModalUserInfo* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnTabs[static_cast<size_t>(Tab::notice)]));
    Answer("/notice/getNotices", Fixture("notice_getNotices.json"));
    Frames(2);
    auto rows = Rows<wgNoticeItem>(dialog->userInfoNotice.objContent);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Label(rows[1]->txtTitle), "Server maintenance");
    EXPECT_FALSE(rows[0]->IsOpen());
    ASSERT_TRUE(platform::ui::Tap(rows[0]->toggle));
    EXPECT_TRUE(rows[0]->IsOpen());
    Frames(1);
    ASSERT_TRUE(platform::ui::Tap(rows[1]->toggle));
    EXPECT_TRUE(rows[1]->IsOpen());
    EXPECT_FALSE(rows[0]->IsOpen());
    EXPECT_EQ(rows[1]->transform().sizeDelta().y, wgNoticeItem::kOpenHeight);
    EXPECT_EQ(rows[0]->transform().sizeDelta().y, wgNoticeItem::kFoldedHeight);
}

// Follows one mail row from its drawing to its message. The dot depends on unclaimed items, not on
// whether the mail has been read, so the row without items shows none.
TEST_F(ModalUserInfoTest, MailRowsShowTheirDotUntilClaimedAndOpenTheMessage)
{
    SignInWallet();
    ModalUserInfo* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnTabs[static_cast<size_t>(Tab::message)]));
    Answer("/message/getMessages", Fixture("message_getMessages.json"));
    Frames(1);
    auto rows = Rows<wgMessage>(dialog->userInfoMessage.objContent);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(Active(rows[0]->objReddot)) << "two items, not claimed";
    EXPECT_FALSE(Active(rows[1]->objReddot)) << "no items";
    EXPECT_EQ(rows[0]->equipment->mItemInfo["_id"].AsString(), "local-item-4") << "the first item is drawn";

    // Three claim answers narrow down when a row reacts: the right result with another id, then
    // the right id with a refusal, and last both right. Only the third may clear the dot and mark
    // the row's item as claimed.
    Answer("/message/claim", R"({"result":true,"messageId":"local-message-2","rewards":[]})");
    EXPECT_TRUE(Active(rows[0]->objReddot)) << "a claim of another message";
    Answer("/message/claim", R"({"result":false,"messageId":"local-message-1"})");
    EXPECT_TRUE(Active(rows[0]->objReddot)) << "a refused claim";
    Answer("/message/claim", R"({"result":true,"messageId":"local-message-1","rewards":[]})");
    EXPECT_FALSE(Active(rows[0]->objReddot));
    EXPECT_TRUE(rows[0]->mItem["claimed"].AsBool());

    const size_t mark = QueueSize();
    ASSERT_TRUE(platform::ui::Tap(rows[0]->btnRead));
    EXPECT_EQ(SentSince(mark), std::vector<std::string> { "/message/read" });
    // The path alone does not say which mail was meant, so the request body is searched for the id
    // of the tapped row.
    EXPECT_NE(QRXNetwork::Instance()->QueuedRequests().back().param.Dump().find("local-message-1"), std::string::npos);
    Answer("/message/read", Fixture("message_read.json"));
    Frames(1);
    auto* message = platform::FindObjectOfType<ModalMessage>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->mMessageItem["_id"].AsString(), "local-message-1");
    // A listener left behind would let this row react to the answer for another row's mail and
    // open a second message.
    EXPECT_EQ(EventManager::ListenerCount("/message/read"), 0u) << "the row stops listening after its answer";
}

// The mail road on the local game model: the welcome gift read and claimed from the dialog
// lands in the store's inventory and on the server, and the mail list knows it afterwards.
TEST_F(ModalUserInfoTest, AClaimedGiftIsInTheInventoryAndStaysClaimedOnTheServer)
{
    // The server has to be serving and connected before sign-in and opening, since the dialog
    // sends its first requests as it opens. From here on the answers come over the connection, so
    // the test waits for conditions instead of calling Answer.
    test::LoopbackServer server;
    ServeLocalGame(server);
    ConnectToServer(server);
    SignInWallet();
    ModalUserInfo* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnTabs[static_cast<size_t>(Tab::message)]));
    ASSERT_TRUE(PumpUntil([&dialog] { return Rows<wgMessage>(dialog->userInfoMessage.objContent).size() == 2; }));
    wgMessage* gift = Rows<wgMessage>(dialog->userInfoMessage.objContent)[0];
    EXPECT_TRUE(Active(gift->objReddot));
    // The tab's red-dot answer may come after the list's.
    EXPECT_TRUE(PumpUntil([&dialog] { return Active(dialog->userInfoMessage.objReddot); }))
        << "the server's dot for mail with items";
    // Takes an independent copy of the items before the claim, so the ids can still be looked up
    // in the inventory whatever happens to the row's own data.
    const Json items = gift->mItem["items"].Clone();
    ASSERT_EQ(items.Size(), 2u);

    ASSERT_TRUE(platform::ui::Tap(gift->btnRead));
    ASSERT_TRUE(PumpUntil([] { return platform::FindObjectOfType<ModalMessage>() != nullptr; }));
    ModalMessage* message = platform::FindObjectOfType<ModalMessage>();
    EXPECT_FALSE(message->mMessageItem["content"].AsString().empty());
    ASSERT_TRUE(platform::ui::Tap(message->btnClaim));
    // The inventory is the last thing waited for, and the checks after it rely on the same claim
    // answer having already updated the row's dot and opened the list of received items.
    ASSERT_TRUE(PumpUntil([this] { return store->InventoryInfo.IsArray() && store->InventoryInfo.Size() == 2; }));
    EXPECT_FALSE(Active(gift->objReddot));
    for (size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(store->GetInventoryItem(items[i]["_id"].AsString()).IsValid()) << i;
    auto* received = platform::FindObjectOfType<ModalBuyItems>();
    ASSERT_NE(received, nullptr) << "the received items are shown";
    EXPECT_EQ(received->mItemsData.Size(), 2u);
    ASSERT_TRUE(platform::ui::Tap(received->btnClose));
    Frames(1);

    // Shown again, the list comes from the server, which has the claim: wait for the rows of
    // the new answer, not the ones drawn before it.
    const platform::Ref<wgMessage> oldGift = gift;
    // The detour over another tab is needed because tapping the tab on show sends no request.
    ASSERT_TRUE(platform::ui::Tap(dialog->btnTabs[static_cast<size_t>(Tab::notice)]));
    ASSERT_TRUE(platform::ui::Tap(dialog->btnTabs[static_cast<size_t>(Tab::message)]));
    // The row count alone would not do, as the old list also has two rows. The reference turns
    // empty when the old row is destroyed, so both conditions together mean that the list was
    // rebuilt.
    ASSERT_TRUE(PumpUntil([&dialog, &oldGift] {
        return !oldGift && Rows<wgMessage>(dialog->userInfoMessage.objContent).size() == 2;
    }));
    EXPECT_TRUE(Rows<wgMessage>(dialog->userInfoMessage.objContent)[0]->mItem["claimed"].AsBool());
    EXPECT_FALSE(Active(Rows<wgMessage>(dialog->userInfoMessage.objContent)[0]->objReddot));
    // The tab's red-dot request may still be queued rather than in flight: wait for its answer.
    EXPECT_TRUE(PumpUntil([&dialog] { return !Active(dialog->userInfoMessage.objReddot); }));
}

// One dot answer and the two dots expected after it.
struct DotCase {
    const char* name;
    const char* answer;
    bool notice;
    bool message;
};

// A dot is lit by the presence of its key, whatever the value: 0, false and null all light it. The
// dialog is shared by all rows, so their order matters. The answer without a reddot object expects
// the message dot left by the row before it, while an empty object clears both.
TEST_F(ModalUserInfoTest, RedDotsFollowTheKeysPresent)
{
    const DotCase cases[] = {
        { "Both", R"({"result":true,"reddot":{"notice":1,"message":0}})", true, true },
        { "NoticeOnly", R"({"result":true,"reddot":{"notice":false}})", true, false },
        { "NoResultTestMessageOnly", R"({"result":false,"reddot":{"message":null}})", false, true },
        { "NoReddotKeepsThem", R"({"result":true})", false, true },
        { "EmptyClearsThem", R"({"result":true,"reddot":{}})", false, false },
    };
    SignInWallet();
    ModalUserInfo* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    for (const auto& c : cases) {
        Answer("/user/getReddot", c.answer);
        EXPECT_EQ(Active(dialog->userInfoNotice.objReddot), c.notice) << c.name;
        EXPECT_EQ(Active(dialog->userInfoMessage.objReddot), c.message) << c.name;
    }
}

TEST_F(ModalUserInfoTest, ClosingAsksForTheRedDotsAndDropsTheListeners)
{
    SignInWallet();
    ModalUserInfo* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Marked after opening, so the dot request sent on opening is not taken for the one sent on
    // closing.
    const size_t mark = QueueSize();
    ASSERT_TRUE(platform::ui::Tap(dialog->btnClose));
    Frames(1);
    EXPECT_EQ(platform::FindObjectOfType<ModalUserInfo>(), nullptr);
    EXPECT_EQ(SentSince(mark), std::vector<std::string> { "/user/getReddot" });
    EXPECT_EQ(EventManager::ListenerCount("/setting/getAccount"), 0u);
    EXPECT_EQ(popup->ModalCount(), 0);
}

// ---- Logout ----

struct LogoutCase {
    const char* name;
    bool guest;
};

// Runs the whole logout for both account kinds against a real connection, because cookies and the
// access token can only be checked on what the server receives.
TEST_F(ModalUserInfoTest, LogoutClearsTheSignInAndReturnsToTheIntro)
{
    const LogoutCase cases[] = { { "WalletUser", false }, { "Guest", true } };
    for (const auto& c : cases) {
        test::LoopbackServer server;
        ServeLocalGame(server);
        server.SetCookie("/user/getReddot", "session=abc; Path=/");
        ConnectToServer(server);
        if (c.guest)
            SignInGuest();
        else
            SignInWallet();
        // All keys are written for both kinds. A guest would not need the wallet keys, but with
        // them in place the test can show that a guest's logout leaves them alone.
        PlayerPrefs::SetString("vlm_guest_id", "GUEST_012345");
        PlayerPrefs::SetString("vlm_wallet", "tp");
        PlayerPrefs::SetString("vlm_account_name", "velmoraplay1");
        PlayerPrefs::SetString("vlm_public_key", "EOS5key");
        std::vector<std::string> prefChanges;
        // Installed after the keys are written, so it records only what logout does. It holds a
        // reference to a local vector and therefore has to be removed before the pass ends.
        WalletPrefs::SetChangeListener([&prefChanges](std::string_view key, bool deleted) {
            prefChanges.push_back(std::string(deleted ? "delete " : "set ") + std::string(key));
        });

        ModalUserInfo* dialog = Open();
        ASSERT_NE(dialog, nullptr) << c.name;
        // The dialog's first dot answer brings the server's cookie.
        ASSERT_TRUE(PumpUntil([&server] { return !server.RequestsTo("/user/getReddot").empty(); })) << c.name;
        // Waits until nothing is in flight before counting, so a late request from the opening is
        // not mistaken for the one sent next.
        ASSERT_TRUE(PumpUntil([] { return QRXNetwork::Instance()->RequestsInFlight().empty(); })) << c.name;
        const size_t opened = server.RequestsTo("/user/getReddot").size();
        // A cookie from one answer can only be seen on a later request, so a second one is sent to
        // prove that the client kept it. Without this step, the missing cookie after logout would
        // prove nothing.
        APIService::GetReddot();
        ASSERT_TRUE(PumpUntil([&server, opened] { return server.RequestsTo("/user/getReddot").size() > opened; })) << c.name;
        ASSERT_EQ(server.RequestsTo("/user/getReddot").back().cookie, "session=abc") << c.name << ": the cookie is kept";
        ASSERT_TRUE(PumpUntil([] { return QRXNetwork::Instance()->RequestsInFlight().empty(); })) << c.name;
        // Stops the server from handing out the session cookie again, so whatever a later request
        // carries comes from the client's own store.
        server.SetCookie("/user/getReddot", "");
        const size_t beforeLogout = server.RequestsTo("/user/getReddot").size();

        ASSERT_TRUE(platform::ui::Tap(dialog->btnLogout)) << c.name;
        auto* question = platform::FindObjectOfType<ModalYesNo>();
        ASSERT_NE(question, nullptr) << c.name;
        EXPECT_EQ(Label(question->txtInfo), platform::Localization::Get("confirm_logout")) << c.name;
        ASSERT_TRUE(platform::ui::Tap(question->btnYes)) << c.name;
        Frames(2);

        EXPECT_EQ(LoadedScene(), "Intro") << c.name;
        EXPECT_TRUE(store->authToken.empty()) << c.name;
        EXPECT_FALSE(store->UserInfo.IsValid()) << c.name;
        EXPECT_EQ(PlayerPrefs::GetString("vlm_guest_id"), "GUEST_012345") << c.name << ": the guest id stays";
        if (c.guest) {
            EXPECT_TRUE(prefChanges.empty()) << c.name << ": a guest's saved wallet keys are not touched";
        } else {
            // The comparison includes the order of the deletions, and any extra write or delete
            // makes it fail.
            EXPECT_EQ(prefChanges,
                (std::vector<std::string> { "delete vlm_account_name", "delete vlm_public_key", "delete vlm_wallet" }))
                << c.name;
            EXPECT_FALSE(PlayerPrefs::HasKey("vlm_wallet")) << c.name;
        }
        // The vector that the listener writes to goes out of scope with this pass, so the listener
        // must be gone before any later preference change.
        WalletPrefs::SetChangeListener(nullptr);

        // The closing dialog's own dot request goes out after the logout.
        ASSERT_TRUE(PumpUntil([&server, beforeLogout] { return server.RequestsTo("/user/getReddot").size() > beforeLogout; }))
            << c.name;
        EXPECT_EQ(server.RequestsTo("/user/getReddot").back().cookie, "") << c.name << ": the cookies went with the token";
        EXPECT_EQ(server.RequestsTo("/user/getReddot").back().accessToken, "") << c.name;
        // Logout has left the game in another scene, so the next account kind begins from a
        // restarted game with its own server.
        Restart();
    }
}

// ---- Wallet connection ----

class ModalUserInfoConnectTest : public ModalUserInfoTest {
protected:
    // A guest taps TokenPocket; the wallet authorises and signs the login, and the
    // connection request is queued.
    ModalUserInfo* ConnectThroughTokenPocket(test::TokenPocketStandIn& wallet)
    {
        SignInGuest();
        PlayerPrefs::SetString("vlm_guest_id", "GUEST_012345");
        ModalUserInfo* dialog = Open();
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return nullptr;
        EXPECT_TRUE(platform::ui::Tap(dialog->objWalletTP));
        Frames(3);
        EXPECT_EQ(wallet.CallsTo("authLogin").size(), 1u);
        EXPECT_EQ(wallet.CallsTo("pushTransaction").size(), 1u) << "the contract login follows the authorisation";
        EXPECT_EQ(SentCount("/auth/connectWallet"), 1);
        return dialog;
    }
};

// Each wallet button of the connect tab reaches its own wallet app, and the connection is
// asked for under that wallet's name. Every app stands by, so a button routed to another
// service is seen answering from the wrong one.
struct ConnectButtonCase {
    const char* wallet;
    // A pointer to the dialog's member, so a row can name its button before any dialog exists; it
    // is applied to the opened dialog in the test.
    platform::Ref<platform::GameObject> ModalUserInfo::*button;
    std::optional<test::PluginWallet> plugin; // none for TokenPocket
};

// Found by GoogleTest through argument lookup. It prints the wallet name for a failed case, where
// a struct without a printer would be shown as raw bytes.
void PrintTo(const ConnectButtonCase& c, std::ostream* out) { *out << c.wallet; }

const ConnectButtonCase kConnectButtons[] = {
    { "tp", &ModalUserInfo::objWalletTP, std::nullopt },
    { "mykey", &ModalUserInfo::objWalletMyKey, test::PluginWallet::MyKey },
    { "meetone", &ModalUserInfo::objWalletMeetOne, test::PluginWallet::MeetOne },
    { "nova", &ModalUserInfo::objWalletNova, test::PluginWallet::Nova },
};

// Joins the dialog helpers with a parameter, so each wallet runs as a test with its own setup and
// one failure does not hide the rest.
class ModalUserInfoConnectButton : public ModalUserInfoConnectTest, public ::testing::WithParamInterface<ConnectButtonCase> { };

TEST_P(ModalUserInfoConnectButton, ReachesItsOwnWalletAndConnectsUnderItsName)
{
    const ConnectButtonCase& c = GetParam();
    test::TokenPocketStandIn tokenPocket;
    test::PluginWalletStandIn meetOne(test::PluginWallet::MeetOne);
    test::PluginWalletStandIn myKey(test::PluginWallet::MyKey);
    test::PluginWalletStandIn nova(test::PluginWallet::Nova);
    const std::pair<test::PluginWallet, const test::PluginWalletStandIn*> plugins[] = {
        { test::PluginWallet::MeetOne, &meetOne }, { test::PluginWallet::MyKey, &myKey }, { test::PluginWallet::Nova, &nova } };

    SignInGuest();
    ModalUserInfo* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->*c.button));
    // The wallets may need a different number of frames to answer, so the test waits for the
    // request itself.
    ASSERT_TRUE(PumpUntil([] { return SentCount("/auth/connectWallet") == 1; }));

    EXPECT_EQ(QRXNetwork::Instance()->QueuedRequests().back().param["wallet"].AsString(), c.wallet);
    EXPECT_EQ(store->Wallet, c.wallet);
    // TokenPocket must have been called exactly when the row names no plugin. For tp has_value is
    // false, so its call list must not be empty; for the other three it must be.
    EXPECT_EQ(tokenPocket.calls.empty(), c.plugin.has_value());
    for (const auto& [which, standIn] : plugins)
        EXPECT_EQ(standIn->calls.empty(), c.plugin != which) << test::PluginWalletStandIn::ClassName(which);
}

// The wallet name becomes the end of the test name. GoogleTest accepts only letters, digits and
// underscores there and needs each name to be unique, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(Wallets, ModalUserInfoConnectButton, ::testing::ValuesIn(kConnectButtons),
    [](const ::testing::TestParamInfo<ConnectButtonCase>& info) { return std::string(info.param.wallet); });

// The successful road: the request names the wallet and its account without force, and the
// accepted answer loads the main scene and drops the guest id.
TEST_F(ModalUserInfoConnectTest, AConnectedWalletStartsTheLobbyAnew)
{
    test::TokenPocketStandIn wallet;
    ModalUserInfo* dialog = ConnectThroughTokenPocket(wallet);
    ASSERT_NE(dialog, nullptr);
    const Json body = QRXNetwork::Instance()->QueuedRequests().back().param;
    EXPECT_EQ(body["wallet"].AsString(), "tp");
    EXPECT_EQ(body["userName"].AsString(), wallet.account);
    EXPECT_EQ(body["isForce"].AsInt(), 0);

    Answer("/auth/connectWallet", Fixture("auth_connectWallet.json"));
    Frames(2);
    EXPECT_EQ(LoadedScene(), "Main");
    EXPECT_FALSE(PlayerPrefs::HasKey("vlm_guest_id"));
}

// The answer counts as a success but is flagged as duplicated, so checking the result alone would
// be too little. The guest has to stay exactly as before, in memory and in the preferences.
TEST_F(ModalUserInfoConnectTest, ADuplicatedWalletChangesNothing)
{
    test::TokenPocketStandIn wallet;
    ModalUserInfo* dialog = ConnectThroughTokenPocket(wallet);
    ASSERT_NE(dialog, nullptr);
    // A deep copy, since a handle sharing the store's data would change along with it and the
    // later comparison would always hold.
    const Json userBefore = store->UserInfo.Clone();
    const std::string tokenBefore = store->authToken;

    // The token, time and user all differ from the guest's, so taking over any of the compared
    // values would show up below.
    Answer("/auth/connectWallet",
        R"({"result":true,"duplicated":true,"token":"other","dbTime":"2030-01-01T00:00:00.000Z","user":{"userName":"other","wallet":"tp"}})");
    Frames(1);
    EXPECT_EQ(InfoDialogTexts(), std::vector<std::string> { platform::Localization::Get("warning_duplicated_wallet") });
    EXPECT_NE(platform::FindObjectOfType<ModalUserInfo>(), nullptr) << "the dialog stays";
    EXPECT_EQ(store->UserInfo, userBefore);
    EXPECT_EQ(store->authToken, tokenBefore);
    EXPECT_TRUE(store->IsGuest());
    EXPECT_EQ(store->Wallet, "GUEST");
    EXPECT_TRUE(store->Account.name.empty());
    EXPECT_EQ(PlayerPrefs::GetString("vlm_guest_id"), "GUEST_012345");
    EXPECT_FALSE(PlayerPrefs::HasKey("vlm_wallet")) << "the next start must not sign in with the other account";
    EXPECT_FALSE(PlayerPrefs::HasKey("vlm_account_name"));
    EXPECT_FALSE(PlayerPrefs::HasKey("vlm_public_key"));
}

// A plain refusal is handled more quietly than a duplicate: the dialog and the guest id stay, and
// no information dialog appears.
TEST_F(ModalUserInfoConnectTest, ARefusedConnectionKeepsTheDialogAndTheGuestId)
{
    test::TokenPocketStandIn wallet;
    ModalUserInfo* dialog = ConnectThroughTokenPocket(wallet);
    ASSERT_NE(dialog, nullptr);
    Answer("/auth/connectWallet", R"({"result":false})");
    Frames(1);
    EXPECT_NE(platform::FindObjectOfType<ModalUserInfo>(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetString("vlm_guest_id"), "GUEST_012345");
    EXPECT_TRUE(InfoDialogTexts().empty());
}

} // namespace
} // namespace velmora
