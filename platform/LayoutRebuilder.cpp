#include "platform/LayoutRebuilder.h"

#include "platform/RatioFitter.h"
#include "platform/Canvas.h"
#include "platform/ContentSizeFitter.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/ScrollList.h"
#include "platform/Selectable.h"

namespace velmora::platform {

void LayoutRebuilder::Rebuild(GameObject& object)
{
    if (object.IsMarkedDestroyed() || !object.activeSelf())
        return;
    if (auto* fitter = object.GetEnabledComponent<AspectRatioFitter>())
        fitter->ApplyFit();
    if (auto* fitter = object.GetEnabledComponent<ContentSizeFitter>())
        fitter->ApplyFit();
    if (auto* group = object.GetEnabledComponent<LayoutGroup>())
        group->ApplyLayout();
    // Children can be added or removed by nothing here, but index to stay safe anyway.
    const auto& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i)
        Rebuild(*children[i]);
    for (const auto& component : object.components()) {
        if (component->IsMarkedDestroyed() || !component->enabled())
            continue;
        if (auto* scroll = dynamic_cast<ScrollList*>(component.get()))
            scroll->ClampContent();
        else if (auto* selectable = dynamic_cast<Selectable*>(component.get()))
            selectable->RefreshTransition();
    }
}

void LayoutRebuilder::RebuildAll()
{
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        canvas->UpdateRect();
        Rebuild(canvas->gameObject());
    }
}

} // namespace velmora::platform
