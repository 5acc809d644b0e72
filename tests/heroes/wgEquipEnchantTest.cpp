/*
 * Runs the enchanting tab through its states select, info, ing and complete, using taps, prepared
 * server answers and a clock that moves only when a test says so. Opening the tab asks for the
 * status, whose answer either resumes a task or leaves the tab on select. Choosing an item asks
 * for its odds, from which a normal enchant starts a timed task and a premium one gives its result
 * at once. Answers are matched to requests the tab has made, so the order of picks and answers
 * matters in each test. Tasks are built relative to one fixed server time, which makes sliders,
 * prices and time left exact.
 */
#include "ItemsFixture.h"

#include "foundation/ModalInfo.h"
#include "foundation/ModalYesNo.h"
#include "heroes/ModalEquipItem.h"
#include "heroes/UIInventory.h"
#include "heroes/wgEnchantInfo.h"
#include "heroes/wgEquipEnchant.h"
#include "heroes/wgHeroEquipInventory.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Slider.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

namespace velmora {
namespace {

using platform::Json;
using State = wgEquipEnchant::ENCHANT_STATE;

// Task derives its start and end times from this moment, and SetUp gives the same moment to the
// store as server time.
constexpr std::string_view kNow = "2024-03-05T06:00:00Z";

// The inventory page on its enchanting tab, the server clock held still at kNow: a sword at +7,
// a dagger at +14, a staff at +15, an axe at +20 and a stack of stones.
class EquipEnchantTest : public testing::ItemsFixture {
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        // sNow is static and outlives a test, so it goes back to its starting point here.
        // Otherwise the seconds added by one test would carry over into the next.
        sNow = std::chrono::steady_clock::time_point();
        // The held clock is installed before the server time is set, so that both start from the
        // same reading and Advance moves the server time by exactly its seconds.
        DataManager::SetMonotonicClock([] { return sNow; });
        ASSERT_TRUE(store->InitDBTime(kNow));
        store->SetInventory(Parse(R"([
            {"_id":"sword","code":500004,"group":111,"grade":3,"level":5,"enchant":7,"equipState":0},
            {"_id":"dagger","code":500007,"group":113,"grade":1,"level":1,"enchant":14,"equipState":0},
            {"_id":"staff","code":500027,"group":112,"grade":3,"level":1,"enchant":15,"equipState":0},
            {"_id":"axe","code":500006,"group":121,"grade":4,"level":1,"enchant":20,"equipState":0},
            {"_id":"stone","code":303002,"group":501,"grade":1,"amount":3,"equipState":0}])"));
        page = Make<UIInventory>("wgInventory");
        ASSERT_NE(page, nullptr);
        Frames(1);
        page->OnActivate();
        // Opening this tab sends the status request that the first Answer in most tests replies
        // to. It is still unanswered when SetUp ends.
        page->OnClickTab(2);
        CloseAnyLoading();
        tab = page->equipmentEnchant.equipEnchant.Get();
        grid = page->equipmentEnchant.heroEquipInventory.Get();
        ASSERT_NE(tab, nullptr);
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override
    {
        // The clock belongs to DataManager and not to the fixture, so it is handed back. Later
        // tests would otherwise run on a clock that stands still.
        DataManager::SetMonotonicClock(nullptr);
        ItemsFixture::TearDown();
    }
    // Negative seconds are allowed and turn the clock back; the countdown test uses this to step
    // just across a price limit.
    static void Advance(int seconds) { sNow += std::chrono::seconds(seconds); }

    wgEquipmentInInventory* Cell(std::string_view id) const
    {
        // A record with nothing but the id is enough for the grid's lookup. The result is null
        // when no cell has the item, which Pick tests before it taps.
        Json key = Json::Object();
        key.Set("_id", Json(std::string(id)));
        return grid->GetItemObj(key);
    }
    void Pick(std::string_view id)
    {
        // A request still waiting may have its loading cover open, which is closed so that the tap
        // reaches the cell. This does not answer the request.
        CloseAnyLoading();
        // A failed assertion leaves only this helper; the calling test runs on and reports its own
        // failures after it.
        ASSERT_NE(Cell(id), nullptr) << id;
        ASSERT_TRUE(platform::ui::Tap(&Cell(id)->gameObject())) << id;
    }
    bool Checked(std::string_view id) const { return Shown(Cell(id)->goCheck); }
    std::string ChosenId() const { return tab->mTargetItem->GetItemInfo()["_id"].AsString(); }
    // Without an open dialog the text is empty, so a comparison with an expected message fails
    // instead of reading through a null pointer.
    std::string InfoText() const
    {
        auto* info = platform::FindObjectOfType<ModalInfo>();
        return info ? info->txtInfo->text() : std::string();
    }
    void CloseDialogs()
    {
        if (auto* info = platform::FindObjectOfType<ModalInfo>())
            popup->CloseModal(&info->gameObject());
        Frames(1);
    }
    // Whether the not-enough-crystals question is open; it is closed.
    bool TookNoCrystal()
    {
        auto* question = platform::FindObjectOfType<ModalYesNo>();
        // The text is read before the question is closed. A question with another text is closed
        // as well but reported as false.
        const bool open = question && question->txtInfo->text() == Term("notEnoughCrystal");
        if (question)
            popup->CloseModal(&question->gameObject());
        Frames(1);
        return open;
    }
    // An odds answer for an item at the level, lasting `time` seconds.
    static Json Odds(int enchant, int time = 60, double great = 0.07, double success = 0.125)
    {
        // Keys ending in _1 are the odds of the normal enchant, those ending in _2 of the premium
        // one. With the default arguments each set adds up to 1: 0.07 + 0.125 + 0.5 + 0.305 and
        // 0.1 + 0.7 + 0.2 + 0.
        Json answer = Parse(R"({"result":true,"enchantInfo":{"fail_1":0.5,"epicfail_1":0.305,
            "great_2":0.1,"success_2":0.7,"fail_2":0.2,"epicfail_2":0}})");
        // The level lies beside enchantInfo in the answer, while the duration lies inside it.
        answer.Set("enchant", Json(static_cast<int64_t>(enchant)));
        answer["enchantInfo"].Set("time", Json(static_cast<int64_t>(time)));
        answer["enchantInfo"].Set("great_1", Json(great));
        answer["enchantInfo"].Set("success_1", Json(success));
        return answer;
    }
    // A task on the item, begun `ago` seconds before kNow and lasting `length` seconds.
    static Json Task(std::string_view itemId, int status, int ago, int length)
    {
        Json task = Parse(R"({"_id":"t1","code":"enchant","params":{}})");
        task["params"].Set("itemId", Json(std::string(itemId)));
        task.Set("status", Json(static_cast<int64_t>(status)));
        const auto now = *DateTimeText::Parse(kNow);
        // With ago 3000 and length 3600 the task starts at 05:10 and ends at 06:10, ten minutes
        // after kNow. A negative ago puts the start in the future.
        task.Set("started", Json(DateTimeText::Format(now - std::chrono::seconds(ago))));
        task.Set("expectedEnded", Json(DateTimeText::Format(now - std::chrono::seconds(ago) + std::chrono::seconds(length))));
        return task;
    }
    static Json Status(const Json& task)
    {
        Json answer = Parse(R"({"result":true})");
        // A null task leaves the key out altogether, which is how the tests say that no enchant is
        // under way.
        if (task)
            answer.Set("task", task);
        return answer;
    }
    static std::string Term(std::string_view term) { return platform::Localization::Get(term); }

    // Static, because the clock is a lambda without captures and can reach no member of a fixture
    // object.
    static inline std::chrono::steady_clock::time_point sNow;
    UIInventory* page = nullptr;
    wgEquipEnchant* tab = nullptr;
    wgHeroEquipInventory* grid = nullptr;
};

TEST_F(EquipEnchantTest, OpeningAsksForTheStatusAndShowsTheSelectPanel)
{
    // This is the request sent by SetUp when it opened the tab.
    EXPECT_EQ(Queued("/item/enchant/status").size(), 1u);
    EXPECT_EQ(tab->enchantState, State::select);
    EXPECT_TRUE(Shown(tab->objPanelSelect));
    EXPECT_FALSE(Shown(tab->objPanelEnchant));
    EXPECT_FALSE(Shown(tab->objNormal));
    EXPECT_FALSE(Shown(tab->mTargetItem));
}

TEST_F(EquipEnchantTest, ResumingFollowsTheTasksStatusAndTimeLeft)
{
    struct Case {
        const char* name;
        int status, ago, length;
        State state;
        float slider;
    };
    // While a task runs, the slider shows the share of time gone, here 3000 of 3600 seconds. A
    // running task that ended 400 seconds ago counts as complete, as does status 3. In the last
    // case start and end fall together ten minutes ahead, so dividing by the length would divide
    // by zero; a full slider is expected instead.
    for (const Case& c : { Case { "running, ten minutes left", 1, 3000, 3600, State::ing, 3000.f / 3600.f },
             Case { "running, past its end", 1, 4000, 3600, State::complete, 0 },
             Case { "waiting for its claim", 3, 100, 60, State::complete, 0 },
             Case { "another status", 2, 10, 60, State::info, 0 },
             Case { "a length of 0", 1, -600, 0, State::ing, 1.f } }) {
        // Leaving the tab and coming back makes it ask for the status again. Without that the next
        // status answer would belong to no request and be ignored.
        page->OnClickTab(0);
        page->OnClickTab(2);
        CloseAnyLoading();
        // Queued still lists requests that were answered, so the count is taken beforehand and
        // only the growth is compared.
        const size_t asked = Queued("/item/enchant/info").size();
        Answer("/item/enchant/status", Status(Task("sword", c.status, c.ago, c.length)));
        Frames(1);
        EXPECT_EQ(tab->enchantState, c.state) << c.name;
        EXPECT_EQ(ChosenId(), "sword") << c.name;
        EXPECT_TRUE(Checked("sword")) << c.name;
        EXPECT_EQ(Queued("/item/enchant/info").size(), asked + 2) << c.name << ": the odds are asked for twice";
        if (c.state == State::ing)
            EXPECT_FLOAT_EQ(tab->sliderIngTime->value(), c.slider) << c.name;
        // The common panel is open both while the task runs and when it is complete; the complete
        // panel opens only in the second case.
        EXPECT_EQ(Shown(tab->objNormal), c.state == State::ing || c.state == State::complete) << c.name;
        EXPECT_EQ(Shown(tab->objPanelComplete), c.state == State::complete) << c.name;
    }
}

TEST_F(EquipEnchantTest, ResumingReplacesAChoiceMadeMeanwhileAndAnswersWithoutATaskDropTheHeldOne)
{
    Pick("dagger");
    EXPECT_TRUE(Checked("dagger"));
    // The status request from SetUp is still out while the dagger is picked. Its answer comes
    // later and wins, so the mark moves from the dagger to the sword.
    Answer("/item/enchant/status", Status(Task("sword", 1, 0, 600)));
    EXPECT_FALSE(Checked("dagger"));
    EXPECT_TRUE(Checked("sword"));
    EXPECT_EQ(tab->enchantState, State::ing);

    page->OnClickTab(0);
    page->OnClickTab(2);
    // The answer has no task, so the tab must let go of the sword's task it still holds from
    // before and return to select.
    Answer("/item/enchant/status", Status(Json()));
    EXPECT_EQ(tab->enchantState, State::select);
    EXPECT_FALSE(tab->itemEnchant);
    EXPECT_FALSE(Shown(tab->mTargetItem));
}

TEST_F(EquipEnchantTest, ATaskOnAnItemTheStoreLacksIsStillHeldAndItsButtonsWork)
{
    platform::LogCapture log;
    // The id "gone" is in no inventory record. The task is kept all the same, because cancelling
    // needs only the task's own id, as the request path below shows.
    Answer("/item/enchant/status", Status(Task("gone", 1, 0, 600)));
    EXPECT_EQ(tab->enchantState, State::ing);
    EXPECT_TRUE(tab->itemEnchant);
    EXPECT_TRUE(Shown(tab->mTargetItem)) << "an empty target";
    EXPECT_FALSE(tab->mTargetItem->GetItemInfo());
    EXPECT_TRUE(log.Contains("gone"));
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(tab->btnCancel));
    auto* question = platform::FindObjectOfType<ModalYesNo>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->txtInfo->text(), Term("cancelEnchant"));
    ASSERT_TRUE(platform::ui::Tap(question->btnYes));
    EXPECT_EQ(Queued("/task/t1/cancel").size(), 1u);
    Answer("/task/t1/cancel", Parse(R"({"result":false})"));
    EXPECT_EQ(tab->enchantState, State::select) << "a cancel answer ends the task whatever its result";
    EXPECT_FALSE(tab->itemEnchant);
    // The tab listens for the cancel answer only while it waits for it. A listener left behind
    // would be counted here as a second one.
    EXPECT_EQ(EventManager::ListenerCount("/task/t1/cancel"), 1u) << "only the store's stays";
}

// The running and finished panels show the odds of the task's own item or nothing: never
// those held from an item chosen before, here the dagger at +14 with a great success of 30 %.
TEST_F(EquipEnchantTest, AResumedTaskShowsOnlyTheOddsOfItsOwnItem)
{
    // Each case first loads the dagger's odds, then resumes a task on itemId. The fields before,
    // after and great are the texts expected on the running panel, empty while no odds of that
    // item have come.
    struct Case {
        const char* name;
        const char* itemId;
        int status;
        bool oddsArrive;
        const char* before;
        const char* after;
        const char* great;
    };
    // This uses up the status request from SetUp, so each case starts with the tab on select.
    Answer("/item/enchant/status", Status(Json()));
    for (const Case& c : { Case { "an item the store lacks", "gone", 1, false, "", "", "" },
             Case { "an item the store lacks, finished", "gone", 3, false, "", "", "" },
             Case { "before its odds arrive", "sword", 1, false, "", "", "" },
             Case { "once its odds arrive", "sword", 1, true, "+7", "+8", "7 %" } }) {
        Pick("dagger");
        Answer("/item/enchant/info", Odds(14, 60, 0.3));
        ASSERT_EQ(tab->mEnchantInfo->txtGrateValue->text(), "30 %") << c.name;
        // The second pick drops the dagger but may leave its odds in the panel's texts, and these
        // must not show up with the resumed task.
        Pick("dagger");
        page->OnClickTab(0);
        page->OnClickTab(2);
        CloseAnyLoading();
        // Both statuses get a task with its full 600 seconds left, so status 3 alone makes the tab
        // complete, not the clock.
        Answer("/item/enchant/status", Status(Task(c.itemId, c.status, 0, 600)));
        if (c.oddsArrive)
            Answer("/item/enchant/info", Odds(7));
        EXPECT_EQ(tab->enchantState, c.status == 1 ? State::ing : State::complete) << c.name;
        EXPECT_EQ(tab->txtIngBeforeEnchant->text(), c.before) << c.name;
        EXPECT_EQ(tab->txtIngAfterEnchant->text(), c.after) << c.name;
        EXPECT_EQ(tab->txtIngGrateValue->text(), c.great) << c.name;
        for (const auto* text : { &tab->txtIngSuccessValue, &tab->txtIngFailValue, &tab->txtIngEpicfailValue })
            EXPECT_EQ((*text)->text().empty(), !c.oddsArrive) << c.name;
        // The odds asked for are all answered, and the task gone, for the next case.
        if (std::string_view(c.itemId) == "sword")
            for (int left = c.oddsArrive ? 1 : 2; left > 0; --left)
                Answer("/item/enchant/info", Odds(7));
        // Opening the tab again and answering without a task drops the one held, so the next case
        // can pick the dagger from select.
        page->OnClickTab(0);
        page->OnClickTab(2);
        CloseAnyLoading();
        Answer("/item/enchant/status", Status(Json()));
    }
}

TEST_F(EquipEnchantTest, AnotherTabsStatusAnswerIsNotTheEnchantTabs)
{
    // This answers the only request the tab has sent. The next answer has a task in it but nobody
    // on this tab asked for it, so it must change nothing.
    Answer("/item/enchant/status", Status(Json()));
    Answer("/item/enchant/status", Status(Task("sword", 1, 0, 600)));
    EXPECT_EQ(tab->enchantState, State::select) << "only one status was asked for";
    EXPECT_FALSE(tab->itemEnchant);
}

TEST_F(EquipEnchantTest, ChoosingInEachState)
{
    Answer("/item/enchant/status", Status(Json()));
    // A stone, and an item at +20, are refused.
    for (const auto& [id, term] : { std::pair { "stone", "info_rune_not_enchant_target" }, std::pair { "axe", "enchant_max_lv" } }) {
        Pick(id);
        EXPECT_EQ(InfoText(), Term(term)) << id;
        EXPECT_EQ(tab->enchantState, State::select) << id;
        // The message must be gone before the next pick, or InfoText could read the old one.
        CloseDialogs();
    }
    // select: the item is chosen and marked, info at once, the panels wait for the odds.
    Pick("sword");
    EXPECT_EQ(tab->enchantState, State::info);
    EXPECT_TRUE(Checked("sword"));
    EXPECT_EQ(ChosenId(), "sword");
    EXPECT_TRUE(Shown(tab->objPanelSelect)) << "the panels follow the odds";
    // The request is checked for its item as well as its number, since the odds depend on the
    // item's level.
    const auto asked = Queued("/item/enchant/info");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["itemId"].AsString(), "sword");
    Answer("/item/enchant/info", Odds(7));
    EXPECT_TRUE(Shown(tab->objPanelEnchant));

    // info: another item does nothing; the chosen one, in the grid, drops it.
    Pick("dagger");
    // In the info state a pick elsewhere is ignored; the chosen item has to be dropped before
    // another can take its place.
    EXPECT_EQ(ChosenId(), "sword");
    EXPECT_FALSE(Checked("dagger"));
    Pick("sword");
    EXPECT_EQ(tab->enchantState, State::select);
    EXPECT_FALSE(Checked("sword"));

    // ing: the chosen item cannot be dropped; a stone is still refused.
    Pick("sword");
    Answer("/item/enchant/info", Odds(7));
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(tab->mEnchantInfo->objBtnEnchant));
    // A normal enchant is answered with a task, not a result. Its start is kNow and its end an
    // hour later, so the tab goes to ing.
    Json started = Parse(R"({"result":true,"enchantType":1})");
    started.Set("task", Task("sword", 1, 0, 3600));
    Answer("/item/enchant", started);
    EXPECT_EQ(tab->enchantState, State::ing);
    Pick("sword");
    EXPECT_EQ(tab->enchantState, State::ing);
    CloseAnyLoading();
    // The chosen item can be tapped in the grid and on the tab's own target cell. Neither way may
    // drop it while the task runs.
    ASSERT_TRUE(platform::ui::Tap(&tab->mTargetItem->gameObject()));
    EXPECT_EQ(tab->enchantState, State::ing);
    Pick("stone");
    EXPECT_EQ(InfoText(), Term("info_rune_not_enchant_target"));
}

TEST_F(EquipEnchantTest, OddsAndLevelsAsTheyAreWritten)
{
    Answer("/item/enchant/status", Status(Json()));
    struct Case {
        const char* id;
        int enchant;
        bool normal;
    };
    // The levels 14 and 15 lie on both sides of a limit: at +14 the normal enchant is still
    // offered, at +15 its panel and button are hidden and only the premium one stays.
    for (const Case& c : { Case { "sword", 7, true }, Case { "dagger", 14, true }, Case { "staff", 15, false } }) {
        Pick(c.id);
        Answer("/item/enchant/info", Odds(c.enchant));
        wgEnchantInfo& odds = *tab->mEnchantInfo;
        EXPECT_EQ(Shown(odds.objNormalPanel), c.normal) << c.id;
        EXPECT_EQ(Shown(odds.objBtnEnchant), c.normal) << c.id;
        EXPECT_TRUE(Shown(tab->btnEnchantPrimium)) << c.id;
        EXPECT_EQ(odds.txtBeforeEnchant->text(), "+" + std::to_string(c.enchant)) << c.id;
        EXPECT_EQ(odds.txtAfterEnchant->text(), "+" + std::to_string(c.enchant + 1)) << c.id;
        // The normal odds are compared only where their panel is open. The premium odds are
        // expected at each of the three levels.
        if (c.normal) {
            EXPECT_EQ(odds.txtGrateValue->text(), "7 %") << c.id;
            EXPECT_EQ(odds.txtSuccessValue->text(), "12.5 %") << c.id;
            EXPECT_EQ(odds.txtEpicfailValue->text(), "30.5 %") << c.id;
        }
        EXPECT_EQ(odds.txtSuccessValue_2->text(), "70 %") << c.id;
        EXPECT_EQ(odds.txtEpicfailValue_2->text(), "0 %") << c.id;
        // A second pick drops the item. Without it the tab would stay in info and ignore the next
        // case's item.
        Pick(c.id);
    }
}

TEST_F(EquipEnchantTest, PricesAreOneCrystalForEachStartedHalfHour)
{
    Answer("/item/enchant/status", Status(Json()));
    Pick("sword");
    struct Case {
        int time;
        const char* price;
    };
    // The price is the time divided by 1800 seconds and rounded up: 1800 gives 1, one second more
    // gives 2, 3600 is still 2 and 3601 gives 3. A time of 0 costs nothing.
    for (const Case& c : { Case { 0, "0" }, Case { 1800, "1" }, Case { 1801, "2" }, Case { 3600, "2" }, Case { 3601, "3" } }) {
        // Replies to the pick made before the loop or at the end of the previous round.
        Answer("/item/enchant/info", Odds(7, c.time));
        EXPECT_EQ(tab->txtEnchantCrystal->text(), c.price) << c.time;
        EXPECT_EQ(tab->txtEnchantTime->text(), Common::ConvertSecToTimeString(c.time)) << c.time;
        // Dropped and chosen again, so the next answer is one the tab asked for.
        Pick("sword");
        Pick("sword");
    }
}

TEST_F(EquipEnchantTest, TheCountdownRunsOnTheServerClockAndPricesTheRest)
{
    Answer("/item/enchant/status", Status(Task("sword", 1, 0, 3600)));
    // Resuming a task asks for the odds twice, so two answers are given to leave no request open.
    Answer("/item/enchant/info", Odds(7));
    Answer("/item/enchant/info", Odds(7));
    EXPECT_EQ(tab->txtIngBeforeEnchant->text(), "+7");
    EXPECT_EQ(tab->txtIngAfterEnchant->text(), "+8");
    EXPECT_EQ(tab->txtIngGrateValue->text(), "7 %");
    struct Case {
        int advance;
        float slider;
        const char* price;
    };
    // The steps add up. After 1800 seconds, 1800 are left and cost 1. One second back leaves 1801,
    // which costs 2. Then 901 forward makes 2700 gone, so the slider is at 0.75 and the last 900
    // seconds cost 1.
    for (const Case& c : { Case { 1800, 0.5f, "1" }, Case { -1, 1799.f / 3600.f, "2" }, Case { 901, 0.75f, "1" } }) {
        Advance(c.advance);
        Frames(1);
        EXPECT_FLOAT_EQ(tab->sliderIngTime->value(), c.slider) << c.advance;
        EXPECT_EQ(tab->txtCompleteCrystal->text(), c.price) << c.advance;
    }
    EXPECT_EQ(tab->txtIngTime->text(), Common::ConvertSecToTimeString(900));
    // This brings the time gone to exactly 3600. The task is complete at its end, not one second
    // later.
    Advance(900);
    Frames(1);
    EXPECT_EQ(tab->enchantState, State::complete);
    EXPECT_TRUE(tab->itemEnchant) << "the task waits for its claim";
}

TEST_F(EquipEnchantTest, FinishingNowCostsCrystalsAndItsAnswerShowsTheItem)
{
    Answer("/item/enchant/status", Status(Task("sword", 1, 0, 3600)));
    // The whole 3600 seconds are left, which cost 2 crystals, so 1 is just too few and 2 below is
    // just enough.
    store->UserInfo.Set("crystal", Json(static_cast<int64_t>(1)));
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(tab->btnComplete));
    EXPECT_TRUE(Queued("/task/t1/complete").empty()) << "two crystals are needed";
    EXPECT_TRUE(TookNoCrystal());

    store->UserInfo.Set("crystal", Json(static_cast<int64_t>(2)));
    // Counted before the tap, since sending the request is what adds the listeners.
    const size_t storeListeners = EventManager::ListenerCount("/task/t1/complete");
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(tab->btnComplete));
    // The loading cover is closed again so that the second tap does reach the button. The single
    // request is then due to the tab's own guard and not to the cover.
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(tab->btnComplete));
    EXPECT_EQ(Queued("/task/t1/complete").size(), 1u) << "sent once while its answer is out";
    EXPECT_EQ(EventManager::ListenerCount("/task/t1/complete"), storeListeners + 2) << "the store's and the tab's";

    // The finished item comes inside the task's result, with its level raised from 7 to 8. The
    // grid cell and the dialog must both show this record, not the one from SetUp.
    Json answer = Parse(R"({"result":true,"task":{"_id":"t1","code":"enchant","status":3,
        "result":{"enchantResult":1,"item":{"_id":"sword","code":500004,"group":111,"grade":3,"level":5,"enchant":8,"equipState":0}}}})");
    Answer("/task/t1/complete", answer);
    EXPECT_EQ(tab->enchantState, State::select);
    EXPECT_FALSE(tab->itemEnchant);
    EXPECT_EQ(Cell("sword")->GetItemInfo()["enchant"].AsInt(), 8) << "the store applied the item first";
    EXPECT_FALSE(Checked("sword"));
    // The dialog is looked for a frame after the answer, while the tab's state has already changed
    // without one.
    Frames(1);
    auto* dialog = platform::FindObjectOfType<ModalEquipItem>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mItemInfoData["enchant"].AsInt(), 8);
}

TEST_F(EquipEnchantTest, AClaimIsSentFromTheFinishedPanelAndARefusedOneOpensNothing)
{
    // Status 3 means the task waits for its claim, so the tab opens on the complete panel with its
    // claim button.
    Answer("/item/enchant/status", Status(Task("sword", 3, 100, 60)));
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(tab->btnClaim));
    EXPECT_EQ(Queued("/task/t1/claim").size(), 1u);
    // A refusal also ends the task on the tab, but it carries no item and so there is nothing for
    // the dialog to show.
    Answer("/task/t1/claim", Parse(R"({"result":false})"));
    EXPECT_EQ(tab->enchantState, State::select);
    Frames(1);
    EXPECT_EQ(platform::FindObjectOfType<ModalEquipItem>(), nullptr);
    CloseAnyLoading();
    EXPECT_FALSE(Shown(tab->btnClaim));
}

TEST_F(EquipEnchantTest, PremiumEnchantIsPaidAtOnceAndSentOnce)
{
    Answer("/item/enchant/status", Status(Json()));
    Pick("sword");
    // At 3601 seconds the price is 3 crystals, one more than the user is given first.
    Answer("/item/enchant/info", Odds(7, 3601));
    store->UserInfo.Set("crystal", Json(static_cast<int64_t>(2)));
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(tab->btnEnchantPrimium));
    EXPECT_TRUE(Queued("/item/enchant").empty()) << "three crystals are needed";
    EXPECT_TRUE(TookNoCrystal());

    store->UserInfo.Set("crystal", Json(static_cast<int64_t>(3)));
    // Each round closes the loading cover before tapping, so the cover cannot be what stops the
    // second request.
    for (int i = 0; i < 2; ++i) {
        CloseAnyLoading();
        ASSERT_TRUE(platform::ui::Tap(tab->btnEnchantPrimium));
    }
    const auto sent = Queued("/item/enchant");
    ASSERT_EQ(sent.size(), 1u) << "a second premium enchant would spend twice";
    EXPECT_EQ(sent[0]["itemId"].AsString(), "sword");
    // The type tells the server which enchant is meant: 2 for premium, while the answers to a
    // normal one carry 1.
    EXPECT_EQ(sent[0]["enchantType"].AsInt(), 2);

    // A premium answer holds the item itself and no task, so the tab goes from info straight back
    // to select without passing through ing.
    Answer("/item/enchant", Parse(R"({"result":true,"enchantType":2,"enchantResult":3,
        "item":{"_id":"sword","code":500004,"group":111,"grade":3,"level":5,"enchant":9,"equipState":0}})"));
    EXPECT_EQ(tab->enchantState, State::select);
    EXPECT_FALSE(Shown(tab->mTargetItem));
    EXPECT_EQ(Cell("sword")->GetItemInfo()["enchant"].AsInt(), 9);
    Frames(1);
    ASSERT_NE(platform::FindObjectOfType<ModalEquipItem>(), nullptr);
}

TEST_F(EquipEnchantTest, AResultWithoutItsItemIsLoggedAndOpensNoDialog)
{
    platform::LogCapture log;
    Answer("/item/enchant/status", Status(Json()));
    Pick("sword");
    Answer("/item/enchant/info", Odds(7));
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(tab->btnEnchantPrimium));
    // The item is a plain id where a record is expected. The tab must still leave the finished
    // enchant behind, but has no record to open a dialog with.
    Answer("/item/enchant", Parse(R"({"result":true,"enchantType":2,"enchantResult":1,"item":"sword"})"));
    EXPECT_EQ(tab->enchantState, State::select);
    Frames(1);
    EXPECT_EQ(platform::FindObjectOfType<ModalEquipItem>(), nullptr);
    EXPECT_TRUE(log.Contains("without its item"));
}

TEST_F(EquipEnchantTest, AStaleOddsAnswerIsDroppedAndTheShownItemAskedFor)
{
    Answer("/item/enchant/status", Status(Json()));
    Pick("sword");
    // The sword is dropped while its request is still out, and the dagger takes its place. The
    // request for the dagger waits until the first answer has come.
    Pick("sword");
    Pick("dagger");
    ASSERT_EQ(Queued("/item/enchant/info").size(), 1u) << "one item at a time";
    // This is the late answer for the sword. It is not shown, but it ends the waiting, and the tab
    // then asks for the item now chosen.
    Answer("/item/enchant/info", Odds(7));
    EXPECT_FALSE(Shown(tab->objPanelEnchant)) << "the sword's odds are not the dagger's";
    const auto asked = Queued("/item/enchant/info");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1]["itemId"].AsString(), "dagger");
    Answer("/item/enchant/info", Odds(14));
    EXPECT_TRUE(Shown(tab->objPanelEnchant));
    EXPECT_EQ(tab->mEnchantInfo->txtBeforeEnchant->text(), "+14");
}

TEST_F(EquipEnchantTest, ANormalEnchantAnswerWithoutItsTaskStaysOnTheOdds)
{
    Answer("/item/enchant/status", Status(Json()));
    Pick("sword");
    Answer("/item/enchant/info", Odds(7));
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(tab->mEnchantInfo->objBtnEnchant));
    // The answer reports success but has no task to hold, so there is nothing to count down and
    // the tab stays in info with the odds.
    Answer("/item/enchant", Parse(R"({"result":true,"enchantType":1})"));
    EXPECT_EQ(tab->enchantState, State::info);
    // The handlers are called directly, since the panels with these buttons are not open in the
    // info state. Without a task each must return before it sends anything.
    tab->OnClickClaim();
    tab->OnClickComplete();
    tab->CancelEnchant();
    // An empty task id would give a path with two slashes in a row. The loop below goes further
    // and rules out any request under the task path.
    EXPECT_TRUE(Queued("/task//claim").empty());
    for (const auto& path : QueuedPaths())
        EXPECT_FALSE(path.starts_with("/task/")) << path;
}

} // namespace
} // namespace velmora
