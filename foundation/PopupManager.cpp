#include "foundation/PopupManager.h"

#include "foundation/DataManager.h"
#include "foundation/GameSceneManager.h"
#include "foundation/GameSoundManager.h"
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

void PopupManager::LogMissingDialogComponent(std::string_view templateName)
{
    platform::Log::Error("[PopupManager] template \"" + std::string(templateName) + "\" has no dialog component at its root");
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

// ---- Entry points ----
// Each dialog's entry point is defined in the dialog's own source file, wherever its folder
// stands; the item dialog's is here, since it only chooses among the other item dialogs.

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
