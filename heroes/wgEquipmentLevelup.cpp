/*
 * Lets the player choose one item and the materials to spend on it, shows what the server says
 * they would give, and sends the level-up. A tap in the grid arrives at SetItem, which fills the
 * target first and the material slots after that. Adding or removing a material leads to
 * LevelupCalc, whose answer SetCalc draws on the bar with the two thresholds SetItem stored.
 * OnClickLevelup goes through ConfirmMaterials to SendLevelUp, and itemLevelup empties the
 * selection before the result dialog opens.
 */
#include "heroes/wgEquipmentLevelup.h"

#include "foundation/Common.h"
#include "foundation/GameSoundManager.h"
#include "foundation/ItemRecord.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "foundation/ScriptManager.h"
#include "foundation/net/APIService.h"
#include "foundation/net/QRXNetwork.h"
#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgHeroEquipInventory.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <algorithm>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgEquipmentLevelup)

using platform::GameObject;
using platform::Json;

namespace {

// The highest level of a pet, whatever its table says.
constexpr int kPetMaxLevel = 20;
// The preview bar overlaps the current fill by this much, in template units.
constexpr float kOverlap = 7;

std::string LevelText(int level) { return "Lv." + std::to_string(level); }

// The part of a level reached: a real division, and a level of no span is full.
float Progress(float done, float span) { return span == 0 ? 1.0f : done / span; }

} // namespace

wgEquipmentLevelup::wgEquipmentLevelup()
    : MaterialSlots(true)
{
}

void wgEquipmentLevelup::Bind(platform::Binder& b)
{
    b.Ref("mTargetItem", mTargetItem);
    b.Ref("txtLevelupPlus", txtLevelupPlus);
    BindMaterials(b);
    b.Ref("btnLevelup", btnLevelup);
    b.Ref("objTextChoose", objTextChoose);
    b.Ref("objGraph", objGraph);
    b.Ref("sliderGraph", sliderGraph);
    b.Ref("imgFill", imgFill);
    b.Ref("imgAfter", imgAfter);
    b.Ref("txtBeforeLv", txtBeforeLv);
    b.Ref("txtAfterLv", txtAfterLv);
}

void wgEquipmentLevelup::Awake()
{
    MaterialSlots::Awake();
    // Kept before any preview moves the bar: ProjectWithinLevel shifts it, and ProjectLevelsGained
    // puts it back here.
    if (platform::Image* after = imgAfter.Get())
        vecImgAfterPos = after->transform().position();
    platform::OnClick(btnLevelup, this, &wgEquipmentLevelup::OnClickLevelup);
    if (wgEquipmentInInventory* target = mTargetItem.Get(); target && !target->GetItemInfo())
        target->gameObject().SetActive(false);
}

void wgEquipmentLevelup::Update()
{
    mPreview.Poll();
}

bool wgEquipmentLevelup::IsPetGrid() const
{
    const wgHeroEquipInventory* grid = mInventory.Get();
    return grid && grid->mInvenState == wgHeroEquipInventory::INVEN_STATE::pet;
}

int wgEquipmentLevelup::LevelExp(const Json& itemInfo, int level) const
{
    const auto grade = static_cast<Common::ITEM_GRADE>(itemInfo["grade"].AsInt());
    const ScriptManager* tables = ScriptManager::Instance();
    return ItemRecord::IsPetCode(itemInfo["code"].AsLong()) ? tables->GetPetLevelExp(level, grade)
                                                            : tables->GetItemLevelExp(level, grade);
}

std::string wgEquipmentLevelup::Selection() const
{
    // Target id, a line break, then the materials' key; with no target the first part is empty.
    // Asking and taking both build it afresh, so a change of selection in between shows as a
    // different text.
    const Json target = mTargetItem ? mTargetItem->GetItemInfo() : Json();
    return (target ? target["_id"].AsString() : std::string()) + "\n" + SelectionKey();
}

void wgEquipmentLevelup::SetButtonPicture(std::string_view sprite)
{
    if (platform::Button* button = btnLevelup.Get())
        if (auto* picture = button->gameObject().GetComponent<platform::Image>())
            picture->SetSprite(ResourcesManager::GetUISprite(sprite));
}

// ---- Activation ----

void wgEquipmentLevelup::OnActivate()
{
    mSubscriptions.Listen("/item/levelup_calc", this, &wgEquipmentLevelup::SetCalc);
    mSubscriptions.Listen("/item/levelup", this, &wgEquipmentLevelup::itemLevelup);
    if (!IsPetGrid())
        mSubscriptions.Listen("/item/enchant/status", this, &MaterialSlots::EnchantState);
    APIService::EnchantStatus();
    ClearTargetItem(false);
}

// ---- Picking ----

void wgEquipmentLevelup::SetItem(const Json& itemInfo)
{
    wgEquipmentInInventory* targetCell = mTargetItem.Get();
    if (!targetCell)
        return;
    const Json target = targetCell->GetItemInfo();
    if (target) {
        // The same id again is a tap on the chosen target and undoes the choice; another id goes
        // to the material slots.
        if (itemInfo["_id"].AsString() == target["_id"].AsString()) {
            GameSoundManager::PlayButtonSound();
            ClearTargetItem(false);
            return;
        }
        PickMaterial(itemInfo);
        return;
    }

    // Chests and eggs have no level to raise: refused like a stone.
    if (IsStone(itemInfo) || !itemInfo.Has("level") || !itemInfo.Has("grade") || !itemInfo.Has("exp")) {
        Refuse("info_rune_not_levelup_target");
        return;
    }
    const int level = itemInfo["level"].AsInt();
    // The total experience at which this level and the next begin. SetCalc and both projections
    // rely on the pair for as long as the target stays.
    mLevelExp = LevelExp(itemInfo, level);
    mLevelExp_1 = LevelExp(itemInfo, level + 1);
    if (ItemRecord::IsPetCode(itemInfo["code"].AsLong()) && level >= kPetMaxLevel)
        mLevelExp_1 = 0;
    // Zero means there is no next level, from the table's end or the pet limit above: a pet at
    // level 20 is refused, one at 19 is accepted if its table has level 20.
    if (mLevelExp_1 == 0) {
        Refuse("item_lvMax");
        return;
    }

    targetCell->SetItem(itemInfo, false);
    targetCell->gameObject().SetActive(true);
    // The cell wires its own click when it first shows; a tap on the target clears it.
    if (auto* button = targetCell->gameObject().GetComponent<platform::Button>())
        button->onClick = [this] { OnClickTargetItem(); };
    if (wgHeroEquipInventory* grid = mInventory.Get())
        grid->SetCheck(itemInfo, true);
    platform::SetActive(objTextChoose, false);
    platform::SetActive(txtLevelupPlus, true);
    platform::SetText(txtLevelupPlus, "+0");
    platform::SetActive(objGraph, true);
    platform::SetActive(imgFill, true);
    platform::SetActive(imgAfter, false);
    platform::SetText(txtBeforeLv, LevelText(level));
    platform::SetText(txtAfterLv, LevelText(level));
    // The record's experience is a running total: with 130 and thresholds of 100 and 200 the bar
    // stands at (130 - 100) / (200 - 100) = 0.3.
    if (platform::Slider* slider = sliderGraph.Get())
        slider->SetValue(Progress(static_cast<float>(itemInfo["exp"].AsLong() - mLevelExp), static_cast<float>(mLevelExp_1 - mLevelExp)), false);
}

void wgEquipmentLevelup::OnClickTargetItem()
{
    GameSoundManager::PlayButtonSound();
    ClearTargetItem(false);
}

void wgEquipmentLevelup::OnMaterialAdded()
{
    SetButtonPicture("button 01");
    LevelupCalc();
}

void wgEquipmentLevelup::OnMaterialRemoved(bool bAll)
{
    // Nothing is left to preview: a held request is dropped and the bar returns to the state
    // SetItem gave it, with the after level equal to the before level.
    if (mMaterialCnt == 0) {
        mPreview.DropHeld();
        SetButtonPicture("button 06");
        platform::SetText(txtLevelupPlus, "+0");
        platform::SetActive(imgFill, true);
        platform::SetActive(imgAfter, false);
        if (txtBeforeLv && txtAfterLv)
            txtAfterLv->SetText(txtBeforeLv->text());
        return;
    }
    if (!bAll)
        LevelupCalc();
}

void wgEquipmentLevelup::ClearTargetItem(bool isLevelup)
{
    wgEquipmentInInventory* targetCell = mTargetItem.Get();
    if (!targetCell || !targetCell->GetItemInfo())
        return;
    // Materials go first, while the target is still set; the all flag keeps OnMaterialRemoved from
    // asking for previews of a selection that is being emptied.
    for (int i = 0; i < mMaterialMaxCnt; ++i)
        removeMaterialItem(i, true, isLevelup);
    mPreview.DropHeld();
    // The grid finds the cell by the record's id, so the check comes off before the record is
    // cleared.
    if (wgHeroEquipInventory* grid = mInventory.Get())
        grid->SetCheck(targetCell->GetItemInfo(), false);
    targetCell->SetItem(Json(), false);
    targetCell->gameObject().SetActive(false);
    platform::SetActive(objTextChoose, true);
    platform::SetActive(txtLevelupPlus, false);
    platform::SetActive(objGraph, false);
}

// ---- Requests ----

void wgEquipmentLevelup::LevelupCalc()
{
    const Json target = mTargetItem ? mTargetItem->GetItemInfo() : Json();
    if (!target || mMaterialCnt == 0)
        return;
    std::string itemId = target["_id"].AsString();
    // The ids are copied into the request, because it may be held and sent after the slots have
    // changed.
    std::vector<std::string> materials = MaterialIds();
    mPreview.Ask(Selection(), [itemId, materials] { APIService::GearLevelupCalc(itemId, materials); });
}

void wgEquipmentLevelup::OnClickLevelup()
{
    GameSoundManager::PlayButtonSound();
    if (!mTargetItem || !mTargetItem->GetItemInfo() || mMaterialCnt == 0)
        return;
    // The question may be answered after the tab is gone, so the callback holds a Ref and looks
    // the tab up again.
    const platform::Ref<wgEquipmentLevelup> self(this);
    ConfirmMaterials([self] {
        if (wgEquipmentLevelup* tab = self.Get())
            tab->SendLevelUp();
    });
}

void wgEquipmentLevelup::SendLevelUp()
{
    // Checked again, since the selection may have changed while the question was open.
    const Json target = mTargetItem ? mTargetItem->GetItemInfo() : Json();
    if (!target || mMaterialCnt == 0)
        return;
    // Any answer hides the loading overlay: a second tap must not level twice.
    if (QRXNetwork::Instance()->IsWaiting("/item/levelup"))
        return;
    std::string itemId = target["_id"].AsString();
    std::vector<std::string> materials = MaterialIds();
    mLevelups.Ask(Selection(), [itemId, materials] { APIService::GearLevelup(itemId, materials); });
}

// ---- Answers ----

void wgEquipmentLevelup::SetCalc(const std::string&, const Json& json)
{
    // Take runs ahead of the success check, so failed answers pass through it too; an answer for a
    // selection no longer shown ends here.
    if (mPreview.Take(Selection()) != PreviewRequests::Answer::current)
        return;
    const Json target = mTargetItem ? mTargetItem->GetItemInfo() : Json();
    if (!AnswerSucceeded(json) || !target)
        return;
    const Json addexp = json["addexp"];
    if (!addexp.IsNumber()) {
        platform::Log::Warning("[wgEquipmentLevelup] a preview without a whole \"addexp\"; the bar stays");
        return;
    }
    const int add = addexp.AsInt();
    const int total = target["exp"].AsInt() + add;
    platform::SetText(txtLevelupPlus, "+" + std::to_string(add));
    // Reaching the threshold exactly counts as a level: with the next level at 200, a total of 199
    // stays within, 200 gains one.
    if (total < mLevelExp_1)
        ProjectWithinLevel(add);
    else
        ProjectLevelsGained(total);
    platform::SetActive(imgAfter, true);
}

// Call only with a target set, as SetCalc ensures. The level text is written even when the bar's
// images are missing.
void wgEquipmentLevelup::ProjectWithinLevel(int addExp)
{
    const Json target = mTargetItem->GetItemInfo();
    platform::SetText(txtAfterLv, LevelText(target["level"].AsInt()));
    platform::Image* fill = imgFill.Get();
    platform::Image* after = imgAfter.Get();
    if (!fill || !after || !fill->transform().parent())
        return;
    const float ratio = Common::mScreenRatio;
    const float fillWidth = fill->transform().rect().w;
    const float trackWidth = fill->transform().parent()->rect().w;
    // The bar starts at the end of the current fill (the fill's pivot is at its centre) and
    // overlaps a fill wider than the overlap. The move is in world space, which the canvas
    // scales by the screen ratio; the widths are in template units.
    platform::Vec3 place = fill->transform().position();
    // With a fill 80 wide and a ratio of 1, the bar moves 40 right and 7 back, ending 33 from the
    // fill's centre.
    place.x += fillWidth * ratio * 0.5f;
    if (fillWidth > kOverlap)
        place.x -= kOverlap * ratio;
    after->transform().SetPosition(place);
    // The size is in template units, like the track's: the canvas scales both alike.
    const float gained = Progress(static_cast<float>(addExp), static_cast<float>(mLevelExp_1 - mLevelExp));
    // On a track 200 wide, 30 of 100 experience gives 200 * 0.3 + 7 = 67; the track's width is the
    // upper bound.
    const float width = std::min(trackWidth * gained + kOverlap, trackWidth);
    after->transform().SetSize({ width, after->transform().size().y });
    platform::SetActive(imgFill, true);
}

// The caller has found that total reaches level + 1, so counting starts at one level gained. With
// level 3, thresholds of 250 for level 5 and 450 for level 6, and a total of 300, k ends at 2:
// level 5 is projected, and the share is (300 - 250) / (450 - 250) = 0.25. A threshold of 0 ends
// the search at the table's last level.
void wgEquipmentLevelup::ProjectLevelsGained(int total)
{
    const Json target = mTargetItem->GetItemInfo();
    const int level = target["level"].AsInt();
    int k = 1;
    int next = LevelExp(target, level + k + 1);
    while (next != 0 && next <= total) {
        ++k;
        next = LevelExp(target, level + k + 1);
    }
    const int projected = level + k;
    const int reached = LevelExp(target, projected);
    float share = next == 0 ? 0.0f : Progress(static_cast<float>(total - reached), static_cast<float>(next - reached));
    std::string text = LevelText(projected) + (next == 0 ? " (MAX)" : "");
    // A pet table may go on past the limit: a projected 22 is shown as 20 with an empty bar.
    if (ItemRecord::IsPetCode(target["code"].AsLong()) && projected >= kPetMaxLevel) {
        text = "Lv. " + std::to_string(kPetMaxLevel) + " (MAX)";
        share = 0;
    }
    platform::SetText(txtAfterLv, text);
    // The old fill belongs to the level left behind; the preview bar alone now shows the share of
    // the projected level.
    platform::SetActive(imgFill, false);
    platform::Image* fill = imgFill.Get();
    platform::Image* after = imgAfter.Get();
    if (!fill || !after || !fill->transform().parent())
        return;
    after->transform().SetPosition(vecImgAfterPos);
    const float trackWidth = fill->transform().parent()->rect().w;
    after->transform().SetSize({ trackWidth * share, after->transform().size().y });
}

void wgEquipmentLevelup::itemLevelup(const std::string&, const Json& json)
{
    // Taken before the clearing, since Selection reads what it empties. An answer to an earlier
    // selection still counts here; only one the tab did not ask for is passed over.
    if (mLevelups.Take(Selection()) == PreviewRequests::Answer::notMine)
        return;
    ClearTargetItem(true);
    StartSequence(Levelup(json));
}

// The answer is taken by value, so the sequence has its own json across the wait. A success
// without an item object opens no dialog.
platform::Sequence wgEquipmentLevelup::Levelup(Json json)
{
    const Json item = json["item"];
    if (AnswerSucceeded(json) && item.IsObject()) {
        const auto result = IsTrueFlag(json["bigSuccess"]) ? Common::ENCHANT_RESULT::bigWin : Common::ENCHANT_RESULT::win;
        PopupManager::Instance()->AddModalItemInfo(&transform(), item, true, result, false);
    }
    co_await platform::NextFrame();
}

} // namespace velmora
