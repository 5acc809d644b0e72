/*
 * Draws one mail row and keeps it in step with the server's answers. SetItem stores the entry and
 * Draw derives the whole look from it, so a claim only has to change the stored entry and draw
 * again. The claim listener is subscribed from Awake on, while the read listener exists only
 * between a tap and its answer. Both kinds of answer are matched to the row by message id, since
 * other rows listen to the same commands.
 */
#include "online/wgMessage.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/net/APIService.h"
#include "foundation/PopupManager.h"
#include "heroes/wgEquipmentInInventory.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgMessage)

using platform::Json;

void wgMessage::Bind(platform::Binder& b)
{
    b.Ref("equipment", equipment);
    b.Ref("txtTitle", txtTitle);
    b.Ref("txtTime", txtTime);
    b.Ref("objReddot", objReddot);
    b.Ref("btnRead", btnRead);
}

void wgMessage::Awake()
{
    // The button is this row's own, so it never outlives the row.
    platform::OnClick(btnRead, this, &wgMessage::OnClickRead);
    mSubscriptions.Listen("/message/claim", this, &wgMessage::OnClaimMessage);
}

void wgMessage::OnDestroy() { mSubscriptions.Reset(); }

bool wgMessage::ShowsReddot(const Json& message)
{
    const Json claimed = message["claimed"];
    const Json items = message["items"];
    // A "claimed" that is missing or not a boolean gives no dot, and neither does an empty item
    // list.
    return claimed.IsBool() && !claimed.AsBool() && items.IsArray() && items.Size() > 0;
}

void wgMessage::SetItem(Json item)
{
    mItem = std::move(item);
    Draw();
}

void wgMessage::Draw()
{
    const Json items = mItem["items"];
    if (auto* cell = equipment.Get()) {
        const bool hasItem = items.IsArray() && items.Size() > 0;
        // Set on every draw, so a cell hidden for a mail without items comes back when the row is
        // given one that has some.
        cell->gameObject().SetActive(hasItem);
        if (hasItem)
            cell->SetItem(items[size_t { 0 }], false);
    }
    platform::SetText(txtTitle, mItem["title"].AsString());
    platform::SetText(txtTime, Common::ConvertSecToAgoString(DataManager::Instance()->GetLeftSec(mItem["messageDate"].AsString())));
    platform::SetActive(objReddot, ShowsReddot(mItem));
}

void wgMessage::OnClaimMessage(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    const std::string id = mItem["_id"].AsString();
    // An entry without an id matches no claim, even if the answer names no message either.
    if (id.empty() || json["messageId"].AsString() != id)
        return;
    mItem.Set("claimed", Json(true));
    Draw();
}

void wgMessage::OnClickRead()
{
    GameSoundManager::PlayButtonSound();
    // A second tap before the answer subscribes nothing more: it still waits for one answer.
    mReadSubscription.Listen("/message/read", this, &wgMessage::OnReadMessage);
    APIService::ReadMessage(mItem["_id"].AsString());
}

void wgMessage::OnReadMessage(const std::string&, const Json& json)
{
    // Another row's read may be under way too: an answer naming another message is not ours.
    const Json message = json["message"];
    const std::string answered = message["_id"].AsString();
    // An answer without an id is taken as this row's, so a failure that carries no message still
    // ends the wait.
    if (!answered.empty() && answered != mItem["_id"].AsString())
        return;
    // Dropped before success is checked: after a failed read the row stops listening too, and the
    // next tap subscribes afresh.
    mReadSubscription.Reset();
    if (!AnswerSucceeded(json))
        return;
    PopupManager::Instance()->AddModalMessage(&transform(), message);
}

} // namespace velmora
