/*
 * Draws one reward line from a single record. SetData keeps the record, passes its hero to
 * ShowHero and its rank to ShowRank, and fills the name, age and chests itself. RankLetter turns
 * the rank into a letter, and that letter, not the number, decides the glow and the background.
 * Images, figure and chest panel that are not bound are skipped, and the rest of the line still
 * fills.
 */
#include "world/wgMercenaryRewardSlot.h"

#include "foundation/ChestIcons.h"
#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/ResourcesManager.h"
#include "heroes/ObjHero.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/UiGlue.h"

#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgMercenaryRewardSlot)

using platform::GameObject;
using platform::Json;

void wgMercenaryRewardSlot::Bind(platform::Binder& b)
{
    b.Ref("imgFrame", imgFrame);
    b.Ref("imgClass", imgClass);
    b.Ref("objHero", objHero);
    b.Ref("txtLv", txtLv);
    b.Ref("txtHeroName", txtHeroName);
    b.Ref("txtTime", txtTime);
    b.Ref("objPanelChest", objPanelChest);
    b.Ref("imgRankBack", imgRankBack);
    b.Ref("objEffectBack", objEffectBack);
    b.Ref("txtRank", txtRank);
}

// Keeps the glow dark until a rank is known. It has to run before SetData, or it would hide the
// glow ShowRank had lit for an S.
void wgMercenaryRewardSlot::Awake() { platform::SetActive(objEffectBack, false); }

std::string wgMercenaryRewardSlot::RankLetter(int rank)
{
    switch (static_cast<Common::BATTLE_RANK>(rank)) {
    case Common::BATTLE_RANK::RANK_S: return "S";
    case Common::BATTLE_RANK::RANK_A: return "A";
    case Common::BATTLE_RANK::RANK_B: return "B";
    case Common::BATTLE_RANK::RANK_C: return "C";
    case Common::BATTLE_RANK::RANK_D: return "D";
    }
    // Reached when no case matched, for example with 0 or 6, so the label is never left without a
    // letter.
    return "F";
}

void wgMercenaryRewardSlot::SetData(Json json)
{
    // The parameter is moved from here, so all later reads go through mRewardData.
    mRewardData = std::move(json);
    ShowHero(mRewardData["hero"]);
    platform::SetText(txtHeroName, mRewardData["fromName"].AsString());
    const int64_t ago = DataManager::Instance()->GetLeftSec(mRewardData["gainDate"].AsString());
    platform::SetText(txtTime, Common::ConvertSecToAgoString(ago));
    ShowRank(mRewardData["rank"].AsInt());
    if (GameObject* panel = objPanelChest.Get())
        ChestIcons::AddCounted(panel->transform(), ChestIcons::Count(mRewardData["items"], "wgMercenaryRewardSlot"));
}

void wgMercenaryRewardSlot::ShowHero(const Json& hero)
{
    const int classCode = hero["classCode"].AsInt();
    if (platform::Image* icon = imgClass.Get())
        icon->SetSprite(ResourcesManager::GetClassSprite(classCode));
    if (platform::Image* frame = imgFrame.Get())
        frame->SetSprite(ResourcesManager::GetClassBackSprite(classCode));
    if (ObjHero* figure = objHero.Get())
        figure->SetHero(hero, false);
    platform::SetText(txtLv, hero["level"].AsString());
}

void wgMercenaryRewardSlot::ShowRank(int rank)
{
    const std::string letter = RankLetter(rank);
    if (platform::Text* label = txtRank.Get()) {
        label->SetText(letter);
        // The colour is looked up by the raw number, so a value shown as F is passed on unchanged
        // too.
        label->SetColor(Common::GetBattleResultColor(static_cast<Common::BATTLE_RANK>(rank)));
    }
    GameObject* glow = objEffectBack.Get();
    if (glow) {
        glow->SetActive(letter == "S");
        // The turn below repeats without end. Without this stop, an S line filled again would get
        // a second turn on top of the first, and a line changed to another rank would go on
        // turning a hidden glow.
        platform::Tween::StopAll(glow);
    }
    if (letter == "S" && glow)
        platform::Tween::RotateZBy(glow, 360, kEffectTurnSeconds).SetLoops(-1, platform::Tween::Loop::Incremental);
    // Only F swaps the background; S to D leave the sprite as it is.
    if (letter == "F")
        if (platform::Image* back = imgRankBack.Get())
            back->SetSprite(ResourcesManager::GetUISprite(kUnknownRankBack));
}

} // namespace velmora
