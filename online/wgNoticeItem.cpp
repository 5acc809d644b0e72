/*
 * Folds and unfolds one notice row. SetItem fills the texts and folds the row; from Start on, the
 * toggle drives SetOpen, which switches the content and the row's height together.
 */
#include "online/wgNoticeItem.h"

#include "foundation/GameSoundManager.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/Transform.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgNoticeItem)

void wgNoticeItem::Bind(platform::Binder& b)
{
    b.Ref("txtTitle", txtTitle);
    b.Ref("txtContent", txtContent);
    b.Ref("toggle", toggle);
    b.Ref("objContent", objContent);
}

void wgNoticeItem::Start()
{
    platform::Toggle* own = toggle.Get();
    if (!own)
        return;
    if (platform::Transform* list = transform().parent())
        if (auto* group = list->gameObject().GetComponent<platform::ToggleGroup>())
            own->SetGroup(group);
    // The toggle is this row's child, so it never outlives the row.
    own->onValueChanged = [this](bool on) {
        // Opening one row folds the other through the group in the same tap: one click.
        if (on)
            GameSoundManager::PlayButtonSound();
        SetOpen(on);
    };
    // The handler only reports later changes, so the toggle's present state is applied here once.
    SetOpen(own->isOn());
}

void wgNoticeItem::SetItem(platform::Json item)
{
    mItem = std::move(item);
    platform::SetText(txtTitle, mItem["title"].AsString());
    platform::SetText(txtContent, mItem["content"].AsString());
    if (auto* own = toggle.Get())
        own->SetIsOn(false, false);
    // Folded directly as well, which covers a row without a toggle and one whose Start has not yet
    // set the handler.
    SetOpen(false);
}

bool wgNoticeItem::IsOpen() const
{
    // The open state is read from the content object, so a row without one counts as folded.
    const platform::GameObject* content = objContent.Get();
    return content && content->activeSelf();
}

void wgNoticeItem::SetOpen(bool open)
{
    platform::SetActive(objContent, open);
    const platform::Vec2 size = transform().sizeDelta();
    // Only the height changes, 120 to 480 on opening; the width is written back as read.
    transform().SetSizeDelta({ size.x, open ? kOpenHeight : kFoldedHeight });
}

} // namespace velmora
