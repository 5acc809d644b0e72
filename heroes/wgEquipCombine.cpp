/*
 * Combines several picked items into one. Picks go into the slots of MaterialSlots, whose hooks
 * ask for the chances of the current selection once it holds two materials; the answer fills the
 * grade texts and decides which of the two panels shows. The combine button asks for confirmation,
 * sends the same ids, and its answer empties the slots and shows the new item. Previews and
 * combines are tracked separately, both keyed by the selection, so an answer can be matched to the
 * materials it was asked for.
 */
#include "heroes/wgEquipCombine.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/ItemRecord.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "foundation/net/QRXNetwork.h"
#include "heroes/PercentText.h"
#include "heroes/wgHeroEquipInventory.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <algorithm>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgEquipCombine)

using platform::Json;

namespace {

// Grades count from 1, and the chances arrive under the keys "1" to "5".
constexpr int kGrades = 5;

} // namespace

// Has to stay a strict comparison: the standard sort requires that equal grades compare false both
// ways.
bool wgEquipCombine::GradeOrder::operator()(const Candidate& a, const Candidate& b) const
{
    return a.grade < b.grade;
}

const wgEquipCombine::GradeOrder& wgEquipCombine::GradeOrder::Instance()
{
    static const GradeOrder order;
    return order;
}

wgEquipCombine::wgEquipCombine()
    : MaterialSlots(false)
{
}

void wgEquipCombine::Bind(platform::Binder& b)
{
    b.Ref("objPanelSelect", objPanelSelect);
    b.Ref("objPanelCombine", objPanelCombine);
    BindMaterials(b);
    b.RefList("txtGradePercent", txtGradePercent);
    b.Ref("btnAutomaticSelection", btnAutomaticSelection);
    b.Ref("btnCombine", btnCombine);
}

void wgEquipCombine::Awake()
{
    // This override replaces the base's Awake, which therefore has to be called explicitly.
    MaterialSlots::Awake();
    platform::OnClick(btnAutomaticSelection, this, &wgEquipCombine::OnClickAutomaticSelection);
    platform::OnClick(btnCombine, this, &wgEquipCombine::OnClickCombine);
}

void wgEquipCombine::Update()
{
    mPreview.Poll();
}

// Without a grid the tab counts as a gear tab; the answer also picks the stored inventory and the
// item codes that automatic selection accepts.
bool wgEquipCombine::IsPetGrid() const
{
    const wgHeroEquipInventory* grid = mInventory.Get();
    return grid && grid->mInvenState == wgHeroEquipInventory::INVEN_STATE::pet;
}

void wgEquipCombine::ShowPanels(bool combinePossible)
{
    platform::SetActive(objPanelSelect, !combinePossible);
    platform::SetActive(objPanelCombine, combinePossible);
}

void wgEquipCombine::OnActivate()
{
    mSubscriptions.Listen("/item/combine/info", this, &wgEquipCombine::SetCalc);
    mSubscriptions.Listen("/item/combine", this, &wgEquipCombine::itemCombine);
    if (!IsPetGrid())
        mSubscriptions.Listen("/item/enchant/status", this, &MaterialSlots::EnchantState);
    APIService::EnchantStatus();
    // Each visit starts from empty slots and the selection panel, whatever was picked before.
    for (int i = 0; i < mMaterialMaxCnt; ++i)
        removeMaterialItem(i, true, true);
    ShowPanels(false);
}

void wgEquipCombine::SetItem(const Json& itemInfo)
{
    PickMaterial(itemInfo);
}

// A single material cannot be combined, so the first pick asks for nothing.
void wgEquipCombine::OnMaterialAdded()
{
    if (mMaterialCnt >= 2)
        CombineCalc();
}

// Below two materials there is nothing to preview, so a held request is dropped and the selection
// panel returns.
void wgEquipCombine::OnMaterialRemoved(bool bAll)
{
    if (mMaterialCnt <= 1) {
        mPreview.DropHeld();
        ShowPanels(false);
        return;
    }
    // While all slots are being emptied, the counts on the way down, such as 3 and 2, must not
    // each ask for chances.
    if (!bAll)
        CombineCalc();
}

// ---- Automatic choice ----

std::vector<Json> wgEquipCombine::AutomaticCandidates(const Json& inventory, size_t count) const
{
    const bool pets = IsPetGrid();
    std::vector<Candidate> candidates;
    candidates.reserve(inventory.Size());
    for (const Json& record : inventory.Items()) {
        const int64_t code = record["code"].AsLong();
        // Chests, eggs and crystal have no grade: read as 0 they would come first.
        if (pets ? !ItemRecord::IsPetCode(code) : !ItemRecord::IsGearCode(code))
            continue;
        if (record["equipState"].AsInt() == static_cast<int>(Common::EQUIP_STATE::equipped) || IsStone(record))
            continue;
        // The item named by strEnchantItemId is not offered as a material.
        if (!strEnchantItemId.empty() && record["_id"].AsString() == strEnchantItemId)
            continue;
        // The grade is read once: a sort would read it at every comparison.
        candidates.push_back({ record["grade"].AsInt(), record });
    }
    // Only the first few are wanted, and the order among equal grades is free.
    const size_t wanted = std::min(count, candidates.size());
    // The cap on wanted keeps the middle iterator inside the list: with 3 candidates and a count
    // of 5, only 3 are sorted and returned.
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(wanted), candidates.end(), GradeOrder::Instance());
    std::vector<Json> lowest;
    lowest.reserve(wanted);
    for (size_t i = 0; i < wanted; ++i)
        lowest.push_back(candidates[i].record);
    return lowest;
}

void wgEquipCombine::OnClickAutomaticSelection()
{
    GameSoundManager::PlayButtonSound();
    const DataManager* store = DataManager::Instance();
    const Json& inventory = IsPetGrid() ? store->PetInventoryInfo : store->InventoryInfo;
    // The list is complete before the first pick, so the picks cannot disturb the loop; each one
    // takes the same path as an item chosen in the grid.
    for (const Json& candidate : AutomaticCandidates(inventory, mMaterialMaxCnt))
        SetItem(candidate);
}

// ---- Requests ----

void wgEquipCombine::CombineCalc()
{
    std::vector<std::string> itemIds = MaterialIds();
    // The ids are captured by value, so the request names the materials of the selection its key
    // was made from, even if the slots change before it is sent.
    mPreview.Ask(SelectionKey(), [itemIds] { APIService::CombineInfo(itemIds); });
}

void wgEquipCombine::OnClickCombine()
{
    GameSoundManager::PlayButtonSound();
    // The question may be answered after the tab is gone, so the callback holds a Ref and checks
    // it instead of capturing this.
    const platform::Ref<wgEquipCombine> self(this);
    ConfirmMaterials([self] {
        if (wgEquipCombine* tab = self.Get())
            tab->SendCombine();
    });
}

void wgEquipCombine::SendCombine()
{
    // Any answer hides the loading overlay: a second tap must not combine twice.
    if (QRXNetwork::Instance()->IsWaiting("/item/combine"))
        return;
    // Read after the confirmation, not at the tap on the button.
    std::vector<std::string> itemIds = MaterialIds();
    mCombines.Ask(SelectionKey(), [itemIds] { APIService::Combine(itemIds); });
}

// ---- Answers ----

void wgEquipCombine::SetCalc(const std::string&, const Json& json)
{
    // If A and B were asked about and C is added before the answer, that answer no longer fits the
    // selection and must not fill the panel.
    if (mPreview.Take(SelectionKey()) != PreviewRequests::Answer::current)
        return;
    if (!AnswerSucceeded(json)) {
        ShowPanels(false);
        return;
    }
    const Json chances = json["combineInfo"];
    if (!chances.IsObject()) {
        platform::Log::Warning("[wgEquipCombine] chances without a \"combineInfo\" object; no grade is possible");
        ShowPanels(false);
        return;
    }
    bool possible = false;
    for (int grade = 1; grade <= kGrades; ++grade) {
        // One grade with a chance above 0 is enough: 0.7 for grade 1 and 0 for the rest shows the
        // combine panel.
        const double chance = chances[std::to_string(grade)].AsDouble();
        possible = possible || chance > 0;
        // Grade 1 goes to text 0. A template with fewer texts shows fewer grades, yet all five
        // still count towards whether combining is possible.
        if (grade - 1 < static_cast<int>(txtGradePercent.size()))
            platform::SetText(txtGradePercent[static_cast<size_t>(grade - 1)], PercentText::FromFraction(chance));
    }
    ShowPanels(possible);
}

void wgEquipCombine::itemCombine(const std::string&, const Json& json)
{
    // Looser than the preview: only an answer that is not this tab's is ignored, so one for a
    // selection changed meanwhile is still handled.
    if (mCombines.Take(SelectionKey()) == PreviewRequests::Answer::notMine)
        return;
    // The slots are emptied before success is checked, so a refused combine also needs a fresh
    // pick.
    for (int i = 0; i < mMaterialMaxCnt; ++i)
        removeMaterialItem(i, true, true);
    const Json item = json["item"];
    if (AnswerSucceeded(json) && item.IsObject())
        PopupManager::Instance()->AddModalBuyItemInfo(&transform(), item, nullptr, nullptr);
}

} // namespace velmora
