/*
 * Runs the mercenary tab, a field carousel with a register button plus a panel for the player's
 * own hero, against canned answers. Opening follows a fixed chain: /worldmap/getFields picks a
 * field, /worldmap/getFieldInfo describes it, and /worldmap/mercenary/info tells whether the hero
 * is registered there and how many registrations are held. An arrow repeats the last two steps,
 * and the slide waits for the registration answer. ShowField plays this chain for tests that start
 * from a drawn field, while the panel tests activate the panel alone and read the hero from the
 * store.
 */
#include "heroes/ObjHero.h"
#include "heroes/wgEquipRepairSlot.h"
#include "heroes/wgEquipmentInSlot.h"
#include "foundation/ResourcesManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/SkeletonGraphic.h"
#include "platform/Slider.h"
#include "platform/Ui.h"
#include "world/wgFieldInfo.h"
#include "world/wgMercenaryField.h"
#include "world/wgMercenaryMyInfo.h"
#include "world/wgMercenarySlot.h"
#include "world/WorldTabFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using platform::Json;
using testing::WorldMapFixture;

// Three neighbouring fields in carousel order. FieldAnswer takes a field's code, then its left and
// right neighbour, with 0 for none.
constexpr int kFirst = 1010001;
constexpr int kField = 1020001;
constexpr int kNext = 1030001;

// The mercenary tab on its own template, activated in the page's order: the carousel, then
// the own-hero panel.
class MercenaryTabTest : public WorldMapFixture {
protected:
    void SetUp() override
    {
        // The base comes first, as store and screen are used right after it. The hero is stored
        // before the tab is made and activated.
        WorldMapFixture::SetUp();
        store->UserInfo.Set("hero", Parse(R"({"_id":"mine","name":"Mine","classCode":100,"level":4,
            "equippedGears":[],"equippedPets":[]})"));
        auto prefab = PrefabLoader::GetPrefab("wgMercenaryField");
        ASSERT_NE(prefab, nullptr);
        tab = prefab->Instantiate(&screen->transform());
        field = tab->GetComponentInChildren<wgMercenaryField>();
        myInfo = tab->GetComponentInChildren<wgMercenaryMyInfo>();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use both
        // pointers without checking them.
        ASSERT_NE(field, nullptr);
        ASSERT_NE(myInfo, nullptr);
        Frames(1);
    }

    void Activate()
    {
        field->OnActivate();
        myInfo->OnActivate();
    }

    void AnswerMercenary(std::string_view path, bool registered, int numMercenary)
    {
        // The info, register and unregister answers share this shape, for example
        // {"result":true,"registered":true,"numMercenary":1}. The result is fixed to true; tests
        // of a refusal write their own text.
        Answer(std::string(path), Parse(std::string(R"({"result":true,"registered":)") + (registered ? "true" : "false")
            + R"(,"numMercenary":)" + std::to_string(numMercenary) + "}"));
    }
    // The tab shown on kField, which the player cleared on easy.
    void ShowField(bool registered, int numMercenary, std::string_view cleared = "[[1010001,3],[1020001,1]]")
    {
        Activate();
        // The recent field is kFirst, so it differs from the field shown. The field answer is for
        // kField whatever cleared holds, which is how a test gets a field drawn that was not
        // cleared.
        AnswerFields(cleared, kFirst);
        AnswerField(FieldAnswer(kField, kFirst, kNext));
        AnswerMercenary("/worldmap/mercenary/info", registered, numMercenary);
    }

    bool FigureShown() const
    {
        // All conditions count: the object may exist while it is inactive, has no hero or has its
        // figure hidden, and then nothing is seen on the field.
        ObjHero* hero = field->objHero.Get();
        return hero && hero->gameObject().activeInHierarchy() && hero->GetHeroInfo()
            && Shown(hero->skeletonGraphic);
    }
    const platform::Sprite* ButtonSprite() const
    {
        return field->btnRegister->gameObject().GetComponent<platform::Image>()->sprite();
    }
    std::string ButtonText() const { return field->txtRegister->text(); }
    // Index 1 is the middle card. It is looked up on each call, so a test reads the card that is
    // there now, also after a move.
    wgFieldInfo* Centre() const { return field->mFieldInfoList[1].Get(); }

    // The tab hangs under screen, and the two components are found inside it, so they are valid
    // only while it lives.
    platform::GameObject* tab = nullptr;
    wgMercenaryField* field = nullptr;
    wgMercenaryMyInfo* myInfo = nullptr;
};

struct OpeningCase {
    const char* name;
    const char* availableFields;
    int shown;
};

class MercenaryTabOpening : public MercenaryTabTest, public ::testing::WithParamInterface<OpeningCase> { };

TEST_P(MercenaryTabOpening, AsksForTheLastClearedFieldThenItsRegistration)
{
    const OpeningCase& c = GetParam();
    Activate();
    ASSERT_EQ(Queued("/worldmap/getFields").size(), 1u);
    // kNext is the recent field here and appears in no list of clears, so a request for it can
    // only come from the fallback.
    AnswerFields(c.availableFields, kNext);
    const auto asked = Queued("/worldmap/getFieldInfo");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["fieldCode"].AsInt(), c.shown);
    AnswerField(FieldAnswer(c.shown, 0, 0));
    const auto info = Queued("/worldmap/mercenary/info");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0]["fieldCode"].AsInt(), c.shown);
}

// The last pair of the list wins, not the highest code or difficulty: [[1020001,3],[1010001,1]]
// asks for 1010001. An empty list falls back to the recent field, 1030001.
INSTANTIATE_TEST_SUITE_P(Clears, MercenaryTabOpening,
    ::testing::Values(OpeningCase { "NothingCleared", "[]", kNext },
        OpeningCase { "LastPairNotRecent", "[[1020001,3],[1010001,1]]", kFirst },
        OpeningCase { "OnePair", "[[1020001,2]]", kField }),
    [](const auto& info) { return std::string(info.param.name); });

// count is the text after the translated term, with its leading space, and is empty while
// registered.
struct ButtonCase {
    const char* name;
    const char* cleared;
    bool registered;
    int numMercenary;
    const char* term;
    const char* count;
    bool enabled;
};

class MercenaryTabButton : public MercenaryTabTest, public ::testing::WithParamInterface<ButtonCase> { };

TEST_P(MercenaryTabButton, ReadsTheStateAndWorksOnlyOnAClearedField)
{
    const ButtonCase& c = GetParam();
    ShowField(c.registered, c.numMercenary, c.cleared);
    EXPECT_EQ(ButtonText(), platform::Localization::Get(c.term) + c.count);
    EXPECT_EQ(field->btnRegister->interactable(), c.enabled);
    EXPECT_EQ(ButtonSprite(), ResourcesManager::GetUISprite(c.enabled ? "button 01" : "button 06"));
}

// The count shows the places left of three: one held gives 2/3, none held 3/3. Only a clear of the
// shown field turns the button on; the last case clears 1010001 but shows 1020001.
INSTANTIATE_TEST_SUITE_P(States, MercenaryTabButton,
    ::testing::Values(ButtonCase { "OneHeld", "[[1020001,1]]", false, 1, "shop_register", " 2/3", true },
        ButtonCase { "NoneHeld", "[[1020001,1]]", false, 0, "shop_register", " 3/3", true },
        ButtonCase { "Registered", "[[1020001,1]]", true, 2, "unregister", "", true },
        ButtonCase { "NotCleared", "[[1010001,3]]", false, 0, "shop_register", " 3/3", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MercenaryTabTest, NothingClearedShowsTheRecentFieldWithTheButtonOff)
{
    Activate();
    AnswerFields("[]", kField);
    AnswerField(FieldAnswer(kField, kFirst, kNext));
    AnswerMercenary("/worldmap/mercenary/info", false, 0);
    EXPECT_EQ(Centre()->mFieldInfo["code"].AsInt(), kField);
    EXPECT_FALSE(field->btnRegister->interactable());
    EXPECT_EQ(ButtonSprite(), ResourcesManager::GetUISprite("button 06"));
    // Press reports false for a button that is off, and nothing may be queued by it.
    EXPECT_FALSE(Press(field->btnRegister));
    EXPECT_TRUE(Queued("/worldmap/mercenary/register").empty());
}

TEST_F(MercenaryTabTest, TheButtonSendsRegisterEvenWithThreeHeldAndUnregisterWhenRegistered)
{
    ShowField(false, 3);
    TakeButtonSounds();
    ASSERT_TRUE(Press(field->btnRegister));
    EXPECT_EQ(TakeButtonSounds(), 1);
    const auto sent = Queued("/worldmap/mercenary/register");
    ASSERT_EQ(sent.size(), 1u) << "the server decides on the limit";
    EXPECT_EQ(sent[0]["fieldCode"].AsInt(), kField);

    // The info answer alone changes what the button sends; the tab is not opened again.
    AnswerMercenary("/worldmap/mercenary/info", true, 3);
    ASSERT_TRUE(Press(field->btnRegister));
    const auto withdrawn = Queued("/worldmap/mercenary/unregister");
    ASSERT_EQ(withdrawn.size(), 1u);
    EXPECT_EQ(withdrawn[0]["fieldCode"].AsInt(), kField);
}

TEST_F(MercenaryTabTest, TheOwnHeroStandsInFrontOnlyWhileRegistered)
{
    ShowField(false, 0);
    EXPECT_FALSE(FigureShown());
    EXPECT_FALSE(Centre()->mHeroInfo);

    // The answer names no hero: the one shown is the store's own hero, both for the figure and for
    // the middle card.
    AnswerMercenary("/worldmap/mercenary/register", true, 1);
    EXPECT_TRUE(FigureShown());
    EXPECT_EQ(field->objHero->GetHeroInfo()["_id"].AsString(), "mine");
    EXPECT_EQ(Centre()->mHeroInfo["_id"].AsString(), "mine");
    EXPECT_EQ(ButtonText(), platform::Localization::Get("unregister"));

    AnswerMercenary("/worldmap/mercenary/unregister", false, 0);
    EXPECT_FALSE(FigureShown());
    EXPECT_FALSE(Centre()->mHeroInfo);
    EXPECT_EQ(ButtonText(), platform::Localization::Get("shop_register") + " 3/3");
}

TEST_F(MercenaryTabTest, ARefusedAnswerChangesNothing)
{
    ShowField(true, 1);
    const std::string text = ButtonText();
    for (const char* path : { "/worldmap/mercenary/info", "/worldmap/mercenary/register", "/worldmap/mercenary/unregister" }) {
        SCOPED_TRACE(path);
        // Not registered and three held both contradict the state set up by ShowField(true, 1), so
        // taking either value would be noticed.
        Answer(path, Parse(R"({"result":false,"registered":false,"numMercenary":3})"));
        EXPECT_TRUE(field->mRegistered);
        EXPECT_EQ(field->mNumMercenary, 1);
        EXPECT_EQ(ButtonText(), text);
        EXPECT_TRUE(FigureShown());
    }
}

// After an arrow, the field answer is in but its registration answer is not yet: whatever
// that answer or a register answer brings, a refusal leaves the tab as it is drawn.
struct RefusedAfterArrowCase {
    const char* name;
    const char* path;
    bool arrowsFree;
};

class MercenaryTabRefusedAfterArrow : public MercenaryTabTest, public ::testing::WithParamInterface<RefusedAfterArrowCase> { };

TEST_P(MercenaryTabRefusedAfterArrow, KeepsTheFieldDrawnAndItsButton)
{
    const RefusedAfterArrowCase& c = GetParam();
    ShowField(true, 1);
    const std::string text = ButtonText();
    ASSERT_TRUE(Press(field->objArrowRight));
    // The move is now half done: kNext has been described, but its registration answer, to the
    // second info request, is still open. Until that comes, kField stays the current field.
    AnswerField(FieldAnswer(kNext, kField, 0));
    ASSERT_EQ(Queued("/worldmap/mercenary/info").size(), 2u);

    Answer(c.path, Parse(R"({"result":false,"registered":false,"numMercenary":3})"));
    // 66 frames are a little over a second, enough for a slide to end if one had started.
    Frames(66);
    EXPECT_EQ(field->mFieldCode, kField);
    EXPECT_EQ(Centre()->mFieldInfo["code"].AsInt(), kField);
    EXPECT_TRUE(field->mRegistered);
    EXPECT_EQ(ButtonText(), text);
    EXPECT_TRUE(field->btnRegister->interactable());
    EXPECT_TRUE(FigureShown());
    EXPECT_EQ(field->IsFieldMoving(), !c.arrowsFree) << "only the field's own answer ends the wait";

    // The button works on the field drawn.
    ASSERT_TRUE(Press(field->btnRegister));
    const auto withdrawn = Queued("/worldmap/mercenary/unregister");
    ASSERT_EQ(withdrawn.size(), 1u);
    // The code sent is kField, not the awaited kNext, since a press acts on the field the player
    // sees.
    EXPECT_EQ(withdrawn.back()["fieldCode"].AsInt(), kField);

    const size_t asked = Queued("/worldmap/getFieldInfo").size();
    Press(field->objArrowRight);
    EXPECT_EQ(Queued("/worldmap/getFieldInfo").size(), asked + (c.arrowsFree ? 1 : 0))
        << (c.arrowsFree ? "the arrows work again" : "the move still waits for its field's answer");
    // A refused register or unregister leaves the move pending, so the accepted info answer still
    // completes it and kNext slides in.
    if (!c.arrowsFree) {
        AnswerMercenary("/worldmap/mercenary/info", false, 1);
        Frames(66);
        EXPECT_EQ(field->mFieldCode, kNext);
        EXPECT_EQ(Centre()->mFieldInfo["code"].AsInt(), kNext);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, MercenaryTabRefusedAfterArrow,
    ::testing::Values(RefusedAfterArrowCase { "Info", "/worldmap/mercenary/info", true },
        RefusedAfterArrowCase { "Register", "/worldmap/mercenary/register", false },
        RefusedAfterArrowCase { "Unregister", "/worldmap/mercenary/unregister", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MercenaryTabTest, EveryFieldAnswerAsksAgainEvenForTheFieldShown)
{
    ShowField(false, 0);
    // A tab that skipped a field it already shows would stay at one info request.
    AnswerField(FieldAnswer(kField, kFirst, kNext));
    EXPECT_EQ(Queued("/worldmap/mercenary/info").size(), 2u);
}

struct MoveCase {
    const char* name;
    bool registered;
};

class MercenaryTabMove : public MercenaryTabTest, public ::testing::WithParamInterface<MoveCase> { };

TEST_P(MercenaryTabMove, TheFigureComesBackAfterAMoveOnlyWhenRegistered)
{
    const bool registered = GetParam().registered;
    ShowField(registered, registered ? 1 : 0);
    ASSERT_TRUE(Press(field->objArrowRight));
    // back() is the arrow's request; the one from opening the tab is still in the queue before it.
    ASSERT_EQ(Queued("/worldmap/getFieldInfo").back()["fieldCode"].AsInt(), kNext);
    AnswerField(FieldAnswer(kNext, kField, 0));
    EXPECT_TRUE(field->IsFieldMoving()) << "the slide waits for the registration answer";
    AnswerMercenary("/worldmap/mercenary/info", registered, registered ? 1 : 0);
    Frames(66);
    EXPECT_FALSE(field->IsFieldMoving());
    EXPECT_EQ(Centre()->mFieldInfo["code"].AsInt(), kNext);
    EXPECT_EQ(FigureShown(), registered);
    EXPECT_EQ(static_cast<bool>(Centre()->mHeroInfo), registered);
    EXPECT_TRUE(Shown(field->objArrowLeft));
}

INSTANTIATE_TEST_SUITE_P(Registration, MercenaryTabMove,
    ::testing::Values(MoveCase { "Registered", true }, MoveCase { "NotRegistered", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MercenaryTabTest, ShowingTheTabAgainAsksAnewWithOneListenerEach)
{
    ShowField(true, 1);
    field->OnDeactivate();
    myInfo->OnDeactivate();
    Activate();
    EXPECT_EQ(Queued("/worldmap/getFields").size(), 2u);
    // Counts run on from the first showing, so 2 means one new request. A listener left over from
    // before would have made it 3.
    AnswerFields("[[1020001,1]]", kFirst);
    EXPECT_EQ(Queued("/worldmap/getFieldInfo").size(), 2u) << "one listener: one request";
    AnswerField(FieldAnswer(kField, kFirst, kNext));
    EXPECT_EQ(Queued("/worldmap/mercenary/info").size(), 2u) << "the field forgotten is asked for again";
}

// ---- The own-hero panel ----

TEST_F(MercenaryTabTest, PanelShowsTheOwnHeroUncheckableAndItsGearBySlot)
{
    // Four ways to give a slot: a number, a text, one beyond the ten slots and none at all. The
    // entry without a slot comes last, so reading it as slot 0 would overwrite w there.
    store->UserInfo["hero"].Set("equippedGears", Parse(R"([{"slot":0,"item":{"_id":"w","code":501001}},
        {"slot":"3","item":{"_id":"a","code":503001}},{"slot":42,"item":{"_id":"far","code":501001}},
        {"item":{"_id":"noslot","code":501001}}])"));
    myInfo->OnActivate();
    wgMercenarySlot* card = myInfo->mMercenarySlot.Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->mHeroInfo["_id"].AsString(), "mine");
    EXPECT_FALSE(card->mUseCheck);
    ASSERT_EQ(myInfo->mEquipRepairSlot.size(), 10u);
    auto itemIn = [&](int slot) { return myInfo->mEquipRepairSlot[slot]->mEquipmentInSlot->GetItemInfo()["_id"].AsString(); };
    EXPECT_EQ(itemIn(0), "w");
    EXPECT_EQ(itemIn(3), "a") << "a slot given as text reads the same";
    EXPECT_EQ(itemIn(1), "") << "the entry without a slot fills nothing";

    // Gear taken off since: the slot is emptied on the next showing.
    store->UserInfo["hero"].Set("equippedGears", Parse(R"([{"slot":3,"item":{"_id":"b","code":503001}}])"));
    myInfo->OnActivate();
    EXPECT_EQ(itemIn(0), "");
    EXPECT_FALSE(Shown(myInfo->mEquipRepairSlot[0]->mSlider));
    EXPECT_EQ(itemIn(3), "b");
    EXPECT_TRUE(Shown(myInfo->mEquipRepairSlot[3]->mSlider));
}

TEST_F(MercenaryTabTest, RepairAllOnlyPlaysTheSound)
{
    // Only the panel is activated: the carousel would queue its own request, and the list of
    // queued paths has to stay empty.
    myInfo->OnActivate();
    TakeButtonSounds();
    ASSERT_TRUE(Press(myInfo->btnRepairAll));
    EXPECT_EQ(TakeButtonSounds(), 1);
    EXPECT_TRUE(QueuedPaths().empty());
    EXPECT_EQ(popup->ModalCount(), 0);
}

} // namespace
} // namespace velmora
