/*
 * Runs the layout as one depth-first walk in which sizes flow down from parent to child and the
 * scroll and selectable steps follow on the way back up. Both entry points share RebuildTree and
 * differ only in the scroll culling state they start with. That state is passed down by argument,
 * so nothing is kept here between passes.
 */
#include "platform/LayoutRebuilder.h"

#include "platform/RatioFitter.h"
#include "platform/Canvas.h"
#include "platform/ContentSizeFitter.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/ScrollCulling.h"
#include "platform/ScrollList.h"
#include "platform/Selectable.h"

namespace velmora::platform {

namespace {

void RebuildTree(GameObject& object, const ScrollCulling::Walk& walk)
{
    if (object.IsMarkedDestroyed() || !object.activeSelf())
        return;
    // The parent placed this scroll item already; its inside waits until it shows.
    if (ScrollCulling::Skips(object, walk))
        return;
    // The fitters come before the group because ApplyLayout places the children inside the
    // rectangle they leave behind.
    if (auto* fitter = object.GetEnabledComponent<AspectRatioFitter>())
        fitter->ApplyFit();
    if (auto* fitter = object.GetEnabledComponent<ContentSizeFitter>())
        fitter->ApplyFit();
    if (auto* group = object.GetEnabledComponent<LayoutGroup>())
        group->ApplyLayout();
    // Children can be added or removed by nothing here, but index to stay safe anyway.
    const auto& children = object.transform().children();
    const ScrollCulling::Walk inner = ScrollCulling::Into(object, walk);
    for (size_t i = 0; i < children.size(); ++i)
        RebuildTree(*children[i], inner);
    // Runs after the recursion, when the content below already has its new rectangles.
    for (const auto& component : object.components()) {
        if (component->IsMarkedDestroyed() || !component->enabled())
            continue;
        if (auto* scroll = dynamic_cast<ScrollList*>(component.get()))
            scroll->ClampContent();
        else if (auto* selectable = dynamic_cast<Selectable*>(component.get()))
            selectable->RefreshTransition();
    }
}

} // namespace

void LayoutRebuilder::Rebuild(GameObject& object)
{
    // A walk that starts in the middle of a tree has not passed the ancestors, so their culling
    // state is worked out first.
    RebuildTree(object, ScrollCulling::Above(object));
}

void LayoutRebuilder::RebuildAll()
{
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        // The canvas rectangle is the root of the sizes below it and has to be current before the
        // walk.
        canvas->UpdateRect();
        RebuildTree(canvas->gameObject(), {});
    }
}

} // namespace velmora::platform
