/*
 * Keeps the pressed and highlighted flags that pointer events set and turns them, together with
 * IsInteractable, into one tint on the target graphic. The setters and pointer handlers end in
 * RefreshTransition, which works the tint out anew from the current state.
 */
#include "platform/Selectable.h"

#include "platform/Binder.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"

namespace velmora::platform {

void Selectable::Bind(Binder& b)
{
    b.Value("interactable", mInteractable);
    b.Ref("targetGraphic", mTargetGraphic);
    b.Value("normalColor", mColors.normal);
    b.Value("highlightedColor", mColors.highlighted);
    b.Value("pressedColor", mColors.pressed);
    b.Value("disabledColor", mColors.disabled);
}

void Selectable::SetInteractable(bool interactable)
{
    mInteractable = interactable;
    RefreshTransition();
}

bool Selectable::IsInteractable() const
{
    if (!mInteractable || !isActiveAndEnabled())
        return false;
    // Starts at this object, so a CanvasGroup beside the widget counts too. Disabled groups are
    // passed over.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const auto* group = t->gameObject().GetComponent<CanvasGroup>();
        if (group && group->enabled() && !group->interactable())
            return false;
    }
    return true;
}

Graphic* Selectable::targetGraphic() const
{
    if (Graphic* graphic = mTargetGraphic.Get())
        return graphic;
    return gameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    // The old graphic would keep its last tint once nothing refreshes it. The lookup includes the
    // fallback in targetGraphic, so a graphic found that way is reset as well.
    if (Graphic* old = targetGraphic(); old && old != graphic)
        old->SetTransitionTint(Color::White());
    mTargetGraphic = graphic;
    RefreshTransition();
}

void Selectable::SetColors(const ColorBlock& colors)
{
    mColors = colors;
    RefreshTransition();
}

void Selectable::RefreshTransition()
{
    Graphic* graphic = targetGraphic();
    if (!graphic)
        return;
    Color tint = mColors.normal;
    // Disabled wins over pressed, and pressed over highlighted. The flags stay set underneath and
    // show again if the widget becomes usable.
    if (!IsInteractable())
        tint = mColors.disabled;
    else if (mPressed)
        tint = mColors.pressed;
    else if (mHighlighted)
        tint = mColors.highlighted;
    graphic->SetTransitionTint(tint);
}

void Selectable::OnPointerDown(const PointerEventData&)
{
    // A press that begins while the widget cannot be used does not count, even if it becomes
    // usable before the release.
    mPressed = IsInteractable();
    RefreshTransition();
}

void Selectable::OnPointerUp(const PointerEventData&)
{
    mPressed = false;
    RefreshTransition();
}

void Selectable::OnPointerEnter(const PointerEventData&)
{
    mHighlighted = true;
    RefreshTransition();
}

void Selectable::OnPointerExit(const PointerEventData&)
{
    mHighlighted = false;
    RefreshTransition();
}

void Selectable::OnEnable()
{
    mPressed = false;
    mHighlighted = false;
    RefreshTransition();
}

void Selectable::OnDisable()
{
    mPressed = false;
    mHighlighted = false;
    if (Graphic* graphic = targetGraphic())
        graphic->SetTransitionTint(Color::White());
}

} // namespace velmora::platform
