/*
 * Shows one skill and sends the request to equip or unequip it. SetSkillCode stores the skill
 * first, and Start then subscribes to both answers and calls Refresh, which draws from that stored
 * data. The buttons only send requests; closing waits for OnSkillEquip, which handles both answers
 * alike. Nothing here changes the stored hero or skill record.
 */
#include "heroes/ModalSkillEquip.h"

#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonNumber.h"
#include "foundation/PopupManager.h"
#include "foundation/ScriptManager.h"
#include "foundation/net/APIService.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalSkillEquip)

void ModalSkillEquip::Bind(platform::Binder& b)
{
    BindSkillFields(b);
    b.Ref("txtSkillLevel", txtSkillLevel);
    b.Ref("txtActiveRate", txtActiveRate);
    b.Ref("goEquipButton", goEquipButton);
    b.Ref("goUnEquipButton", goUnEquipButton);
    b.Ref("goUntrained", goUntrained);
}

void ModalSkillEquip::Awake()
{
    // This override replaces the base version, so the base set-up has to be called explicitly.
    SkillDialog::Awake();
    platform::OnClick(goEquipButton, this, &ModalSkillEquip::OnEquipSkill);
    platform::OnClick(goUnEquipButton, this, &ModalSkillEquip::OnUnEquipSkill);
}

void ModalSkillEquip::Start()
{
    mSubscriptions.Listen("/hero/skill/equip", this, &ModalSkillEquip::OnSkillEquip);
    mSubscriptions.Listen("/hero/skill/unequip", this, &ModalSkillEquip::OnSkillEquip);
    Refresh();
}

void ModalSkillEquip::SetSkillCode(int skillCode)
{
    // Nothing is drawn yet; Refresh does that from Start, so the code must be set before then.
    TakeSkill(skillCode);
}

void ModalSkillEquip::Refresh()
{
    const int level = static_cast<int>(ReadAnswerInteger(mSkillData["level"]).value_or(0));
    // An unlearned skill has level 0 but is described with its level 1 row, while ShowSkill still
    // receives the real level 0.
    const Json row = ScriptManager::Instance()->GetSkillInfo(mSkillCode, level == 0 ? 1 : level);
    ShowSkill(level);
    platform::SetText(txtSkillLevel, level == 0 ? std::string() : "Lv." + std::to_string(level));
    ShowKindAndEffects(row, txtActiveRate);

    const auto status = ReadAnswerInteger(mSkillData["status"]);
    // Without a readable status the texts above are already drawn, and the buttons keep their
    // current state.
    if (!status)
        return;
    // Each case sets all three objects, so a repeated Refresh leaves nothing visible from an
    // earlier status.
    switch (static_cast<Common::SKILL_STATUS>(*status)) {
    case Common::SKILL_STATUS::equipped:
        platform::SetActive(goEquipButton, false);
        platform::SetActive(goUnEquipButton, true);
        platform::SetActive(goUntrained, false);
        break;
    case Common::SKILL_STATUS::unequipped:
        platform::SetActive(goEquipButton, true);
        platform::SetActive(goUnEquipButton, false);
        platform::SetActive(goUntrained, false);
        break;
    case Common::SKILL_STATUS::locked:
    case Common::SKILL_STATUS::untrained:
        platform::SetActive(goEquipButton, false);
        platform::SetActive(goUnEquipButton, false);
        platform::SetActive(goUntrained, true);
        break;
    }
}

void ModalSkillEquip::OnEquipSkill()
{
    const Json hero = DataManager::Instance()->UserInfo["hero"];
    const Json equipped = hero["equippedSkills"];
    // A missing or non-array list counts as nothing equipped.
    const size_t count = equipped.IsArray() ? equipped.Size() : 0;
    const int64_t level = ReadAnswerInteger(hero["level"]).value_or(0);
    // At level 9 a fourth skill is refused, since 3 >= 3; at level 10 the same three leave room
    // for three more. An unreadable level counts as 0 and gets the smaller limit.
    const size_t limit = level <= 9 ? 3 : 6;
    if (count >= limit) {
        PopupManager::Instance()->AddModalInfo(&transform(), platform::Localization::Get("max_equip_skills"));
        return;
    }
    GameSoundManager::PlayButtonSound();
    // The dialog stays open here, because the subscribed answer closes it.
    APIService::EquipSkill(mSkillCode);
}

void ModalSkillEquip::OnUnEquipSkill()
{
    GameSoundManager::PlayButtonSound();
    APIService::UnEquipSkill(mSkillCode);
}

void ModalSkillEquip::OnSkillEquip(const std::string&, const Json&)
{
    // Subscriptions go first, so a second answer cannot call Close again.
    mSubscriptions.Reset();
    Close();
}

GameObject* PopupManager::AddModalSkillEquip(Transform* parent, int skillCode)
{
    return OpenDialog<ModalSkillEquip>(parent, "ModalSkillEquip",
        [&](ModalSkillEquip& modal) { modal.SetSkillCode(skillCode); });
}

} // namespace velmora
