/*
 * Shows what a field run earned and turns its chests into items. SetClearData stores the run's
 * result and Refresh lays out experience, chests and stones; the open button or a "/scatter/zero"
 * message then sends the claim. The answer arrives separately at OnClaimRewards, which replaces
 * the content with the claimed rewards and brings up the claim part. The town button ends the
 * dialog, by way of the level-up dialog when the run raised a level. Item cells come from a shared
 * pool, so they have to be returned before the dialog's objects are freed.
 */
#include "battle/ModalFieldClearReward.h"

#include "foundation/ChestIcons.h"
#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/GameSceneManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "heroes/PooledItemCells.h"
#include "heroes/wgEquipmentInInventory.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Time.h"
#include "platform/UiGlue.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalFieldClearReward)

namespace {

// The chests of the first party slot: element 2 of element 0 of "chestDivide".
Json ChestsWon(const Json& clearData) { return clearData["chestDivide"][0][2]; }

// A value that is not an array counts as empty, so callers can test a field before looping over
// it.
bool IsEmptyList(const Json& list) { return !list.IsArray() || list.Size() == 0; }

} // namespace

void ModalFieldClearReward::Bind(platform::Binder& b)
{
    b.Ref("objContent", objContent);
    b.Ref("objNoRewards", objNoRewards);
    b.Ref("objOpenChest", objOpenChest);
    b.Ref("objClaim", objClaim);
    b.Ref("txtExp", txtExp);
    b.Ref("btnTown", btnTown);
}

void ModalFieldClearReward::Awake()
{
    platform::OnClick(objOpenChest, this, &ModalFieldClearReward::OnClickOpen);
    platform::OnClick(btnTown, this, &ModalFieldClearReward::OnClickTown);
}

void ModalFieldClearReward::Start()
{
    // mState starts at 0 and is set by SetClearData, which runs before this: setting it again
    // here would mark a dialog with nothing to claim as waiting.
    mSubscriptions.Listen("/battle/claimRewards", this, &ModalFieldClearReward::OnClaimRewards);
    mSubscriptions.Listen("/scatter/zero", this, &ModalFieldClearReward::OnScatterZero);
}

void ModalFieldClearReward::OnDestroy()
{
    // Listening ends first, so no claim answer can add cells to a dialog that is being torn down.
    mSubscriptions.Reset();
    // The town button has returned the cells already; this covers a dialog closed another way
    // while the lobby's pool is still there.
    ClearContent();
}

// Stones arrive as bare codes while the item cells take a record, so one is built here for a
// single stone. Code 303004 gives grade 3; a code outside the four cases keeps grade 1.
Json ModalFieldClearReward::StoneRecord(int stoneCode)
{
    int grade = 1;
    switch (stoneCode) {
    case 303003: grade = 2; break;
    case 303004: grade = 3; break;
    case 303005: grade = 4; break;
    case 303006: grade = 5; break;
    default: break;
    }
    Json record = Json::Object();
    record.Set("code", Json(stoneCode));
    record.Set("grade", Json(grade));
    record.Set("group", Json(static_cast<int>(Common::ITEM_GROUP::stone)));
    record.Set("amount", Json(1));
    return record;
}

void ModalFieldClearReward::SetClearData(Json clearData)
{
    mClearData = std::move(clearData);
    Refresh();
}

// Adds to the content without emptying it, so it counts on starting from an empty list; a second
// call would show the rewards twice.
void ModalFieldClearReward::Refresh()
{
    const Json chests = ChestsWon(mClearData);
    const Json stones = mClearData["stones"];
    platform::SetText(txtExp, platform::Localization::Get("earnedExperience") + " "
        + Common::ConvertCommaNumber(static_cast<int64_t>(mClearData["addedExp"].AsDouble())));

    const bool hasChests = !IsEmptyList(chests);
    const bool hasStones = !IsEmptyList(stones);
    platform::SetActive(objOpenChest, hasChests);
    // The open button and the claim part exclude each other: a run without chests has nothing to
    // open and goes straight to the claim part, even when it earned stones.
    platform::SetActive(objClaim, !hasChests);
    platform::SetActive(objNoRewards, !hasChests && !hasStones);
    // 0 while chests wait to be opened, 1 once nothing is left to claim; OnClaimRewards makes the
    // same change after a successful answer.
    mState = hasChests ? 0 : 1;

    if (hasChests)
        for (const Json& code : chests.Items())
            AddChestIcon(code.AsInt());
    // Stones shown next to unopened chests do not react to clicks; the cells added after the claim
    // do.
    if (hasStones)
        for (const Json& code : stones.Items())
            AddItemCell(StoneRecord(code.AsInt()), false);
}

void ModalFieldClearReward::AddChestIcon(int chestCode)
{
    GameObject* content = objContent.Get();
    // A row code of 0 means there is no icon to draw for this chest, and it is skipped.
    if (const int itemCode = ChestIcons::RowCode(chestCode, "ModalFieldClearReward"); itemCode != 0 && content)
        ChestIcons::Add(content->transform(), static_cast<Common::CHEST_CODE>(itemCode), 1);
}

void ModalFieldClearReward::AddItemCell(const Json& itemInfo, bool clickable)
{
    GameObject* content = objContent.Get();
    if (!content)
        return;
    // Stays empty for a cell that is not clickable, so the cell is handed no handler.
    wgEquipmentInInventory::ActionCallback click;
    // The handler holds this dialog by plain pointer, so it must not be called once the dialog is
    // gone.
    if (clickable)
        click = [this](const Json& item) { OnClickItem(item); };
    wgEquipmentInInventory* cell = PooledItemCells::Add(content->transform(), itemInfo, std::move(click), "ModalFieldClearReward");
    if (cell && clickable)
        cell->transform().SetLocalPosition({ 1, 1, 1 });
}

void ModalFieldClearReward::ClearContent()
{
    if (GameObject* content = objContent.Get())
        PooledItemCells::Clear(content->transform());
}

void ModalFieldClearReward::OnClickOpen()
{
    GameSoundManager::PlayButtonSound();
    // Only sends the request; the chests and the button stay as they are until OnClaimRewards gets
    // the answer.
    APIService::ClaimRewards(DataManager::Instance()->mFieldInfo.FieldId);
}

// Sends the same claim as the open button, without the button sound.
void ModalFieldClearReward::OnScatterZero(const std::string&, const Json&)
{
    APIService::ClaimRewards(DataManager::Instance()->mFieldInfo.FieldId);
}

void ModalFieldClearReward::OnClaimRewards(const std::string&, const Json& json)
{
    // Leaves before anything is cleared, so after a failed answer the content and the open button
    // remain and the player can try again.
    if (!AnswerSucceeded(json))
        return;
    ClearContent();
    // Items come as full records and go to the cells unchanged, while stones are codes that pass
    // through StoneRecord first. Either list may be absent from the answer.
    if (json["items"].IsArray())
        for (const Json& item : json["items"].Items())
            AddItemCell(item, true);
    if (json["stones"].IsArray())
        for (const Json& code : json["stones"].Items())
            AddItemCell(StoneRecord(code.AsInt()), true);
    platform::SetActive(objOpenChest, false);
    platform::SetActive(objClaim, true);
    mState = 1;
}

void ModalFieldClearReward::OnClickItem(const Json& itemInfo) { PooledItemCells::ShowItem(transform(), itemInfo); }

void ModalFieldClearReward::OnClickTown()
{
    // The cells go back before the dialog closes: the battle scene unloads right after, and
    // its children are freed before this dialog's own OnDestroy could return them.
    ClearContent();
    PopupManager* popups = PopupManager::Instance();
    if (IsTrueFlag(mClearData["levelup"])) {
        // The parent is read while this dialog is still open, and the new dialog goes under that
        // same parent. This branch returns without touching the time scale or the scene.
        popups->AddModalLevelup(transform().parent());
        popups->CloseModal(&gameObject());
        return;
    }
    popups->CloseModal(&gameObject());
    // The time scale is global and outlives the scene, so it is set back to normal speed before
    // the main scene loads.
    platform::Time::SetTimeScale(1);
    GameSceneManager::GoMain();
}

GameObject* PopupManager::AddModalFieldClearReward(Transform* parent, Json clearData)
{
    // The function borrows clearData by reference and moves it out, so it is good for one run
    // within this call.
    return OpenDialog<ModalFieldClearReward>(parent, "ModalFieldClearReward",
        [&](ModalFieldClearReward& modal) { modal.SetClearData(std::move(clearData)); });
}

} // namespace velmora
