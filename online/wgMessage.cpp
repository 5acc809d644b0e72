#include "online/wgMessage.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/wgEquipmentInInventory.h"
#include "online/APIService.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgMessage)

using platform::Json;

namespace {

EventManager::Listener ReadListener(wgMessage* row) { return EventManager::Listener(row, &wgMessage::OnReadMessage); }

} // namespace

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
    if (auto* button = btnRead.Get())
        button->onClick = [this] { OnClickRead(); };
    EventManager::StartListening(this, "/message/claim", EventManager::Listener(this, &wgMessage::OnClaimMessage));
}

void wgMessage::OnDestroy() { EventManager::StopListening(this); }

bool wgMessage::ShowsReddot(const Json& message)
{
    const Json claimed = message["claimed"];
    const Json items = message["items"];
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
        cell->gameObject().SetActive(hasItem);
        if (hasItem)
            cell->SetItem(items[size_t { 0 }], false);
    }
    if (auto* text = txtTitle.Get())
        text->SetText(mItem["title"].AsString());
    if (auto* text = txtTime.Get())
        text->SetText(Common::ConvertSecToAgoString(DataManager::Instance()->GetLeftSec(mItem["messageDate"].AsString())));
    if (auto* dot = objReddot.Get())
        dot->SetActive(ShowsReddot(mItem));
}

void wgMessage::OnClaimMessage(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    const std::string id = mItem["_id"].AsString();
    if (id.empty() || json["messageId"].AsString() != id)
        return;
    mItem.Set("claimed", Json(true));
    Draw();
}

void wgMessage::OnClickRead()
{
    GameSoundManager::PlayButtonSound();
    // Subscribed under the row, not recorded twice: a second tap before the answer still
    // waits for one answer.
    EventManager::StopListening("/message/read", ReadListener(this));
    EventManager::StartListening(this, "/message/read", ReadListener(this));
    APIService::ReadMessage(mItem["_id"].AsString());
}

void wgMessage::OnReadMessage(const std::string&, const Json& json)
{
    // Another row's read may be under way too: an answer naming another message is not ours.
    const Json message = json["message"];
    const std::string answered = message["_id"].AsString();
    if (!answered.empty() && answered != mItem["_id"].AsString())
        return;
    EventManager::StopListening("/message/read", ReadListener(this));
    if (!AnswerSucceeded(json))
        return;
    PopupManager::Instance()->AddModalMessage(&transform(), message);
}

} // namespace velmora
