/*
 * Shows one chosen text out of a list and, when clicked, opens that list under the dropdown. Show
 * builds a full-size transparent blocker and then the list with one button per option, all under
 * the root transform. Clicking an item sets the value and closes the list, and clicking the
 * blocker just closes it. SetValue is where the index is clamped, the caption updated and the
 * change reported. The open list lives outside the dropdown's own children, so Hide has to remove
 * it explicitly.
 */
#include "platform/Dropdown.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Json.h"
#include "platform/Log.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

#include <algorithm>
#include <string>

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(Dropdown)

void Dropdown::Bind(Binder& b)
{
    Selectable::Bind(b);
    // Options travel as a JSON array of texts, so a copy carries them too.
    Json options = Json::Array();
    for (const auto& option : mOptions)
        options.Add(Json(option));
    // The present options go in and whatever the binder leaves there is read back, so one code
    // path serves both filling and copying. A wrong item is dropped with an error, and a value
    // that is not an array leaves the old options in place.
    b.Value("options", options);
    if (options.IsArray()) {
        std::vector<std::string> read;
        for (const Json& item : options.Items()) {
            if (auto text = item.GetString())
                read.push_back(*text);
            else
                Log::Error("[ui] Dropdown " + gameObject().name() + ": an option that is not a text was left out");
        }
        mOptions = std::move(read);
    } else if (options) {
        Log::Error("[ui] Dropdown " + gameObject().name() + ": \"options\" must be an array of texts");
    }
    // Taken as it comes, without a range check; Awake clamps it once the options are known.
    b.Value("value", mValue);
    b.Ref("captionText", mCaption);
}

void Dropdown::SetOptions(std::vector<std::string> options)
{
    mOptions = std::move(options);
    SetValue(mValue);
    RefreshShownValue();
}

void Dropdown::SetValue(int value, bool notify)
{
    const int last = mOptions.empty() ? 0 : static_cast<int>(mOptions.size()) - 1;
    // With three options, 7 becomes 2 and -1 becomes 0; with no options the value is 0.
    const int next = std::clamp(value, 0, last);
    const bool changed = next != mValue;
    mValue = next;
    RefreshShownValue();
    if (changed && notify && onValueChanged) {
        // Runs a copy, so a listener may replace onValueChanged without destroying the function
        // that is executing.
        auto handler = onValueChanged;
        handler(mValue);
    }
}

Text* Dropdown::captionText() const { return mCaption.Get(); }

void Dropdown::SetCaptionText(Text* caption)
{
    mCaption = caption;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    // With no options the index 0 is not below the size, so the caption is blanked.
    if (Text* caption = mCaption.Get())
        caption->SetText(mValue < static_cast<int>(mOptions.size()) ? mOptions[mValue] : std::string {});
}

void Dropdown::OnPointerClick(const PointerEventData&)
{
    if (IsInteractable())
        Show();
}

void Dropdown::Show()
{
    if (isExpanded() || mOptions.empty() || !IsInteractable())
        return;
    Transform& root = transform().root();
    const Transform& self = transform();
    const Rect own = self.rect();
    // The list hangs from the dropdown's lower edge, measured in the canvas's units.
    const Vec2 lowerLeft = root.WorldToLocal(self.LocalToWorld({ own.x, own.y }));
    const Vec2 lowerRight = root.WorldToLocal(self.LocalToWorld({ own.xMax(), own.y }));
    const Vec2 upperLeft = root.WorldToLocal(self.LocalToWorld({ own.x, own.yMax() }));
    const float width = lowerRight.x - lowerLeft.x;
    const float itemHeight = upperLeft.y - lowerLeft.y;
    // The click handlers hold this Ref instead of a bare pointer, since it reads empty once the
    // dropdown is destroyed.
    const Ref<Dropdown> owner(this);

    // Created before the list, so as the earlier sibling it lies beneath it and catches only the
    // clicks that miss the items.
    GameObject* blocker = GameObject::Create("Blocker", &root);
    blocker->transform().SetAnchors({ 0, 0 }, { 1, 1 });
    blocker->transform().SetSizeDelta({ 0, 0 });
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    blocker->AddComponent<Button>()->onClick = [owner] {
        if (Dropdown* d = owner.Get())
            d->Hide();
    };
    mBlocker = blocker;

    GameObject* list = GameObject::Create("Dropdown List", &root);
    Transform& lt = list->transform();
    // The pivot at the top-left corner makes the list grow down and to the right from the
    // dropdown's lower-left corner.
    lt.SetPivot({ 0, 1 });
    lt.SetSizeDelta({ width, itemHeight * static_cast<float>(mOptions.size()) });
    lt.SetLocalPosition({ lowerLeft.x, lowerLeft.y, 0 });
    list->AddComponent<Image>();
    mList = list;

    const float fontSize = mCaption ? mCaption->fontSize() : 40.0f;
    for (size_t i = 0; i < mOptions.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i), &lt);
        Transform& it = item->transform();
        it.SetAnchors({ 0, 1 }, { 1, 1 });
        it.SetPivot({ 0.5f, 1 });
        it.SetSizeDelta({ 0, itemHeight });
        // Items hang from the list's top edge: with a height of 60, item 2 sits at -120, and three
        // items fill the list's 180.
        it.SetAnchoredPosition({ 0, -itemHeight * static_cast<float>(i) });
        auto* background = item->AddComponent<Image>();
        // The chosen option stands out a little.
        background->SetColor(static_cast<int>(i) == mValue ? Color::FromBytes(220, 230, 255) : Color::White());
        // A copy for the lambda, which runs long after the loop variable is gone.
        const int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick = [owner, index] {
            if (Dropdown* d = owner.Get()) {
                d->SetValue(index);
                d->Hide();
            }
        };
        GameObject* label = GameObject::Create("Label", &it);
        label->transform().SetAnchors({ 0, 0 }, { 1, 1 });
        label->transform().SetSizeDelta({ -20, 0 });
        auto* text = label->AddComponent<Text>();
        text->SetText(mOptions[i]);
        text->SetColor(Color::Black());
        text->SetFontSize(fontSize);
        text->SetAlignment(TextAnchor::MiddleLeft);
        // Keeps the label from taking the pointer hit meant for the item's button behind it.
        text->SetRaycastTarget(false);
    }
}

void Dropdown::Hide()
{
    Destroy(mList.Get());
    Destroy(mBlocker.Get());
    // Emptied at once, so the dropdown no longer refers to the objects it has just given up and
    // Show can build new ones.
    mList.Reset();
    mBlocker.Reset();
}

// Brings a bound value into range and fills the caption without telling listeners, as nobody has
// chosen anything yet.
void Dropdown::Awake() { SetValue(mValue, false); }

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    // The list hangs from the root, so disabling the dropdown would not take it off the screen by
    // itself.
    Hide();
}

} // namespace velmora::platform
