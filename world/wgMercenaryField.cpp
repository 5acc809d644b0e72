#include "world/wgMercenaryField.h"

#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/ResourcesManager.h"
#include "foundation/net/APIService.h"
#include "heroes/ObjHero.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"
#include "world/wgFieldInfo.h"

namespace velmora {

using platform::Json;

VELMORA_REGISTER_COMPONENT(wgMercenaryField)

void wgMercenaryField::Bind(platform::Binder& b)
{
    b.Ref("objFieldInfo", objFieldInfo);
    b.RefList("mFieldInfoList", mFieldInfoList);
    b.Ref("objHero", objHero);
    b.Ref("objArrowLeft", objArrowLeft);
    b.Ref("objArrowRight", objArrowRight);
    b.Ref("btnRegister", btnRegister);
    b.Ref("txtRegister", txtRegister);
}

void wgMercenaryField::Awake()
{
    wgWorldField::Awake();
    platform::OnClick(btnRegister, this, &wgMercenaryField::OnClickRegister);
}

Json wgMercenaryField::CardHero() const
{
    return mRegistered && objHero ? objHero->GetHeroInfo() : Json();
}

void wgMercenaryField::OnActivate()
{
    mSubscriptions.Listen("/worldmap/getFields", this, &wgMercenaryField::OnGetFields);
    mSubscriptions.Listen("/worldmap/getFieldInfo", this, &wgMercenaryField::OnGetFieldInfo);
    for (const char* path : { "/worldmap/mercenary/info", "/worldmap/mercenary/register", "/worldmap/mercenary/unregister" })
        mSubscriptions.Listen(path, this, &wgMercenaryField::OnGetMercenaryInfo);
    mNextFieldInfo = Json();
    if (ObjHero* hero = objHero.Get())
        hero->SetHero(Json(), true);
    APIService::GetFields();
}

void wgMercenaryField::OnGetFields(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    mClearFields = json["availableFields"];
    mRecentFieldInfo = json["recentFieldInfo"];
    // The tab opens on the field cleared last; the recent field only while none is.
    const bool anyCleared = mClearFields.IsArray() && mClearFields.Size() > 0;
    const int code = anyCleared ? mClearFields[mClearFields.Size() - 1][0].AsInt() : mRecentFieldInfo["code"].AsInt();
    APIService::GetFieldInfo(code);
}

void wgMercenaryField::OnGetFieldInfo(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json)) {
        // As on the world tab: a refused arrow frees the arrows, a slide under way goes on.
        mFieldMove = mFieldMove && IsSliding();
        return;
    }
    // The field is drawn, and the register button works on it, only once its registration
    // answer is in; until then the field shown stays the one on the cards.
    mNextFieldInfo = json["fieldInfo"];
    const int code = mNextFieldInfo["code"].AsInt();
    if (code == mFieldCode)
        mFieldMove = mFieldMove && IsSliding();
    APIService::GetMercenaryInfo(code);
}

void wgMercenaryField::OnGetMercenaryInfo(const std::string& cmd, const Json& json)
{
    const bool fieldAnswer = cmd == "/worldmap/mercenary/info";
    if (!AnswerSucceeded(json)) {
        // A refused look-up leaves the field drawn as it was and frees the arrows.
        if (fieldAnswer) {
            mNextFieldInfo = Json();
            mFieldMove = mFieldMove && IsSliding();
        }
        return;
    }
    if (fieldAnswer && mNextFieldInfo) {
        mFieldInfo = mNextFieldInfo;
        mNextFieldInfo = Json();
        mFieldCode = mFieldInfo["code"].AsInt();
        mDifficulty = static_cast<Common::DIFFICULTY>(mFieldInfo["difficulty"].AsInt());
    }
    mRegistered = IsTrueFlag(json["registered"]);
    mNumMercenary = json["numMercenary"].AsInt();
    CheckActiveField();

    if (ObjHero* hero = objHero.Get()) {
        if (mRegistered) {
            // A slide ended while not registered leaves the figure hidden.
            hero->gameObject().SetActive(true);
            hero->SetHero(OwnHero(), true);
        } else {
            hero->SetHero(Json(), true);
        }
    }

    if (IsSliding()) {
        // The slide under way lands first; this answer's field is drawn on the centre card.
        CompleteMove();
    } else if (mFieldMove && fieldAnswer) {
        // Only the new field's own answer starts the slide: a register answer is about the
        // field still drawn.
        StartFieldMove();
        return;
    }
    if (mFieldInfoList.size() > 1)
        if (wgFieldInfo* centre = mFieldInfoList[1].Get())
            centre->SetFieldInfo(mFieldInfo, CardHero());
}

void wgMercenaryField::CheckActiveField()
{
    bool cleared = false;
    if (mClearFields.IsArray())
        for (const Json& pair : mClearFields.Items())
            cleared = cleared || (pair[0].AsInt() == mFieldCode);

    const std::string text = mRegistered
        ? platform::Localization::Get("unregister")
        : platform::Localization::Get("shop_register") + " " + std::to_string(kMaxMercenary - mNumMercenary) + "/"
            + std::to_string(kMaxMercenary);
    platform::SetText(txtRegister, text);

    if (platform::Button* button = btnRegister.Get()) {
        button->SetInteractable(cleared);
        if (auto* picture = button->gameObject().GetComponent<platform::Image>())
            picture->SetSprite(ResourcesManager::GetUISprite(cleared ? "button 01" : "button 06"));
    }
}

void wgMercenaryField::OnClickRegister()
{
    GameSoundManager::PlayButtonSound();
    if (mRegistered)
        APIService::UnregisterMercenary(mFieldCode);
    else
        APIService::RegisterMercenary(mFieldCode);
}

} // namespace velmora
