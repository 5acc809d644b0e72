/*
 * Rebuilds the cards of heroes for hire whenever an answer names a different field. Heroes come
 * first and blank cards fill the row up to kMinimumCards. The hero cards report joins back through
 * SetHeroJoin, which keeps mSelectPartyCnt, and ask GetHeroJoin through a second callback.
 */
#include "world/wgWorldMercenaryList.h"

#include "foundation/JsonFlag.h"
#include "foundation/ListRows.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

#include <algorithm>

namespace velmora {

using platform::GameObject;
using platform::Json;

VELMORA_REGISTER_COMPONENT(wgWorldMercenaryList)

void wgWorldMercenaryList::Bind(platform::Binder& b)
{
    b.Ref("traContents", traContents);
    b.Enum("mMercenaryState", mMercenaryState,
        { { "world", MERCENARY_LIST_STATE::world }, { "dungeon", MERCENARY_LIST_STATE::dungeon } });
}

void wgWorldMercenaryList::OnActivate()
{
    // In the dungeon state nothing is subscribed, so field answers do not fill this list.
    if (mMercenaryState == MERCENARY_LIST_STATE::dungeon)
        return;
    mSubscriptions.Listen("/worldmap/getFieldInfo", this, &wgWorldMercenaryList::OnGetFieldInfo);
}

void wgWorldMercenaryList::OnDeactivate()
{
    mFieldCode = 0;
    mSubscriptions.Reset();
}

void wgWorldMercenaryList::SetHeroJoin(bool bJoin)
{
    mSelectPartyCnt += bJoin ? 1 : -1;
}

void wgWorldMercenaryList::ClearCards()
{
    ClearRows(traContents);
    // The cards are gone with their objects; the list keeps only those it shows.
    lstMercenarySlot.clear();
}

void wgWorldMercenaryList::OnGetFieldInfo(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    const int fieldCode = json["fieldInfo"]["code"].AsInt();
    // A repeated answer for the same field keeps the cards and the count of joined heroes.
    // OnDeactivate sets the code to 0, so the list is rebuilt after reactivation.
    if (fieldCode == mFieldCode)
        return;
    mFieldCode = fieldCode;
    const Json heroes = json["mercenaryList"];
    const int heroCount = heroes.IsArray() ? static_cast<int>(heroes.Size()) : 0;

    ClearCards();
    // The count belongs to the cards just removed and restarts with them.
    mSelectPartyCnt = 0;
    const int cardCount = std::max(heroCount, kMinimumCards);
    for (int i = 0; i < cardCount; ++i) {
        wgMercenarySlot* card = AddRow<wgMercenarySlot>(traContents, "wgMercenarySlot");
        if (!card)
            continue;
        if (i < heroCount) {
            card->SetHero(heroes[i], mActiveParty);
            card->SetHeroInfoCB(mHeroInfoCB);
            card->SetHeroJoinCB([this](bool bJoin) { SetHeroJoin(bJoin); });
            card->SetGetHeroJoinCB([this] { return GetHeroJoin(); });
        } else {
            // An empty record makes a blank card, which gets no callbacks.
            card->SetHero(Json(), false);
        }
        lstMercenarySlot.push_back(platform::Ref<wgMercenarySlot>(card));
    }
}

} // namespace velmora
