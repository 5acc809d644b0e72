#include "platform/UiRenderer.h"

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/LayoutRebuilder.h"
#include "platform/Mask.h"

namespace velmora::platform {

namespace {

Rect ScreenRectOf(const Transform& t)
{
    const Rect world = t.WorldRect();
    const Vec2 topLeft = Canvas::WorldToScreen({ world.x, world.yMax() });
    return { topLeft.x, topLeft.y, world.w, world.h };
}

void Emit(const GameObject& object, DrawContext context, DrawList& list)
{
    if (object.IsMarkedDestroyed() || !object.activeSelf())
        return;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        context.alpha *= group->alpha();
        if (context.alpha <= 0)
            return; // faded out: nothing below shows
    }
    for (const auto& component : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->enabled() && !graphic->IsMarkedDestroyed())
            graphic->Populate(list, context);
    }
    if (const auto* mask = object.GetComponent<Mask>(); mask && mask->enabled()) {
        const Rect own = ScreenRectOf(object.transform());
        context.clip = context.clipped ? context.clip.Intersect(own) : own;
        context.clipped = true;
    }
    for (const auto& child : object.transform().children())
        Emit(*child, context, list);
}

} // namespace

void UiRenderer::AppendTree(const GameObject& object, DrawList& list)
{
    DrawContext context;
    context.canvas = object.transform().root().gameObject().GetComponent<Canvas>();
    // Start from the groups and masks above the subtree, so a part draws as in the whole.
    std::vector<const Transform*> ancestors;
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        ancestors.push_back(t);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        const GameObject& above = (*it)->gameObject();
        if (const auto* group = above.GetComponent<CanvasGroup>(); group && group->enabled())
            context.alpha *= group->alpha();
        if (const auto* mask = above.GetComponent<Mask>(); mask && mask->enabled()) {
            const Rect own = ScreenRectOf(**it);
            context.clip = context.clipped ? context.clip.Intersect(own) : own;
            context.clipped = true;
        }
    }
    if (!object.activeInHierarchy() || context.alpha <= 0)
        return;
    Emit(object, context, list);
}

DrawList UiRenderer::Build()
{
    LayoutRebuilder::RebuildAll();
    DrawList list;
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        DrawContext context;
        context.canvas = canvas;
        Emit(canvas->gameObject(), context, list);
    }
    return list;
}

} // namespace velmora::platform
