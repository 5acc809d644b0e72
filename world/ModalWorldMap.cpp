/*
 * Draws the act map from the cleared fields and returns the player's choice through a callback.
 * OpenWorldMap places the markers and collects reached acts in mActiveField; ActiveWorld turns
 * those flags and Common::mOpenAct into colours, taps and locks. With cleared fields the drawing
 * waits for OnGetFieldInfo, which first adds the act of the next field.
 */
#include "world/ModalWorldMap.h"

#include "foundation/Common.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/UiGlue.h"

#include <algorithm>
#include <utility>

namespace velmora {

using platform::Color;
using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalWorldMap)

namespace {

constexpr Color kUnreached = Color::FromBytes(111, 111, 111);
constexpr Color kNotOpen = Color::FromBytes(51, 51, 51);
// Act pictures are drawn shapes on a clear ground: only their opaque part takes a tap.
constexpr float kActHitOpacity = 0.1f;

} // namespace

void ModalWorldMap::Bind(platform::Binder& b)
{
    b.RefList("imgAct", imgAct);
    b.RefList("objLock", objLock);
    b.Ref("traHeroIcon", traHeroIcon);
    b.Ref("traCommingSoon", traCommingSoon);
    b.Ref("btnClose", btnClose);
}

void ModalWorldMap::Awake()
{
    // The index is captured by value, so each picture keeps its own act number; an empty slot is
    // skipped without shifting the others.
    for (int i = 0; i < static_cast<int>(imgAct.size()); ++i)
        if (platform::Image* act = imgAct[i].Get())
            platform::OnClick(platform::Ref<GameObject>(&act->gameObject()), [this, i] { OnClickAct(i); });
    platform::OnClick(btnClose, this, &ModalWorldMap::OnClickClose);
}

void ModalWorldMap::Start()
{
    for (const auto& act : imgAct)
        if (platform::Image* image = act.Get())
            image->SetAlphaHitTestMinimumThreshold(kActHitOpacity);
    mSubscriptions.Listen("/worldmap/getFieldDetailInfo", this, &ModalWorldMap::OnGetFieldInfo);
}

void ModalWorldMap::OpenWorldMap(Json fieldInfo, Json json, WorldMapCallback worldMapCB)
{
    mWorldMapCB = std::move(worldMapCB);
    mFieldInfo = std::move(fieldInfo);
    mClearFields = std::move(json);
    // Code 1030005 gives 103, then 3, then act index 2. A code of 0 gives -1, and the marker is
    // left alone.
    PlaceMarker(traHeroIcon, ActIndexOf(mFieldInfo["code"].AsInt()));
    // mOpenAct is a count, so used as an index it names the first act not open: with 3 open, the
    // marker goes to index 3.
    PlaceMarker(traCommingSoon, Common::mOpenAct);
    // Must come before any Reach, which ignores indices beyond this vector's size.
    mActiveField.assign(imgAct.size(), false);

    if (!mClearFields.IsArray() || mClearFields.Size() == 0) {
        Reach(0);
        ActiveWorld();
        return;
    }
    // Each entry's first element is its field code. The maximum is tracked because the loop does
    // not rely on the entries being sorted.
    int highest = 0;
    for (const Json& pair : mClearFields.Items()) {
        const int code = pair[0].AsInt();
        Reach(ActIndexOf(code));
        highest = std::max(highest, code);
    }
    APIService::GetFieldDetailInfo(highest, Common::DIFFICULTY::easy);
}

void ModalWorldMap::OnGetFieldInfo(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    // The last field has no next one (0), whose act index is outside the map and so passed over.
    Reach(ActIndexOf(json["fieldInfo"]["next"].AsInt()));
    ActiveWorld();
}

void ModalWorldMap::Reach(int actIndex)
{
    if (actIndex >= 0 && actIndex < static_cast<int>(mActiveField.size()))
        mActiveField[actIndex] = true;
}

void ModalWorldMap::PlaceMarker(const platform::Ref<GameObject>& marker, int actIndex)
{
    GameObject* object = marker.Get();
    GameObject* lock = actIndex >= 0 && actIndex < static_cast<int>(objLock.size()) ? objLock[actIndex].Get() : nullptr;
    if (!object || !lock)
        return;
    // Local positions are copied, so the marker lands on the lock only if their parents share the
    // same frame.
    object->transform().SetLocalPosition(lock->transform().localPosition());
    object->SetActive(true);
}

// Needs OpenWorldMap to have run, because mActiveField is indexed here without a range check and
// gets its size there.
void ModalWorldMap::ActiveWorld()
{
    for (int i = 0; i < static_cast<int>(imgAct.size()); ++i) {
        platform::Image* act = imgAct[i].Get();
        platform::Button* button = act ? act->gameObject().GetComponent<platform::Button>() : nullptr;
        const platform::Ref<GameObject> lock = i < static_cast<int>(objLock.size()) ? objLock[i] : platform::Ref<GameObject>();
        // With mOpenAct 3, acts 0 to 2 take taps even when grey, act 3 shows no lock because the
        // coming-soon marker stands there, and acts from 4 on are locked.
        const bool open = i < Common::mOpenAct;
        if (act)
            act->SetColor(open ? (mActiveField[i] ? Color::White() : kUnreached) : kNotOpen);
        if (button)
            button->SetInteractable(open);
        platform::SetActive(lock, !open && i != Common::mOpenAct);
    }
}

void ModalWorldMap::OnClickAct(int nIdx)
{
    // Index 2 gives 1030001, which ActIndexOf turns back into 2.
    mClickFieldIdx = FirstFieldOf(nIdx);
    // The callback may be empty. It is a member of this dialog, so it runs before the dialog
    // closes.
    if (mWorldMapCB)
        mWorldMapCB(mClickFieldIdx);
    PopupManager::Instance()->CloseModal(&gameObject());
}

void ModalWorldMap::OnClickClose()
{
    PopupManager::Instance()->CloseModal(&gameObject());
}

GameObject* PopupManager::AddModalWorldMap(Transform* parent, Json fieldInfo, Json json, WorldMapCallback worldMapCB)
{
    return OpenDialog<ModalWorldMap>(parent, "ModalWorldMap", [&](ModalWorldMap& modal) {
        modal.OpenWorldMap(std::move(fieldInfo), std::move(json), std::move(worldMapCB));
    });
}

} // namespace velmora
