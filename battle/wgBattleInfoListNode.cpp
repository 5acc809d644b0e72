/*
 * Fills the row of one combatant, slides its HP gauge and manages its effect icons. Each gauge
 * change ends in the one-argument SetGuage, which stores the target and starts MoveGauge; that
 * sequence then resizes the image frame by frame from the last settled width. Widths are shares of
 * mWidth, so Awake has to measure the gauge before the first slide. The icons work apart from
 * this: a slot is claimed and freed by index, and its active state is the only record of its use.
 */
#include "battle/wgBattleInfoListNode.h"

#include "foundation/ResourcesManager.h"
#include "heroes/ObjHero.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/SkeletonGraphic.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UiGlue.h"

#include <algorithm>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgBattleInfoListNode)

namespace {
// The gauge's sprite by how full it is: red below a fifth, amber below three fifths.
int GaugeSpriteCode(float fraction)
{
    // Both bounds are exclusive: a fraction of exactly 0.2 already gives 1, and exactly 0.6 gives
    // 0.
    if (fraction < 0.2f)
        return 2;
    if (fraction < 0.6f)
        return 1;
    return 0;
}

std::string HpText(int64_t cur, int64_t max)
{
    return Common::ConvertCommaNumber(cur) + "/" + Common::ConvertCommaNumber(max);
}

void SetSprite(const platform::Ref<platform::Image>& ref, const platform::Sprite* sprite)
{
    if (platform::Image* image = ref.Get())
        image->SetSprite(sprite);
}
} // namespace

void wgBattleInfoListNode::Bind(platform::Binder& b)
{
    b.Ref("imgBack", imgBack);
    b.Ref("imgClass", imgClass);
    b.Ref("mHero", mHero);
    b.Ref("imgProfile", imgProfile);
    b.Ref("txtLv", txtLv);
    b.Ref("txtName", txtName);
    b.Ref("txtHp", txtHp);
    b.Ref("imgFitness", imgFitness);
    b.RefList("imgEffectIcon", imgEffectIcon);
    b.Value("mMoveTime", mMoveTime);
}

void wgBattleInfoListNode::Awake()
{
    // The full width has to be read before a slide resizes the image, since afterwards its size
    // tells only the current fill. Without a gauge image mWidth stays 0, and MoveGauge then skips
    // the sprite choice that divides by it.
    if (platform::Image* gauge = imgFitness.Get())
        mWidth = gauge->transform().size().x;
    mCurWidth = mWidth;
}

void wgBattleInfoListNode::SetHeroInfo(const platform::Json& partyInfo)
{
    const int classCode = partyInfo["classCode"].AsInt();
    SetSprite(imgBack, ResourcesManager::GetClassBackSprite(classCode));
    // The row keeps the template's material and shows the hero as a still picture.
    if (ObjHero* figure = mHero.Get()) {
        figure->SetHero(partyInfo, false);
        if (platform::SkeletonGraphic* graphic = figure->skeletonGraphic.Get())
            graphic->SetPaused(true);
    }
    SetSprite(imgClass, ResourcesManager::GetClassSprite(classCode));
    platform::SetText(txtLv, partyInfo["level"].AsString());
    platform::SetText(txtName, partyInfo["name"].AsString());
    // Ability "1" serves as both the current and the maximum value, so a new row reads as full
    // health; the gauge is not touched here.
    const int64_t maxHp = partyInfo["abilities"]["1"].AsLong();
    platform::SetText(txtHp, HpText(maxHp, maxHp));
}

void wgBattleInfoListNode::SetMonsterInfo(const platform::Json& monsterInfo)
{
    // The code picks the icon and also forms the text key: code 12 looks up "monster_12".
    const std::string code = monsterInfo["code"].AsString();
    SetSprite(imgProfile, ResourcesManager::GetMonsterIconSprite(code));
    platform::SetText(txtName, platform::Localization::Get("monster_" + code));
    platform::SetText(txtLv, "<color=#FFDE00>Lv.</color>" + std::to_string(monsterInfo["info"]["level"].AsInt()));
}

void wgBattleInfoListNode::SetGuage(float fCurHp, float fMaxHp)
{
    // The casts drop fractions for the text only: 99.9 of 250 is written with 99, while the gauge
    // gets 99.9 / 250 = 0.3996.
    platform::SetText(txtHp, HpText(static_cast<int64_t>(fCurHp), static_cast<int64_t>(fMaxHp)));
    // A combatant without hit points shows an empty gauge rather than a fraction of nothing.
    SetGuage(fMaxHp > 0 ? fCurHp / fMaxHp : 0.0f);
}

void wgBattleInfoListNode::SetGuage(float fPercent)
{
    // The old slide is stopped first so that two sequences never resize the same image in turn.
    // mPercent must be set before the new one starts, because MoveGauge reads it from the member
    // on each frame.
    mGaugeMove.Stop();
    mPercent = std::clamp(fPercent, 0.0f, 1.0f);
    mGaugeMove = StartSequence(MoveGauge());
}

void wgBattleInfoListNode::InitGuage(float fPercent)
{
    SetGuage(fPercent);
}

void wgBattleInfoListNode::SetGaugeWidth(float width, float height)
{
    if (platform::Image* gauge = imgFitness.Get())
        gauge->transform().SetSize({ width, height });
}

// Only a run that reaches its end moves mCurWidth, so a run cut short by a new target leaves
// the next one starting where the last whole run ended.
platform::Sequence wgBattleInfoListNode::MoveGauge()
{
    const double start = platform::Time::time();
    const double end = start + mMoveTime;
    const platform::Image* gauge = imgFitness.Get();
    const float height = gauge ? gauge->transform().size().y : 0.0f;
    float width = mCurWidth;
    while (platform::Time::time() <= end) {
        const float elapsed = static_cast<float>(platform::Time::time() - start);
        // A linear blend from the settled width to the target. With mWidth and mCurWidth 200,
        // mPercent 0.5 and mMoveTime 0.5, the width after 0.25 is 200 + 0.5 * (100 - 200) = 150;
        // that is 0.75 of the full width, so the sprite code is 0.
        width = mCurWidth + (elapsed / mMoveTime) * (mPercent * mWidth - mCurWidth);
        SetGaugeWidth(width, height);
        if (mWidth > 0)
            SetSprite(imgFitness, ResourcesManager::GetFitnessGaugeSprite(GaugeSpriteCode(width / mWidth)));
        co_await platform::NextFrame();
    }
    // The loop's last pass can fall short of the end time, so a full or an empty gauge is set to
    // its exact width here. Comparing floats with == works because the clamp in SetGuage yields
    // exactly 0 or 1 at the limits.
    if (mPercent == 1.0f)
        width = mWidth;
    else if (mPercent == 0.0f)
        width = 0;
    SetGaugeWidth(width, height);
    mCurWidth = width;
    co_await platform::NextFrame();
}

void wgBattleInfoListNode::InitEffectIcon()
{
    for (const auto& icon : imgEffectIcon)
        platform::SetActive(icon, false);
}

int wgBattleInfoListNode::AddEffectIcon(Common::BATTLE_EFFECT battleEffect)
{
    for (int i = 0; i < static_cast<int>(imgEffectIcon.size()); ++i) {
        platform::Image* icon = imgEffectIcon[i].Get();
        // No table of effects is kept, so adding the same effect twice takes two slots, and the
        // caller has to remember the returned index to remove the right icon.
        if (!icon || icon->gameObject().activeInHierarchy())
            continue;
        icon->SetSprite(ResourcesManager::GetBattleEffectIcon(battleEffect));
        icon->gameObject().SetActive(true);
        return i;
    }
    return -1;
}

void wgBattleInfoListNode::RemoveEffectIcon(int nIdx)
{
    // The -1 that AddEffectIcon returns for a full row is ignored here, so a caller may pass it
    // back unchecked.
    if (nIdx >= 0 && nIdx < static_cast<int>(imgEffectIcon.size()))
        platform::SetActive(imgEffectIcon[nIdx], false);
}

} // namespace velmora
