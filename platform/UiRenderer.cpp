/*
 * Turns the active object trees into one flat draw list. Build lays everything out, then Emit
 * walks each canvas depth first, handing alpha and clip down in a DrawContext; AppendTree does the
 * same for one subtree after gathering the context from its ancestors. Both finish with
 * MarkTextsOver, which needs the commands already in drawing order.
 */
#include "platform/UiRenderer.h"

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/LayoutRebuilder.h"
#include "platform/Mask.h"

#include <vector>

namespace velmora::platform {

namespace {

// World y grows upwards, so the top edge is yMax: a world rect at (10, 20) sized 100 x 50 hands
// over the corner (10, 70). The size is carried over unchanged.
Rect ScreenRectOf(const Transform& t)
{
    const Rect world = t.WorldRect();
    const Vec2 topLeft = Canvas::WorldToScreen({ world.x, world.yMax() });
    return { topLeft.x, topLeft.y, world.w, world.h };
}

// The context is passed by value, so what a group or mask changes here reaches the children but
// not the siblings.
void Emit(const GameObject& object, DrawContext context, DrawList& list)
{
    if (object.IsMarkedDestroyed() || !object.activeSelf())
        return;
    // Applied before the graphics, so a group fades its own object too: 0.5 inside 0.5 draws at
    // 0.25.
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
    // Comes after the object's own graphics, so a mask clips its children and not itself.
    if (const auto* mask = object.GetComponent<Mask>(); mask && mask->enabled()) {
        const Rect own = ScreenRectOf(object.transform());
        // Until a first mask is met there is no clip to intersect with, so its rectangle is taken
        // whole.
        context.clip = context.clipped ? context.clip.Intersect(own) : own;
        context.clipped = true;
    }
    for (const auto& child : object.transform().children())
        Emit(*child, context, list);
}

float Lightness(const DrawCommand& text)
{
    // The first run's colour: most labels are written in one colour.
    const Color c = text.runs.empty() ? text.color : text.runs.front().color;
    // The weights add up to 1 and follow the eye: white gives 1, pure green 0.587, pure blue
    // 0.114.
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Tells each picture how light the texts read on it are: a text is read on the topmost
// picture drawn before it under its middle, whether that belongs to the text's own widget, a
// parent or a sibling below it.
void MarkTextsOver(DrawList& list, size_t first)
{
    struct Picture {
        size_t index;
        int texts = 0;
        float lightness = 0;
    };
    std::vector<Picture> pictures;
    for (size_t i = first; i < list.size(); ++i) {
        const DrawCommand& command = list[i];
        // An image with neither sprite nor name is no candidate; a text on it counts for the
        // picture further down.
        if (command.kind == DrawCommand::Kind::Image && (command.sprite || !command.spriteName.empty())) {
            pictures.push_back({ i });
            continue;
        }
        if (command.kind != DrawCommand::Kind::Text)
            continue;
        const Vec2 middle { command.rect.x + command.rect.w / 2, command.rect.y + command.rect.h / 2 };
        // Newest first, so the topmost picture wins, and the break counts each text once.
        for (auto picture = pictures.rbegin(); picture != pictures.rend(); ++picture)
            if (list[picture->index].rect.Contains(middle)) {
                ++picture->texts;
                picture->lightness += Lightness(command);
                break;
            }
    }
    // The sum becomes an average: texts of 0.9 and 0.3 give 0.6, hence Light. A picture without
    // texts keeps its tone.
    for (const Picture& picture : pictures)
        if (picture.texts > 0)
            list[picture.index].textOver
                = picture.lightness / static_cast<float>(picture.texts) >= 0.5f ? TextTone::Light : TextTone::Dark;
}

} // namespace

void UiRenderer::AppendTree(const GameObject& object, DrawList& list)
{
    DrawContext context;
    context.canvas = object.transform().root().gameObject().GetComponent<Canvas>();
    // Start from the groups and masks above the subtree, so a part draws as in the whole.
    std::vector<const Transform*> ancestors;
    // Starts at the parent, because Emit applies the object's own group and mask.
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
    // Emit checks active flags only from the object downwards, so an inactive ancestor has to be
    // caught here.
    if (!object.activeInHierarchy() || context.alpha <= 0)
        return;
    // Commands already in the list are neither re-marked nor taken as backgrounds.
    const size_t first = list.size();
    Emit(object, context, list);
    MarkTextsOver(list, first);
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
    // Runs once over all canvases, so a text can count for a picture of an earlier canvas.
    MarkTextsOver(list, 0);
    return list;
}

} // namespace velmora::platform
