/*
 * Drives the lobby screen from the outside: a test loads it through the fixture, feeds it server
 * answers or menu taps, steps frames, and then compares the queued request paths, open dialogs,
 * page flags and event listeners. Several suites are table-driven, with a row holding the input
 * and the outcome expected from it. Requests are compared as ordered lists of paths, often counted
 * from a mark taken just before the action under test. The scene's own lobby serves up to the menu
 * tests; after them a three-page lobby is assembled by hand, so that activation and subscriptions
 * can be watched page by page. Stored preferences, the local day and the hero have to be set
 * before the load or return that reads them.
 */
#include "LobbyFixture.h"

#include "foundation/EventManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/ItemCellPool.h"
#include "foundation/TutorialManager.h"
#include "foundation/UIMainBase.h"
#include "foundation/wgTopUI.h"
#include "foundation/wgTutorial.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/RatioFitter.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Template.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;
using testing::LobbyFixture;

// The hero page, shown first, asks for the hero's abilities when it is activated.
const std::vector<std::string> kShowingRequests = { "/inventory/get", "/user/getReddot", "/hero/ability", "/battle/getMercenaryRewards" };

// Adds nothing to the fixture; it only gives the plain tests a suite name of their own, apart from
// the parameterised suites below.
class UIMainTest : public LobbyFixture { };

// ---- Showing ----

TEST_F(UIMainTest, FirstShowingAsksInOrderAndBecomesThePopupRoot)
{
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    std::vector<std::string> expected = kShowingRequests;
    // The banner request comes last, and it is kept out of the shared list because a return from a
    // run repeats that list without it.
    expected.push_back("/getEvents");
    EXPECT_EQ(Queued(), expected);
    EXPECT_EQ(PopupManager::RootTransform(), &lobby->transform());
    EXPECT_EQ(GameSoundManager::Instance()->last_musicid, GameSoundManager::GameMusic::bgm_Lobby);
    // ASSERT rather than EXPECT, since the next line dereferences the page and a null one has to
    // end the test here.
    ASSERT_NE(lobby->Page(lobby->mPrevMenuIdx), nullptr);
    EXPECT_TRUE(lobby->Page(lobby->mPrevMenuIdx)->mActivation);
}

TEST_F(UIMainTest, SceneNamesWhatTheTutorialLooksFor)
{
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    platform::Transform& root = lobby->transform().root();
    // The tutorial finds its targets by object name, level by level from the scene root. Renaming
    // or moving one of these objects in the scene makes Resolve return null, and the failure then
    // prints the path that broke.
    for (auto path : { wgTutorial::TargetPath { { "Panel", "wgBottom", "btnBattle" } },
             wgTutorial::TargetPath { { "Panel", "wgBottom", "btnHero" } },
             wgTutorial::TargetPath { { "Panel", "wgContent", "wgHero" } },
             wgTutorial::TargetPath { { "Panel", "wgContent", "wgWorldMap" } },
             wgTutorial::TargetPath { { "Panel", "wgContent", "wgWorldMap", "wgMain", "wgWorld", "wgWorldField", "btnEasy" } } })
        EXPECT_NE(wgTutorial::Resolve(root, path), nullptr) << wgTutorial::Describe(path);
}

TEST_F(UIMainTest, SceneBuildsFivePagesAndTheTopBarWithoutErrors)
{
    // The capture has to exist before the load, because errors logged while the scene is being
    // built would otherwise go unseen.
    platform::LogCapture log;
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    // The game's sounds are not part of the resources here; everything else must be whole.
    for (const auto& line : log.Lines())
        if (line.level == platform::LogLevel::Error && line.text.rfind("Music id", 0) != 0 && line.text.rfind("snd_", 0) != 0)
            ADD_FAILURE() << line.text;
    // Guards the loop below, which indexes goPanels from 0 to 4.
    ASSERT_EQ(lobby->goPanels.size(), 5u);
    const char* pageTypes[] = { "UIHero", "UIInventory", "UIPet", "UIShop", "UIWorldMap" };
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(lobby->Page(i), nullptr) << i;
        EXPECT_EQ(lobby->Page(i)->TypeName(), pageTypes[i]);
        // Page objects exist for all five menu entries from the start, but only the one at
        // mPrevMenuIdx is switched on.
        EXPECT_EQ(lobby->goPanels[i]->activeSelf(), i == lobby->mPrevMenuIdx) << i;
    }
    EXPECT_EQ(lobby->btnMenus.size(), 5u);
    EXPECT_NE(lobby->gameObject().GetComponentInChildren<wgTopUI>(), nullptr);
    ASSERT_NE(lobby->ItemPool(), nullptr);
    // As many idle cells as were preloaded: the load has to leave the pool full, so a cell taken
    // during start-up and not given back shows up here.
    EXPECT_EQ(lobby->ItemPool()->IdleCount(lobby->ItemCellPrototype()), static_cast<size_t>(UIMain::kItemCellPreload));
    // The screens below the lobby reach the same pool without knowing the lobby.
    EXPECT_EQ(ItemCellPool::Pool(), lobby->ItemPool());
    EXPECT_EQ(ItemCellPool::Prototype(), lobby->ItemCellPrototype());
}

TEST_F(UIMainTest, TheSharedCellPoolGoesWithTheLobby)
{
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(ItemCellPool::Pool(), nullptr);
    platform::Destroy(&lobby->gameObject());
    EXPECT_EQ(ItemCellPool::Pool(), nullptr); // already while the lobby is only marked
    // Destroy only marks the object; the frame carries the destruction out. Asking again
    // afterwards shows that the teardown itself does not bring the shared pool back.
    Frames(1);
    EXPECT_EQ(ItemCellPool::Pool(), nullptr);
    EXPECT_EQ(ItemCellPool::Prototype(), nullptr);
}

// The lobby keeps its 9:16 layout whatever the screen: on a wider screen the height decides
// and the sides stay free, on a taller one the width decides.
TEST_F(UIMainTest, LobbyKeepsItsRatioOnWiderAndTallerScreens)
{
    struct Case {
        int width;
        int height;
        platform::AspectRatioFitter::AspectMode mode;
    };
    // Both screens are measured against 9 / 16 = 0.5625. 1200 / 1920 = 0.625 is wider, so the
    // height decides and in screen pixels the width comes to 1920 * 0.5625 = 1080. 1080 / 2400 =
    // 0.45 is narrower, so the width decides and the height comes to 1080 / 0.5625 = 1920.
    const Case cases[] = {
        { 1200, 1920, platform::AspectRatioFitter::AspectMode::HeightControlsWidth },
        { 1080, 2400, platform::AspectRatioFitter::AspectMode::WidthControlsHeight },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The size is set before the load, so each pass checks a lobby built for that screen and
        // not one resized while it is open.
        platform::Screen::SetSize(c.width, c.height);
        UIMain* lobby = LoadLobby();
        ASSERT_NE(lobby, nullptr);
        auto* fitter = lobby->gameObject().GetComponent<platform::AspectRatioFitter>();
        ASSERT_NE(fitter, nullptr) << "the scene's lobby has no aspect fitter";
        EXPECT_EQ(fitter->aspectMode(), c.mode);
        // The mode alone would not prove the layout, so the resulting size is checked too, with a
        // small tolerance for float rounding.
        const platform::Vec2 size = lobby->transform().size();
        EXPECT_NEAR(size.x / size.y, 0.5625f, 0.001f) << size.x << " x " << size.y;
    }
}

// Every object of the scene and of the lobby's templates binds whole: no unknown type, no
// ref that misses, no value of the wrong kind.
TEST_F(UIMainTest, SceneAndTemplatesValidate)
{
    auto scene = platform::Resources::Load("Scenes/Main");
    ASSERT_NE(scene, nullptr);
    auto parsed = Json::Parse(scene->text);
    ASSERT_TRUE(parsed.value.IsValid());
    // The scene file is a list of objects, while the validator takes templates, so each object is
    // wrapped as a template of its own. The faults are collected per object, which lets one run
    // report broken objects beyond the first.
    for (const Json& object : parsed.value["objects"].Items()) {
        const auto faults = platform::ValidateTemplate(platform::Template::FromObject("Main", object));
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
    // Templates are checked by name from this list; one that is not named here is not covered by
    // this loop.
    for (const char* name : { "ModalEvent", "wgHero", "wgInventory", "wgPet", "wgShop", "wgWorldMap", "wgEquipmentInInventory" }) {
        auto prefab = PrefabLoader::GetPrefab(name);
        ASSERT_NE(prefab, nullptr) << name;
        const auto faults = platform::ValidateTemplate(*prefab);
        EXPECT_TRUE(faults.empty()) << name << ": " << ::testing::PrintToString(faults);
    }
}

// ---- The start-up chain ----

struct ChainStep {
    // The request path the answer is delivered for. Steps are delivered in the order they are
    // listed.
    const char* path;
    const char* answer;
};

// One row of the table: answers given to a freshly loaded lobby, and the requests and dialogs that
// must follow from exactly those answers.
struct ChainCase {
    const char* name;
    std::vector<ChainStep> answers;
    std::vector<std::string> requests; // sent by the lobby after the answers
    std::vector<std::string> dialogs;  // open under the lobby afterwards
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failure messages instead of a dump of its bytes.
void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }

// An empty mercenary list, or a claim that yields no items, moves the chain on to the dungeon
// rewards, while a failed answer stops it. In "DungeonRewardsOpenTheirDialog" the first answer has
// no rewards, so the lobby queues "/battle/getDungeonRewards"; the second answers that with one
// reward and the dialog opens. That is why the path appears both as an answer and as an expected
// request. Banners stand apart from this chain and depend on "/getEvents" alone.
const std::vector<ChainCase> kChain = {
    { "NoMercenaryRewardsAsksForDungeonRewards", { { "/battle/getMercenaryRewards", R"({"result":true,"rewards":[]})" } },
        { "/battle/getDungeonRewards" }, {} },
    { "MercenaryRewardsOpenTheirDialog",
        { { "/battle/getMercenaryRewards", R"({"result":true,"rewards":[{"heroName":"Kai","crystal":3}]})" } }, {},
        { "ModalMercenaryReward" } },
    { "FailedMercenaryAnswerEndsTheChain", { { "/battle/getMercenaryRewards", R"({"result":false,"rewards":[]})" } }, {}, {} },
    { "RewardsThatAreNoListCountAsNone", { { "/battle/getMercenaryRewards", R"({"result":true,"rewards":{"a":1}})" } },
        { "/battle/getDungeonRewards" }, {} },
    { "ClaimedItemsOpenTheReceivedItemsDialog",
        { { "/battle/claimMercenaryRewards", R"({"result":true,"items":[{"code":301001}]})" } }, {},
        { "ModalMercenaryRewardItem" } },
    { "NothingClaimedAsksForDungeonRewards", { { "/battle/claimMercenaryRewards", R"({"result":true,"items":[]})" } },
        { "/battle/getDungeonRewards" }, {} },
    { "FailedClaimEndsTheChain", { { "/battle/claimMercenaryRewards", R"({"result":false})" } }, {}, {} },
    { "DungeonRewardsOpenTheirDialog",
        { { "/battle/getMercenaryRewards", R"({"result":true,"rewards":[]})" },
            { "/battle/getDungeonRewards", R"({"result":true,"rewards":[{"code":301002}]})" } },
        { "/battle/getDungeonRewards" }, { "ModalDungeonReward" } },
    { "NoDungeonRewardsOpenNothing",
        { { "/battle/getMercenaryRewards", R"({"result":true,"rewards":[]})" },
            { "/battle/getDungeonRewards", R"({"result":true,"rewards":[]})" } },
        { "/battle/getDungeonRewards" }, {} },
    { "FailedDungeonAnswerOpensNothing", { { "/battle/getDungeonRewards", R"({"result":false,"rewards":[{"code":1}]})" } },
        {}, {} },
    { "EventsOpenTheBannerDialog", { { "/getEvents", R"({"result":true,"events":[{"img":"spring"}]})" } }, {},
        { "ModalEvent" } },
    { "NoEventsOpenNothing", { { "/getEvents", R"({"result":true,"events":[]})" } }, {}, {} },
    { "FailedEventsOpenNothing", { { "/getEvents", R"({"result":false,"events":[{"img":"spring"}]})" } }, {}, {} },
    { "EventsThatAreNoListOpenNothing", { { "/getEvents", R"({"result":true,"events":"spring"})" } }, {}, {} },
    // Success is the JSON true alone: a 1 or a "true" is a failed answer and ends the chain.
    { "MercenaryRewardsWithResultOneEndTheChain",
        { { "/battle/getMercenaryRewards", R"({"result":1,"rewards":[{"heroName":"Kai","crystal":3}]})" } }, {}, {} },
    { "ClaimWithResultOneOpensNothing", { { "/battle/claimMercenaryRewards", R"({"result":1,"items":[{"code":301001}]})" } },
        {}, {} },
    { "DungeonRewardsWithResultTextOpenNothing",
        { { "/battle/getDungeonRewards", R"({"result":"true","rewards":[{"code":301002}]})" } }, {}, {} },
    { "EventsWithResultOneOpenNothing", { { "/getEvents", R"({"result":1,"events":[{"img":"spring"}]})" } }, {}, {} },
};

// Mixes the row in beside the fixture, so GetParam() works without changing the fixture's own base
// class.
class UIMainChain : public LobbyFixture, public ::testing::WithParamInterface<ChainCase> { };

TEST_P(UIMainChain, FollowsTheAnswers)
{
    const ChainCase& c = GetParam();
    ModalEvent::SetBannerLoader([](const std::string&, platform::HttpTextureDone) { });
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    // Taken after the load, so the requests of the first showing do not count. A row with an empty
    // request list means that the answers caused nothing new.
    const size_t mark = QueueMark();
    for (const ChainStep& step : c.answers)
        Answer(step.path, step.answer);
    Frames(1);
    EXPECT_EQ(QueuedSince(mark), c.requests);
    EXPECT_EQ(Dialogs(*lobby), c.dialogs);
}

// The generator puts the row's name into the test name in place of an index. GoogleTest requires
// such names to be unique within the suite and to use only letters, digits and underscores, which
// limits how a new row may be named.
INSTANTIATE_TEST_SUITE_P(UIMain, UIMainChain, ::testing::ValuesIn(kChain),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// ---- Promotion prompt ----

struct PromotionCase {
    const char* name;
    // JSON text, not a number, so that a row can also pass a quoted value or null through the same
    // parser.
    const char* level;
    const char* classCode;
    bool prompt;
};

void PrintTo(const PromotionCase& c, std::ostream* out) { *out << c.name; }

// Level 40 is the lower bound: 39 gives no prompt, 40 does. The class decides as well, since code
// 110 at level 40 gives none while 100, 200 and 300 do at a sufficient level. Quoted numbers count
// like plain ones, and a null level counts as not reached.
const PromotionCase kPromotion[] = {
    { "Level40Fighter", "40", "100", true },
    { "Level65Rogue", "65", "300", true },
    { "Level40PromotedClass", "40", "110", false },
    { "Level39Fighter", "39", "100", false },
    { "TextValuesAreRead", "\"45\"", "\"200\"", true },
    { "NoLevel", "null", "200", false },
};

class UIMainPromotion : public LobbyFixture, public ::testing::WithParamInterface<PromotionCase> { };

TEST_P(UIMainPromotion, OpensAtLevel40ForAnUnpromotedClassOnEveryShowing)
{
    const PromotionCase& c = GetParam();
    // The hero must be in place before the load, as the prompt is decided while the lobby is being
    // shown.
    SetHero(Json::Parse(c.level).value, Json::Parse(c.classCode).value);
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    const std::vector<std::string> prompt = { "ModalSelectNewClass" };
    EXPECT_EQ(Dialogs(*lobby), c.prompt ? prompt : std::vector<std::string> {});

    // Back from a run: the prompt comes again while the condition holds.
    for (const auto& child : lobby->transform().children())
        if (child->name() == "ModalSelectNewClass")
            PopupManager::Instance()->CloseModal(child.get());
    // The frame lets the closed prompt disappear. If it lingered, the final check could find the
    // old dialog beside the new one, or mistake it for the new one.
    Frames(1);
    // Leaving for battle and returning hides and shows the same lobby without loading the scene
    // again, so the lobby pointer stays usable.
    GameSceneManager::GoBattle();
    Frames(2);
    GameSceneManager::GoMain();
    Frames(2);
    EXPECT_EQ(Dialogs(*lobby), c.prompt ? prompt : std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(UIMain, UIMainPromotion, ::testing::ValuesIn(kPromotion),
    [](const ::testing::TestParamInfo<PromotionCase>& info) { return std::string(info.param.name); });

// ---- Red dots ----

struct RedDotCase {
    const char* name;
    const char* answer;
    // Expected state of the shop dot after the row's answer; the next field is the same for the
    // inventory dot.
    bool shop;
    bool inventory;
};

void PrintTo(const RedDotCase& c, std::ostream* out) { *out << c.name; }

// Each case starts from both dots shown.
const RedDotCase kRedDots[] = {
    { "FreeChestShowsTheShopDotWhateverItsValue", R"({"reddot":{"shop_freechest":false}})", true, false },
    { "AuctionResultShowsTheShopDot", R"({"reddot":{"auction_result":1}})", true, false },
    { "EnchantShowsTheInventoryDot", R"({"reddot":{"item_enchant":0}})", false, true },
    { "AllThreeShowBoth", R"({"reddot":{"item_enchant":1,"auction_result":1,"shop_freechest":1}})", true, true },
    { "NoticeAndMessageAreTheTopBars", R"({"reddot":{"notice":1,"message":1}})", false, false },
    { "EmptyObjectHidesBoth", R"({"result":true,"reddot":{}})", false, false },
    { "NoReddotLeavesThem", R"({"result":true})", true, true },
    { "ReddotThatIsNoObjectLeavesThem", R"({"reddot":["item_enchant"]})", true, true },
    { "FailedResultIsNotLookedAt", R"({"result":false,"reddot":{"item_enchant":1}})", false, true },
};

class UIMainRedDot : public LobbyFixture, public ::testing::WithParamInterface<RedDotCase> { };

// Presence of a key decides, not its value, so false and 0 still raise a dot. A "reddot" object is
// the full state: a dot whose keys are missing from it is hidden. Without such an object both dots
// stay as they were. The "result" field plays no part, which is why the row with result false
// still hides the shop dot.
TEST_P(UIMainRedDot, FollowsKeyPresence)
{
    const RedDotCase& c = GetParam();
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(lobby->objReddotShop && lobby->objReddotInventory);
    // Both dots are down until an answer arrives.
    EXPECT_FALSE(lobby->objReddotShop->activeSelf());
    EXPECT_FALSE(lobby->objReddotInventory->activeSelf());
    // Raises both dots first, so that hiding and leaving alone can be told apart: an empty object
    // must end with both down, a missing one with both still up.
    Answer("/user/getReddot", R"({"reddot":{"item_enchant":1,"shop_freechest":1}})");
    Answer("/user/getReddot", c.answer);
    EXPECT_EQ(lobby->objReddotShop->activeSelf(), c.shop);
    EXPECT_EQ(lobby->objReddotInventory->activeSelf(), c.inventory);
}

INSTANTIATE_TEST_SUITE_P(UIMain, UIMainRedDot, ::testing::ValuesIn(kRedDots),
    [](const ::testing::TestParamInfo<RedDotCase>& info) { return std::string(info.param.name); });

// ---- Event banners once a day, once per load ----

struct DontShowCase {
    const char* name;
    const char* stored; // "" for no key
    // Whether the load sends the banner request.
    bool asks;
    // Whether the stored day is still there after the load.
    bool keyKept;
};

void PrintTo(const DontShowCase& c, std::ostream* out) { *out << c.name; }

// The stored day is compared as text in the unpadded form year/month/day. "2019/03/07" therefore
// differs from "2019/3/7" although it names the same date; it is treated like an earlier day, so
// the banners are asked for and the key is dropped.
const DontShowCase kDontShow[] = {
    { "NothingStoredAsks", "", true, false },
    { "TodayStoredAsksNot", "2019/3/7", false, true },
    { "EarlierDayStoredAsksAndForgetsIt", "2019/3/6", true, false },
    { "ZeroPaddedTodayIsAnotherText", "2019/03/07", true, false },
};

class UIMainDontShow : public LobbyFixture, public ::testing::WithParamInterface<DontShowCase> { };

TEST_P(UIMainDontShow, ComparesTheStoredDayWithToday)
{
    const DontShowCase& c = GetParam();
    // Pins today to the date the rows are written against.
    SetLocalDay(2019, 3, 7);
    // An empty text leaves the key unset, which is a different case from storing an empty value.
    if (*c.stored)
        platform::PlayerPrefs::SetString(ModalEvent::kDontShowKey, c.stored);
    ASSERT_NE(LoadLobby(), nullptr);
    EXPECT_EQ(CountOf(Queued(), "/getEvents"), c.asks ? 1u : 0u);
    EXPECT_EQ(platform::PlayerPrefs::HasKey(ModalEvent::kDontShowKey), c.keyKept);
}

INSTANTIATE_TEST_SUITE_P(UIMain, UIMainDontShow, ::testing::ValuesIn(kDontShow),
    [](const ::testing::TestParamInfo<DontShowCase>& info) { return std::string(info.param.name); });

TEST_F(UIMainTest, TickedBoxHidesTheBannersForTheRestOfTheDayOnly)
{
    // Keeps the dialog from fetching pictures, as only its tick box and close button matter here.
    ModalEvent::SetBannerLoader([](const std::string&, platform::HttpTextureDone) { });
    SetLocalDay(2019, 3, 7);
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    Answer("/getEvents", R"({"result":true,"events":[{"img":"spring"}]})");
    Frames(1);
    ModalEvent* banner = lobby->gameObject().GetComponentInChildren<ModalEvent>();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(platform::ui::Tap(banner->btnDontShowToday));
    // The day is stored as soon as the box is tapped, before the dialog is closed.
    EXPECT_EQ(platform::PlayerPrefs::GetString(ModalEvent::kDontShowKey), "2019/3/7");
    ASSERT_TRUE(platform::ui::Tap(banner->btnClose));
    Frames(1);

    // The scene loaded again the same evening: no banner request.
    SetLocalDay(2019, 3, 7);
    lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    // Queued() still holds the request of the first load, so an unchanged count of 1 means that
    // this load sent none. The load on the next day raises it to 2.
    EXPECT_EQ(CountOf(Queued(), "/getEvents"), 1u);

    // The next day they come again.
    SetLocalDay(2019, 3, 8);
    ASSERT_NE(LoadLobby(), nullptr);
    EXPECT_EQ(CountOf(Queued(), "/getEvents"), 2u);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(ModalEvent::kDontShowKey));
}

// ---- Tutorial hooks ----

TEST_F(UIMainTest, PartyTutorialTakesThePlaceOfTheBanners)
{
    // With 0 stored, the party tutorial is due at load and the banner request is not sent at all.
    platform::PlayerPrefs::SetInt(TutorialManager::kPrefKey, 0);
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(CountOf(Queued(), "/getEvents"), 0u);
    wgTutorial* overlay = TutorialManager::Instance()->mWgTutorial.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->transform().parent(), &lobby->transform());
    // The overlay has to sit at the lobby's own origin; an offset left over from being attached
    // would shift it against the screen.
    EXPECT_EQ(overlay->transform().localPosition().x, 0);
    EXPECT_EQ(overlay->transform().localPosition().y, 0);
}

TEST_F(UIMainTest, SkillTutorialDueAtLoadStartsUnderTheLobbyAndBannersStillCome)
{
    // With 2 stored, the skill tutorial is due. Unlike the party tutorial it does not hold back
    // the banner request.
    platform::PlayerPrefs::SetInt(TutorialManager::kPrefKey, 2);
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(CountOf(Queued(), "/getEvents"), 1u);
    wgTutorial* overlay = TutorialManager::Instance()->mWgTutorial.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->transform().parent(), &lobby->transform());
    EXPECT_TRUE(overlay->gameObject().activeInHierarchy());
}

TEST_F(UIMainTest, ReturnFromTheBattleTutorialStartsTheSkillTutorialAtItsFirstStep)
{
    // With 1 stored, the battle tutorial is next, so its overlay turns up during the run and not
    // under the lobby.
    platform::PlayerPrefs::SetInt(TutorialManager::kPrefKey, 1);
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    GameSceneManager::GoBattle();
    Frames(2);
    // The battle tutorial ran under the battle screen and ended there.
    TutorialManager* manager = TutorialManager::Instance();
    wgTutorial* overlay = manager->mWgTutorial.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_NE(overlay->transform().parent(), &lobby->transform());
    // The state is put by hand to where the battle tutorial leaves it: skill tutorial next, first
    // step, overlay hidden, and the stored value moved on to 2. The return has to act on all of
    // this.
    manager->mTutorial = TutorialManager::TUTORIAL::TUTORIAL_SKILL;
    manager->mCurStep = 0;
    overlay->gameObject().SetActive(false);
    platform::PlayerPrefs::SetInt(TutorialManager::kPrefKey, 2);

    GameSceneManager::GoMain();
    Frames(2);
    // It is the same overlay object as during the run, so the return must move it back under the
    // lobby and show it again.
    EXPECT_EQ(overlay->transform().parent(), &lobby->transform());
    EXPECT_TRUE(overlay->gameObject().activeInHierarchy());
    // Starting the tutorial must not advance it; the step is still the one set above.
    EXPECT_EQ(manager->mCurStep, 0);
    EXPECT_EQ(CountOf(Queued(), "/getEvents"), 1u); // the banners came with the load only
}

// ---- Leaving for a run and coming back ----

TEST_F(UIMainTest, RunHidesTheLobbyAndItsReturnRepeatsTheShowingButNotTheBanners)
{
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    // The page is kept for later, because the lobby and its pages live through the run and the
    // same object is checked after the return.
    UIMainBase* page = lobby->Page(lobby->mPrevMenuIdx);
    ASSERT_NE(page, nullptr);

    GameSceneManager::GoBattle();
    Frames(2);
    EXPECT_FALSE(lobby->gameObject().activeSelf());
    EXPECT_EQ(EventManager::ListenerCount("/getEvents"), 0u); // the hidden lobby listens to nothing
    EXPECT_TRUE(page->mActivation); // no OnDeactivate on the way out
    // The battle screen makes itself the popup root while the run lasts.
    GameObject* battle = GameObject::Find("BattleScreen");
    ASSERT_NE(battle, nullptr);
    // Gives the root another owner, so the check after the return proves that the lobby takes it
    // back and did not merely keep it.
    PopupManager::SetRootTransform(&battle->transform());

    const size_t mark = QueueMark();
    GameSceneManager::GoMain();
    Frames(2);
    EXPECT_TRUE(lobby->gameObject().activeSelf());
    EXPECT_EQ(PopupManager::RootTransform(), &lobby->transform());
    // An exact match with the showing list, so a repeated banner request would fail here as an
    // extra entry.
    EXPECT_EQ(QueuedSince(mark), kShowingRequests);
    // The listener is renewed although the request is not, and exactly once: a second one would
    // handle each answer twice.
    EXPECT_EQ(EventManager::ListenerCount("/getEvents"), 1u);
    EXPECT_TRUE(page->mActivation);
}

// ---- Menu ----

TEST_F(UIMainTest, MenuTapSwitchesPagesAndSlidesTheContent)
{
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->mPrevMenuIdx, 0);
    GameObject* content = lobby->transContents.Get();
    ASSERT_NE(content, nullptr);
    // The distance between neighbouring pages is measured in world space, like the content's
    // position, so the expected slide needs no fixed pixel width.
    const float step = lobby->goPanels[1]->transform().position().x - lobby->goPanels[0]->transform().position().x;
    ASSERT_GT(step, 0);
    const float start = content->transform().position().x;

    const size_t mark = QueueMark();
    ASSERT_TRUE(platform::ui::Tap(lobby->btnMenus[3]));
    EXPECT_EQ(lobby->mPrevMenuIdx, 3);
    EXPECT_TRUE(lobby->mAnimation);
    // The shop page asks for its time chests as it is shown, then the lobby for the dots.
    const std::vector<std::string> switching { "/shop/info", "/user/getReddot" };
    EXPECT_EQ(QueuedSince(mark), switching);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(lobby->goPanels[i]->activeSelf()) << i; // every page shows while it slides
    // The menu highlight changes with the tap itself and does not wait for the slide to end.
    EXPECT_TRUE(lobby->goMenuOn[3]->activeSelf());
    EXPECT_FALSE(lobby->goMenuOn[0]->activeSelf());
    EXPECT_TRUE(lobby->goMenuOff[0]->activeSelf());
    EXPECT_FALSE(lobby->goMenuOff[3]->activeSelf());

    // A tap during the slide is only a click (once the red-dot request's overlay is gone).
    CloseOverlay();
    ASSERT_TRUE(platform::ui::Tap(lobby->btnMenus[1]));
    // A tap that arrives while mAnimation is set must change neither the page nor the queue.
    EXPECT_EQ(lobby->mPrevMenuIdx, 3);
    EXPECT_EQ(QueuedSince(mark), switching);

    // Enough frames for the slide to finish; afterwards every page but the chosen one is switched
    // off again.
    Frames(40);
    EXPECT_FALSE(lobby->mAnimation);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lobby->goPanels[i]->activeSelf(), i == 3) << i;
    // Moving to a higher index shifts the content toward negative x, one step per page: from 0 to
    // 3 that is three steps.
    EXPECT_NEAR(content->transform().position().x, start - 3 * step, 0.01f);

    // From 3 to 1: twice the step toward positive x.
    ASSERT_TRUE(platform::ui::Tap(lobby->btnMenus[1]));
    Frames(40);
    // Closes the overlay of the switch's red-dot request, so that the tap below reaches the
    // button. The position is start - 3 * step + 2 * step = start - step.
    CloseOverlay();
    EXPECT_NEAR(content->transform().position().x, start - step, 0.01f);

    // The page on show: only a click.
    const size_t before = QueueMark();
    ASSERT_TRUE(platform::ui::Tap(lobby->btnMenus[1]));
    EXPECT_FALSE(lobby->mAnimation);
    EXPECT_EQ(QueueMark(), before);
}

TEST_F(UIMainTest, MenuIndexWithoutAPageIsLoggedAndIgnored)
{
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    // Captured after the load, so the count of 2 comes from the two calls below, one for each
    // invalid index. They are made directly, since no menu button carries such an index.
    platform::LogCapture log;
    lobby->OnClickMenu(9);
    lobby->OnClickMenu(-1);
    EXPECT_EQ(lobby->mPrevMenuIdx, 0);
    EXPECT_FALSE(lobby->mAnimation);
    EXPECT_EQ(log.Count("no page at menu index"), 2);
}

// A page that listens to an event of its own while it is the shown one.
class ListeningPage : public UIMainBase {
public:
    void OnActivate() override
    {
        UIMainBase::OnActivate();
        ++activations;
        if (order)
            order->push_back("on " + gameObject().name());
        // The path contains the page's name, so its listener count tells which page is subscribed.
        mSubscriptions.Listen("/page/" + gameObject().name(),
            EventManager::Listener(this, "page", [](const std::string&, const Json&) { }));
        // All pages use this same path, so its listener count shows whether two pages are
        // subscribed at once or one page twice.
        mSubscriptions.Listen("/shared/refresh",
            EventManager::Listener(this, "shared", [this](const std::string&, const Json&) { ++refreshes; }));
    }
    // Drops no subscription itself: the tests rely on the base class to release what was put into
    // mSubscriptions.
    void OnDeactivate() override
    {
        UIMainBase::OnDeactivate();
        if (order)
            order->push_back("off " + gameObject().name());
    }
    std::string_view TypeName() const override { return "ListeningPage"; }
    bool Subscribed() const { return mSubscriptions.Count() > 0; }
    // Counts calls, not state, so an activation that repeats without a deactivation in between can
    // be seen.
    int activations = 0;
    int refreshes = 0;
    // Where the page writes its activations and deactivations, when a test asks.
    std::vector<std::string>* order = nullptr;
};

// A lobby of three listening pages, built the way the scene builds it but without templates.
class UIMainPages : public LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        root = GameObject::Create("UIMain");
        // The root stays inactive while it is being put together. Activating it is what shows the
        // lobby, and by then transContents and goPanels have to be filled.
        root->SetActive(false);
        root->AddComponent<platform::Canvas>();
        GameObject* content = GameObject::Create("wgContent", &root->transform());
        lobby = root->AddComponent<UIMain>();
        lobby->transContents = content;
        for (int i = 0; i < 3; ++i) {
            GameObject* page = GameObject::Create("page" + std::to_string(i), &content->transform());
            // Lays the pages side by side at x = 0, 1080 and 2160, which gives the slide a real
            // distance to cover.
            page->transform().SetAnchoredPosition({ 1080.0f * static_cast<float>(i), 0 });
            pages.push_back(page->AddComponent<ListeningPage>());
            lobby->goPanels.emplace_back(page);
        }
        // Shows the finished lobby, which activates page 0. No menu buttons are attached, so the
        // tests call OnClickMenu directly.
        root->SetActive(true);
        Frames(1);
    }

    // The pages whose flag is up and the pages that hold subscriptions.
    std::vector<int> Active() const
    {
        std::vector<int> active;
        for (int i = 0; i < 3; ++i)
            if (pages[i]->mActivation)
                active.push_back(i);
        return active;
    }
    // Checked apart from the flag, because a page could lower its flag and still keep its
    // listeners. Indices come out in ascending order, and comparing the whole list also rules out
    // extra pages.
    std::vector<int> Subscribed() const
    {
        std::vector<int> subscribed;
        for (int i = 0; i < 3; ++i)
            if (pages[i]->Subscribed())
                subscribed.push_back(i);
        return subscribed;
    }

    GameObject* root = nullptr;
    UIMain* lobby = nullptr;
    // In menu order, so the index equals the one passed to OnClickMenu. The entries are plain
    // pointers: once a page has been destroyed, its entry must not be used.
    std::vector<ListeningPage*> pages;
};

TEST_F(UIMainPages, SwitchLeavesExactlyOnePageActiveWithOnlyItsSubscriptions)
{
    EXPECT_EQ(Active(), std::vector<int> { 0 });
    EXPECT_EQ(Subscribed(), std::vector<int> { 0 });
    // Starting from page 0, the sequence skips a page, steps back twice and returns to a page
    // shown before, so fresh and repeated activations are both covered.
    for (int target : { 2, 1, 0, 2 }) {
        SCOPED_TRACE(target);
        lobby->OnClickMenu(target);
        EXPECT_EQ(Active(), std::vector<int> { target });
        EXPECT_EQ(Subscribed(), std::vector<int> { target });
        EXPECT_EQ(EventManager::ListenerCount("/shared/refresh"), 1u);
        EXPECT_EQ(EventManager::ListenerCount("/page/page" + std::to_string(target)), 1u);
        // Lets the slide finish, since a click during it is ignored and the next target would
        // never be reached.
        Frames(40);
    }
}

// The new page comes up before the old one goes, so a listener both subscribe (a shared
// refresh) is never without a subscriber in between.
TEST_F(UIMainPages, SwitchActivatesTheNewPageBeforeDeactivatingTheOld)
{
    std::vector<std::string> order;
    for (ListeningPage* page : pages)
        page->order = &order;
    // Recording was switched on only after set-up, so page 0's first activation is not in the
    // list.
    lobby->OnClickMenu(2);
    EXPECT_EQ(order, (std::vector<std::string> { "on page2", "off page0" }));
}

TEST_F(UIMainPages, ReturnFromARunActivatesThePageOnShowAgain)
{
    EXPECT_EQ(pages[0]->activations, 1);
    // Hiding and showing the root stands for a run. The page gets no deactivation on the way out,
    // so the second activation meets subscriptions that still exist and must not double them.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(pages[0]->activations, 2);
    EXPECT_EQ(Active(), std::vector<int> { 0 });
    EXPECT_EQ(Subscribed(), std::vector<int> { 0 });
    // Activated twice without a deactivation in between, the page still handles an event once.
    EXPECT_EQ(EventManager::ListenerCount("/shared/refresh"), 1u);
    EventManager::TriggerEvent("/shared/refresh", "/shared/refresh");
    EXPECT_EQ(pages[0]->refreshes, 1);
}

TEST_F(UIMainPages, ADestroyedPageTakesItsSubscriptionsAlong)
{
    // The page is destroyed while it is on show and without a menu switch, so its listeners have
    // to go through the destruction itself.
    platform::Destroy(&pages[0]->gameObject());
    Frames(1);
    EXPECT_EQ(EventManager::ListenerCount("/shared/refresh"), 0u);
    EXPECT_EQ(EventManager::ListenerCount("/page/page0"), 0u);
}

} // namespace
} // namespace velmora
