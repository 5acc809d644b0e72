/*
 * Supplies the silent default of the battle view: calls about figures, gauges, effects, moves and
 * sounds do nothing, so a fight can run with no scene behind it. The calls with a result answer
 * with a neutral value, which the calls of this class that take it back ignore. The two dialog
 * calls differ: they reach PopupManager even from this base class, so a view that must open no
 * dialog has to override them.
 */
#include "battle/BattleView.h"

#include "foundation/PopupManager.h"
#include "platform/Localization.h"

#include <utility>

namespace velmora {

using platform::Localization;
using platform::Vec3;

void BattleView::SetUpSlot(eTeamType, int, int, int) { }

// Each slot gets the same default position; the base MoveHome ignores the home it is handed, so no
// move depends on it here.
Vec3 BattleView::ActorPosition(eTeamType, int) { return {}; }

void BattleView::ShowDamage(eTeamType, int, Common::DAMAGE_EFFECT_NUM, int) { }

void BattleView::ShowState(eTeamType, int, Common::DAMAGE_STATE) { }

void BattleView::SetGauge(eTeamType, int, int, int) { }

int BattleView::AddEffectFigure(eTeamType, int, Common::BATTLE_EFFECT) { return -1; }

// The same -1 that stands for a full row, so to the caller each HUD row looks full.
int BattleView::AddEffectIcon(eTeamType, int, Common::BATTLE_EFFECT) { return -1; }

void BattleView::DestroyEffectFigure(eTeamType, int, int) { }

void BattleView::RemoveEffectIcon(eTeamType, int, int) { }

void BattleView::ClearEffectFigures(eTeamType, int) { }

void BattleView::FadeOut(eTeamType, int, float) { }

void BattleView::FadeIn(eTeamType, int, float) { }

void BattleView::HideActionFigures() { }

void BattleView::PlayAnimation(eTeamType, int, Common::HERO_ANIMATION, bool) { }

void BattleView::AddAnimation(eTeamType, int, Common::HERO_ANIMATION, bool) { }

void BattleView::Approach(eTeamType, int, eTeamType, int, float, float) { }

void BattleView::MoveBy(eTeamType, int, float, float, float) { }

void BattleView::MoveHome(eTeamType, int, Vec3, float) { }

void BattleView::Shake(eTeamType, int, float, float, float) { }

void BattleView::PlaySkill(eTeamType, int, int, int, float) { }

void BattleView::PlaceHitEffect(int, Vec3) { }

void BattleView::SetHitEffect(int, Common::FX_CODE, bool) { }

void BattleView::ShowHitEffect(int) { }

void BattleView::PlaySound(GameSoundManager::GameSound) { }

void BattleView::OpenDefeatDialog(const DefeatDialog& dialog)
{
    PopupManager::Instance()->AddModalWarning(dialog.parent, Localization::Get(dialog.title),
        Localization::Get(dialog.text), dialog.needCP, Localization::Get(dialog.okLabel),
        Localization::Get(dialog.crystalLabel), dialog.onGiveup, dialog.onResurrection, false);
}

void BattleView::OpenResurrectionRefused(platform::Transform* parent, const std::string& text, std::function<void()> onOK)
{
    // The text is passed on as it comes, without the Localization lookup the defeat dialog makes
    // for its terms.
    PopupManager::Instance()->AddModalInfo(parent, text, std::move(onOK));
}

} // namespace velmora
