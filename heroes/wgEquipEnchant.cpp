/*
 * Moves the tab between its four states on grid taps, server answers and a per-frame countdown.
 * The target cell holds the chosen item, echantInfo its odds and itemEnchant the server task, and
 * the methods share these three along with enchantState. A tap enters info and asks for odds,
 * whose answer refills the state current by then. A normal enchant or a status answer supplies a
 * task, Update counts it down, and the answer to a complete, claim or cancel request lets go of it
 * and returns to select. A premium enchant skips the task and shows its result at once.
 */
#include "heroes/wgEquipEnchant.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/DateTimeText.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "foundation/net/QRXNetwork.h"
#include "heroes/wgEnchantInfo.h"
#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgHeroEquipInventory.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <chrono>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgEquipEnchant)

using platform::Json;
using platform::Log;

namespace {

// The header gives the same three paths to mStatus, mOdds and mEnchants. A path changed in only
// one place would leave the subscription and the request record naming different answers.
constexpr std::string_view kStatusPath = "/item/enchant/status";
constexpr std::string_view kInfoPath = "/item/enchant/info";
constexpr std::string_view kEnchantPath = "/item/enchant";
// TaskRequestOut checks exactly these suffixes, so one passed to SendTask but absent here would
// not hold back the other task buttons while its answer is out.
constexpr std::string_view kTaskSuffixes[] = { "/complete", "/claim", "/cancel" };

// The task status of a running task, and of one whose time is over and waits for its claim.
constexpr int64_t kTaskRunning = 1;
constexpr int64_t kTaskFinished = 3;

bool IsStone(const Json& item) { return item["group"].AsInt() == static_cast<int>(Common::ITEM_GROUP::stone); }

void Info(platform::Component& parent, std::string_view term)
{
    PopupManager::Instance()->AddModalInfo(&parent.transform(), platform::Localization::Get(term));
}

// The seconds are narrowed to int for the price function. The button handlers price with the same
// function, so the text and the check agree for equal seconds.
std::string Crystals(int64_t seconds)
{
    return Common::ConvertCommaNumber(static_cast<int64_t>(Common::GetCrystalCostByTime(static_cast<int>(seconds))));
}

int64_t Crystal() { return DataManager::Instance()->UserInfo["crystal"].AsLong(); }

} // namespace

void wgEquipEnchant::Bind(platform::Binder& b)
{
    b.Ref("mTargetItem", mTargetItem);
    b.Ref("objPanelSelect", objPanelSelect);
    b.Ref("objPanelEnchant", objPanelEnchant);
    b.Ref("objPanelIng", objPanelIng);
    b.Ref("objPanelComplete", objPanelComplete);
    b.Ref("mEnchantInfo", mEnchantInfo);
    b.Ref("txtEnchantTime", txtEnchantTime);
    b.Ref("txtEnchantCrystal", txtEnchantCrystal);
    b.Ref("sliderIngTime", sliderIngTime);
    b.Ref("txtIngTime", txtIngTime);
    b.Ref("txtCompleteCrystal", txtCompleteCrystal);
    b.Ref("txtIngBeforeEnchant", txtIngBeforeEnchant);
    b.Ref("txtIngAfterEnchant", txtIngAfterEnchant);
    b.Ref("txtIngGrateValue", txtIngGrateValue);
    b.Ref("txtIngSuccessValue", txtIngSuccessValue);
    b.Ref("txtIngFailValue", txtIngFailValue);
    b.Ref("txtIngEpicfailValue", txtIngEpicfailValue);
    b.Ref("objNormal", objNormal);
    b.Ref("btnEnchantPrimium", btnEnchantPrimium);
    b.Ref("btnEnchantInfo", btnEnchantInfo);
    b.Ref("btnComplete", btnComplete);
    b.Ref("btnClaim", btnClaim);
    b.Ref("btnCancel", btnCancel);
}

void wgEquipEnchant::Awake()
{
    // The cell and the buttons are the tab's own children. The page wires the grid.
    if (wgEquipmentInInventory* cell = mTargetItem.Get())
        cell->SetClickCallback([this](const Json& itemInfo) { OnClickTargetItem(itemInfo); });
    // The normal enchant's button belongs to the odds panel, so it is reached through that
    // component and stays unwired when the panel is not bound.
    if (wgEnchantInfo* odds = mEnchantInfo.Get())
        platform::OnClick(odds->objBtnEnchant, this, &wgEquipEnchant::OnClickEnchant);
    platform::OnClick(btnEnchantPrimium, this, &wgEquipEnchant::OnClickEnchantPrimium);
    platform::OnClick(btnEnchantInfo, this, &wgEquipEnchant::OnClickEnchantInfo);
    platform::OnClick(btnComplete, this, &wgEquipEnchant::OnClickComplete);
    platform::OnClick(btnClaim, this, &wgEquipEnchant::OnClickClaim);
    platform::OnClick(btnCancel, this, &wgEquipEnchant::OnClickCancel);
    SetStateSelect();
}

// An unbound grid counts as not being an item grid, so OnActivate then neither subscribes to the
// status nor asks for it.
bool wgEquipEnchant::IsItemGrid() const
{
    const wgHeroEquipInventory* grid = mInventory.Get();
    return grid && grid->mInvenState == wgHeroEquipInventory::INVEN_STATE::item;
}

// The cell is the only holder of the choice. Emptying it in SetStateSelect is what unselects the
// item, and each caller sees the change at once.
Json wgEquipEnchant::Chosen() const
{
    const wgEquipmentInInventory* cell = mTargetItem.Get();
    return cell ? cell->GetItemInfo() : Json();
}

std::string wgEquipEnchant::ChosenId() const { return Chosen()["_id"].AsString(); }

std::string wgEquipEnchant::TaskId() const { return itemEnchant["_id"].AsString(); }

void wgEquipEnchant::OnActivate()
{
    // The handler is subscribed and the tab reset before the status is asked for, so the answer
    // finds both its listener and an empty selection.
    if (IsItemGrid()) {
        mSubscriptions.Listen(kStatusPath, this, &wgEquipEnchant::EnchantState);
        SetStateSelect();
        mStatus.Ask({}, [] { APIService::EnchantStatus(); });
    } else {
        SetStateSelect();
    }
    mSubscriptions.Listen(kInfoPath, this, &wgEquipEnchant::EnchantInfo);
    mSubscriptions.Listen(kEnchantPath, this, &wgEquipEnchant::EnchantStart);
}

// ---- Choosing ----

void wgEquipEnchant::SetItem(const Json& itemInfo)
{
    if (IsStone(itemInfo)) {
        Info(*this, "info_rune_not_enchant_target");
        return;
    }
    // Once an item is chosen or a task is shown, other items are ignored without a message. A
    // second tap on the chosen item goes to OnClickTargetItem, which unselects it in info and does
    // nothing during a task.
    const Json chosen = Chosen();
    if (chosen || enchantState != ENCHANT_STATE::select) {
        if (chosen && itemInfo["_id"].AsString() == chosen["_id"].AsString())
            OnClickTargetItem(chosen);
        return;
    }
    // The cap itself is refused too: with a maximum of 20, an item at 19 passes and one at 20 does
    // not.
    if (itemInfo["enchant"].AsLong() >= Common::EnchantMaxLv) {
        Info(*this, "enchant_max_lv");
        return;
    }
    if (wgEquipmentInInventory* cell = mTargetItem.Get()) {
        cell->SetItem(itemInfo, false);
        cell->gameObject().SetActive(true);
    }
    if (wgHeroEquipInventory* grid = mInventory.Get())
        grid->SetCheck(itemInfo, true);
    // The panels follow with the odds.
    enchantState = ENCHANT_STATE::info;
    AskOdds();
}

void wgEquipEnchant::OnClickTargetItem(const Json& itemInfo)
{
    // Outside info the cell shows a task's item, which a tap must not remove.
    if (!Chosen() || enchantState != ENCHANT_STATE::info)
        return;
    SetStateSelect();
    if (wgHeroEquipInventory* grid = mInventory.Get())
        grid->SetCheck(itemInfo, false);
}

void wgEquipEnchant::DropChoice()
{
    // The record is read before SetStateSelect empties the cell, since the grid needs it to find
    // the mark to remove. Unlike a tap on the target, this works in every state.
    const Json chosen = Chosen();
    if (wgHeroEquipInventory* grid = mInventory.Get(); grid && chosen)
        grid->SetCheck(chosen, false);
    SetStateSelect();
}

void wgEquipEnchant::AskOdds()
{
    // The id is copied into the callback because the request may go out later, after an earlier
    // item's answer, when the cell could hold something else. With nothing chosen no request is
    // made.
    const std::string id = ChosenId();
    if (id.empty())
        return;
    mOdds.Ask(id, [id] { APIService::EnchantInfo(id); });
}

// ---- States ----

void wgEquipEnchant::ShowPanels(ENCHANT_STATE state)
{
    // Update and EnchantInfo branch on this value, so it changes together with the panels. SetItem
    // and EnchantState also set info directly, leaving the panels as they are until the odds or
    // the task status decide them.
    enchantState = state;
    platform::SetActive(objPanelSelect, state == ENCHANT_STATE::select);
    platform::SetActive(objPanelEnchant, state == ENCHANT_STATE::info);
    platform::SetActive(objPanelIng, state == ENCHANT_STATE::ing);
    platform::SetActive(objPanelComplete, state == ENCHANT_STATE::complete);
    // This object is shared by the running and finished states, so it is on whenever a task is
    // displayed.
    platform::SetActive(objNormal, state == ENCHANT_STATE::ing || state == ENCHANT_STATE::complete);
}

void wgEquipEnchant::SetStateSelect()
{
    ShowPanels(ENCHANT_STATE::select);
    // The odds held are the target's: the next item, or a resumed task, waits for its own.
    echantInfo = Json();
    if (wgEquipmentInInventory* cell = mTargetItem.Get()) {
        cell->SetItem(Json(), false);
        cell->gameObject().SetActive(false);
    }
}

void wgEquipEnchant::SetStateInfo()
{
    // The time in the odds gives both the duration text and the premium price, and
    // OnClickEnchantPrimium reads the same field for its check.
    const int64_t time = echantInfo["enchantInfo"]["time"].AsLong();
    platform::SetText(txtEnchantTime, Common::ConvertSecToTimeString(time));
    platform::SetText(txtEnchantCrystal, Crystals(time));
    ShowPanels(ENCHANT_STATE::info);
    if (wgEnchantInfo* odds = mEnchantInfo.Get())
        odds->SetEnchantInfo(echantInfo);
}

void wgEquipEnchant::FillTaskOdds()
{
    if (!echantInfo) {
        // Until the item's own odds arrive (never, for an item the store lacks) the panels
        // show none rather than those of an item shown before.
        for (const auto* text : { &txtIngBeforeEnchant, &txtIngAfterEnchant, &txtIngGrateValue, &txtIngSuccessValue,
                 &txtIngFailValue, &txtIngEpicfailValue })
            platform::SetText(*text, "");
        return;
    }
    // The level comes from the odds answer, not from the cell: an answer with level 4 fills the
    // before text from 4 and the after text from 5.
    const int64_t enchant = echantInfo["enchant"].AsLong();
    const Json odds = echantInfo["enchantInfo"];
    platform::SetText(txtIngBeforeEnchant, wgEnchantInfo::EnchantText(enchant));
    platform::SetText(txtIngAfterEnchant, wgEnchantInfo::EnchantText(enchant + 1));
    platform::SetText(txtIngGrateValue, wgEnchantInfo::OddsText(odds["great_1"]));
    platform::SetText(txtIngSuccessValue, wgEnchantInfo::OddsText(odds["success_1"]));
    platform::SetText(txtIngFailValue, wgEnchantInfo::OddsText(odds["fail_1"]));
    platform::SetText(txtIngEpicfailValue, wgEnchantInfo::OddsText(odds["epicfail_1"]));
}

void wgEquipEnchant::SetStateIng()
{
    // The texts are filled first, so the panel never opens with the odds of an earlier item.
    // EnchantInfo calls this again when the odds arrive after the task.
    FillTaskOdds();
    ShowPanels(ENCHANT_STATE::ing);
}

void wgEquipEnchant::SetStateComplete()
{
    FillTaskOdds();
    ShowPanels(ENCHANT_STATE::complete);
}

// ---- The countdown ----

int64_t wgEquipEnchant::TaskSeconds(const Json& task)
{
    // A start of 10:00:00 and an end of 10:05:30 give 330. If either date cannot be parsed the
    // result is 0, which Progress turns into a full bar.
    const auto started = DateTimeText::Parse(task["started"].AsString());
    const auto ended = DateTimeText::Parse(task["expectedEnded"].AsString());
    if (!started || !ended)
        return 0;
    return std::chrono::duration_cast<std::chrono::seconds>(*ended - *started).count();
}

float wgEquipEnchant::Progress(int64_t total, int64_t remain)
{
    // The test also keeps the division below from dividing by zero. A task of 200 seconds with 50
    // left gives 1 - 50 / 200 = 0.75. Nothing is clamped here, so a remainder above the total
    // gives a negative value.
    if (total <= 0)
        return 1.0f;
    return 1.0f - static_cast<float>(remain) / static_cast<float>(total);
}

void wgEquipEnchant::Update()
{
    // Polled before the state check, because odds can be waiting in info, where the countdown does
    // not run.
    mOdds.Poll();
    if (enchantState != ENCHANT_STATE::ing || !itemEnchant)
        return;
    // The remainder is worked out afresh from the end date on each update instead of being counted
    // down, so a pause in updates cannot make it drift. At 0 or less the state becomes complete,
    // which ends the countdown.
    const int64_t remain = DataManager::Instance()->GetRemainSec(itemEnchant["expectedEnded"].AsString());
    if (platform::Slider* slider = sliderIngTime.Get())
        slider->SetValue(Progress(TaskSeconds(itemEnchant), remain), false);
    platform::SetText(txtIngTime, Common::ConvertSecToTimeString(remain));
    platform::SetText(txtCompleteCrystal, Crystals(remain));
    if (remain <= 0)
        SetStateComplete();
}

// ---- Enchanting ----

void wgEquipEnchant::SendEnchant(int32_t enchantType)
{
    // The state stays info until EnchantStart gets the answer, so a failed request leaves the item
    // chosen and the buttons usable. The waiting check stops a double tap from sending twice, and
    // also covers a normal and a premium tap in quick succession.
    const std::string id = ChosenId();
    if (id.empty() || QRXNetwork::Instance()->IsWaiting(kEnchantPath))
        return;
    mEnchants.Ask({}, [id, enchantType] { APIService::Enchant(id, static_cast<Common::ENCHANT_TYPE>(enchantType)); });
}

void wgEquipEnchant::OnClickEnchant()
{
    GameSoundManager::PlayButtonSound();
    SendEnchant(static_cast<int32_t>(Common::ENCHANT_TYPE::normal));
}

void wgEquipEnchant::OnClickEnchantPrimium()
{
    GameSoundManager::PlayButtonSound();
    // A balance equal to the price is enough: with a price of 30, a player holding 30 sends the
    // request and one holding 29 gets the no-crystal dialog.
    const int price = Common::GetCrystalCostByTime(echantInfo["enchantInfo"]["time"].AsInt());
    if (Crystal() < price) {
        PopupManager::Instance()->AddModalNoCrystal(&transform());
        return;
    }
    SendEnchant(static_cast<int32_t>(Common::ENCHANT_TYPE::premium));
}

void wgEquipEnchant::OnClickEnchantInfo()
{
    GameSoundManager::PlayButtonSound();
    if (const Json chosen = Chosen())
        PopupManager::Instance()->AddModalEnchantItemInfo(&transform(), chosen);
}

// ---- The task ----

bool wgEquipEnchant::TaskRequestOut() const
{
    // One gate covers all three requests: while a cancel is out, neither a completion nor a claim
    // of the same task is sent.
    const std::string base = "/task/" + TaskId();
    for (std::string_view suffix : kTaskSuffixes)
        if (QRXNetwork::Instance()->IsWaiting(base + std::string(suffix)))
            return true;
    return false;
}

void wgEquipEnchant::SendTask(std::string_view suffix, int32_t taskState,
    void (wgEquipEnchant::*handler)(const std::string&, const Json&), void (*send)(std::string_view))
{
    // For a task id of 7 and the claim suffix the path is "/task/7/claim". Both listeners are in
    // place before the request goes out, and the answer's handler stops the tab's subscription by
    // this same path.
    const std::string id = TaskId();
    if (!itemEnchant || id.empty() || TaskRequestOut())
        return;
    const std::string path = "/task/" + id + std::string(suffix);
    // The store first, so it has applied the enchanted item when the tab's handler runs.
    DataManager::Instance()->AddTaskListening(path, static_cast<Common::TASK_STATE>(taskState));
    mSubscriptions.Listen(path, this, handler);
    send(id);
}

void wgEquipEnchant::OnClickComplete()
{
    GameSoundManager::PlayButtonSound();
    if (!itemEnchant)
        return;
    // The price is taken from the time left at the tap, so it can be lower than the one last
    // drawn.
    const int64_t remain = DataManager::Instance()->GetRemainSec(itemEnchant["expectedEnded"].AsString());
    if (Crystal() < Common::GetCrystalCostByTime(static_cast<int>(remain))) {
        PopupManager::Instance()->AddModalNoCrystal(&transform());
        return;
    }
    SendTask("/complete", static_cast<int32_t>(Common::TASK_STATE::comlete), &wgEquipEnchant::EnchantComplete,
        &APIService::CompleteTask);
}

void wgEquipEnchant::OnClickClaim()
{
    GameSoundManager::PlayButtonSound();
    SendTask("/claim", static_cast<int32_t>(Common::TASK_STATE::claim), &wgEquipEnchant::EnchantClaim, &APIService::ClaimTask);
}

void wgEquipEnchant::OnClickCancel()
{
    GameSoundManager::PlayButtonSound();
    // The answer comes later, so the callback holds a Ref and does nothing if the tab is gone by
    // then. If the task has ended meanwhile, SendTask finds none held and sends nothing.
    PopupManager::Instance()->AddModalYesNo(&transform(), platform::Localization::Get("cancelEnchant"), "ok",
        [self = platform::Ref<wgEquipEnchant>(this)] {
            if (wgEquipEnchant* tab = self.Get())
                tab->CancelEnchant();
        });
}

void wgEquipEnchant::CancelEnchant()
{
    SendTask("/cancel", static_cast<int32_t>(Common::TASK_STATE::cancel), &wgEquipEnchant::EnchantCancel,
        &APIService::CancelTask);
}

// ---- Answers ----

void wgEquipEnchant::EnchantState(const std::string&, const Json& json)
{
    // Any answer to the tab's own request counts here, since the status does not depend on an
    // item. EnchantInfo is stricter and takes only the current one.
    if (mStatus.Take({}) == PreviewRequests::Answer::notMine || !AnswerSucceeded(json))
        return;
    const Json task = json["task"];
    if (!task.IsObject()) {
        // The server holds no task: neither does the tab.
        itemEnchant = Json();
        DropChoice();
        return;
    }
    // SetItem accepts an item only in select with an empty cell, so DropChoice has to run before
    // the task's item is put in. Otherwise an earlier choice would turn it away.
    itemEnchant = task;
    // A choice made while the status was out gives way to the task's item.
    DropChoice();
    const std::string itemId = task["params"]["itemId"].AsString();
    if (const Json item = DataManager::Instance()->GetInventoryItem(itemId)) {
        SetItem(item);
    } else {
        // Without a record the chosen id stays empty, so no odds are asked for and the task panels
        // keep blank odds, while the countdown and the task buttons still work from itemEnchant.
        Log::Warning("[wgEquipEnchant] the enchant task's item " + itemId + " is not in the inventory; the task is shown without it");
        if (wgEquipmentInInventory* cell = mTargetItem.Get())
            cell->gameObject().SetActive(true);
        enchantState = ENCHANT_STATE::info;
    }
    const int64_t status = task["status"].AsLong();
    // A task the server still reports as running may already be past its end date, and then goes
    // straight to complete. A status other than these two leaves the tab in info.
    if (status == kTaskRunning) {
        if (DataManager::Instance()->GetRemainSec(task["expectedEnded"].AsString()) <= 0)
            SetStateComplete();
        else
            SetStateIng();
    } else if (status == kTaskFinished) {
        SetStateComplete();
    }
    // Once more, so the odds fill the state reached.
    AskOdds();
}

void wgEquipEnchant::EnchantInfo(const std::string&, const Json& json)
{
    // The answer is matched against the item chosen now, so odds that arrive after the choice
    // changed are not shown for the wrong item.
    if (mOdds.Take(ChosenId()) != PreviewRequests::Answer::current || !AnswerSucceeded(json))
        return;
    // Stored before the switch because the state methods read it from here. Entering the current
    // state again only refills its texts and panels.
    echantInfo = json;
    switch (enchantState) {
    case ENCHANT_STATE::info: SetStateInfo(); break;
    case ENCHANT_STATE::ing: SetStateIng(); break;
    case ENCHANT_STATE::complete: SetStateComplete(); break;
    case ENCHANT_STATE::select: break;
    }
}

void wgEquipEnchant::EnchantStart(const std::string&, const Json& json)
{
    if (mEnchants.Take({}) == PreviewRequests::Answer::notMine || !AnswerSucceeded(json))
        return;
    // The kind is read from the answer, not remembered from the tap. A premium answer already
    // carries the item and its outcome, so no task is held.
    if (json["enchantType"].AsInt() == static_cast<int>(Common::ENCHANT_TYPE::premium)) {
        SetStateSelect();
        if (wgHeroEquipInventory* grid = mInventory.Get())
            grid->Refresh();
        ShowResult(json["item"], json["enchantResult"]);
        return;
    }
    const Json task = json["task"];
    if (!task.IsObject()) {
        Log::Warning("[wgEquipEnchant] a normal enchant answer without its task; the tab stays on the odds");
        return;
    }
    // Update needs both a held task and the ing state, so the task is stored before the state
    // changes.
    itemEnchant = task;
    SetStateIng();
}

void wgEquipEnchant::ShowResult(const Json& item, const Json& enchantResult)
{
    if (!item.IsObject()) {
        Log::Warning("[wgEquipEnchant] an enchant result without its item; no dialog");
        return;
    }
    PopupManager::Instance()->AddModalItemInfo(&transform(), item, true, static_cast<Common::ENCHANT_RESULT>(enchantResult.AsInt()), false);
}

void wgEquipEnchant::EndTask(const std::string& cmd, const Json& json)
{
    mSubscriptions.Stop(cmd);
    // The store's listener was added first in SendTask, so its inventory already has the enchanted
    // item when the grid is rebuilt from it.
    if (wgHeroEquipInventory* grid = mInventory.Get()) {
        grid->SetInventory(DataManager::Instance()->InventoryInfo);
        grid->Refresh();
    }
    itemEnchant = Json();
    SetStateSelect();
    // Only the dialog depends on success. The task is let go and the tab returns to select after a
    // failed answer too.
    if (AnswerSucceeded(json)) {
        const Json result = json["task"]["result"];
        ShowResult(result["item"], result["enchantResult"]);
    }
}

void wgEquipEnchant::EnchantComplete(const std::string& cmd, const Json& json) { EndTask(cmd, json); }

void wgEquipEnchant::EnchantClaim(const std::string& cmd, const Json& json) { EndTask(cmd, json); }

// The answer's content is not read, so the task is let go even when the cancel failed. One the
// server still holds comes back with the next status answer.
void wgEquipEnchant::EnchantCancel(const std::string& cmd, const Json&)
{
    mSubscriptions.Stop(cmd);
    itemEnchant = Json();
    SetStateSelect();
}

} // namespace velmora
