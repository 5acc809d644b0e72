/*
 * Loses or nearly loses a fight in its first action and checks what follows: which defeat dialog
 * opens and at what price, and how giving up, a granted and a refused resurrection carry on from
 * there. Open builds the party, fixes the turn order and runs the opening action; tests then press
 * the dialog's callbacks, feed server replies through Answer and step the field again. The field
 * stays in WaitingForPlayer until one of these decides, so a reply or callback has to come before
 * the next run. The closing tests cover deaths without a dialog and the default view's real
 * dialog.
 */
#include "battle/BattleFixture.h"
#include "foundation/ModalYesNo.h"
#include "foundation/net/QRXNetwork.h"
#include "platform/Button.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <ostream>

namespace velmora {
namespace {

using platform::Json;
using E = Common::BATTLE_EFFECT;
using Step = wgBattleField::Step;
using Dialog = BattleView::DefeatDialog;

// How the first action of the fight goes.
enum class Opening {
    // Through skill 9800, which monster 0 uses with a probability of 100. Heroes with 100 hit
    // points or fewer fall to it.
    AreaBlow,   // monster 0 strikes every hero for 100
    // The hero's blow of 100 comes back as 75, more than its 30 hit points. Whether the monster
    // outlives the blow depends on its own hit points.
    Reflected,  // hero 0 (30 HP) hits monster 0, which reflects 75 % of it back
    LastMonster, // hero 0 kills the only monster
};

// Shared set-up for the fights that end or stall in their first action. It keeps no state of its
// own; the tests read the field, the view and the network queue directly.
class BattleDefeat : public testing::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        AddSkillRow(R"({"code": 9800, "skill_level": 1, "skill_type": 1, "target": 4, "prob": 100, "cooltime": 0})");
        // The field price is charged per hero to revive and the dungeon price per attempt, so
        // different amounts show in a dialog's price which of the two was used.
        SetPrice(Common::CRYSTAL_CODE::resurrection_2, 50);
        SetPrice(Common::CRYSTAL_CODE::resurrection_dungeon, 40);
    }
    // Minimum and maximum attack are both 100, so a hit does the same damage whatever is rolled
    // and the tests differ in hit points alone.
    static Json Fighter(int hp)
    {
        return Hero(R"({"level": 10, "abilities": {"1": )" + std::to_string(hp) + R"(, "6": 100, "7": 100, "16": 100}})");
    }
    // Builds the fight of the opening, the party of the hit points given, and runs its
    // first action; the step the fight stopped at. Monster 0 has 100 HP when hero 0 opens
    // (so the blow kills it), 1000 otherwise, unless given.
    Step Open(Opening opening, std::vector<int> heroHp, bool dungeon = false, std::optional<int> hp = std::nullopt)
    {
        const char* skill = opening == Opening::AreaBlow ? R"(, "skill1": 9800, "skill1lv": 1, "skill1prob": 100)" : "";
        const char* reflect = opening == Opening::Reflected ? R"(, "59": 75)" : "";
        // A hero's blow does 100, which is why 100 hit points make the monster fall to it and 1000
        // keep it in the fight.
        const int monsterHp = hp ? *hp : opening == Opening::AreaBlow ? 1000 : 100;
        const Json monster = Monster(R"({"code": 1, "level": 10, "damage_type": 1, "1": )" + std::to_string(monsterHp)
            + R"(, "6": 100, "7": 100)" + skill + reflect + "}");
        std::vector<Json> heroes;
        for (int hp : heroHp)
            heroes.push_back(Fighter(hp));
        SetParty(heroes, monster, dungeon);
        // The order is set after Start because Start draws turn keys of its own, which would
        // otherwise decide who opens.
        Start();
        if (opening == Opening::AreaBlow)
            SetOrder({ { kMonster, 0 }, { kHero, 0 } });
        else
            SetOrder({ { kHero, 0 }, { kMonster, 0 } });
        // SetOrder names hero 0 and the monster; the other heroes are appended with falling keys,
        // 0.9 for slot 1 and 0.8 for slot 2, so the list stays sorted from high to low.
        for (size_t slot = 1; slot < heroHp.size(); ++slot)
            field->mAtkTurn.push_back({ kHero, static_cast<int>(slot), 1.0 - slot * 0.1 });
        // Stops early when the fight ends or waits for the player, so the step returned tells the
        // outcomes apart.
        return RunIntoAction(2);
    }
    // The lists in braces have a fixed length, hence one call for each party size. The vector has
    // to hold one to three heroes: the default branch reads the third, and a fourth would be left
    // out.
    void SetParty(const std::vector<Json>& heroes, const Json& monster, bool dungeon)
    {
        switch (heroes.size()) {
        case 1:
            SetRun({ heroes[0] }, { monster }, dungeon);
            break;
        case 2:
            SetRun({ heroes[0], heroes[1] }, { monster }, dungeon);
            break;
        default:
            SetRun({ heroes[0], heroes[1], heroes[2] }, { monster }, dungeon);
            break;
        }
    }
    // Null when nothing was sent. The pointer leads into the queue, so it is read before more
    // requests are queued or answered.
    static const QRXNetwork::cRequest* LastRequest()
    {
        const auto& queued = QRXNetwork::Instance()->QueuedRequests();
        return queued.empty() ? nullptr : &queued.back();
    }
    // A fighter that is due once a round has one entry; two would let it act twice, and a fallen
    // one should have none.
    int TurnsOf(Team team, int slot) const
    {
        return static_cast<int>(std::count_if(field->mAtkTurn.begin(), field->mAtkTurn.end(),
            [&](const wgBattleField::stTurn& turn) { return turn.eTeam == team && turn.nIdx == slot; }));
    }
};

// One opening with the dialog it must lead to. Without a dialog the price and the texts are not
// looked at.
struct DefeatCase {
    const char* name;
    Opening opening;
    std::vector<int> heroHp;
    bool dungeon;
    std::optional<Dialog::Kind> dialog; // nothing: no dialog
    int price;
    const char* text;
    const char* crystalLabel;
    // The path, a space and the dumped body, compared as one string, so the order of the keys in
    // the body matters too.
    const char* request; // path and body sent by the crystal button
};

void PrintTo(const DefeatCase& c, std::ostream* out) { *out << c.name; }

class BattleDefeatTable : public BattleDefeat, public ::testing::WithParamInterface<DefeatCase> { };

TEST_P(BattleDefeatTable, OpensTheDialogOfTheSituation)
{
    const DefeatCase& c = GetParam();
    // Set before the fight, since the price is worked out when the dialog opens. The field cases
    // carry the same count and their prices do not change with it.
    store->mDungeonInfo.NumRetry = 2;
    const Step step = Open(c.opening, c.heroHp, c.dungeon);
    // Two different outcomes share this branch: a fallen ally leaves the fight running, and a
    // fallen last monster ends it with one reported result.
    if (!c.dialog) {
        EXPECT_TRUE(view.defeatDialogs.empty());
        EXPECT_FALSE(field->mAllDead);
        EXPECT_EQ(step.kind, c.opening == Opening::LastMonster ? Step::Kind::Ended : Step::Kind::Wait);
        EXPECT_EQ(ends, c.opening == Opening::LastMonster ? 1 : 0);
        return;
    }
    EXPECT_EQ(step, Step::WaitingForPlayer());
    // Asking again must not open a second dialog; the count of one on the next line depends on it.
    EXPECT_EQ(field->NextStep(), Step::WaitingForPlayer()) << "it keeps waiting";
    ASSERT_EQ(view.defeatDialogs.size(), 1u);
    const Dialog& dialog = view.defeatDialogs[0];
    EXPECT_EQ(dialog.kind, *c.dialog);
    EXPECT_EQ(dialog.needCP, c.price);
    EXPECT_EQ(dialog.title, "You Lose");
    EXPECT_EQ(dialog.text, c.text);
    EXPECT_EQ(dialog.okLabel, "giveup");
    EXPECT_EQ(dialog.crystalLabel, c.crystalLabel);
    EXPECT_EQ(dialog.parent, &fieldObject->transform());
    EXPECT_TRUE(field->mAllDead);
    EXPECT_TRUE(field->mWaitForResurrection);
    // The decision is still open at this point. Pressing the crystal button sends a request, and
    // the reply settles the matter.
    EXPECT_FALSE(field->mDecideToResurrection);

    dialog.onResurrection();
    const auto* request = LastRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->cmd + " " + request->param.Dump(), c.request);
    EXPECT_EQ(ends, 0);
}

// On the field the party price is 50 for each member: 150 for three and 50 for the own hero alone.
// "FieldOwnHeroWithTheLastMonster" costs 100 although hero 1 still stands, because with no monster
// left the whole party is offered. A dungeon asks 40 times the retries plus one, 40 x 3 = 120, and
// has the same dialog for a fallen party and a fallen own hero.
INSTANTIATE_TEST_SUITE_P(Cases, BattleDefeatTable,
    ::testing::Values(
        DefeatCase { "FieldPartyFell", Opening::AreaBlow, { 50, 50, 50 }, false, Dialog::Kind::Party, 150, "giveup_msg",
            "resurrection", R"(/battle/resurrection {"fieldId":"field-1","inBattle":1,"justMe":0})" },
        DefeatCase { "FieldOwnHeroFell", Opening::AreaBlow, { 50, 500, 500 }, false, Dialog::Kind::OwnHero, 50,
            "giveup_msg", "resurrection", R"(/battle/resurrection {"fieldId":"field-1","inBattle":1,"justMe":1})" },
        DefeatCase { "FieldOwnHeroWithTheLastMonster", Opening::Reflected, { 30, 500 }, false, Dialog::Kind::Party, 100,
            "giveup_msg", "resurrection", R"(/battle/resurrection {"fieldId":"field-1","inBattle":1,"justMe":0})" },
        DefeatCase { "FieldAllyFell", Opening::AreaBlow, { 500, 50 }, false, std::nullopt, 0, "", "", "" },
        DefeatCase { "FieldLastMonsterFell", Opening::LastMonster, { 500 }, false, std::nullopt, 0, "", "", "" },
        DefeatCase { "DungeonPartyFell", Opening::AreaBlow, { 50, 50, 50 }, true, Dialog::Kind::Dungeon, 120,
            "info_dungeon_finish", "RETRY", R"(/dungeon/resurrection {"dungeonId":"dungeon-1"})" },
        DefeatCase { "DungeonOwnHeroFell", Opening::AreaBlow, { 50, 500 }, true, Dialog::Kind::Dungeon, 120,
            "info_dungeon_finish", "RETRY", R"(/dungeon/resurrection {"dungeonId":"dungeon-1"})" }),
    [](const auto& info) { return std::string(info.param.name); });

// Giving up ends the run of steps without calling the end of battle, so no result may be expected
// from it. The speed of 1.5 is set first to show that it is put back to 1, as the time scale is
// global and would carry over into the lobby.
TEST_F(BattleDefeat, GivingUpReturnsToTheLobbyAtNormalSpeedWithoutAResult)
{
    platform::Time::SetTimeScale(1.5f);
    ASSERT_EQ(Open(Opening::AreaBlow, { 50, 50 }), Step::WaitingForPlayer());
    view.defeatDialogs[0].onGiveup();
    EXPECT_TRUE(field->mAllDead);
    EXPECT_FALSE(field->mWaitForResurrection);
    EXPECT_EQ(driver->Run(), Step::Ended());
    EXPECT_EQ(ends, 0) << "no battle result";
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(LastRequest(), nullptr);
}

// Both fights run on the same field object. A defeat flag left standing from the first would turn
// the won second fight into a loss, so starting a fight has to clear it.
TEST_F(BattleDefeat, TheNextFightIsNotLostForAGiveUpBefore)
{
    ASSERT_EQ(Open(Opening::AreaBlow, { 50 }), Step::WaitingForPlayer());
    field->OnGiveup();
    EXPECT_EQ(driver->Run(), Step::Ended());
    EXPECT_EQ(ends, 0);
    Open(Opening::LastMonster, { 500 });
    EXPECT_FALSE(field->mAllDead);
    EXPECT_EQ(ends, 1) << "a won fight reports its end";
}

// The reply itself revives the heroes, before any further step: each fades in, gets the effect and
// a full gauge. The fight then resumes with the second action and does not start over.
TEST_F(BattleDefeat, AGrantedResurrectionRevivesThePartyAndTheFightGoesOn)
{
    ASSERT_EQ(Open(Opening::AreaBlow, { 50, 50 }), Step::WaitingForPlayer());
    view.defeatDialogs[0].onResurrection();
    // Drops the calls of the lost action, so the comparison below holds just what the reply
    // caused.
    view.calls.clear();
    Answer("/battle/resurrection", R"({"result": true, "justMe": 0, "remainCrystal": 10})");
    EXPECT_EQ(view.calls, (std::vector<std::string> { "sound snd_revive", "fadein H0", "skill H0 70023 1", "gauge H0 50/50",
                              "fadein H1", "skill H1 70023 1", "gauge H1 50/50" }));
    EXPECT_FALSE(field->mAllDead);
    EXPECT_FALSE(field->mWaitForResurrection);
    EXPECT_TRUE(field->mDecideToResurrection);
    // Full hit points and state 1 are restored, while the 100 taken before the death stays in the
    // tally.
    EXPECT_EQ(Tally(1), "[50,50,1,0,100,0]");
    // The monster and the two heroes have one entry each.
    ASSERT_EQ(field->mAtkTurn.size(), 3u);
    EXPECT_TRUE(std::is_sorted(field->mAtkTurn.begin(), field->mAtkTurn.end(),
        [](const auto& a, const auto& b) { return a.fDex > b.fDex; }))
        << "sorted by key again";
    EXPECT_EQ(field->NextStep(), Step::Wait(1.0f)) << "a second before the fight goes on";
    EXPECT_EQ(RunIntoAction(2).kind, Step::Kind::Wait);
    EXPECT_EQ(field->ActionCount(), 2);
    EXPECT_EQ(store->mDungeonInfo.NumRetry, 0) << "a field run counts no retries";
}

// Three fighters wait with the key 40 and the revived hero draws 40 as well. An unstable sort
// could reorder them, and with them who acts next.
TEST_F(BattleDefeat, TheTurnOrderSortedAfterAResurrectionKeepsEqualKeysInOrder)
{
    ASSERT_EQ(Open(Opening::AreaBlow, { 50, 500, 500 }), Step::WaitingForPlayer());
    field->mAtkTurn = { { kHero, 2, 40 }, { kMonster, 0, 40 }, { kHero, 1, 40 } };
    // Replaced after the fight has halted, so the single value goes to the new turn key of hero 0,
    // the one hero that fell.
    field->SetRandom(BattleRandom::Scripted({ 40 }));
    Answer("/battle/resurrection", R"({"result": true, "justMe": true})");
    ASSERT_EQ(field->mAtkTurn.size(), 4u);
    std::vector<int> order;
    for (const auto& turn : field->mAtkTurn)
        order.push_back(static_cast<int>(turn.eTeam) * 10 + turn.nIdx);
    EXPECT_EQ(order, (std::vector<int> { 2, 10, 1, 0 })) << "the revived hero's equal key comes last";
}

// With no retries the price is 40 x 1. The granted reply raises the count to 1, on which the next
// price is based; the field run above leaves it at 0.
TEST_F(BattleDefeat, ADungeonResurrectionRaisesTheRetriesAndThePrice)
{
    ASSERT_EQ(Open(Opening::AreaBlow, { 50 }, true), Step::WaitingForPlayer());
    EXPECT_EQ(view.defeatDialogs[0].needCP, 40);
    // The crystal button was not pressed here: a granted reply is carried out either way, unlike a
    // refused one.
    Answer("/dungeon/resurrection", R"({"result": true})");
    EXPECT_EQ(store->mDungeonInfo.NumRetry, 1);
    EXPECT_TRUE(At(kHero, 0).bAlive);
}

// The reply may carry justMe as a boolean or as a number, and both must limit the revival to hero
// 0. Hero 1 stays down and gets no turn.
TEST_F(BattleDefeat, AJustMeAnswerRevivesTheOwnHeroOnly)
{
    for (const char* justMe : { "true", "1" }) {
        MakeField();
        ASSERT_EQ(Open(Opening::AreaBlow, { 50, 50 }), Step::WaitingForPlayer());
        Answer("/battle/resurrection", std::string(R"({"result": true, "justMe": )") + justMe + "}");
        EXPECT_TRUE(At(kHero, 0).bAlive) << justMe;
        EXPECT_FALSE(At(kHero, 1).bAlive) << justMe;
        EXPECT_EQ(TurnsOf(kHero, 1), 0);
    }
}

// Two places could queue hero 0: the resurrection, and the return of the actor to the order once
// its action is over. The second must notice the entry of the first, or the hero would act twice a
// round.
TEST_F(BattleDefeat, AHeroRevivedAfterDyingInItsOwnActionActsOnceARound)
{
    // Hero 0 dies of the reflection of its own blow; monster 0 (1000 HP) and hero 1 fight on.
    const Step step = Open(Opening::Reflected, { 30, 500 }, false, 1000);
    ASSERT_EQ(step, Step::WaitingForPlayer());
    ASSERT_EQ(view.defeatDialogs[0].kind, Dialog::Kind::OwnHero);
    view.defeatDialogs[0].onResurrection();
    Answer("/battle/resurrection", R"({"result": true, "justMe": 1})");
    EXPECT_EQ(TurnsOf(kHero, 0), 1) << "the new entry of the resurrection";
    field->NextStep(); // the second after the decision: the actor is re-queued
    EXPECT_EQ(TurnsOf(kHero, 0), 1);
    EXPECT_EQ(field->mAtkTurn.size(), 3u);
}

// The opposite case to the one above: nobody revives hero 1, so after its action it must neither
// return to the order nor get back hit points. The reflection is 75 of 100 against its 30.
TEST_F(BattleDefeat, AnAllyKilledInItsOwnActionIsNotRequeued)
{
    // Hero 1 (30 HP, stealing 10 a hit) strikes the reflecting monster 0 (1000 HP) and dies
    // of it; its stale copy, healed and stored back, would have brought it back.
    SetRun({ Fighter(500), Hero(R"({"level": 10, "abilities": {"1": 30, "6": 100, "7": 100, "16": 100, "58": 10}})") },
        { Monster(R"({"code": 1, "level": 10, "damage_type": 1, "1": 1000, "6": 1, "7": 1, "59": 75})") });
    // Key 90 belongs to hero 1, which therefore acts first; 50 is hero 0 and 10 the monster.
    Start(std::vector<double> { 50, 90, 10, 0.5, 100, 0.1, 0.9, 0.9 });
    EXPECT_EQ(RunIntoAction(2).kind, Step::Kind::Wait);
    EXPECT_FALSE(At(kHero, 1).bAlive);
    EXPECT_EQ(At(kHero, 1).nCurHp, 0);
    EXPECT_EQ(Tally(1), "[30,0,99,100,75,0]");
    EXPECT_EQ(TurnsOf(kHero, 1), 0);
    EXPECT_TRUE(view.defeatDialogs.empty()) << "the own hero stands";
}

TEST_F(BattleDefeat, ARefusedResurrectionIsExplainedAndGivesUp)
{
    // The second reply holds the text "true" and not the boolean, which counts as a refusal. It
    // has no message, so the localized standard text has to stand in.
    for (const char* answer : { R"({"result": false, "message": "Not enough crystals"})", R"({"result": "true"})" }) {
        MakeField();
        ASSERT_EQ(Open(Opening::AreaBlow, { 50 }), Step::WaitingForPlayer());
        // The button has to be pressed first: a refusal is shown when it answers a request made
        // from the dialog.
        view.defeatDialogs[0].onResurrection();
        Answer("/battle/resurrection", answer);
        ASSERT_EQ(view.refusals.size(), 1u) << answer;
        const std::string expected = std::string(answer).find("message") != std::string::npos
            ? "Not enough crystals"
            : platform::Localization::Get("resurrection_failed");
        EXPECT_EQ(view.refusals[0].text, expected);
        // A term without a translation would come back as its own key, and the comparison above
        // would then pass with the bare key on both sides.
        EXPECT_NE(expected, "resurrection_failed") << "the term is translated";
        EXPECT_EQ(field->NextStep(), Step::WaitingForPlayer()) << "until the player has read it";
        // Closing the explanation counts as giving up: the steps end without a result and the hero
        // stays fallen.
        view.refusals[0].onOK();
        EXPECT_EQ(driver->Run(), Step::Ended());
        EXPECT_EQ(ends, 0);
        EXPECT_FALSE(At(kHero, 0).bAlive);
    }
}

// Such a reply can belong to a purchase made elsewhere. The dialog must stay open for the player's
// own decision, so the field goes on waiting.
TEST_F(BattleDefeat, ARefusalOfNoRequestOfTheDialogChangesNothing)
{
    ASSERT_EQ(Open(Opening::AreaBlow, { 50 }), Step::WaitingForPlayer());
    Answer("/battle/resurrection", R"({"result": false})");
    EXPECT_TRUE(view.refusals.empty()) << "the dialog's crystal button was not pressed";
    EXPECT_TRUE(field->mWaitForResurrection);
}

TEST_F(BattleDefeat, AWalkViewResurrectionBetweenFightsFadesTheHeroIn)
{
    // Monster 0 (10 HP) kills hero 1 with its area blow; hero 0 then wins the fight.
    Open(Opening::AreaBlow, { 500, 50 }, false, 10);
    EXPECT_EQ(driver->Run(), Step::Ended());
    ASSERT_EQ(ends, 1);
    ASSERT_FALSE(At(kHero, 1).bAlive);

    view.calls.clear();
    // Between fights a refusal must leave no trace; a give-up taken from it would mark the next
    // fight as lost.
    Answer("/battle/resurrection", R"({"result": false, "message": "no"})");
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(view.refusals.empty()) << "a refused walk-view purchase opens no give-up";
    EXPECT_FALSE(field->mAllDead);

    // Just the fallen hero is faded in. Hero 0 is alive and already on the screen.
    Answer("/battle/resurrection", R"({"result": true, "justMe": 0})");
    EXPECT_TRUE(view.Has("fadein H1"));
    EXPECT_FALSE(view.Has("fadein H0"));
    EXPECT_TRUE(At(kHero, 1).bAlive);
    EXPECT_EQ(Tally(1), "[50,50,1,0,100,0]");
}

// Poison strikes at the start of the monster's own turn and takes its last 5 hit points. The fight
// has to end there, whether or not a stun would have held the monster back as well.
TEST_F(BattleDefeat, DeathByOwnPoisonGoesStraightToTheDeathStep)
{
    for (bool stunned : { true, false }) {
        MakeField();
        SetRun({ Fighter(500) }, { Monster(R"({"code": 1, "level": 10, "damage_type": 1, "1": 100, "6": 1, "7": 1})") });
        Start(std::nullopt, [&] {
            // Changed in the callback of Start, when the fighters exist but no action has run yet.
            field->mObjects[1][0].nCurHp = 5;
            Inflict(kMonster, 0, E::poison, 2, kHero, 0);
            if (stunned)
                Inflict(kMonster, 0, E::stun, 2, kHero, 0);
        });
        SetOrder({ { kMonster, 0 }, { kHero, 0 } });
        EXPECT_EQ(driver->Run(), Step::Ended()) << (stunned ? "stunned" : "not stunned");
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(field->ActionCount(), 1);
        std::vector<std::string> expected { "damage M0 poison 5", "icon- M0 0", "figures-all M0", "gauge M0 0/100", "fadeout M0" };
        // The icon of the stun goes right after that of the poison, as the third entry, before the
        // figures are cleared.
        if (stunned)
            expected.insert(expected.begin() + 2, "icon- M0 1");
        EXPECT_EQ(ActionCalls(1), expected) << "it does not act";
        // The 5 points count as damage dealt by hero 0, which is named as the one that inflicted
        // the poison, although it never struck.
        EXPECT_EQ(Tally(0), "[500,500,1,5,0,0]");
    }
}

// The other tests record the dialog in a test view; here the built-in one has to find a canvas and
// fill a real popup. The field is therefore placed under the screen before the fight opens, and a
// frame is run before the dialog is looked up.
TEST_F(BattleDefeat, TheDefaultViewOpensTheWarningDialog)
{
    auto [canvas, screen] = BuildPopupScreen();
    fieldObject->transform().SetParent(&screen->transform(), false);
    field->SetView(nullptr);
    Json user = Json::Object();
    user.Set("crystal", 500);
    store->UserInfo = user;
    ASSERT_EQ(Open(Opening::AreaBlow, { 50, 50, 50 }), Step::WaitingForPlayer());
    Frames(1);
    auto* dialog = canvas->GetComponentInChildren<ModalYesNo>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtTitle->text(), platform::Localization::Get("You Lose"));
    EXPECT_EQ(dialog->txtInfo->text(), platform::Localization::Get("giveup_msg"));
    EXPECT_EQ(dialog->txtNeedCP->text(), "150");
    EXPECT_EQ(dialog->txtOKBtn->text(), platform::Localization::Get("giveup"));
    EXPECT_EQ(dialog->txtCPBtn->text(), platform::Localization::Get("resurrection"));
    EXPECT_FALSE(dialog->objCloseBtn->activeSelf()) << "no close button";
    // Goes through the button itself and not the callback, so the wiring from the tap to the
    // request is covered too.
    ASSERT_TRUE(platform::ui::Tap(dialog->btnCP));
    const auto* request = LastRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->cmd, "/battle/resurrection");
}

} // namespace
} // namespace velmora
