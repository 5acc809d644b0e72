#include "foundation/PopupManager.h"

#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/ModalBuyCrystal.h"
#include "foundation/ModalBuyItems.h"
#include "foundation/ModalClearBonus.h"
#include "foundation/ModalCompareItem.h"
#include "foundation/ModalComparePet.h"
#include "foundation/ModalDungeonReward.h"
#include "foundation/ModalEnchantItem.h"
#include "foundation/ModalEosStake.h"
#include "foundation/ModalEquipItem.h"
#include "foundation/ModalEvent.h"
#include "foundation/ModalFieldClearReward.h"
#include "foundation/ModalFieldInfo.h"
#include "foundation/ModalGradeBooster.h"
#include "foundation/ModalInfo.h"
#include "foundation/ModalLevelup.h"
#include "foundation/ModalMercenaryInfo.h"
#include "foundation/ModalMercenaryReward.h"
#include "foundation/ModalMercenaryRewardItem.h"
#include "foundation/ModalMessage.h"
#include "foundation/ModalOpenChest.h"
#include "foundation/ModalPetInfo.h"
#include "foundation/ModalRanking.h"
#include "foundation/ModalSalesList.h"
#include "foundation/ModalSelectNewClass.h"
#include "foundation/ModalSkillEquip.h"
#include "foundation/ModalSkillTrain.h"
#include "foundation/ModalUserInfo.h"
#include "foundation/ModalWorldMap.h"
#include "foundation/ModalYesNo.h"
#include "foundation/GameSceneManager.h"
#include "foundation/PrefabLoader.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>
#include <string>

namespace velmora {

namespace {

// GoBattle hides the lobby, the screen that is the popup root while it shows; the scene
// switcher learns where the root is from here when the program starts, so that it needs
// nothing of the popup code.
[[maybe_unused]] const bool kPopupRootSourceInstalled = [] {
    GameSceneManager::SetPopupRootSource([]() -> platform::GameObject* {
        platform::Transform* root = PopupManager::RootTransform();
        return root ? &root->gameObject() : nullptr;
    });
    return true;
}();

using platform::GameObject;
using platform::Json;
using platform::Transform;

constexpr int kKindStackable = 3;
constexpr int kKindPet = 6;

} // namespace

// ---- Opening and closing ----

void PopupManager::CheckBackImg(Transform& parent)
{
    Transform& root = parent.root();
    if (!objBackImg) {
        GameObject* back = GameObject::Create("imgModalBack");
        auto* image = back->AddComponent<platform::Image>();
        image->SetSprite(platform::SpriteRef { "Atlas/atlas_ui", "black bar" });
        image->SetColor(platform::Color { 0, 0, 0, 0.7f });
        back->transform().SetParent(&root, true);
        back->transform().SetSizeDelta(
            { static_cast<float>(platform::Screen::width()), static_cast<float>(platform::Screen::height()) });
        back->transform().SetLocalPosition({ 0, 0, 1 });
        objBackImg = back;
    }
    ++nModalCount;
    objBackImg->SetActive(true);
    objBackImg->transform().SetSiblingIndex(nModalCount);
}

GameObject* PopupManager::OpenModal(Transform* parent, std::string_view templateName)
{
    if (!parent)
        parent = RootTransform();
    if (!parent) {
        platform::Log::Error("[PopupManager] no screen to open \"" + std::string(templateName) + "\" on");
        return nullptr;
    }
    CheckBackImg(*parent);
    auto prefab = PrefabLoader::GetPrefab(templateName);
    if (!prefab)
        return nullptr;
    GameObject* dialog = platform::Instantiate(*prefab, &parent->root(), false);
    if (!dialog)
        return nullptr;
    // Forget closed dialogs here, so the list only ever holds the open ones.
    std::erase_if(mOpenModals, [](const platform::Ref<GameObject>& open) { return !open; });
    mOpenModals.emplace_back(dialog);
    return dialog;
}

// A dialog without its set-up component is logged, so a broken template shows as a line
// rather than as a dialog that silently ignores its data.
template<class T, class SetUp>
GameObject* PopupManager::OpenDialog(Transform* parent, std::string_view templateName, SetUp&& setUp)
{
    GameObject* dialog = OpenModal(parent, templateName);
    if (!dialog)
        return nullptr;
    if (T* component = dialog->GetComponent<T>())
        setUp(*component);
    else
        platform::Log::Error("[PopupManager] template \"" + std::string(templateName)
            + "\" has no dialog component at its root");
    return dialog;
}

void PopupManager::CloseModal(GameObject* go)
{
    GameSoundManager::PlayButtonSound();
    if (go) {
        std::erase_if(mOpenModals, [go](const platform::Ref<GameObject>& open) { return !open || open.Get() == go; });
        platform::Destroy(go);
    }
    int before = nModalCount;
    --nModalCount;
    if (before == 1) {
        if (GameObject* back = objBackImg.Get())
            platform::Destroy(back);
        objBackImg.Reset();
    } else if (GameObject* back = objBackImg.Get()) {
        back->transform().SetSiblingIndex(nModalCount);
    }
}

void PopupManager::ClearModalCount()
{
    nModalCount = 0;
}

bool PopupManager::TakeBackKey(const GameObject& dialog)
{
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape))
        return false;
    int64_t frame = platform::Time::frameCount();
    if (mBackKeyFrame == frame)
        return false;
    // The topmost open dialog is the newest one still alive and shown: a dialog of a
    // hidden screen (the lobby under a battle) does not count.
    for (auto open = mOpenModals.rbegin(); open != mOpenModals.rend(); ++open) {
        GameObject* candidate = open->Get();
        if (!candidate || !candidate->activeInHierarchy())
            continue;
        if (candidate != &dialog)
            return false;
        mBackKeyFrame = frame;
        return true;
    }
    return false;
}

void PopupManager::OnClickGoToShop()
{
    AddModalBuyCrystal(RootTransform());
}

// ---- Generic dialogs ----

GameObject* PopupManager::AddModalInfo(Transform* parent, const std::string& content, Callback okBtnCB, bool bPopupClose)
{
    return OpenDialog<ModalInfo>(parent, "ModalInfo",
        [&](ModalInfo& info) { info.SetContent(content, std::move(okBtnCB), bPopupClose); });
}

GameObject* PopupManager::AddModalInfoLarge(Transform* parent, const std::string& content, Callback okBtnCB,
    bool bPopupClose)
{
    return OpenDialog<ModalInfo>(parent, "ModalInfoLarge",
        [&](ModalInfo& info) { info.SetContent(content, std::move(okBtnCB), bPopupClose); });
}

GameObject* PopupManager::AddModalYesNo(Transform* parent, const std::string& content, const std::string& strYesBtn,
    Callback yesCallback, const std::string& strNoBtn, Callback noCallback)
{
    return OpenDialog<ModalYesNo>(parent, "ModalYesNo", [&](ModalYesNo& question) {
        question.SetYesNoContent(content, strYesBtn, std::move(yesCallback), strNoBtn, std::move(noCallback));
    });
}

GameObject* PopupManager::AddModalWarning(Transform* parent, const std::string& title, const std::string& content,
    int needCP, const std::string& strOKBtn, const std::string& strCPBtn, Callback okBtnCB, Callback repairBtnCB,
    bool bCloseBtn)
{
    return OpenDialog<ModalYesNo>(parent, "ModalYesNo", [&](ModalYesNo& warning) {
        warning.SetWarningContent(title, content, needCP, strOKBtn, strCPBtn, std::move(okBtnCB),
            std::move(repairBtnCB), bCloseBtn);
    });
}

GameObject* PopupManager::AddModalNoCrystal(Transform* parent)
{
    // The manager outlives every dialog it opens, so the callback may hold it.
    return AddModalYesNo(parent, platform::Localization::Get("notEnoughCrystal"), platform::Localization::Get("SHOP"),
        [this] { OnClickGoToShop(); }, "", nullptr);
}

// ---- Dialogs of the other subsystems ----

GameObject* PopupManager::AddModalMessage(Transform* parent, Json messageItem)
{
    return OpenDialog<ModalMessage>(parent, "ModalMessage",
        [&](ModalMessage& modal) { modal.SetItem(std::move(messageItem)); });
}

GameObject* PopupManager::AddModalBuyCrystal(Transform* parent)
{
    return OpenModal(parent, "ModalBuyCrystal");
}

GameObject* PopupManager::AddModalUserInfo(Transform* parent)
{
    return OpenModal(parent, "ModalUserInfo");
}

GameObject* PopupManager::AddModalEvent(Transform* parent, Json events)
{
    return OpenDialog<ModalEvent>(parent, "ModalEvent",
        [&](ModalEvent& modal) { modal.SetEvents(std::move(events)); });
}

GameObject* PopupManager::AddModalEosStake(Transform* parent, Common::STAKE_STATE state)
{
    return OpenDialog<ModalEosStake>(parent, "ModalEosStake", [&](ModalEosStake& modal) { modal.SetInfo(state); });
}

GameObject* PopupManager::AddModalFieldClearReward(Transform* parent, Json clearData)
{
    return OpenDialog<ModalFieldClearReward>(parent, "ModalFieldClearReward",
        [&](ModalFieldClearReward& modal) { modal.SetClearData(std::move(clearData)); });
}

GameObject* PopupManager::AddModalClearBonus(Transform* parent, int nRewardCrystal, Callback clickCB)
{
    return OpenDialog<ModalClearBonus>(parent, "ModalClearBonus",
        [&](ModalClearBonus& modal) { modal.SetInfo(nRewardCrystal, std::move(clickCB)); });
}

GameObject* PopupManager::AddModalSkillEquip(Transform* parent, int skillCode)
{
    return OpenDialog<ModalSkillEquip>(parent, "ModalSkillEquip",
        [&](ModalSkillEquip& modal) { modal.SetSkillCode(skillCode); });
}

GameObject* PopupManager::AddModalSkillTrain(Transform* parent, int skillCode, bool bOnlyInfo)
{
    return OpenDialog<ModalSkillTrain>(parent, "ModalSkillTrain",
        [&](ModalSkillTrain& modal) { modal.SetSkillCode(skillCode, bOnlyInfo); });
}

GameObject* PopupManager::AddModalItemInfo(Transform* parent, Json itemInfo, bool bBackOnlyEffect)
{
    return AddModalItemInfo(parent, std::move(itemInfo), true, Common::ENCHANT_RESULT::none, bBackOnlyEffect);
}

GameObject* PopupManager::AddModalItemInfo(Transform* parent, Json itemInfo, bool bOnlyInfo,
    Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect)
{
    const int code = itemInfo["code"].AsInt();
    const int kind = code / 100000;
    if (kind == kKindStackable)
        return AddModalInfo(parent, platform::Localization::Get("info_rune"), nullptr, true);

    const bool pet = kind == kKindPet;
    if (!bOnlyInfo) {
        const int group = itemInfo["group"].AsInt();
        DataManager* store = DataManager::Instance();
        const bool slotFilled = static_cast<bool>(store->GetItemSlotEquipped(group));
        const bool isEquippedItself = itemInfo["equipState"].AsInt() == 1;
        const int classLine = store->UserInfo["hero"]["classCode"].AsInt() / 100;
        const bool suitsClass = group % 10 == 0 || group % 10 == classLine;
        if (slotFilled && !isEquippedItself && suitsClass)
            return pet ? AddModalComparePet(parent, std::move(itemInfo)) : AddModalCompareItem(parent, std::move(itemInfo));
    }
    return pet ? AddModalPetInfo(parent, std::move(itemInfo), bOnlyInfo, itemResult, bBackOnlyEffect)
               : AddModalEquipItem(parent, std::move(itemInfo), bOnlyInfo, itemResult, bBackOnlyEffect);
}

GameObject* PopupManager::AddModalEquipItem(Transform* parent, Json itemInfo, bool bOK,
    Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect)
{
    return OpenDialog<ModalEquipItem>(parent, "ModalEquipItem",
        [&](ModalEquipItem& modal) { modal.SetItem(std::move(itemInfo), bOK, itemResult, bBackOnlyEffect); });
}

GameObject* PopupManager::AddModalPetInfo(Transform* parent, Json petInfo, bool bOK,
    Common::ENCHANT_RESULT itemResult, bool bBackOnlyEffect)
{
    return OpenDialog<ModalPetInfo>(parent, "ModalPetInfo",
        [&](ModalPetInfo& modal) { modal.SetItem(std::move(petInfo), bOK, itemResult, bBackOnlyEffect); });
}

GameObject* PopupManager::AddModalCompareItem(Transform* parent, Json itemInfo)
{
    return OpenDialog<ModalCompareItem>(parent, "ModalCompareItem",
        [&](ModalCompareItem& modal) { modal.SetItem(std::move(itemInfo)); });
}

GameObject* PopupManager::AddModalComparePet(Transform* parent, Json itemInfo)
{
    return OpenDialog<ModalComparePet>(parent, "ModalComparePet",
        [&](ModalComparePet& modal) { modal.SetItem(std::move(itemInfo)); });
}

GameObject* PopupManager::AddModalBuyItemInfo(Transform* parent, Json itemInfo, Callback clickCB, Callback skipCB)
{
    return OpenDialog<ModalEquipItem>(parent, "ModalEquipItem",
        [&](ModalEquipItem& modal) { modal.SetItem(std::move(itemInfo), std::move(clickCB), std::move(skipCB)); });
}

GameObject* PopupManager::AddModalBuyPetInfo(Transform* parent, Json itemInfo, Callback clickCB, Callback skipCB)
{
    return OpenDialog<ModalPetInfo>(parent, "ModalPetInfo",
        [&](ModalPetInfo& modal) { modal.SetItem(std::move(itemInfo), std::move(clickCB), std::move(skipCB)); });
}

GameObject* PopupManager::AddModalEnchantItemInfo(Transform* parent, Json itemInfo)
{
    return OpenDialog<ModalEnchantItem>(parent, "ModalEnchantItem",
        [&](ModalEnchantItem& modal) { modal.SetItem(std::move(itemInfo)); });
}

GameObject* PopupManager::AddModalGradeBooster(Transform* parent, Json json)
{
    return OpenDialog<ModalGradeBooster>(parent, "ModalGradeBooster",
        [&](ModalGradeBooster& modal) { modal.SetInfo(std::move(json)); });
}

GameObject* PopupManager::AddModalLevelup(Transform* parent)
{
    return OpenModal(parent, "ModalLevelup");
}

GameObject* PopupManager::AddModalSelectNewClass(Transform* parent)
{
    return OpenModal(parent, "ModalSelectNewClass");
}

GameObject* PopupManager::AddModalMercenaryInfo(Transform* parent, Json MercenaryInfo)
{
    return OpenDialog<ModalMercenaryInfo>(parent, "ModalMercenaryInfo",
        [&](ModalMercenaryInfo& modal) { modal.SetMercenary(std::move(MercenaryInfo)); });
}

GameObject* PopupManager::AddModalMercenaryReward(Transform* parent, Json json)
{
    return OpenDialog<ModalMercenaryReward>(parent, "ModalMercenaryReward",
        [&](ModalMercenaryReward& modal) { modal.SetData(std::move(json)); });
}

GameObject* PopupManager::AddModalMercenaryRewardItem(Transform* parent, Json json)
{
    return OpenDialog<ModalMercenaryRewardItem>(parent, "ModalMercenaryRewardItem",
        [&](ModalMercenaryRewardItem& modal) { modal.SetInfo(std::move(json)); });
}

GameObject* PopupManager::AddModalRanking(Transform* parent)
{
    return OpenModal(parent, "ModalRanking");
}

GameObject* PopupManager::AddModalDungeonReward(Transform* parent, Json json)
{
    return OpenDialog<ModalDungeonReward>(parent, "ModalDungeonReward",
        [&](ModalDungeonReward& modal) { modal.SetClearData(std::move(json)); });
}

GameObject* PopupManager::AddModalFieldInfo(Transform* parent, int fieldCode, int difficulty, Json parties)
{
    return OpenDialog<ModalFieldInfo>(parent, "ModalFieldInfo", [&](ModalFieldInfo& modal) {
        modal.SetInfo(fieldCode, static_cast<Common::DIFFICULTY>(difficulty), std::move(parties));
    });
}

GameObject* PopupManager::AddModalWorldMap(Transform* parent, Json fieldInfo, Json json, WorldMapCallback worldMapCB)
{
    return OpenDialog<ModalWorldMap>(parent, "ModalWorldMap", [&](ModalWorldMap& modal) {
        modal.OpenWorldMap(std::move(fieldInfo), std::move(json), std::move(worldMapCB));
    });
}

GameObject* PopupManager::AddModalOpenChest(Transform* parent, Common::CHEST_GRADE chestGrade)
{
    return OpenDialog<ModalOpenChest>(parent, "ModalOpenChest",
        [&](ModalOpenChest& modal) { modal.SetChest(chestGrade); });
}

GameObject* PopupManager::AddModalOpenChest(Transform* parent, Common::CRYSTAL_CODE eggCode)
{
    return OpenDialog<ModalOpenChest>(parent, "ModalOpenChest", [&](ModalOpenChest& modal) { modal.SetEgg(eggCode); });
}

GameObject* PopupManager::AddModalBuyItem(Transform* parent, Json items)
{
    return OpenDialog<ModalBuyItems>(parent, "ModalBuyItems",
        [&](ModalBuyItems& modal) { modal.SetItem(std::move(items)); });
}

GameObject* PopupManager::AddModalSalesList(Transform* parent)
{
    return OpenModal(parent, "ModalSalesList");
}

// ---- Popup root and loading overlay ----

void PopupManager::SetRootTransform(Transform* root)
{
    mRootTransform = root ? &root->gameObject() : nullptr;
}

Transform* PopupManager::RootTransform()
{
    GameObject* root = mRootTransform.Get();
    return root ? &root->transform() : nullptr;
}

GameObject* PopupManager::LoadingOverlay()
{
    return modalLoading.Get();
}

bool PopupManager::IsLoadingShown()
{
    GameObject* overlay = modalLoading.Get();
    return overlay && overlay->activeSelf();
}

void PopupManager::AddLoading(bool isForce)
{
    // The time-out runs in the manager's frame, so the overlay needs one to exist.
    Instance();
    if (isLoadingForce)
        return;
    isLoadingForce = isForce;
    Transform* root = RootTransform();
    if (!modalLoading) {
        auto prefab = PrefabLoader::GetPrefab("wgLoading");
        if (!prefab)
            return;
        modalLoading = platform::Instantiate(*prefab, root, false);
        if (!modalLoading)
            return;
    }
    if (!root)
        platform::Log::Warning("[PopupManager] loading overlay shown without a popup root");
    Transform& overlay = modalLoading->transform();
    overlay.SetParent(root, false);
    overlay.SetLocalPosition({ 0, 0, 0 });
    overlay.SetLocalScale({ 1, 1, 1 });
    modalLoading->SetActive(true);
    mLastLoadingTime = platform::Time::realtimeSinceStartup();
}

void PopupManager::CloseLoading(bool isForce)
{
    if (isLoadingForce && !isForce) {
        isLoadingForce = false;
        return;
    }
    if (GameObject* overlay = modalLoading.Get()) {
        overlay->transform().SetParent(nullptr, true);
        overlay->SetActive(false);
    }
}

void PopupManager::Update()
{
    // Real time: the battle's 1.5x and 3x time scales must not shorten the time-out.
    if (IsLoadingShown() && platform::Time::realtimeSinceStartup() - mLastLoadingTime >= LOADING_TIMEOUT)
        CloseLoading(true);
}

} // namespace velmora
