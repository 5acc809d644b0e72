/*
 * Draws the stored hero's new level and gains, then animates the background until the player
 * claims. Draw runs on enabling and compares the class table rows of the previous and current
 * level through GainTexts. Update counts frames and calls NextAnimation, which moves the index and
 * lets RenderFX show the image. OnClickClaim ends it by closing the dialog, restoring the time
 * scale and going to the main scene.
 */
#include "heroes/ModalLevelup.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/GameSceneManager.h"
#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "foundation/ScriptManager.h"
#include "heroes/ObjHero.h"
#include "heroes/wgHeroStat.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UiGlue.h"

#include <algorithm>

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalLevelup)

void ModalLevelup::Bind(platform::Binder& b)
{
    b.Ref("imgBackEffect", imgBackEffect);
    b.Ref("txtLv", txtLv);
    b.Ref("txtCP", txtCP);
    b.Ref("objHero", objHero);
    b.RefList("mHerostat", mHerostat);
    b.RefList("txtStatup", txtStatup);
    b.Ref("btnClaim", btnClaim);
}

void ModalLevelup::Awake()
{
    platform::OnClick(btnClaim, this, &ModalLevelup::OnClickClaim);
}

void ModalLevelup::OnEnable()
{
    Draw();
}

std::vector<std::string> ModalLevelup::GainTexts(const Json& prev, const Json& cur)
{
    std::vector<std::string> texts(std::size(kStatColumns));
    // Without both rows there is no difference to show, so the caller gets one empty string per
    // column and can still index the result normally.
    if (!prev.IsObject() || !cur.IsObject())
        return texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        const int64_t before = prev[kStatColumns[i]].AsLong();
        const int64_t after = cur[kStatColumns[i]].AsLong();
        // A value of 100 rising to 120 gives "+20"; an equal or lower value leaves the text empty,
        // so no "+0" or negative gain appears.
        if (before < after)
            texts[i] = "+" + std::to_string(after - before);
    }
    return texts;
}

void ModalLevelup::Draw()
{
    const Json hero = DataManager::Instance()->UserInfo["hero"];
    if (ObjHero* figure = objHero.Get())
        figure->SetHero(hero, true);
    const int level = hero["level"].AsInt();
    const auto classCode = static_cast<Common::CLASS_CODE>(hero["classCode"].AsInt());
    const ScriptManager& tables = *ScriptManager::Instance();
    // At level 1 the previous level is clamped to 1, so both rows are the same and no gain is
    // shown.
    const Json prev = tables.GetClass(classCode, std::max(level - 1, 1));
    const Json cur = tables.GetClass(classCode, level);
    if (!prev.IsObject() || !cur.IsObject())
        platform::Log::Warning("[ModalLevelup] no class rows for class " + std::to_string(static_cast<int>(classCode))
            + " at levels " + std::to_string(std::max(level - 1, 1)) + " and " + std::to_string(level)
            + ": the gains stay empty");

    platform::SetText(txtLv, std::to_string(level));
    platform::SetText(txtCP, "+3");
    for (const auto& row : mHerostat)
        if (wgHeroStat* stat = row.Get())
            stat->SetHeroInfo(hero);
    const std::vector<std::string> gains = GainTexts(prev, cur);
    // Empty gains are written too, which clears whatever the template holds in those texts.
    for (size_t i = 0; i < txtStatup.size() && i < gains.size(); ++i)
        platform::SetText(txtStatup[i], gains[i]);
}

void ModalLevelup::Update()
{
    // With mFrameSkip at 5, five updates only count and the sixth changes the image, so the period
    // is mFrameSkip + 1 frames.
    if (mFrame >= mFrameSkip) {
        mFrame = 0;
        NextAnimation();
    } else {
        ++mFrame;
    }
}

void ModalLevelup::NextAnimation()
{
    const int next = mAnimationIndex + 1;
    // With start 0 and length 3 the index runs 0, 1, 2, 0. Wrapping returns to the start index,
    // not to zero, so a cycle may begin elsewhere.
    mAnimationIndex = next < mAnimationStartIndex + mAnimationLength ? next : mAnimationStartIndex;
    RenderFX();
}

void ModalLevelup::RenderFX()
{
    // Sprite numbers are one above the index: indexes 0 to 2 ask for sprites 1 to 3.
    if (platform::Image* image = imgBackEffect.Get())
        image->SetSprite(ResourcesManager::GetLevelupSprite(mAnimationIndex + 1));
}

void ModalLevelup::OnClickClaim()
{
    PopupManager::Instance()->CloseModal(&gameObject());
    // The run may have been at a faster battle speed; the lobby runs at normal speed.
    platform::Time::SetTimeScale(1);
    GameSceneManager::GoMain();
}

GameObject* PopupManager::AddModalLevelup(Transform* parent)
{
    return OpenModal(parent, "ModalLevelup");
}

} // namespace velmora
