/*
 * Plays a short pop-up that shows either a damage number, built from one image per digit, or a
 * word for a special outcome. Both SetState forms store what happened, let BeginPopUp reset the
 * panel and choose the label, and then start a sequence. PlayDamage and PlayDamageState wait, show
 * the panel, animate it according to the stored kind and fade it out. They read that kind from
 * members after a wait, so it has to be set before they start.
 */
#include "battle/wgDamage.h"

#include "foundation/EffectManager.h"
#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Tween.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgDamage)

namespace {
using DEN = Common::DAMAGE_EFFECT_NUM;
using DS = Common::DAMAGE_STATE;

// Label images by index in the template.
constexpr int kLabelCritical = 0;
constexpr int kLabelBlock = 1;
constexpr int kLabelMiss = 2;
constexpr int kLabelCounter = 3;
constexpr int kLabelDouble = 4;
constexpr int kNoLabel = -1;

// A number pop-up waits 0.2 + 0.5 + 1.0 = 1.7 in all, plus one frame. kHold is used for numbers
// only; the word pop-ups have their own timing.
constexpr float kLeadIn = 0.2f;
constexpr float kHold = 0.5f;
constexpr float kFade = 1.0f;

// Stays in whole numbers so that picking out digits suffers no rounding. An exponent of 0 or less
// gives 1, and 9 is the largest that fits a 32-bit int, enough for its ten digits.
int PowerOfTen(int exponent)
{
    int value = 1;
    while (exponent-- > 0)
        value *= 10;
    return value;
}
} // namespace

void wgDamage::Bind(platform::Binder& b)
{
    b.Ref("objPanel", objPanel);
    b.Ref("objDamage", objDamage);
    b.RefList("imgDamageNum", imgDamageNum);
    b.RefList("imgStateFont", imgStateFont);
}

void wgDamage::Init()
{
    HideStateFonts();
    for (const auto& digit : imgDamageNum)
        platform::SetActive(digit, false);
}

void wgDamage::HideStateFonts()
{
    for (const auto& label : imgStateFont)
        platform::SetActive(label, false);
}

void wgDamage::ShowStateFont(int index)
{
    // kNoLabel is -1 and fails this test, so pop-ups without a word need no case of their own.
    if (index >= 0 && index < static_cast<int>(imgStateFont.size()))
        platform::SetActive(imgStateFont[index], true);
}

void wgDamage::ResetPanel()
{
    platform::GameObject* panel = objPanel.Get();
    if (!panel)
        return;
    panel->SetActive(false);
    // Several animations move the panel, so each pop-up starts again from the parent's position;
    // otherwise successive ones would drift further away.
    if (platform::Transform* anchor = panel->transform().parent())
        panel->transform().SetPosition(anchor->position());
}

void wgDamage::BeginPopUp(Common::eTeamType eTeamType, int label)
{
    ResetPanel();
    mTeamType = eTeamType;
    // All labels are hidden before one is shown, or the word of the previous pop-up would remain
    // beside the new one.
    HideStateFonts();
    ShowStateFont(label);
}

void wgDamage::SetState(Common::DAMAGE_STATE damageState, Common::eTeamType eTeamType)
{
    mDamageState = damageState;
    // Block and critical come as numbers; their labels belong to the number pop-up.
    const int label = damageState == DS::doubleAttack ? kLabelDouble
        : damageState == DS::counterAttack            ? kLabelCounter
        : damageState == DS::miss                     ? kLabelMiss
                                                      : kNoLabel;
    BeginPopUp(eTeamType, label);
    StartSequence(PlayDamageState());
}

void wgDamage::SetState(Common::DAMAGE_EFFECT_NUM damageEffectNum, int nDamage, Common::eTeamType eTeamType)
{
    mDamageEffectNum = damageEffectNum;
    const int label = damageEffectNum == DEN::block ? kLabelBlock
        : damageEffectNum == DEN::critical          ? kLabelCritical
                                                    : kNoLabel;
    BeginPopUp(eTeamType, label);

    const int digits = Common::NumberChipher(nDamage);
    for (int i = 0; i < static_cast<int>(imgDamageNum.size()); ++i) {
        platform::Image* image = imgDamageNum[i].Get();
        if (!image)
            continue;
        // Images beyond the last digit may still show part of an earlier, longer number, so they
        // have to be switched off.
        if (i >= digits) {
            image->gameObject().SetActive(false);
            continue;
        }
        // Image 0 takes the most significant digit. For 472 with three digits, the images get 472
        // / 100 % 10 = 4, 472 / 10 % 10 = 7 and 472 / 1 % 10 = 2.
        const int digit = (nDamage / PowerOfTen(digits - 1 - i)) % 10;
        image->gameObject().SetActive(true);
        image->SetSprite(ResourcesManager::GetNumberFont(damageEffectNum, digit));
        // Has to follow SetSprite, because the native size is that of the sprite just assigned.
        image->SetNativeSize();
    }
    StartSequence(PlayDamage());
}

platform::GameObject* wgDamage::ShowPanel(bool withDigits)
{
    platform::GameObject* panel = objPanel.Get();
    if (!panel)
        return nullptr;
    panel->SetActive(true);
    // The digit images keep their last state, so their container is switched off for a word pop-up
    // to keep an old number from showing.
    platform::SetActive(objDamage, withDigits);
    return panel;
}

void wgDamage::FadeOutPanel()
{
    if (platform::GameObject* panel = objPanel.Get())
        EffectManager::Instance()->FadeOutPenel(panel, kFade);
}

// The panel is looked up again after every wait: the widget's template may be gone by then.
platform::Sequence wgDamage::PlayDamage()
{
    const float d = Direction();
    co_await platform::Wait(kLeadIn);
    platform::GameObject* panel = ShowPanel(true);
    if (!panel)
        co_return;

    if (mDamageEffectNum == DEN::block) {
        // The sideways shift takes 0.2 of the 0.5 hold, so the number rests for 0.3 before it
        // fades.
        platform::Tween::MoveBy(panel, { -20 * d, 0, 0 }, 0.2f).SetEase(platform::Ease::Linear);
        co_await platform::Wait(kHold);
        FadeOutPanel();
    } else if (mDamageEffectNum == DEN::critical) {
        // The small starting scale is what gives the tween something to grow from. Width and
        // height spring from 0.3 to 1 while z stays at 0.3, and the growth is over before the hold
        // ends.
        panel->transform().SetLocalScale({ 0.3f, 0.3f, 0.3f });
        platform::Tween::ScaleTo(panel, { 1, 1, 0.3f }, 0.2f).SetEase(platform::Ease::EaseInElastic);
        co_await platform::Wait(kHold);
        FadeOutPanel();
    } else {
        // An ordinary hit stands still for the hold, then rises by 20 while it fades, both over
        // kFade.
        co_await platform::Wait(kHold);
        FadeOutPanel();
        if (platform::GameObject* rising = objPanel.Get())
            platform::Tween::MoveBy(rising, { 0, 20, 0 }, kFade).SetEase(platform::Ease::Linear);
    }
    // FadeOutPanel only starts the fade; this wait keeps the sequence running until it is over.
    co_await platform::Wait(kFade);
    co_await platform::NextFrame();
}

platform::Sequence wgDamage::PlayDamageState()
{
    const float d = Direction();
    co_await platform::Wait(kLeadIn);
    platform::GameObject* panel = ShowPanel(false);
    if (!panel)
        co_return;

    // Double and counter attacks hold their word for 0.3 before the fade. A miss has no wait of
    // its own, so its arc and the fade run together over kFade: with d = 1, a panel at (100, 200)
    // heads for (150, 250). Other states fade at once.
    if (mDamageState == DS::doubleAttack || mDamageState == DS::counterAttack) {
        co_await platform::Wait(0.3f);
    } else if (mDamageState == DS::miss) {
        const platform::Vec3 from = panel->transform().position();
        EffectManager::Instance()->Parabola(panel, { from.x + 50 * d, from.y + 50, from.z }, kFade);
    }
    FadeOutPanel();
    co_await platform::Wait(kFade);
    co_await platform::NextFrame();
}

} // namespace velmora
