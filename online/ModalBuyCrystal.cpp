/*
 * Turns taps in the crystal dialog into calls on the CrystalPurchase singleton and keeps no
 * purchase state of its own. Awake wires the buttons and creates that singleton; a package tap
 * passes the guest check and goes on to Choose, while the getters read the current values back
 * from the same object.
 */
#include "online/ModalBuyCrystal.h"

#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/PopupManager.h"
#include "online/CrystalPurchase.h"
#include "online/TermLabels.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

using platform::GameObject;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalBuyCrystal)

void ModalBuyCrystal::Bind(platform::Binder& b)
{
    b.RefList("btnPackages", btnPackages);
    b.Ref("btnClose", btnClose);
    b.RefList("txtTerms", txtTerms);
}

void ModalBuyCrystal::Awake()
{
    // The buttons are children of this dialog, so they never outlive it.
    platform::OnClickEach(btnPackages, [this](int i) { OnClickBuyCrystal(i + 1); });
    platform::OnClick(btnClose, this, &ModalBuyCrystal::OnClickClose);
    LocalizeTermLabels(txtTerms);
    // Made now, so its listeners stand before the first answer of this dialog's purchase.
    (void)CrystalPurchase::Instance();
}

void ModalBuyCrystal::Update()
{
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape))
        return;
    // The popup manager decides who gets the press, so one Escape does not also close a dialog
    // lying beneath another.
    if (PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickClose();
}

// Button indices start at 0 and Awake adds 1, so the third button arrives as code 3, the 10 EOS
// package.
void ModalBuyCrystal::OnClickBuyCrystal(int32_t code)
{
    GameSoundManager::PlayButtonSound();
    // Tested before Choose, so a guest's tap neither requests a purchase id nor alters a purchase
    // under way.
    if (DataManager::Instance()->IsGuest()) {
        PopupManager::Instance()->AddModalInfo(&transform(), platform::Localization::Get("no_guest_user"));
        return;
    }
    (void)CrystalPurchase::Instance()->Choose(code);
}

void ModalBuyCrystal::OnClickClose() { PopupManager::Instance()->CloseModal(&gameObject()); }

int64_t ModalBuyCrystal::GatchaId() const { return CrystalPurchase::Instance()->GatchaId(); }

int32_t ModalBuyCrystal::EOS() const { return CrystalPurchase::Instance()->EOS(); }

int32_t ModalBuyCrystal::CPCode() const { return CrystalPurchase::Instance()->CPCode(); }

GameObject* PopupManager::AddModalBuyCrystal(Transform* parent)
{
    return OpenModal(parent, "ModalBuyCrystal");
}

} // namespace velmora
