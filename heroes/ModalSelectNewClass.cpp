/*
 * Offers the stored hero two classes and waits for the promotion's answer. Start subscribes,
 * requests the skill list and fills the cards through SetInfo, which takes its pair from
 * OfferedClasses. OnPromote reacts to the answer by closing the dialog and reloading the main
 * scene, while OnClickClose just closes. OnDestroy ends the subscription.
 */
#include "heroes/ModalSelectNewClass.h"

#include "foundation/DataManager.h"
#include "foundation/GameSceneManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/net/APIService.h"
#include "foundation/PopupManager.h"
#include "heroes/wgSelectNewClass.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/UiGlue.h"

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;
using CLASS = Common::CLASS_CODE;

VELMORA_REGISTER_COMPONENT(ModalSelectNewClass)

std::pair<CLASS, CLASS> ModalSelectNewClass::OfferedClasses(int heroClassCode)
{
    switch (static_cast<CLASS>(heroClassCode)) {
    case CLASS::mage: return { CLASS::archmage, CLASS::priest };
    case CLASS::rogue: return { CLASS::ranger, CLASS::assassin };
    // The default also takes codes outside the enumeration, so a pair is returned for any input.
    default: return { CLASS::knight, CLASS::berserker };
    }
}

void ModalSelectNewClass::Bind(platform::Binder& b)
{
    b.RefList("selectNewClass", selectNewClass);
    b.Ref("btnClose", btnClose);
}

void ModalSelectNewClass::Awake()
{
    platform::OnClick(btnClose, this, &ModalSelectNewClass::OnClickClose);
}

void ModalSelectNewClass::Start()
{
    // Listening starts before the cards are filled, so the handler is in place when a choice can
    // be made.
    mSubscriptions.Listen("/hero/promote", this, &ModalSelectNewClass::OnPromote);
    APIService::GetSkillList();
    SetInfo();
}

void ModalSelectNewClass::OnDestroy()
{
    // The subscription refers to this object, so it must not outlast it.
    mSubscriptions.Reset();
}

void ModalSelectNewClass::Update()
{
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) && PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickClose();
}

void ModalSelectNewClass::SetInfo()
{
    const auto [first, second] = OfferedClasses(DataManager::Instance()->UserInfo["hero"]["classCode"].AsInt());
    const CLASS codes[] = { first, second };
    // The pair's order is the card order: a mage sees archmage on the first card and priest on the
    // second. Cards beyond two are left untouched, and fewer cards are accepted.
    for (size_t i = 0; i < selectNewClass.size() && i < std::size(codes); ++i)
        if (wgSelectNewClass* card = selectNewClass[i].Get())
            card->SetJobInfo(std::to_string(static_cast<int>(codes[i])));
}

void ModalSelectNewClass::OnPromote(const std::string&, const Json& json)
{
    // A failed answer changes nothing here, so the player can choose again or close the dialog.
    if (!AnswerSucceeded(json))
        return;
    PopupManager::Instance()->CloseModal(&gameObject());
    platform::SceneManager::LoadScene(static_cast<int>(GameSceneManager::SCENE_IDX::main));
}

void ModalSelectNewClass::OnClickClose()
{
    PopupManager::Instance()->CloseModal(&gameObject());
}

GameObject* PopupManager::AddModalSelectNewClass(Transform* parent)
{
    return OpenModal(parent, "ModalSelectNewClass");
}

} // namespace velmora
