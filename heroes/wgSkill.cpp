/*
 * Draws one skill slot from a code, a level and a click callback. SetSkillInfo stores all three
 * and Refresh derives the look from the code and level, so code that changes those fields directly
 * has to call Refresh itself. A click goes from the button through OnClick to the stored callback.
 */
#include "heroes/wgSkill.h"

#include "foundation/Common.h"
#include "foundation/GameSoundManager.h"
#include "foundation/ResourcesManager.h"
#include "foundation/ScriptManager.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgSkill)

void wgSkill::Bind(platform::Binder& b)
{
    b.Ref("imgSkill", imgSkill);
    b.Ref("txtLevel", txtLevel);
    b.Ref("txtLockedLevel", txtLockedLevel);
    b.Ref("imgBG", imgBG);
    b.Ref("goActive", goActive);
    b.Ref("goInActive", goInActive);
    b.Ref("goLocked", goLocked);
    // These strings name the states in template data, so their spelling has to stay as it is.
    b.Enum("mSkillSlotState", mSkillSlotState,
        { { "equiped", SKILL_SLOT_STATE::equiped }, { "unequiped", SKILL_SLOT_STATE::unequiped },
            { "locked", SKILL_SLOT_STATE::locked } });
    b.Ref("btnSkill", btnSkill);
}

void wgSkill::Awake()
{
    platform::OnClick(btnSkill, this, &wgSkill::OnClick);
}

void wgSkill::SetSkillInfo(int skillCode, int skillLevel, ClickCallback clickCB)
{
    mSkillCode = skillCode;
    mSkillLevel = skillLevel;
    // Replaces the earlier callback; nullptr leaves it empty, and OnClick then only plays the
    // sound.
    mClickCB = std::move(clickCB);
    Refresh();
}

void wgSkill::Refresh()
{
    // Code 0 returns before the table lookup, so the sprites and the level text of the previous
    // skill stay set while the group is hidden.
    if (mSkillCode == 0) {
        platform::SetActive(goActive, false);
        mSkillSlotState = SKILL_SLOT_STATE::unequiped;
        return;
    }
    const platform::Json row = ScriptManager::Instance()->GetSkillInfo(mSkillCode, mSkillLevel);
    // A kind other than active, an unknown number included, gets the passive frame.
    const auto type = row["skill_type"].AsInt() == static_cast<int>(Common::SKILL_TYPE::active) ? Common::SKILL_TYPE::active
                                                                                                 : Common::SKILL_TYPE::passive;
    if (platform::Image* frame = imgBG.Get())
        frame->SetSprite(ResourcesManager::GetSkillBGSprite(type));
    if (platform::Image* icon = imgSkill.Get())
        icon->SetSprite(ResourcesManager::GetSkillIconSprite(mSkillCode));
    platform::SetText(txtLevel, std::to_string(mSkillLevel));
    mSkillSlotState = SKILL_SLOT_STATE::equiped;
    platform::SetActive(goActive, true);
}

void wgSkill::unlock()
{
    // Only the two covers and the state change here; goActive and the stored skill stay as they
    // are.
    platform::SetActive(goLocked, false);
    platform::SetActive(goInActive, true);
    mSkillSlotState = SKILL_SLOT_STATE::unequiped;
}

void wgSkill::OnClick()
{
    GameSoundManager::PlayButtonSound();
    if (mClickCB)
        mClickCB(mSkillCode);
}

} // namespace velmora
